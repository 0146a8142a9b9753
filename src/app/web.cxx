// The app in a browser page: the web platform's services and the frame
// loop on the page's animation frames. Built only by the browser build
// (cmake/web/web_build.cmake), as the page's WebAssembly module.
//
// Each animation frame runs the logic frames due by then at the app's
// frame rate (none, one or several, whatever the display's refresh rate),
// each on the pointer and keys gathered since the one before, through the
// frame step the window uses; then the draws go to the canvas if they
// changed since it was drawn or it asks to be drawn again. While the screen
// rests, a timer stands in for the animation frames
// (platform/web/frame_pacer.hpp). The address may say
// ?frames=N: the logic stops after N frames (as the window's --frames N),
// so that a test can compare a frame with the window's screenshot of it.
//
// The page can read a small view of the app, for tests and for anyone
// checking it from outside: prayer_view() and prayer_instances(TYPE), JSON.
#include <emscripten/emscripten.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/frame_step.hpp"
#include "app/loading.hpp"
#include "core/app_values.hpp"
#include "core/push_button.hpp"
#include "app/wiring.hpp"
#include "core/theme.hpp"
#include "settings/settings_screen.hpp"
#include "settings/theme_dialog.hpp"
#include "timetable/reminder_watch.hpp"
#include "platform/ini_file.hpp"
#include "platform/test_ads.hpp"
#include "platform/utf8.hpp"
#include "platform/web/browser_calls.hpp"
#include "platform/web/browser_storage.hpp"
#include "platform/frame_schedule.hpp"
#include "platform/web/frame_pacer.hpp"
#include "platform/web/page.hpp"
#include "platform/toast.hpp"
#include "platform/web/page_services.hpp"
#include "platform/web/renderer.hpp"
#include "platform/web/sound_list.hpp"
#include "platform/sound_mixer.hpp"
#include "platform/web/sound_output.hpp"
#include "text/arabic.hpp"

namespace app {
namespace {

namespace web = platform::web;

// Where the module's packed files are (cmake/web/web_build.cmake), and
// where the site keeps the sounds.
constexpr const char* kAssets = "/assets";
// Where the module's packed files from the build's generated folder are (the city list).
constexpr const char* kGenerated = "/generated";
constexpr const char* kConfig = "/config/prayer-app.toml";
constexpr const char* kSoundList = "/web/sounds.txt";
constexpr const char* kSoundsUrl = "sounds/";
// The loading step wants a settings folder; the page keeps its settings in
// the browser's storage instead.
constexpr const char* kUnusedSettingsFolder = "/settings";

constexpr std::u32string_view kSettingsNotSaved = U"تعذر حفظ الإعدادات";  // the settings could not be saved
// The browser refused notifications, so the reminders stay off.
constexpr std::u32string_view kNotificationsRefused = U"لم يأذن المتصفح بالإشعارات، فبقي التذكير مطفأً";

// A message of the app's own in the form the text drawer takes.
std::string shaped(std::u32string_view text) { return platform::encode_utf8(text::adjust_arabic_text(text)); }

// --- JSON for the page's view
std::string quoted(std::string_view text) {
  std::string out = "\"";
  for (unsigned char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += char(c);
    } else if (c < 0x20) {
      static const char* hex = "0123456789abcdef";
      out += "\\u00";
      out += hex[c >> 4];
      out += hex[c & 15];
    } else {
      out += char(c);
    }
  }
  return out + "\"";
}

std::string boolean(bool b) { return b ? "true" : "false"; }

std::string number(double v) { return std::isfinite(v) ? platform::format_number(v) : "null"; }

std::string value(const rt::FieldList::Value& v) {
  if (auto d = std::get_if<double>(&v)) return number(*d);
  return quoted(std::get<std::string>(v));
}

std::string box_json(const platform::Box& b) {
  return "[" + number(b.x1) + "," + number(b.y1) + "," + number(b.x2) + "," + number(b.y2) + "]";
}

std::string fields_json(const rt::FieldList& fields) {
  std::string out = "{";
  for (const auto& [name, v] : fields.items()) out += (out.size() > 1 ? "," : "") + quoted(name) + ":" + value(v);
  return out + "}";
}

// A control of the screen for the page's accessible mirror: what a tap at
// its hit box's centre would reach, and how it is spoken of. Buttons of
// every kind are "button"; a settings row that flips a switch is a
// "switch", with its state.
struct Control {
  const char* role = nullptr;  // none: not a control now
  std::optional<bool> on = std::nullopt;
  bool current = false;  // the button of the screen in view
};

Control control_of(const rt::World& w, const rt::Instance& i, double x, double y) {
  if (auto* b = dynamic_cast<const core::PushButton*>(&i)) {
    if (!b->reachable_at(w, x, y)) return {};
    return {.role = "button", .current = b->row().current && b->row().current(w, *b)};
  }
  bool dialog = settings::dialog_open(w);
  if (auto* row = dynamic_cast<const settings::SettingButton*>(&i)) {
    if (dialog) return {};
    auto on = row->switched_on(w);
    return {.role = on ? "switch" : "button", .on = on};
  }
  if (dynamic_cast<const settings::ThemeChoice*>(&i) || dynamic_cast<const settings::CancelButton*>(&i))
    return {.role = dialog ? "button" : nullptr};
  return {};
}

// Reminders as the browser's notifications where it allows them, else in
// the app's toast.
class PageNotifications : public platform::Notifications {
 public:
  explicit PageNotifications(platform::ToastMessages& toast) : toast_(toast) {}
  void notify(const std::string& title, const std::string& body) override {
    if (web_notify(title.c_str(), body.c_str()) == 1) return;
    toast_.show(shaped(platform::decoded_utf8(title + "، " + body)));
  }

