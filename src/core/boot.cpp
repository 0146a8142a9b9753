#include "core/boot.hpp"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "core/app_values.hpp"
#include "core/object_types.hpp"
#include "core/screens.hpp"
#include "core/settings_file.hpp"
#include "core/theme.hpp"
#include "platform/utf8.hpp"
#include "text/arabic.hpp"

namespace core {
namespace {

constexpr double kW = rt::World::kWidth, kH = rt::World::kHeight;

double first_open(const rt::World& w) {
  auto* fo = w.first_as<FirstOpenTracker>(type::FO);
  return fo ? fo->FirstOpen : 0;
}

// The splash's messages, exactly as the app holds them.
struct Message {
  std::u32string_view text;
  const char* font;
  double x, y;
};
const Message kLoading[] = {
    {U" جار تحميل الملفات ...", "font_Universal2", kW / 2, kH / 2 + 150},
    {U"  المرجو الإنتظار ... ", "font_Universal2_Small", kW / 2, kH / 2 + 180},
};
const Message kWelcome = {U"  <  مرحبا ", "font_Universal2", kW / 2, kH / 2 + 180};
// The thank-you lines of a first open, each shown while at most `from`
// frames of the splash are left.
struct ThankYou {
  Message message;
  int from;
};
const ThankYou kThankYou[] = {
    {{U"  < شكرا لك على تثبيت هذا التطبيق.", "font_Universal2", kW / 2 - 150, kH / 2 + 210}, 95},
    {{U"  < أتمنى أن تستمتع بهذا التطبيق.", "font_Universal2", kW / 2 - 150, kH / 2 + 240}, 80},
};

// Shapes a message for the left-to-right drawer and draws it in the
// current colour and alignment.
void draw_message(rt::World& w, const Message& m) {
  auto& canvas = w.canvas();
  canvas.state().font = m.font;
  canvas.text(m.x, m.y, platform::encode_utf8(text::adjust_arabic_text(m.text)));
}

}  // namespace

// ---------------------------------------------------------------- tracker

void FirstOpenTracker::create(rt::World& w) { FirstOpen = read_first_open(w); }

void FirstOpenTracker::update(rt::World& w) {
  if (w.screen() != screen::rm_Boot && FirstOpen != 1) {
    FirstOpen = 1;
    write_first_open(w, FirstOpen);
  }
}

// ----------------------------------------------------------------- splash

void Splash::app_start(rt::World& w) {
  // A flag other than 0 (edited by hand) counts as a later open, so the
  // start screen always ends.
  bool first = first_open(w) == 0;
  timer = first ? std::max(1, static_cast<int>(std::lround(kFirstOpenSeconds * w.fps()))) : kLaterOpenFrames;
}

void Splash::timer_fired(rt::World& w) { w.go_to(screen::rm_menu_1_Difinition); }

void Splash::draw(rt::World& w) {
  bool is_dark = globals(w).Theme > 0.5;
  w.canvas().sprite(sprite, is_dark ? 1 : 0, x, y);
  w.canvas().state().colour =
      is_dark ? platform::kWhite : platform::merge_colour(platform::kGrey, platform::kBlack, 0.8);
  int left = timer;  // already counted down for this frame
  if (left >= kWelcomeFrames) {
    for (const Message& m : kLoading) draw_message(w, m);
    if (!w.exists(type::Loading_obj)) w.create(type::Loading_obj, kW / 2, kH / 2 + 300);
  } else {
    w.deactivate_all(type::Loading_obj);
    welcome_messages(w, first_open(w));
  }
}

void Splash::welcome_messages(rt::World& w, double first) {
  draw_message(w, kWelcome);
  if (first != 0) return;
  for (const ThankYou& t : kThankYou)
    if (timer <= t.from) draw_message(w, t.message);
}

// ---------------------------------------------------------------- spinner

void Spinner::create(rt::World& w) {
  x = kW / 2;
  y = kH / 2 + 230;
  strips_ = core::ThemedStrip::named(w, "spr_Loading_Light", "spr_Loading_Dark");
}

void Spinner::update(rt::World& w) {
  // The light spinner's strip is the type's own; the dark one has as many frames.
  frame = platform::wrap_frame(frame + 1, sprite == platform::kNoStrip ? 1 : w.canvas().art().strip(sprite).frames);
}

// The start screen has no controller: the spinner follows the app-wide Theme.
void Spinner::draw(rt::World& w) {
  bool is_dark = globals(w).Theme > 0.5;
  w.canvas().sprite(is_dark ? strips_.dark : strips_.light, frame, x, y);
}

}  // namespace core
