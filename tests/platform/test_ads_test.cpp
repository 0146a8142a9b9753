// The test-mode advertising service: its worker thread answers every
// request, in order, handed over only when the frame loop takes them; what
// it shows follows its answers and the app's switch; a full-screen
// advertisement keeps the input until it is closed.
#include "platform/test_ads.hpp"

#include <gtest/gtest.h>

#include <thread>

namespace {

using namespace std::chrono_literals;
using platform::TestModeAds;

// The tests send requests to a TestModeAds, collect its answers with take_reports and then read
// look for what would be on the screen. An answer has to be taken before its advertisement can
// show, so a test that expects one takes the report first. Reports are maps of values: type_of and
// loaded_of read a field, and throw when it is absent or holds another type. Where a worker thread
// answers, the moment of arrival is not known, and the helper take polls for it.
std::string type_of(const platform::AdReport& r) { return std::get<std::string>(r.at("type")); }
double loaded_of(const platform::AdReport& r) { return std::get<double>(r.at("loaded")); }

// Takes reports "between frames" until `count` have arrived or a bound of
// time has passed.
std::vector<platform::AdReport> take(TestModeAds& ads, size_t count) {
  std::vector<platform::AdReport> all;
  // Each round sleeps at least 1 ms, so the bound is 5 seconds or more. When it runs out the
  // caller gets a short list and fails its own size check instead of hanging.
  for (int frame = 0; frame < 5000 && all.size() < count; ++frame) {
    for (auto& r : ads.take_reports()) all.push_back(std::move(r));
    std::this_thread::sleep_for(1ms);
  }
  return all;
}

TEST(TestModeAds, AThousandRequestsAreAllAnsweredInOrderAndNoneLost) {
  TestModeAds ads(0ms);
  // Odd numbers ask for a banner and even ones for an interstitial, so two neighbouring answers
  // that changed places would show as a wrong type at their index.
  for (int i = 0; i < 1000; ++i) i % 2 ? ads.add_banner("unit", 6) : ads.request_interstitial();
  std::vector<platform::AdReport> all = take(ads, 1000);
  ASSERT_EQ(all.size(), 1000u);
  for (size_t i = 0; i < all.size(); ++i) {
    EXPECT_EQ(type_of(all[i]), i % 2 ? "banne_load" : "interstitial_load") << i;
    EXPECT_EQ(std::get<double>(all[i].at("id")), 9817);
    EXPECT_EQ(loaded_of(all[i]), 1);
  }
  // Nothing may be left over, which would mean that some request was answered twice.
  EXPECT_TRUE(ads.take_reports().empty());
}

TEST(TestModeAds, AnswersWaitTheirDelayAndAreHandedOverOnlyWhenTaken) {
  TestModeAds ads(500ms);
  ads.add_banner("unit", 6);
  EXPECT_TRUE(ads.take_reports().empty()) << "not before its delay";
  EXPECT_FALSE(ads.look().banner);
  std::this_thread::sleep_for(800ms);
  // 800 ms is past the 500 ms delay, so the answer is due by now; what holds the banner back is
  // that nobody has taken the report.
  EXPECT_FALSE(ads.look().banner) << "shown only once the app has its report";
  auto reports = ads.take_reports();
  ASSERT_EQ(reports.size(), 1u);
  ads.move_banner(80, 750);
  TestModeAds::Look look = ads.look();
  EXPECT_TRUE(look.banner);
  EXPECT_EQ(look.banner_x, 80);
  EXPECT_EQ(look.banner_y, 750);
}

TEST(TestModeAds, WhileTheSwitchIsOffEveryAnswerSaysNotLoadedAndNothingShows) {
  bool serving = false;
  TestModeAds ads(0ms);
  // The lambda refers to the local variable, so assigning to serving later turns the switch
  // without another call to the service.
  ads.serve_while([&] { return serving; });
  ads.add_banner("unit", 6);
  ads.request_interstitial();
  auto off = take(ads, 2);
  ASSERT_EQ(off.size(), 2u);
  EXPECT_EQ(loaded_of(off[0]), 0);
  EXPECT_EQ(loaded_of(off[1]), 0);
  // The interstitial was answered as not loaded, so there is nothing for this call to open.
  ads.show_interstitial();
  EXPECT_FALSE(ads.look().banner);
  EXPECT_FALSE(ads.look().full_screen);

  serving = true;
  ads.add_banner("unit", 6);
  ASSERT_EQ(take(ads, 1).size(), 1u);
  EXPECT_TRUE(ads.look().banner);
  serving = false;
  // No report is taken between the switch and this look, so look has to follow the switch itself.
  EXPECT_FALSE(ads.look().banner) << "switched off, it shows nothing at once";
}

// Without a worker thread (the browser's way) the answers wait their delay
// the same and come out in order when the frame loop takes them.
TEST(TestModeAds, WithoutAWorkerThreadAnswersAreHandedOverWhenDueAndTaken) {
  TestModeAds ads(200ms, TestModeAds::Answering::when_taken);
  ads.add_banner("unit", 6);
  ads.request_interstitial();
  EXPECT_TRUE(ads.take_reports().empty()) << "not before its delay";
  // 300 ms is past the 200 ms delay, and both requests were made before it, so one call must bring
  // both answers.
  std::this_thread::sleep_for(300ms);
  auto reports = ads.take_reports();
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_EQ(type_of(reports[0]), "banne_load");
  EXPECT_EQ(type_of(reports[1]), "interstitial_load");
  EXPECT_TRUE(ads.take_reports().empty()) << "each answer once";
  ads.move_banner(80, 750);
  EXPECT_TRUE(ads.look().banner);

  TestModeAds at_once(0ms, TestModeAds::Answering::when_taken);
  for (int i = 0; i < 1000; ++i) i % 2 ? at_once.add_banner("unit", 6) : at_once.request_interstitial();
  // With no delay every answer is already due, so a single call must return all 1000 and no
  // polling is needed.
  std::vector<platform::AdReport> all = at_once.take_reports();
  ASSERT_EQ(all.size(), 1000u);
  for (size_t i = 0; i < all.size(); ++i) EXPECT_EQ(type_of(all[i]), i % 2 ? "banne_load" : "interstitial_load") << i;
}

TEST(TestModeAds, AFullScreenAdvertisementTakesTheInputUntilClosed) {
  TestModeAds ads(0ms);
  platform::Input none;
  EXPECT_FALSE(ads.take_input(none)) << "nothing to show: the app has the input";
  ads.show_interstitial();
  EXPECT_FALSE(ads.look().full_screen) << "none loaded yet";
  ads.request_interstitial();
  ASSERT_EQ(take(ads, 1).size(), 1u);
  ads.show_interstitial();
  ASSERT_TRUE(ads.look().full_screen);

  platform::Input elsewhere;
  elsewhere.press(240, 400);
  // Press and release fall in the same frame here, a whole tap in one input.
  elsewhere.release();
  EXPECT_TRUE(ads.take_input(elsewhere));
  EXPECT_TRUE(ads.look().full_screen) << "a tap elsewhere does not close it";

  platform::Input on_close;
  on_close.press(TestModeAds::kCloseX, TestModeAds::kCloseY);
  EXPECT_TRUE(ads.take_input(on_close));
  EXPECT_TRUE(ads.look().full_screen) << "a press alone does not close it";
  // This ends the frame of the press, so the release arrives in a later frame, as it does with a
  // real finger.
  on_close.frame_done();
  on_close.release();
  EXPECT_TRUE(ads.take_input(on_close));
  EXPECT_FALSE(ads.look().full_screen) << "the release on the close button does";

  ads.request_interstitial();
  // The report has to be taken before the next call, or there would be no loaded advertisement to
  // show.
  take(ads, 1);
  ads.show_interstitial();
  platform::Input escape;
  escape.press_key(platform::Key::Escape);
  EXPECT_TRUE(ads.take_input(escape));
  EXPECT_FALSE(ads.look().full_screen) << "Escape closes it too";
}

}  // namespace
