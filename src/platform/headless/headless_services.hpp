// The headless platform: the app's sound mixer on the frame clock, and
// recorders for the browser, the message box and the advertising service.
// Every call goes into a CallLog for the trace.
#pragma once

#include <string>
#include <vector>

#include "platform/services.hpp"
#include "platform/sound_clock.hpp"
#include "platform/sound_mixer.hpp"

namespace platform {

// The mixer of every platform, its voices played on the frame clock; each
// call goes into the log.
class RecordedAudio : public Audio {
 public:
  RecordedAudio(const SoundSource& sounds, double fps, CallLog& log)
      : output_(fps), mixer_(sounds, &output_, fps), log_(log) {}

  void play(const std::string& sound, double priority) override;
  void stop(const std::string& sound) override;
  void stop_all() override;
  void pause(const std::string& sound) override;
  void resume(const std::string& sound) override;
  bool is_playing(const std::string& sound) const override { return mixer_.is_playing(sound); }
  bool is_paused(const std::string& sound) const override { return mixer_.is_paused(sound); }
  double elapsed(const std::string& sound) const override { return mixer_.elapsed(sound); }
  double length(const std::string& sound) const override { return mixer_.length(sound); }
  void end_frame() override { mixer_.end_frame(); }

  SoundMixer& mixer() { return mixer_; }
  const SoundMixer& mixer() const { return mixer_; }

 private:
  ClockOutput output_;
  SoundMixer mixer_;
  CallLog& log_;
};

class RecordingBrowser : public Browser {
 public:
  explicit RecordingBrowser(CallLog& log) : log_(log) {}
  bool open(const std::string& address) override;

 private:
  CallLog& log_;
};

// Records the messages, and passes them on to the toast when given one.
class RecordingMessageBox : public MessageBox {
 public:
  explicit RecordingMessageBox(CallLog& log) : log_(log) {}
  void pass_on_to(MessageBox* shown) { shown_ = shown; }
  void show(const std::string& text) override;

 private:
  CallLog& log_;
  MessageBox* shown_ = nullptr;
};

// Records the reminders shown.
class RecordingNotifications : public Notifications {
 public:
  explicit RecordingNotifications(CallLog& log) : log_(log) {}
  void notify(const std::string& title, const std::string& body) override {
    log_.add({"notifications", "notify", {title, body}});
  }

 private:
  CallLog& log_;
};

// Records the advertising calls; reports come from the script and, when
// it passes the calls on to a service (the test-mode one, for a scenario
// that wants its thread), from that service.
class RecordingAds : public Ads {
 public:
  explicit RecordingAds(CallLog& log) : log_(log) {}
  void pass_on_to(Ads* service) { service_ = service; }

  void initialise(const std::string& fullscreen_unit, const std::string& app_id) override;
  void request_interstitial() override;
  void show_interstitial() override;
  void set_test_mode(double on, const std::string& device) override;
  void add_banner(const std::string& unit, double kind) override;
  void add_banner_at(const std::string& unit, double kind, double x, double y) override;
  void move_banner(double x, double y) override;
  double banner_width() override { return service_ ? service_->banner_width() : 320; }
  double banner_height() override { return service_ ? service_->banner_height() : 50; }
  std::vector<AdReport> take_reports() override;

  void queue_report(AdReport report) { reports_.push_back(std::move(report)); }

 private:
  CallLog& log_;
  Ads* service_ = nullptr;
  std::vector<AdReport> reports_;
};

}  // namespace platform
