// The current theme, which every themed element reads when it draws.
#pragma once

#include "runtime/world.hpp"

namespace core {

// The screen controller's theme (the first controller's), or the app-wide
// Theme on the start screen, which has no controller. 0 light, 1 dark.
double current_theme(const rt::World& w);
inline bool dark(const rt::World& w) { return current_theme(w) > 0.5; }

// Frame 0 under the light theme, frame 1 under the dark one.
inline int theme_frame(const rt::World& w) { return dark(w) ? 1 : 0; }

// A pair of strips of which the theme picks one: the light one under 0,
// the dark one under 1. Found by name once, when its owner is created.
struct ThemedStrip {
  platform::StripId light = platform::kNoStrip, dark = platform::kNoStrip;

  static ThemedStrip named(const rt::World& w, const char* light_name, const char* dark_name) {
    if (!light_name || !dark_name) return {};
    return {w.strip(light_name), w.strip(dark_name)};
  }
  bool given() const { return light != platform::kNoStrip || dark != platform::kNoStrip; }
  platform::StripId in(const rt::World& w) const { return core::dark(w) ? dark : light; }
};

// A colour of the themes' palettes (assets/art.toml, [art.palette.light]
// and [art.palette.dark]), by the role it has in each: the one of the
// theme in force; black where the palette has no such role.
struct ThemedColour {
  const char* light_role;
  const char* dark_role;

  platform::Colour in(const rt::World& w) const {
    const platform::ArtManifest& art = w.canvas().art();
    return (dark(w) ? art.colour("dark", dark_role) : art.colour("light", light_role)).value_or(platform::kBlack);
  }
};

// The canvas's text state for words the app draws itself: opaque and
// centred on their line, in the font, colour and alignment given; the
// state as it was comes back when this goes.
class TextStyle {
 public:
  explicit TextStyle(rt::World& w) : w_(w), saved_(w.canvas().state()) {
    w.canvas().state().alpha = 1;
    w.canvas().state().valign = platform::VAlign::middle;
  }
  ~TextStyle() { w_.canvas().state() = saved_; }
  TextStyle(const TextStyle&) = delete;
  TextStyle& operator=(const TextStyle&) = delete;

  void use(const char* font, const ThemedColour& colour, platform::HAlign halign = platform::HAlign::centre) {
    platform::DrawState& s = w_.canvas().state();
    s.font = font;
    s.colour = colour.in(w_);
    s.halign = halign;
  }

 private:
  rt::World& w_;
  platform::DrawState saved_;
};

}  // namespace core
