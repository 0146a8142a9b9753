// The message toast: each message shows for a few seconds and fades at the
// end; a new message replaces the one showing. Its time is counted in
// frames, as all of the app's delays are. Never blocks.
//
// It shows over the title plaque of the header band, between the list and
// Back buttons and above the tabs: the one place that no screen gives a
// control (the viewer's toolbar holds only its title there, the full-screen
// advertisement only its caption's margin).
#pragma once

#include <string>
#include <utility>

#include "platform/canvas.hpp"
#include "platform/services.hpp"

namespace platform {

class ToastMessages : public MessageBox {
 public:
  static constexpr double kShowSeconds = 3;
  static constexpr double kFadeSeconds = 0.3;  // at the end of the showing
  // The plaque (strip spr_Toast, one frame a theme) is centred here.
  static constexpr double kCentreX = 240, kCentreY = 52;
  // A message longer than this many characters is set on two lines.
  static constexpr size_t kLineLength = 28;

  explicit ToastMessages(double fps);

  void show(const std::string& text) override;
  // One frame has passed.
  void end_frame();
  // Draws the message showing, if any, over what the canvas holds: the
  // plaque of the theme (0 light, 1 dark) with the text in the app's face.
  void draw(Canvas& canvas, int theme_frame) const;

  // The lines of a message as drawn, top first; the second is empty when
  // one line holds it. The text is in drawing order (left to right), so an
  // Arabic message's start is its right end, and goes on the top line.
  static std::pair<std::string, std::string> lines_of(const std::string& text);

 private:
  long show_frames_, fade_frames_;
  std::string top_, bottom_;
  long frames_left_ = 0;
};

}  // namespace platform
