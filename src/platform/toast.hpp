// The message toast: each message shows over the screen for a few seconds
// and fades at the end; a new message replaces the one showing. Its time is
// counted in frames, as all of the app's delays are. Never blocks.
#pragma once

#include <string>

#include "platform/canvas.hpp"
#include "platform/services.hpp"

namespace platform {

class ToastMessages : public MessageBox {
 public:
  static constexpr double kShowSeconds = 3;
  static constexpr double kFadeSeconds = 0.3;  // at the end of the showing

  explicit ToastMessages(double fps);

  void show(const std::string& text) override;
  // One frame has passed.
  void end_frame();
  // Draws the message showing, if any, over what the canvas holds: a dark
  // band above the banner's place with the text in the platform's font.
  void draw(Canvas& canvas) const;
  // The message showing (in display form), or nothing.
  std::string showing() const { return frames_left_ > 0 ? text_ : std::string(); }

 private:
  long show_frames_, fade_frames_;
  std::string text_;
  long frames_left_ = 0;
};

}  // namespace platform