 private:
  platform::ToastMessages& toast_;
};

// The notification switch turned on asks the browser for its permission; a
// refusal turns it back off and says why.
class NotificationPermission {
 public:
  void follow(rt::World& w, platform::ToastMessages& toast) {
    double on = core::globals(w).TurnOffOn;
    if (asking_) {
      int answer = web_take_permission_answer();
      if (answer == 0) return;
      asking_ = false;
      if (answer != 1) {
        settings::set_notifications(w, 0);
        toast.show(shaped(kNotificationsRefused));
        on = 0;
      }
    } else if (on == 1 && was_on_ == 0 && web_notification_permission() != 1) {
      web_request_notifications();
      asking_ = true;
    }
    was_on_ = on;
  }

 private:
  double was_on_ = -1;  // not known before the first frame: a stored "on" asks nothing
  bool asking_ = false;
};

// A rectangle over the whole screen at least this opaque hides what lies under it.
constexpr double kDimming = 0.5;

class WebRun {
 public:
  WebRun(LoadedRun loaded, std::optional<double> frames_limit)
      : loaded_(std::move(loaded)),
        data_(*loaded_.data),
        sounds_(web::SoundList::load(kSoundList, kSoundsUrl)),
        audio_(sounds_, &sound_output_, loaded_.fps),
        canvas_(data_.art),
        toast_(loaded_.fps),
        clock_(loaded_.fps),
        ads_(std::chrono::milliseconds(loaded_.config.ads.answer_after_ms),
             platform::TestModeAds::Answering::when_taken),
        renderer_(data_.art),
        schedule_(loaded_.fps),
        frames_limit_(frames_limit) {
    // A settings file that cannot be kept is said on standard error (the
    // console) with its reason, and to the user in a toast; the run goes on
    // with the values in memory.
    ini_.on_write_error([this](const std::string&) { toast_.show(shaped(kSettingsNotSaved)); });
    ads_.serve_while([this] { return step_ && core::globals(step_->world()).adsOffOn == 1; });
    // Short sounds are decoded whole: fetched once the first frame is
    // drawn, they start at once when played.
    for (const web::SoundList::Entry& e : sounds_.entries())
      if (e.seconds <= platform::SoundMixer::kStreamLongerThan) web::SoundOutput::preload({e.url, e.seconds});
    step_ = std::make_unique<FrameStep>(
        data_, loaded_.config, loaded_.fps,
        StepServices{.canvas = canvas_, .audio = audio_, .ini = ini_, .browser = browser_, .messages = toast_,
                     .ads = ads_, .toast = toast_, .clock = clock_, .shown_ads = &ads_, .sensors = &sensors_,
                     .notifications = &notifications_});
    core::globals(step_->world()).reminders_only_while_open = true;
  }

  // The reminders looked at between frames (the page asks once a minute and
  // when it is shown again).
  void check_reminders() { timetable::watch_reminders(step_->world()); }

