// One frame of the app, the same in the window, the page and a headless
// run: the full-screen advertisement takes the input while it covers the
// screen, the world runs its frame, held-back settings are saved, content
// packs installed or removed meanwhile are taken at a screen change, and the
// platform's own overlay (the test advertisements, the message toast) is
// drawn after the app's draws, into the same list. A driver gives the
// input, shows the list when it changed, and paces the frames.
#pragma once

#include <memory>
#include <vector>

#include "app/app_data.hpp"
#include "app/content_packs.hpp"
#include "platform/canvas.hpp"
#include "platform/input.hpp"
#include "platform/sound_files.hpp"
#include "platform/stored_ini.hpp"
#include "platform/test_ads.hpp"
#include "platform/toast.hpp"
#include "platform/wall_clock.hpp"

namespace app {

// What a driver hands the step: the platform's services, and what lives
// beside them.
struct StepServices {
  platform::Canvas& canvas;
  platform::Audio& audio;
  platform::StoredIni& ini;
  platform::Browser& browser;
  platform::MessageBox& messages;  // the toast, or a recorder that passes the calls on to it
  platform::Ads& ads;              // the advertising service, or a recorder in front of it
  platform::ToastMessages& toast;
  platform::WallClock& clock;
  platform::TestModeAds* shown_ads = nullptr;  // whose advertisements show over the app; none in most headless runs
  ContentPacks* content = nullptr;             // none in the page
  platform::SoundFiles* sound_files = nullptr;  // told of the packs' sound folders
  platform::Sensors* sensors = nullptr;         // the browser's position and compass; none elsewhere
  platform::Notifications* notifications = nullptr;  // where reminders go; none shows none
};

class FrameStep {
 public:
  FrameStep(const AppData& data, const core::Config& config, double fps, StepServices services);
  FrameStep(const FrameStep&) = delete;
  FrameStep& operator=(const FrameStep&) = delete;

  struct Frame {
    const std::vector<platform::DrawOp>& draws;  // the app's, then the overlay
    bool changed;                                // they differ from the last frame's
    bool art_changed;                            // the packs' pictures came or went
  };
  Frame run(const platform::Input& input);

  rt::World& world() { return *world_; }
  const rt::World& world() const { return *world_; }
  // The draws of the last frame run.
  const std::vector<platform::DrawOp>& draws() const { return services_.canvas.ops(); }

 private:
  StepServices services_;
  std::unique_ptr<rt::World> world_;
  std::vector<platform::DrawOp> last_draws_;
};

}  // namespace app
