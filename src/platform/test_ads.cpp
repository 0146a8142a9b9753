/*
 * Each request queues its report type in pending_ with a due time. The worker, or take_reports
 * when there is none, moves it to ready_ once due, and take_reports turns it into a report and
 * updates what is shown. mutex_ guards both queues and stopping_; the loaded and shown fields
 * belong to the app's thread and take no lock. So show_interstitial does nothing until
 * take_reports has handed over a loaded full-screen answer.
 */
#include "platform/test_ads.hpp"

#include <cmath>
#include <string>
#include <string_view>
#include <variant>

namespace platform {

TestModeAds::TestModeAds(std::chrono::milliseconds answer_after, Answering answering) : answer_after_(answer_after) {
  if (answering == Answering::by_worker_thread) worker_ = std::thread([this] { run(); });
}

TestModeAds::~TestModeAds() {
  if (!worker_.joinable()) return;
  {
    std::lock_guard lock(mutex_);
    // Set under the lock, so the worker cannot miss it between testing stopping_ and starting to
    // wait. The lock is released before join, since the worker needs it to wake and leave.
    stopping_ = true;
  }
  wake_.notify_all();
  worker_.join();
}

// The worker hands each answer on when it is due.
void TestModeAds::run() {
  std::unique_lock lock(mutex_);
  while (!stopping_) {
    if (pending_.empty()) {
      // Waits without a condition of its own: the loop tests everything again, so a spurious wake
      // does no harm.
      wake_.wait(lock);
      continue;
    }
    Clock::time_point due = pending_.front().due;
    if (Clock::now() < due) {
      wake_.wait_until(lock, due);
      continue;
    }
    hand_on_due(Clock::now());
  }
}

void TestModeAds::hand_on_due(Clock::time_point now) {
  while (!pending_.empty() && pending_.front().due <= now) {
    ready_.push_back(pending_.front().type);
    pending_.pop_front();
  }
}

void TestModeAds::answer(const char* type) {
  {
    std::lock_guard lock(mutex_);
    pending_.push_back({Clock::now() + answer_after_, type});
  }
  wake_.notify_all();
}

void TestModeAds::initialise(const std::string&, const std::string&) {}
void TestModeAds::set_test_mode(double, const std::string&) {}

void TestModeAds::request_interstitial() { answer(kFullScreenLoadReport); }

void TestModeAds::show_interstitial() {
  // With the switch off the loaded advertisement is kept, not used up.
  if (full_screen_loaded_ == 0 || !serving()) return;
  --full_screen_loaded_;
  full_screen_shown_ = true;
}

void TestModeAds::add_banner(const std::string&, double) { answer(kBannerLoadReport); }

void TestModeAds::add_banner_at(const std::string& unit, double kind, double x, double y) {
  add_banner(unit, kind);
  move_banner(x, y);
}

void TestModeAds::move_banner(double x, double y) {
  banner_x_ = x;
  banner_y_ = y;
}

// Each answer that is due becomes a report, loaded unless the app's switch
// is off; what it reports loaded is then shown: a banner at once (the app
// moves it in the same frame), a full-screen one when the app shows it.
std::vector<AdReport> TestModeAds::take_reports() {
  std::vector<const char*> due;
  {
    std::lock_guard lock(mutex_);
    if (!worker_.joinable()) hand_on_due(Clock::now());
    // The swap empties ready_ and keeps the lock short; serving() then calls the app's function
    // with no lock held.
    due.swap(ready_);
  }
  std::vector<AdReport> out;
  for (const char* type : due) {
    bool loaded = serving();
    out.push_back({{"id", kAdReportId}, {"type", std::string(type)}, {"loaded", loaded ? 1.0 : 0.0}});
    if (!loaded) continue;
    // Compared as text, since equal literals need not share an address.
    if (std::string_view(type) == kBannerLoadReport) banner_loaded_ = true;
    if (std::string_view(type) == kFullScreenLoadReport) ++full_screen_loaded_;
  }
  return out;
}

TestModeAds::Look TestModeAds::look() const {
  if (!serving()) return {};
  return {banner_loaded_, banner_x_, banner_y_, full_screen_shown_};
}

bool TestModeAds::take_input(const Input& in) {
  if (!full_screen_shown_) return false;
  bool on_close = std::abs(in.x - kCloseX) <= kCloseHalf && std::abs(in.y - kCloseY) <= kCloseHalf;
  // The button takes x from 412 to 468 and y from 12 to 68, edges included. The frame that closes
  // the advertisement still returns true, so its release does not also reach the app.
  if ((in.released && on_close) || in.key(Key::Escape) || !serving()) full_screen_shown_ = false;
  return true;
}

void TestModeAds::draw(Canvas& canvas, int theme_frame) const {
  Look shown = look();
  DrawState saved = canvas.state();
  canvas.state().alpha = 1;
  if (shown.banner) canvas.sprite(canvas.art().strip_id("spr_Test_Banner"), theme_frame, shown.banner_x, shown.banner_y);
  if (shown.full_screen) canvas.sprite(canvas.art().strip_id("spr_Test_FullScreen"), theme_frame, 0, 0);
  canvas.state() = saved;
}

}  // namespace platform
