// The platform services the app's objects call. Each is small; the
// headless platform records every call for the trace, the windowed
// platform carries them out.
#pragma once

#include <cstddef>
#include <deque>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "platform/screen.hpp"

namespace platform {

// One platform call as the trace shows it: service, operation, arguments.
struct Call {
  std::string service;
  std::string op;
  std::vector<std::variant<double, std::string>> args;
};

// Calls made since the last time someone took them (the trace's "calls"):
// the latest kKept of them, so that a run that never takes them keeps a
// bounded log; how many older ones went is counted.
class CallLog {
 public:
  static constexpr std::size_t kKept = 10000;

  void add(Call c) {
    if (calls_.size() == kKept) {
      calls_.pop_front();
      ++dropped_;
    }
    calls_.push_back(std::move(c));
  }
  std::vector<Call> take() {
    std::vector<Call> out(std::make_move_iterator(calls_.begin()), std::make_move_iterator(calls_.end()));
    calls_.clear();
    return out;
  }
  // How many calls went before they were taken, since the last time this
  // was asked.
  long take_dropped() { return std::exchange(dropped_, 0); }

 private:
  std::deque<Call> calls_;
  long dropped_ = 0;
};

class Audio {
 public:
  virtual ~Audio() = default;
  // Plays a sound once from its start; a sound started now counts as
  // playing at once.
  virtual void play(const std::string& sound, double priority) = 0;
  virtual void stop(const std::string& sound) = 0;
  virtual void stop_all() = 0;
  virtual void pause(const std::string& sound) = 0;
  virtual void resume(const std::string& sound) = 0;
  // Playing and not paused.
  virtual bool is_playing(const std::string& sound) const = 0;
  virtual bool is_paused(const std::string& sound) const = 0;
  // Seconds into the sound while it plays or is paused; 0 otherwise.
  virtual double elapsed(const std::string& sound) const = 0;
  // Its whole length in seconds, from its file; 0 when it has none.
  virtual double length(const std::string& sound) const = 0;
  // Called once at the end of every frame: lets time pass by one frame.
  virtual void end_frame() {}
};

// The settings file: open, read or write numbers and texts, close. Each
// open/close is one complete cycle; nothing is reported on failure.
class IniStorage {
 public:
  virtual ~IniStorage() = default;
  virtual void open(const std::string& file) = 0;
  virtual double read(const std::string& section, const std::string& key, double fallback) = 0;
  virtual void write(const std::string& section, const std::string& key, double value) = 0;
  // A text as it is stored (a place's name, a zone), or `fallback` for a
  // missing key; a text written loses its control characters, so it stays
  // on its line.
  virtual std::string read_text(const std::string& section, const std::string& key, const std::string& fallback) = 0;
  virtual void write_text(const std::string& section, const std::string& key, const std::string& value) = 0;
  virtual void close() = 0;
};

class Browser {
 public:
  virtual ~Browser() = default;
  // Opens an http or https address in the system browser; anything else is
  // refused and logged. Returns whether the address was handed on.
  virtual bool open(const std::string& address) = 0;
};

class MessageBox {
 public:
  virtual ~MessageBox() = default;
  // Shows the text for a few seconds over the screen; returns at once.
  virtual void show(const std::string& text) = 0;
};

struct DisplaySize {
  int display_width = kScreenWidth, display_height = kScreenHeight;
  int overlay_width = kScreenWidth, overlay_height = kScreenHeight;
};

// An advertising report: named values, numbers where they parse as numbers.
// The service's reports carry "id" (kAdReportId), "type" (one of the two
// below) and "loaded" (1 or 0).
using AdReport = std::map<std::string, std::variant<double, std::string>>;
inline constexpr double kAdReportId = 9817;
inline constexpr const char* kBannerLoadReport = "banne_load";
inline constexpr const char* kFullScreenLoadReport = "interstitial_load";

class Ads {
 public:
  virtual ~Ads() = default;
  virtual void initialise(const std::string& fullscreen_unit, const std::string& app_id) = 0;
  virtual void request_interstitial() = 0;
  virtual void show_interstitial() = 0;
  virtual void set_test_mode(double on, const std::string& device) = 0;
  virtual void add_banner(const std::string& unit, double kind) = 0;
  virtual void add_banner_at(const std::string& unit, double kind, double x, double y) = 0;
  virtual void move_banner(double x, double y) = 0;
  virtual double banner_width() = 0;
  virtual double banner_height() = 0;
  // Reports that have arrived since the last call; delivered between frames.
  virtual std::vector<AdReport> take_reports() = 0;
};

// A reminder for the user outside the app's screen: a desktop or browser
// notification, or the app's own toast where there is none. The texts are
// Arabic in logical order.
class Notifications {
 public:
  virtual ~Notifications() = default;
  virtual void notify(const std::string& title, const std::string& body) = 0;
};

// Where the device is and which way it faces, where the platform can tell:
// a browser has the Geolocation API and, on a phone, a compass; the
// desktop app and a headless run tell neither (NoSensors).
struct PositionReport {
  double latitude = 0, longitude = 0;
  std::string error;  // why there is no position ("permission denied"); empty with one
};

class Sensors {
 public:
  virtual ~Sensors() = default;
  // Whether request_position can be answered at all.
  virtual bool can_locate() const = 0;
  // Asks for the device's position; the answer comes through take_position.
  virtual void request_position() = 0;
  // The answer that has come since the last call, if any.
  virtual std::optional<PositionReport> take_position() = 0;
  // Degrees from true north that the top of the screen faces, while a
  // compass tells.
  virtual std::optional<double> heading() const = 0;
};

class NoSensors : public Sensors {
 public:
  bool can_locate() const override { return false; }
  void request_position() override {}
  std::optional<PositionReport> take_position() override { return std::nullopt; }
  std::optional<double> heading() const override { return std::nullopt; }
};

// Whether an address may be handed to the system browser: http or https
// with a host, at most kMaxWebAddress characters, and no spaces or control
// characters; else why not ("it is not an http or https address").
inline constexpr std::size_t kMaxWebAddress = 2048;
bool is_web_address(const std::string& address);
std::string web_address_problem(const std::string& address);
// A printable, bounded form of an address for a log line.
std::string printable(const std::string& text);

}  // namespace platform
