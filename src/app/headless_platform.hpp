// The headless platform's services for one world: the recording canvas,
// sound on the frame clock and the recorders of the browser, message box
// (in front of the toast) and advertising, all writing their calls into
// one log.
#pragma once

#include "platform/canvas.hpp"
#include "platform/headless/headless_services.hpp"
#include "platform/sound_files.hpp"
#include "platform/toast.hpp"
#include "runtime/world.hpp"

namespace app {

struct HeadlessPlatform {
  HeadlessPlatform(const platform::ArtManifest& art, const platform::SoundFiles& sounds, double fps)
      : canvas(art), audio(sounds, fps, log), browser(log), toast(fps), clock(fps, platform::WallClock::kHeadlessStart),
        message(log), ads(log), notifications(log) {
    message.pass_on_to(&toast);
  }
  HeadlessPlatform(const HeadlessPlatform&) = delete;
  HeadlessPlatform& operator=(const HeadlessPlatform&) = delete;

  // The services of a world that keeps its settings in `ini`.
  rt::Services services(platform::IniStorage& ini) {
    return {canvas, audio, ini, browser, message, ads, {}, &clock, nullptr, &notifications};
  }

  platform::CallLog log;
  platform::Canvas canvas;
  platform::RecordedAudio audio;
  platform::RecordingBrowser browser;
  platform::ToastMessages toast;
  platform::WallClock clock;  // stands at 2000-01-01 0h UTC until a script sets it
  platform::RecordingMessageBox message;
  platform::RecordingAds ads;
  platform::RecordingNotifications notifications;
};

}  // namespace app
