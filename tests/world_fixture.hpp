// A small world for runtime tests: probe object types whose handlers are
// lambdas, a tiny manifest, and the headless services.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/headless_platform.hpp"
#include "platform/ini_file.hpp"
#include "platform/sound_files.hpp"
#include "runtime/world.hpp"

namespace test {

// Builds a small runtime world whose objects log each event they receive and then pass it to a
// lambda supplied by the test. WorldFixture turns each ProbeBehaviour into one object type, and
// start() creates the world from those types, the screens and the headless services. Changes to
// types() or screens() belong before start(); frame() and world() need it to have run. Afterwards
// a test reads the shared log, or one event's share of it through events().
struct Probe;
using Handler = std::function<void(rt::World&, Probe&)>;

// Handlers of one probe type; each also appends "<event> <type>#<id>" to the log.
struct ProbeBehaviour {
  Handler create, update, draw, timer, app_start, screen_entry, pressed, held, released;
};

// The factory in WorldFixture must set b and log before any event arrives, because both are used
// without a null check.
struct Probe : rt::Instance {
  const ProbeBehaviour* b = nullptr;
  std::vector<std::string>* log = nullptr;
  std::string name;
  double value = 0;  // a field of the type, for "reading a field of a type"

  void note(const char* event) { log->push_back(std::string(event) + " " + name + "#" + std::to_string(id)); }
  void run(const char* event, const Handler& h, rt::World& w) {
    // Logged before the handler runs, so the event shows even without a handler, and ahead of
    // anything the handler itself sets off.
    note(event);
    // Calling an empty std::function throws, so events without a lambda stop here.
    if (h) h(w, *this);
  }
  void create(rt::World& w) override { run("create", b->create, w); }
  void update(rt::World& w) override { run("update", b->update, w); }
  void draw(rt::World& w) override {
    // The base draw follows whether or not there is a lambda, so a plain probe still gets its
    // ordinary drawing, after whatever the lambda drew.
    run("draw", b->draw, w);
    rt::Instance::draw(w);
  }
  void timer_fired(rt::World& w) override { run("timer", b->timer, w); }
  void app_start(rt::World& w) override { run("app_start", b->app_start, w); }
  void screen_entry(rt::World& w) override { run("screen_entry", b->screen_entry, w); }
  void pressed(rt::World& w) override { run("pressed", b->pressed, w); }
  void held(rt::World& w) override { run("held", b->held, w); }
  void released(rt::World& w) override { run("released", b->released, w); }
  void fields(rt::FieldList& f) const override { f.add("value", value); }
};

// n probe types with no behaviour of their own.
inline std::vector<ProbeBehaviour> plain(size_t n) { return std::vector<ProbeBehaviour>(n); }

struct NoValues : rt::AppValues {
  void fields(rt::FieldList&) const override {}
};

// The constructor gives every probe type the strip "box", so that entry must keep its name.
inline const char* kManifest = R"(
[strip.box]
frames = 4
size = [20, 10]
origin = [10, 5]
[strip.masked]
frames = 1
size = [100, 100]
origin = [0, 0]
mask = [10, 20, 30, 40]
[sound.beep]
seconds = 0.5
)";

class WorldFixture {
 public:
  // Types are named A, B, C... in the order given; each draws the strip "box".
  explicit WorldFixture(std::vector<ProbeBehaviour> behaviours, size_t screens = 2, double fps = 60)
      : art_(platform::ArtManifest::parse(kManifest, "test.toml")),
        behaviours_(std::move(behaviours)),
        ini_("/nonexistent-folder"),
        files_({}),
        platform_(art_, files_, fps) {
    for (size_t i = 0; i < behaviours_.size(); ++i) {
      // One character per type: index 0 gives "A", index 2 gives "C", and letters last for 26
      // types.
      std::string name(1, char('A' + i));
      types_.push_back(rt::ObjectType{name,
                                      [this, i, name] {
                                        auto p = std::make_unique<Probe>();
                                        // Points into the fixture's own vector, which is not
                                        // resized after construction. The lambda also holds the
                                        // fixture's address, so the fixture must stay where it was
                                        // built.
                                        p->b = &behaviours_[i];
                                        p->log = &log;
                                        p->name = name;
                                        return p;
                                      },
                                      "box", "", 0, false});
    }
    for (size_t i = 0; i < screens; ++i) screens_.push_back(rt::Screen{"s" + std::to_string(i), {}, nullptr});
  }

  rt::TypeTable& types() { return types_; }
  rt::ScreenTable& screens() { return screens_; }

  rt::World& start(rt::ScreenId first = 0) {
    // A second start() replaces the world, but the log keeps its earlier entries.
    world_ = std::make_unique<rt::World>(types_, screens_, platform_.services(ini_), std::make_unique<NoValues>(), 60);
    world_->start(first);
    return *world_;
  }

  void frame(const rt::Input& in = {}) { world_->run_frame(in); }
  rt::World& world() { return *world_; }
  platform::Canvas& canvas() { return platform_.canvas; }
  platform::SoundMixer& audio() { return platform_.audio.mixer(); }
  platform::RecordingAds& ads() { return platform_.ads; }

  // The log entries for one event, in order ("update A#1", ...).
  std::vector<std::string> events(const std::string& event) const {
    std::vector<std::string> out;
    // The space after the event name keeps "screen" from matching "screen_entry". The event name
    // is cut off too: "update A#1" comes back as "A#1".
    for (const std::string& e : log)
      if (e.rfind(event + " ", 0) == 0) out.push_back(e.substr(event.size() + 1));
    return out;
  }

  std::vector<std::string> log;

 private:
  // Members are built in the order declared here, so the art and sound files exist before the
  // platform that takes them.
  platform::ArtManifest art_;
  std::vector<ProbeBehaviour> behaviours_;
  rt::TypeTable types_;
  rt::ScreenTable screens_;
  platform::FileIniStorage ini_;
  platform::SoundFiles files_;
  app::HeadlessPlatform platform_;
  // Declared last and so destroyed first, while the platform, types and log its probes use still
  // exist.
  std::unique_ptr<rt::World> world_;
};

}  // namespace test
