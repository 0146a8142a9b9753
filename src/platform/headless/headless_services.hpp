// The headless platform: sound on a simulated frame clock, and recorders
// for the browser, the message box and the advertising service. Every call
// goes into a CallLog for the trace.
#pragma once

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "platform/services.hpp"
#include "platform/sound_files.hpp"

namespace platform {

// A sound plays for its length, counted in frames at the app's frame rate.
class SimulatedAudio : public Audio {
 public:
  SimulatedAudio(const SoundFiles& files, double fps, CallLog& log);

  void play(const std::string& sound, double priority) override;
  void stop(const std::string& sound) override;
  void stop_all() override;
  void pause(const std::string& sound) override;
  void resume(const std::string& sound) override;
  bool is_playing(const std::string& sound) const override;
  bool is_paused(const std::string& sound) const override;
  void end_frame() override;

  // Every sound that is playing ends now (paused sounds stay).
  void finish_playing();

  struct Voice {
    std::string name;
    double priority = 0;
    long frames_left = 0;
    bool paused = false;
  };
  // The sounds that are playing or paused, in the order they were started.
  const std::vector<Voice>& voices() const { return voices_; }

 private:
  Voice* find(const std::string& name);
  const Voice* find(const std::string& name) const;

  const SoundFiles& files_;
  double fps_;
  CallLog& log_;
  std::vector<Voice> voices_;
  std::map<std::string, long> length_frames_;  // cache of sound lengths
};

class RecordingBrowser : public Browser {
 public:
  explicit RecordingBrowser(CallLog& log) : log_(log) {}
  bool open(const std::string& address) override;

 private:
  CallLog& log_;
};

class RecordingMessageBox : public MessageBox {
 public:
  explicit RecordingMessageBox(CallLog& log) : log_(log) {}
  void show(const std::string& text) override;

 private:
  CallLog& log_;
};

// Records the advertising calls; reports come from the script.
class RecordingAds : public Ads {
 public:
  explicit RecordingAds(CallLog& log) : log_(log) {}

  void initialise(const std::string& fullscreen_unit, const std::string& app_id) override;
  void request_interstitial() override;
  void show_interstitial() override;
  void set_test_mode(double on, const std::string& device) override;
  void add_banner(const std::string& unit, double kind) override;
  void add_banner_at(const std::string& unit, double kind, double x, double y) override;
  void move_banner(double x, double y) override;
  double banner_width() override { return 320; }
  double banner_height() override { return 50; }
  std::vector<AdReport> take_reports() override;

  void queue_report(AdReport report) { reports_.push_back(std::move(report)); }

 private:
  CallLog& log_;
  std::vector<AdReport> reports_;
};

}  // namespace platform
