/*
 * Runs the app without a window, driven by a script, and writes a JSON trace of what happened.
 * run_headless loads the run, builds the services and a FrameStep in a Session, then asks the
 * ScriptPlayer before each frame whether to go on, stop or end. Session::snapshot turns the
 * present state into one entry of dumps, whenever the script asks and once more if the world has
 * ended. The exit status is 2 when loading fails, otherwise the script's own status or
 * kCutShortStatus if either applies; a trace that cannot be written gives 2 only where it would
 * have been 0.
 */
#include "app/headless.hpp"

#include <cmath>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>

#include "app/app_data.hpp"
#include "app/content_packs.hpp"
#include "app/frame_step.hpp"
#include "app/headless_platform.hpp"
#include "app/script_player.hpp"
#include "platform/ini_file.hpp"
#include "platform/sound_files.hpp"
#include "platform/temp_dir.hpp"
#include "platform/test_ads.hpp"

namespace app {
namespace {

using Json = nlohmann::ordered_json;

// Whole numbers are written without a fraction, so the trace reads easily.
Json num(double v) {
  // So 60.0 is written as 60 and 0.5 stays as it is. The bound keeps the cast within long long and
  // within the whole numbers a double holds exactly; infinity fails it, and nan fails the
  // comparison with its floor, so neither is cast.
  if (v == std::floor(v) && std::fabs(v) < 1e15) return static_cast<long long>(v);
  return v;
}

Json value_json(const std::variant<double, std::string>& v) {
  if (auto d = std::get_if<double>(&v)) return num(*d);
  return std::get<std::string>(v);
}

// The settings file as it is on disk now, numbers as numbers.
Json ini_json(const platform::FileIniStorage& ini) {
  Json out = Json::object();
  auto doc = platform::IniDocument::parse(ini.read_file("app.ini"));
  // The document's names are each found once, so they are appended as
  // they come: looking each up in the JSON object would take time in
  // proportion to the square of their number.
  auto& sections = out.get_ref<Json::object_t&>();
  for (const auto& s : doc.sections()) {
    Json keys = Json::object();
    auto& entries = keys.get_ref<Json::object_t&>();
    for (const auto& [k, v] : s.keys) {
      auto n = doc.number(s.name, k);
      // A value that does not read as a number is kept as its text, so nothing in the file is lost
      // from the trace.
      entries.emplace_back(k, n ? num(*n) : Json(v));
    }
    sections.emplace_back(s.name, std::move(keys));
  }
  return out;
}

Json draw_json(const platform::DrawOp& op, const platform::ArtManifest& art) {
  Json j = Json::object();
  if (auto s = std::get_if<platform::SpriteDraw>(&op)) {
    j["op"] = "sprite";
    // The strip's name is written rather than its id, so a trace does not depend on how the ids
    // are numbered.
    j["strip"] = art.strip(s->strip).name;
    j["frame"] = s->frame;
    j["x"] = num(s->x);
    j["y"] = num(s->y);
    // Left out when it is 1, so a reader of the trace must take a missing alpha as fully opaque.
    // Rectangles write theirs every time.
    if (s->alpha != 1.0) j["alpha"] = s->alpha;
  } else if (auto t = std::get_if<platform::TextDraw>(&op)) {
    j["op"] = "text";
    j["font"] = t->font;
    j["text"] = t->text;
    j["x"] = num(t->x);
    j["y"] = num(t->y);
    j["colour"] = t->colour;
    j["halign"] = platform::name_of(t->halign);
    j["valign"] = platform::name_of(t->valign);
    if (t->alpha != 1.0) j["alpha"] = t->alpha;
  } else {
    // The last branch takes whatever is neither sprite nor text. std::get throws if that is not a
    // rectangle, so a new kind of draw needs a branch of its own above.
    auto& r = std::get<platform::RectDraw>(op);
    j["op"] = "rect";
    j["x1"] = num(r.x1);
    j["y1"] = num(r.y1);
    j["x2"] = num(r.x2);
    j["y2"] = num(r.y2);
    j["colour"] = r.colour;
    j["alpha"] = num(r.alpha);
  }
  return j;
}

// Writes the trace to its file, or to standard output for "-"; false when
// it could not be written whole (a full disk, say).
bool write_trace(const std::string& path, const std::string& text) {
  if (path == "-") {
    // Flushed before the stream is tested, because a failed write may show only when the buffer
    // goes out.
    std::cout << text << std::flush;
    return bool(std::cout);
  }
  std::ofstream out(path, std::ios::binary);
  out << text;
  // Closed by hand for the same reason: the destructor would write the rest of the buffer with no
  // chance to see the failure. A file that could not be opened also ends up as false here.
  out.close();
  return bool(out);
}

// Owns what a run is made of. Members are destroyed in reverse order, so the step goes before the
// platform, settings storage and data it refers to; keep step declared after them. Each part is
// behind a pointer, so its address stays the same while others refer to it.
struct Session {
  std::unique_ptr<AppData> data;
  std::unique_ptr<platform::FileIniStorage> ini;
  std::unique_ptr<platform::SoundFiles> sound_files;
  std::unique_ptr<HeadlessPlatform> platform;
  std::unique_ptr<FrameStep> step;
  Json dumps = Json::array();

