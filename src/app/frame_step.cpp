/*
 * Starts the world on the driver's services and runs one frame at a time in a fixed order: input,
 * world, settings, packs, clock, overlay, comparison. The overlay is drawn last so that it lies
 * over the app's draws in the same canvas list, and the list is compared only once it is complete.
 */
#include "app/frame_step.hpp"

#include "core/theme.hpp"

namespace app {

FrameStep::FrameStep(const AppData& data, const core::Config& config, double fps, StepServices services)
    : services_(services) {
  rt::Services world_services{services_.canvas,   services_.audio, services_.ini,          services_.browser,
                              services_.messages, services_.ads,   platform::DisplaySize{}, &services_.clock,
                              services_.sensors,  services_.notifications};
  world_ = start_app(data, world_services, config, fps);
  if (services_.content) services_.content->show_in(*world_);
}

FrameStep::Frame FrameStep::run(const platform::Input& input) {
  // Carries the pointer's position and nothing else. The world gets it while an advertisement
  // takes the input, so a press does not reach the buttons underneath.
  platform::Input nothing;
  nothing.move_to(input.x, input.y);
  bool covered = services_.shown_ads && services_.shown_ads->take_input(input);
  // Noted before the world runs, since run_frame may change the screen and take_changes needs the
  // one before.
  rt::ScreenId before = world_->screen();
  world_->run_frame(covered ? nothing : input);
  services_.ini.save_due();
  bool art_changed = services_.content && services_.sound_files &&
                     services_.content->take_changes(*world_, before, *services_.sound_files);
  services_.toast.end_frame();
  services_.clock.end_frame();
  platform::Canvas& canvas = services_.canvas;
  if (services_.shown_ads) services_.shown_ads->draw(canvas, core::theme_frame(*world_));
  services_.toast.draw(canvas, core::theme_frame(*world_));
  // Compared after the overlay is drawn, so a toast that appears or goes counts as a change even
  // when the app drew the same.
  bool changed = canvas.ops() != last_draws_;
  if (changed) last_draws_ = canvas.ops();
  return {canvas.ops(), changed, art_changed};
}

}  // namespace app
