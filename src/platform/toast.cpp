/*
 * show splits a message into at most two lines and restarts a countdown in frames. end_frame
 * lowers the countdown and draw reads it, for whether to show anything and how opaque. The caller
 * therefore has to call end_frame once a frame, drawn or not.
 */
#include "platform/toast.hpp"

#include <algorithm>
#include <cmath>

#include "platform/utf8.hpp"

namespace platform {
namespace {

constexpr const char* kPlaque = "spr_Toast";
constexpr const char* kFont = "font_Universal2_Small";
constexpr const char* kTextRole = "label";
constexpr double kLineGap = 13;  // from the plaque's centre to each of two lines

bool right_to_left(char32_t c) {
  return (c >= 0x0600 && c <= 0x06FF) || (c >= 0xFB50 && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF);
}

}  // namespace

// At 60 fps these are 180 and 18 frames. The minimum of 1 also keeps draw from dividing by zero.
ToastMessages::ToastMessages(double fps)
    : show_frames_(std::max(1L, std::lround(kShowSeconds * fps))),
      fade_frames_(std::max(1L, std::lround(kFadeSeconds * fps))) {}

std::pair<std::string, std::string> ToastMessages::lines_of(const std::string& text) {
  std::u32string t = decoded_utf8(text);
  if (t.size() <= kLineLength) return {text, ""};
  // The message breaks at the space nearest its middle.
  size_t middle = t.size() / 2, best = std::u32string::npos;
  // Distances are larger minus smaller because size_t cannot go negative. On a tie the earlier
  // space stays: in 30 characters with spaces at 12 and 18, both 3 from the middle, 12 wins.
  for (size_t i = 0; i < t.size(); ++i)
    if (t[i] == U' ' && (best == std::u32string::npos || std::max(i, middle) - std::min(i, middle) <
                                                             std::max(best, middle) - std::min(best, middle)))
      best = i;
  // Without a space the text stays on one line, however long.
  if (best == std::u32string::npos) return {text, ""};
  // The space at the break is dropped. A single right-to-left character swaps the halves of the
  // whole message.
  std::string left = encode_utf8(t.substr(0, best)), right = encode_utf8(t.substr(best + 1));
  bool rtl = std::any_of(t.begin(), t.end(), right_to_left);
  return rtl ? std::pair{right, left} : std::pair{left, right};
}

void ToastMessages::show(const std::string& text) {
  std::tie(top_, bottom_) = lines_of(text);
  frames_left_ = show_frames_;
}

void ToastMessages::end_frame() {
  if (frames_left_ > 0) --frames_left_;
}

void ToastMessages::draw(Canvas& canvas, int theme_frame) const {
  if (top_.empty() || frames_left_ <= 0) return;
  // With 18 fade frames, 18 or more left give full opacity and 9 left give 0.5.
  double opacity = std::min(1.0, double(frames_left_) / double(fade_frames_));
  const char* palette = theme_frame == 1 ? "dark" : "light";
  DrawState saved = canvas.state();
  canvas.state() = DrawState{.alpha = opacity};
  canvas.sprite(canvas.art().strip_id(kPlaque), theme_frame, kCentreX, kCentreY);
  canvas.state() = DrawState{.font = kFont,
                             .colour = canvas.art().colour(palette, kTextRole).value_or(kBlack),
                             .alpha = opacity,
                             .halign = HAlign::centre,
                             .valign = VAlign::middle};
  if (bottom_.empty()) {
    canvas.text(kCentreX, kCentreY, top_);
  } else {
    canvas.text(kCentreX, kCentreY - kLineGap, top_);
    canvas.text(kCentreX, kCentreY + kLineGap, bottom_);
  }
  canvas.state() = saved;
}

}  // namespace platform