  // Needs step, platform, ini and data to be set. Apart from the settings, which are read back
  // from disk, it reports the state in memory at the moment of the call.
  Json snapshot(const std::optional<std::string>& label) {
    rt::World& w = step->world();
    Json s = Json::object();
    s["label"] = label ? Json(*label) : Json(nullptr);
    s["frame"] = w.frames_run();
    s["screen"] = w.screen_name();
    s["ended"] = w.ended();
    Json instances = Json::array();
    for (const auto& inst : w.instances()) {
      // Inactive instances are left out, so an instance missing from a snapshot may still exist in
      // the world.
      if (!inst->active()) continue;
      Json i = Json::object();
      i["type"] = w.types()[inst->type].name;
      i["id"] = inst->id;
      i["x"] = num(inst->x);
      i["y"] = num(inst->y);
      i["frame"] = inst->frame;
      i["depth"] = inst->depth;
      if (auto b = w.hit_box(*inst))
        i["bbox"] = Json::array({num(b->x1), num(b->y1), num(b->x2), num(b->y2)});
      else
        i["bbox"] = nullptr;
      rt::FieldList fields;
      inst->fields(fields);
      Json f = Json::object();
      for (auto& [name, value] : fields.items()) f[name] = value_json(value);
      i["fields"] = f;
      instances.push_back(i);
    }
    s["instances"] = instances;
    rt::FieldList globals;
    w.app_values().fields(globals);
    Json g = Json::object();
    for (auto& [name, value] : globals.items()) g[name] = value_json(value);
    s["globals"] = g;
    Json sounds = Json::array();
    for (auto& v : platform->audio.mixer().voices())
      sounds.push_back({{"name", v.name}, {"state", v.paused ? "paused" : "playing"}, {"priority", num(v.priority)}});
    s["sounds"] = sounds;
    s["ini"] = ini_json(*ini);
    Json draws = Json::array();
    for (auto& op : platform->canvas.ops()) draws.push_back(draw_json(op, data->art));
    s["draws"] = draws;
    Json calls = Json::array();
    for (auto& c : platform->log.take()) {
      Json args = Json::array();
      for (auto& a : c.args) args.push_back(value_json(a));
      calls.push_back({{"service", c.service}, {"op", c.op}, {"args", args}});
    }
    s["calls"] = calls;
    // Written only when calls were dropped, so its presence tells a reader that the list of calls
    // is not complete.
    if (long dropped = platform->log.take_dropped()) s["calls_dropped"] = dropped;
    return s;
  }
};

}  // namespace

int run_headless(const HeadlessOptions& options) {
  // A private folder for app.ini when the run is given none; removed at exit.
  std::optional<platform::TempDir> temp;
  // The folder is made only if load_run calls the function. temp is declared before the session,
  // so it is destroyed after it, when the settings storage no longer uses the folder.
  auto loaded = load_run(options, [&] { return temp.emplace("prayer-app").path; });
  if (!loaded) return 2;

  Session s;
  s.data = std::move(loaded->data);
  double fps = loaded->fps;
  s.ini = std::make_unique<platform::FileIniStorage>(loaded->data_dir);
  // The packs' sounds come before the shipped ones.
  ContentPacks content(loaded->data_dir);
  s.sound_files = std::make_unique<platform::SoundFiles>(content.sound_dirs());
  s.platform = std::make_unique<HeadlessPlatform>(s.data->art, *s.sound_files, fps);
  HeadlessPlatform& p = *s.platform;
  // A scenario can run the test-mode advertising service's thread too.
  std::optional<platform::TestModeAds> test_ads;
  if (loaded->config.ads.headless_test_service) {
    test_ads.emplace(std::chrono::milliseconds(loaded->config.ads.answer_after_ms));
    // The step is built further down, after the service has been given this function, so it must
    // be tested for null before its world is asked.
    test_ads->serve_while([&] { return s.step && core::globals(s.step->world()).adsOffOn == 1; });
    p.ads.pass_on_to(&*test_ads);
  }
  // Designated initialisers must follow the order in which StepServices declares its members.
  // sensors is not named and keeps its null default, so a headless run has none.
  s.step = std::make_unique<FrameStep>(
      *s.data, loaded->config, fps,
      StepServices{.canvas = p.canvas, .audio = p.audio, .ini = *s.ini, .browser = p.browser, .messages = p.message,
                   .ads = p.ads, .toast = p.toast, .clock = p.clock, .shown_ads = test_ads ? &*test_ads : nullptr,
                   .content = &content, .sound_files = s.sound_files.get(), .notifications = &p.notifications});

  rt::World& w = s.step->world();
  // A run without a script gets an empty one. The functions passed along refer to the session, so
  // the player must not be used after it is gone.
  ScriptPlayer player(loaded->script ? std::move(*loaded->script) : Script::from_text(""),
                      {s.platform->ads, [&] { s.platform->audio.mixer().finish_playing(); },
                       [&](std::int64_t local) { s.platform->clock.set(utc_of_local_time(*s.ini, local)); },
                       [&](std::optional<std::string> label) { s.dumps.push_back(s.snapshot(label)); }});
  // Past the frame bound the script goes on, so its snapshots are still
  // taken, but no frame runs; the run then says so and ends with a status
  // of its own.
  long frames_left = options.max_frames;
  long frames_not_run = 0;
  int status = 0;
  // Each turn is before_frame, then a frame run or skipped, then frame_done. The loop ends when
  // the world ends, even if the script has more to do, or when the script ends or stops it.
  while (!w.ended()) {
    ScriptPlayer::Next next = player.before_frame(w);
    if (next.kind == ScriptPlayer::Next::end) break;
    if (next.kind == ScriptPlayer::Next::stop) {
      std::cerr << "prayer-app: " << next.message << "\n";
      status = next.status;
      break;
    }
    if (frames_left > 0) {
      s.step->run(player.input());
      --frames_left;
    } else {
      // With a bound of 100 and a script that waits through 130 frames, 100 are run and the
      // remaining 30 are counted here, unless the world ends first.
      frames_not_run += player.skip_frames();
    }
    player.frame_done();
  }
  // A status the script has already set is kept, and the message about the bound is then not
  // printed.
  if (frames_not_run > 0 && status == 0) {
    std::cerr << "prayer-app: the frame bound (--max-frames " << options.max_frames << ") was reached: "
              << frames_not_run << " frame" << (frames_not_run == 1 ? "" : "s")
              << " that the script asks for did not run\n";
    status = kCutShortStatus;
  }
  // This must stay ahead of the end snapshot, which reads app.ini from disk and would otherwise
  // miss such a change.
  s.ini->flush();  // a change kept while another run held the lock
  // Added only when the world itself ended. A run that stops because its script is over has just
  // the snapshots the script asked for.
  if (w.ended()) s.dumps.push_back(s.snapshot(std::string("end")));

  Json trace = Json::object();
  trace["fps"] = num(fps);
  trace["dumps"] = s.dumps;
  // Texts in the trace may hold bytes that are not valid UTF-8, on which dump() throws by default;
  // with replace they become the replacement character and the trace is still written. The indent
  // of -1 puts it all on one line.
  std::string text = trace.dump(-1, ' ', false, Json::error_handler_t::replace) + "\n";
  if (!write_trace(options.trace, text)) {
    std::cerr << "prayer-app: cannot write the trace "
              << (options.trace == "-" ? std::string("to standard output") : options.trace) << "\n";
    // An earlier failure says more than the failed write, so its status is kept.
    return status ? status : 2;
  }
  return status;
}

}  // namespace app