  // Runs the logic frames due at `now_ms` and shows the last of them.
  web::FramePacer::Result frame(double now_ms) {
    page_.poll();
    for (int due = schedule_.due(now_ms); due > 0 && !stopped(); --due) run_logic_frame();
    if (world().ended()) {
      web_app_ended();
      return {.ended = true};
    }
    bool repaint = web_take_repaint() != 0;
    if (!dirty_ && !repaint) return {};
    renderer_.draw(step_->draws());
    dirty_ = false;
    return {.drew = true};
  }

  // Input wakes the loop when it rests.
  void pace_with(web::FramePacer& pacer) {
    page_.on_input([&pacer] { pacer.wake(); });
  }

  // The screen, the frames run and drawn, the theme, what the advertising
  // service shows and what is still being fetched.
  std::string view() const {
    platform::TestModeAds::Look ads = ads_.look();
    return "{\"screen\":" + quoted(world().screen_name()) + ",\"frames\":" + number(double(frames_)) +
           ",\"drawn\":" + number(double(renderer_.frames_drawn())) +
           ",\"theme\":" + number(core::theme_frame(world())) + ",\"ended\":" + boolean(world().ended()) +
           ",\"banner\":" + boolean(ads.banner) + ",\"fullScreenAd\":" + boolean(ads.full_screen) +
           ",\"loading\":" + number(web_pending_loads()) + ",\"fps\":" + number(loaded_.fps) + "}";
  }

  // The active instances of a type, as the headless trace shows them.
  std::string instances(std::string_view type_name) const {
    auto type = type_named(type_name);
    std::string out = "[";
    if (type)
      for (rt::Instance* i : world().all(*type)) {
        rt::FieldList fields;
        i->fields(fields);
        auto box = world().hit_box(*i);
        out +=
            std::string(out.size() > 1 ? "," : "") + "{\"id\":" + number(i->id) + ",\"x\":" + number(i->x) +
            ",\"y\":" + number(i->y) + ",\"frame\":" + number(i->frame) + ",\"depth\":" + number(i->depth) +
            ",\"box\":" +
            (box ? "[" + number(box->x1) + "," + number(box->y1) + "," + number(box->x2) + "," + number(box->y2) + "]"
                 : std::string("null")) +
            ",\"fields\":" + fields_json(fields) + "}";
      }
    return out + "]";
  }

  // What the screen shows, for the page's accessible mirror (web/mirror.js),
  // which names each control from the words drawn over it: the screen and
  // its theme, the toast showing, the strips drawn (by name, at the frame
  // shown, with their boxes), the texts drawn (in display form, at their
  // anchor), each with its place in the drawing order, and the controls a tap would reach, each with its hit box.
  // What a dimmer over the whole screen (a dialog's) hides is counted: the
  // first hidden_sprites and hidden_texts.
  std::string mirror() const {
    const rt::World& w = world();
    std::string sprites, texts, controls;
    int sprite_count = 0, text_count = 0, hidden_sprites = 0, hidden_texts = 0;
    auto add = [](std::string& list, const std::string& item) { list += (list.empty() ? "" : ",") + item; };
    for (const platform::DrawOp& op : step_->draws()) {
      if (auto* s = std::get_if<platform::SpriteDraw>(&op)) {
        if (s->strip == platform::kNoStrip || s->alpha <= 0) continue;
        const platform::Strip& strip = data_.art.strip(s->strip);
        platform::Box b{s->x - strip.origin_x, s->y - strip.origin_y, s->x - strip.origin_x + strip.width,
                        s->y - strip.origin_y + strip.height};
        add(sprites, "{\"strip\":" + quoted(strip.name) +
                         ",\"frame\":" + number(platform::wrap_frame(s->frame, strip.frames)) +
                         ",\"box\":" + box_json(b) + ",\"at\":" + number(sprite_count + text_count) + "}");
        ++sprite_count;
      } else if (auto* t = std::get_if<platform::TextDraw>(&op)) {
        if (t->alpha > 0) {
          add(texts, "{\"text\":" + quoted(t->text) + ",\"x\":" + number(t->x) + ",\"y\":" + number(t->y) +
                         ",\"at\":" + number(sprite_count + text_count) + "}");
          ++text_count;
        }
      } else if (auto* r = std::get_if<platform::RectDraw>(&op)) {
        if (r->alpha >= kDimming && r->x1 <= 0 && r->y1 <= 0 && r->x2 >= rt::World::kWidth && r->y2 >= rt::World::kHeight) {
          hidden_sprites = sprite_count;
          hidden_texts = text_count;
        }
      }
    }
    for (const auto& i : w.instances()) {
      if (!i->active()) continue;
      auto box = w.hit_box(*i);
      if (!box) continue;
      double cx = (box->x1 + box->x2) / 2, cy = (box->y1 + box->y2) / 2;
      if (!(cx >= 0 && cx < rt::World::kWidth && cy >= 0 && cy < rt::World::kHeight)) continue;
      Control c = control_of(w, *i, cx, cy);
      if (!c.role) continue;
      add(controls, "{\"id\":" + number(i->id) + ",\"type\":" + quoted(type_name(i->type)) +
                        ",\"role\":" + quoted(c.role) + ",\"box\":" + box_json(*box) +
                        (c.on ? ",\"on\":" + boolean(*c.on) : std::string()) +
                        ",\"current\":" + boolean(c.current) + "}");
    }
    return "{\"screen\":" + quoted(w.screen_name()) + ",\"theme\":" + number(core::theme_frame(w)) +
           ",\"toast\":" + quoted(toast_.showing()) + ",\"hidden_sprites\":" + number(hidden_sprites) +
           ",\"hidden_texts\":" + number(hidden_texts) + ",\"sprites\":[" + sprites + "],\"texts\":[" + texts +
           "],\"controls\":[" + controls + "]}";
  }

