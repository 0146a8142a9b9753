#include "platform/toast.hpp"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

// The band: across the screen, centred above the banner's place.
constexpr double kLeft = 10, kRight = 470, kCentreY = 680, kHalfHeight = 18;
constexpr Colour kBand = 0x202020;
constexpr double kBandAlpha = 0.85;

}  // namespace

ToastMessages::ToastMessages(double fps)
    : show_frames_(std::max(1L, std::lround(kShowSeconds * fps))),
      fade_frames_(std::max(1L, std::lround(kFadeSeconds * fps))) {}

void ToastMessages::show(const std::string& text) {
  text_ = text;
  frames_left_ = show_frames_;
}

void ToastMessages::end_frame() {
  if (frames_left_ > 0) --frames_left_;
}

void ToastMessages::draw(Canvas& canvas) const {
  if (text_.empty() || frames_left_ <= 0) return;
  double opacity = std::min(1.0, double(frames_left_) / double(fade_frames_));
  DrawState saved = canvas.state();
  canvas.state() = DrawState{.colour = kBand, .alpha = kBandAlpha * opacity};
  canvas.rect(kLeft, kCentreY - kHalfHeight, kRight, kCentreY + kHalfHeight);
  canvas.state() = DrawState{.colour = kWhite, .alpha = opacity, .halign = HAlign::centre, .valign = VAlign::middle};
  canvas.text((kLeft + kRight) / 2, kCentreY, text_);
  canvas.state() = saved;
}

}  // namespace platform
