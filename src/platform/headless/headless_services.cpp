/*
 * Logs each call and then passes it on: sounds to the mixer, messages and advertising calls to the
 * target given to pass_on_to, if there is one. The entry goes in first, so the log has the call
 * even if the target throws. Targets are held by plain pointer and not owned, so they must outlive
 * their use here.
 */
#include "platform/headless/headless_services.hpp"

#include <iostream>
#include <utility>

namespace platform {

void RecordedAudio::play(const std::string& sound, double priority) {
  log_.add({"audio", "play", {sound, priority}});
  mixer_.play(sound, priority);
}

void RecordedAudio::stop(const std::string& sound) {
  log_.add({"audio", "stop", {sound}});
  mixer_.stop(sound);
}

// One entry stands for the whole call; the sounds it stopped are not listed.
void RecordedAudio::stop_all() {
  log_.add({"audio", "stop_all", {}});
  mixer_.stop_all();
}

void RecordedAudio::pause(const std::string& sound) {
  log_.add({"audio", "pause", {sound}});
  mixer_.pause(sound);
}

void RecordedAudio::resume(const std::string& sound) {
  log_.add({"audio", "resume", {sound}});
  mixer_.resume(sound);
}

// Nothing is opened here: a web address is logged and reported as opened. A refused one is logged
// under "refuse", so the trace tells the two apart, while standard error gets the message without
// the address.
bool RecordingBrowser::open(const std::string& address) {
  if (!is_web_address(address)) {
    log_.add({"browser", "refuse", {address}});
    std::cerr << "browser: refused to open an address that is not http or https\n";
    return false;
  }
  log_.add({"browser", "open", {address}});
  return true;
}

void RecordingMessageBox::show(const std::string& text) {
  log_.add({"message", "show", {text}});
  if (shown_) shown_->show(text);
}

void RecordingAds::initialise(const std::string& unit, const std::string& app_id) {
  log_.add({"ads", "initialise", {unit, app_id}});
  if (service_) service_->initialise(unit, app_id);
}
void RecordingAds::request_interstitial() {
  log_.add({"ads", "request_interstitial", {}});
  if (service_) service_->request_interstitial();
}
void RecordingAds::show_interstitial() {
  log_.add({"ads", "show_interstitial", {}});
  if (service_) service_->show_interstitial();
}
void RecordingAds::set_test_mode(double on, const std::string& device) {
  log_.add({"ads", "set_test_mode", {on, device}});
  if (service_) service_->set_test_mode(on, device);
}
void RecordingAds::add_banner(const std::string& unit, double kind) {
  log_.add({"ads", "add_banner", {unit, kind}});
  if (service_) service_->add_banner(unit, kind);
}
void RecordingAds::add_banner_at(const std::string& unit, double kind, double x, double y) {
  log_.add({"ads", "add_banner_at", {unit, kind, x, y}});
  if (service_) service_->add_banner_at(unit, kind, x, y);
}
void RecordingAds::move_banner(double x, double y) {
  log_.add({"ads", "move_banner", {x, y}});
  if (service_) service_->move_banner(x, y);
}

// The script's reports first, then the service's, each in order.
std::vector<AdReport> RecordingAds::take_reports() {
  // The exchange empties reports_ as it hands them over, so a queued report is given out once.
  // With A and B queued and C from the service, this call returns A, B, C, and the next one only
  // what has come in since.
  std::vector<AdReport> out = std::exchange(reports_, {});
  if (service_)
    for (AdReport& r : service_->take_reports()) out.push_back(std::move(r));
  return out;
}

}  // namespace platform