  void tap(double x, double y) { page_.tap(x, y); }

 private:
  bool stopped() const { return world().ended() || (frames_limit_ && double(frames_) >= *frames_limit_); }

  void run_logic_frame() {
    dirty_ = step_->run(page_.pointer().input()).changed || dirty_;
    permission_.follow(step_->world(), toast_);
    page_.pointer().frame_done();
    ++frames_;
  }

  const rt::World& world() const { return step_->world(); }

  LoadedRun loaded_;
  const AppData& data_;
  web::Page page_;
  web::SoundList sounds_;
  web::SoundOutput sound_output_;
  platform::SoundMixer audio_;
  web::BrowserIniStorage ini_;
  platform::Canvas canvas_;
  web::NewTabBrowser browser_;
  web::BrowserSensors sensors_;
  platform::ToastMessages toast_;
  PageNotifications notifications_{toast_};
  NotificationPermission permission_;
  platform::WallClock clock_;
  platform::TestModeAds ads_;
  web::Renderer renderer_;
  platform::FrameSchedule schedule_;
  std::optional<double> frames_limit_;
  long frames_ = 0;
  bool dirty_ = true;  // the draws changed since the canvas was drawn
  std::unique_ptr<FrameStep> step_;
};

// The app and its loop, for the page's whole life, and the last answer
// given to the page.
std::unique_ptr<WebRun> the_run;
std::unique_ptr<web::FramePacer> the_pacer;
std::string answer;

std::optional<double> address_number(const char* name) {
  double v = 0;
  if (!web_address_number(name, &v)) return std::nullopt;
  return v;
}

}  // namespace
}  // namespace app

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* prayer_view() {
  app::answer = app::the_run ? app::the_run->view() : "null";
  return app::answer.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* prayer_mirror() {
  app::answer = app::the_run ? app::the_run->mirror() : "null";
  return app::answer.c_str();
}

// A tap at a point of the screen from the page's accessible mirror.
EMSCRIPTEN_KEEPALIVE void prayer_tap(double x, double y) {
  if (app::the_run) app::the_run->tap(x, y);
}

EMSCRIPTEN_KEEPALIVE void prayer_check_reminders() {
  if (app::the_run) app::the_run->check_reminders();
}

EMSCRIPTEN_KEEPALIVE const char* prayer_instances(const char* type_name) {
  app::answer = app::the_run ? app::the_run->instances(type_name) : "[]";
  return app::answer.c_str();
}
}

int main() {
  setenv("PRAYER_APP_ASSETS", app::kAssets, 1);
  setenv("PRAYER_APP_GENERATED", app::kGenerated, 1);
  setenv("PRAYER_APP_CONFIG", app::kConfig, 1);
  app::RunOptions options;
  options.data_dir = app::kUnusedSettingsFolder;
  auto loaded = app::load_run(options, [] { return std::string(app::kUnusedSettingsFolder); });
  if (!loaded) {
    web_start_failed();
    return 2;
  }
  app::the_run = std::make_unique<app::WebRun>(std::move(*loaded), app::address_number("frames"));
  app::the_pacer =
      std::make_unique<platform::web::FramePacer>([](double now_ms) { return app::the_run->frame(now_ms); });
  app::the_run->pace_with(*app::the_pacer);
  app::the_pacer->start();
  return 0;
}
