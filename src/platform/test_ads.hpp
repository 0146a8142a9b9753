// The advertising service in test mode, as the app ships it: no network,
// nothing real. It answers each banner and full-screen request after a
// short delay from a worker thread; its reports wait in a queue under a
// lock until the frame loop takes them between frames, in the order they
// were made. Where there are no threads (the browser), the frame loop's
// own call that takes the reports finds the answers that are due instead;
// what the app sees is the same. A loaded banner is shown where the app
// moves it, a loaded full-screen advertisement when the app shows it, both
// plainly marked as tests by whoever draws them (see `Look`). While the app's advertisement
// switch is off it serves nothing: every answer it hands over then says
// "not loaded", and nothing is shown. (The switch is asked when the answer
// is handed over, not when the request is made: the app asks at its start,
// before it has read its settings.)
#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/canvas.hpp"
#include "platform/input.hpp"
#include "platform/services.hpp"

namespace platform {

class TestModeAds : public Ads {
 public:
  using Clock = std::chrono::steady_clock;
  // The banner's size in logical pixels.
  static constexpr double kBannerWidth = 320, kBannerHeight = 50;
  // The full-screen advertisement's close button: its centre and half size.
  static constexpr double kCloseX = 440, kCloseY = 40, kCloseHalf = 28;

  // Who hands each answer on when it is due: a worker thread of the
  // service's own, or take_reports itself.
  enum class Answering { by_worker_thread, when_taken };

  explicit TestModeAds(std::chrono::milliseconds answer_after = std::chrono::milliseconds(300),
                       Answering answering = Answering::by_worker_thread);
  ~TestModeAds() override;
  TestModeAds(const TestModeAds&) = delete;
  TestModeAds& operator=(const TestModeAds&) = delete;

  // Whether the app lets it serve (its advertisement switch); asked on the
  // app's thread as reports are taken and at each look. Serving when never
  // set.
  void serve_while(std::function<bool()> serving) { serving_ = std::move(serving); }

  void initialise(const std::string& fullscreen_unit, const std::string& app_id) override;
  void request_interstitial() override;
  void show_interstitial() override;
  void set_test_mode(double on, const std::string& device) override;
  void add_banner(const std::string& unit, double kind) override;
  void add_banner_at(const std::string& unit, double kind, double x, double y) override;
  void move_banner(double x, double y) override;
  double banner_width() override { return kBannerWidth; }
  double banner_height() override { return kBannerHeight; }
  std::vector<AdReport> take_reports() override;

  // What is shown now.
  struct Look {
    bool banner = false;
    double banner_x = 0, banner_y = 0;  // its top left corner
    bool full_screen = false;
    bool operator==(const Look&) const = default;
  };
  Look look() const;
  // Draws what is shown over what the canvas holds, in the frame of the
  // app's theme: the banner, plainly marked as a test, and the full-screen
  // test advertisement.
  void draw(Canvas& canvas, int theme_frame) const;
  // While a full-screen advertisement covers the screen, the pointer and
  // the keys are its: a release on its close button, or Escape, closes it.
  // Returns whether it took the input (the app then gets none).
  bool take_input(const Input& in);

 private:
  struct Pending {
    Clock::time_point due;
    const char* type;
  };
  void answer(const char* type);
  void run();
  // Moves the answers due by `now` from pending_ to ready_ (under the lock).
  void hand_on_due(Clock::time_point now);
  bool serving() const { return !serving_ || serving_(); }

  std::chrono::milliseconds answer_after_;
  std::function<bool()> serving_;

  // Shared with the worker.
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Pending> pending_;     // in due order: every answer waits as long
  std::vector<const char*> ready_;  // the types of the answers that are due
  bool stopping_ = false;
  std::thread worker_;  // none when answering when_taken

  // The app's thread only.
  bool banner_loaded_ = false;
  double banner_x_ = 0, banner_y_ = 0;
  int full_screen_loaded_ = 0;  // loaded and not yet shown
  bool full_screen_shown_ = false;
};

}  // namespace platform
