#include "platform/headless/headless_services.hpp"

#include <algorithm>
#include <cmath>
#include <iostream>

namespace platform {

SimulatedAudio::SimulatedAudio(const SoundFiles& files, double fps, CallLog& log)
    : files_(files), fps_(fps), log_(log) {}

SimulatedAudio::Voice* SimulatedAudio::find(const std::string& name) {
  for (Voice& v : voices_)
    if (v.name == name) return &v;
  return nullptr;
}

const SimulatedAudio::Voice* SimulatedAudio::find(const std::string& name) const {
  for (const Voice& v : voices_)
    if (v.name == name) return &v;
  return nullptr;
}

void SimulatedAudio::play(const std::string& sound, double priority) {
  log_.add({"audio", "play", {sound, priority}});
  auto [it, fresh] = length_frames_.try_emplace(sound, 0);
  if (fresh) it->second = std::max(1L, std::lround(files_.seconds(sound) * fps_));
  // One voice per sound: playing it again starts it over.
  std::erase_if(voices_, [&](const Voice& v) { return v.name == sound; });
  voices_.push_back({sound, priority, it->second, false});
}

void SimulatedAudio::stop(const std::string& sound) {
  log_.add({"audio", "stop", {sound}});
  std::erase_if(voices_, [&](const Voice& v) { return v.name == sound; });
}

void SimulatedAudio::stop_all() {
  log_.add({"audio", "stop_all", {}});
  voices_.clear();
}

void SimulatedAudio::pause(const std::string& sound) {
  log_.add({"audio", "pause", {sound}});
  if (Voice* v = find(sound)) v->paused = true;
}

void SimulatedAudio::resume(const std::string& sound) {
  log_.add({"audio", "resume", {sound}});
  if (Voice* v = find(sound)) v->paused = false;
}

bool SimulatedAudio::is_playing(const std::string& sound) const {
  const Voice* v = find(sound);
  return v && !v->paused;
}

bool SimulatedAudio::is_paused(const std::string& sound) const {
  const Voice* v = find(sound);
  return v && v->paused;
}

void SimulatedAudio::end_frame() {
  for (Voice& v : voices_)
    if (!v.paused) --v.frames_left;
  std::erase_if(voices_, [](const Voice& v) { return v.frames_left <= 0; });
}

void SimulatedAudio::finish_playing() {
  std::erase_if(voices_, [](const Voice& v) { return !v.paused; });
}

bool RecordingBrowser::open(const std::string& address) {
  if (!is_web_address(address)) {
    log_.add({"browser", "refuse", {address}});
    std::cerr << "browser: refused to open an address that is not http or https\n";
    return false;
  }
  log_.add({"browser", "open", {address}});
  return true;
}

void RecordingMessageBox::show(const std::string& text) { log_.add({"message", "show", {text}}); }

void RecordingAds::initialise(const std::string& unit, const std::string& app_id) {
  log_.add({"ads", "initialise", {unit, app_id}});
}
void RecordingAds::request_interstitial() { log_.add({"ads", "request_interstitial", {}}); }
void RecordingAds::show_interstitial() { log_.add({"ads", "show_interstitial", {}}); }
void RecordingAds::set_test_mode(double on, const std::string& device) {
  log_.add({"ads", "set_test_mode", {on, device}});
}
void RecordingAds::add_banner(const std::string& unit, double kind) { log_.add({"ads", "add_banner", {unit, kind}}); }
void RecordingAds::add_banner_at(const std::string& unit, double kind, double x, double y) {
  log_.add({"ads", "add_banner_at", {unit, kind, x, y}});
}
void RecordingAds::move_banner(double x, double y) { log_.add({"ads", "move_banner", {x, y}}); }
std::vector<AdReport> RecordingAds::take_reports() { return std::exchange(reports_, {}); }

}  // namespace platform
