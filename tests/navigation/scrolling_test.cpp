// Scroll bars, sliders and drag scrolling.
#include "navigation/scrolling.hpp"

#include <gtest/gtest.h>

#include "app_fixture.hpp"
#include "app_runner.hpp"
#include "navigation/drawer.hpp"

namespace {

using navigation::ScrollSlider;
using test::AppFixture;

constexpr const char* kLaterOpen = "[app]\n3=1\n";

// The first topic screen, settled, with its page slider.
struct TopicScreen {
  AppFixture app{kLaterOpen};
  ScrollSlider* slider = nullptr;
  TopicScreen() {
    app.pass_splash();
    app.frames(3);
    slider = app.first<ScrollSlider>(type::page_slider);
  }
};

TEST(ScrollBar, ANewSliderStandsAtTheUpperEndAndThePageAtItsStart) {
  TopicScreen s;
  ASSERT_NE(s.slider, nullptr);
  EXPECT_EQ(s.slider->DownLimit, 190) << "10 below the bar's top edge";
  EXPECT_EQ(s.slider->UpLimit, 700) << "10 above its bottom edge";
  EXPECT_EQ(s.slider->y, s.slider->DownLimit);
  EXPECT_EQ(s.slider->x, 466);
  EXPECT_EQ(s.app.first(type::Difinition_Texture)->y, 510) << "700 - 190: the page's top edge at the header";
}

TEST(ScrollBar, PressesOnTheBarWithinItsLimitsMoveTheSlider) {
  struct Case {
    double y, slider;
  } cases[] = {{190, 190}, {700, 190}, {185, 190}, {708, 190}, {191, 191}, {500, 500}, {699, 699}};
  for (const Case& c : cases) {
    TopicScreen s;
    s.app.down(466, c.y);
    s.app.frames(1);
    EXPECT_EQ(s.slider->y, c.slider) << "press at " << c.y;
    s.app.up();
    s.app.frames(1);
    EXPECT_EQ(s.slider->y, c.slider) << "release at " << c.y;
  }
}

// A press on the bar puts the slider at the pointer plus the offset it was
// last held at: the slider was not under the finger when the frame began,
// so the bar's move does not make it take the offset again.
TEST(ScrollBar, APressOnTheBarKeepsTheLastGrabOffset) {
  test::TempDir data;
  data.write("app.ini", kLaterOpen);
  auto r =
      test::run_script("frames 130\ndown 466 155\nframes 1\nup\nframes 1\ndown 466 500\nframes 1\ndump\n", data.path);
  ASSERT_EQ(r.status, 0) << r.err;
  auto slider = test::instances(r.trace["dumps"][0], "page_slider");
  ASSERT_EQ(slider.size(), 1u);
  EXPECT_EQ(slider[0]["fields"]["yy"], 35) << "held at 155 with the slider at 190";
  EXPECT_EQ(slider[0]["y"], 535);
}

TEST(ScrollBar, ListBarPressesWaitForAClosedDrawerPageBarsDoNot) {
  AppFixture app(kLaterOpen);
  app.enter(screen::rm_menu_1_Difinition);
  app.frames(3);
  auto* handle = app.first(type::sound_slider);
  handle->x = 300;  // the drawer part-way open
  auto* page_bar = app.first<navigation::ScrollBar>(type::page_bar);
  auto* list_bar = app.world().create_as<navigation::ScrollBar>(type::List_bar, 466, 445);
  app.down(466, 500);
  app.frames(1);
  EXPECT_EQ(page_bar->slider->y, 500);
  EXPECT_EQ(list_bar->slider->y, 190);
}

TEST(ScrollSlider, ADragCarriesItAlongByTheEdgeItLeavesAndStopsAtTheLimits) {
  TopicScreen s;
  // The slider alone; drag scrolling would add its own steps.
  s.app.world().deactivate_all(type::scroll_button);
  // A press on the slider is a press on its bar too: it jumps to the finger.
  s.app.down(466, 200);
  s.app.frames(1);
  EXPECT_EQ(s.slider->grab, 1);
  EXPECT_EQ(s.slider->y, 200);
  s.app.move(466, 210);  // within the slider: it stands still
  s.app.frames(1);
  EXPECT_EQ(s.slider->y, 200);
  EXPECT_EQ(s.slider->yy, -10);
  s.app.move(466, 400);  // out of it: it follows, keeping the offset
  s.app.frames(1);
  EXPECT_EQ(s.slider->y, 390) << "the place it had when last under the finger, moved as far as the finger";
  s.app.move(100, 500);  // sideways off it, still held
  s.app.frames(1);
  EXPECT_EQ(s.slider->y, 490);
  s.app.move(100, 2000);
  s.app.frames(1);
  EXPECT_EQ(s.slider->y, 700) << "exactly on the lower end";
  s.app.move(100, -2000);
  s.app.frames(1);
  EXPECT_EQ(s.slider->y, 190) << "exactly on the upper end";
  s.app.up();
  s.app.frames(1);
  EXPECT_EQ(s.slider->grab, 0);
  EXPECT_EQ(s.app.first(type::Difinition_Texture)->y, 510);
}

TEST(ScrollSlider, AFingerThatComesOntoItWhileHeldTakesHoldOfIt) {
  TopicScreen s;
  s.app.down(300, 100);  // over the header, which starts no drag scrolling
  s.app.frames(1);
  s.app.move(466, 195);
  s.app.frames(1);
  EXPECT_EQ(s.slider->grab, 1);
  s.app.move(466, 300);
  s.app.frames(1);
  EXPECT_EQ(s.slider->y, 295);
}

// Drag scrolling on the first topic screen: the finger goes up (the page
// follows it up, the slider down) and then stops.
struct DragResult {
  double slider_after_move, slider_after_rest;
  double tracking_after_rest;
};
DragResult drag(TopicScreen& s, double from, double to, int frames_moving, int frames_resting) {
  s.app.down(240, from);
  s.app.frames(1);
  s.app.move(240, to);
  s.app.frames(frames_moving);
  DragResult r{s.slider->y, 0, 0};
  s.app.frames(frames_resting);
  r.slider_after_rest = s.slider->y;
  r.tracking_after_rest = s.app.first(type::scroll_button)->y;
  return r;
}

TEST(DragScrolling, TheContentFollowsTheFingerAtEightPixelsAFrame) {
  TopicScreen s;
  s.app.down(240, 600);
  s.app.frames(1);
  EXPECT_EQ(s.app.first(type::scroll_button)->y, 600) << "the tracking point starts at the press";
  EXPECT_EQ(s.slider->y, 190) << "nothing moves in the press frame";
  s.app.move(240, 500);
  for (int i = 1; i <= 3; ++i) {
    s.app.frames(1);
    EXPECT_EQ(s.app.first(type::scroll_button)->y, 600 - 6 * i);
    EXPECT_EQ(s.slider->y, 190 + 8 * i);
  }
  EXPECT_EQ(s.app.first(type::Difinition_Texture)->y, 700 - 214) << "the page moved up with the finger";
  s.app.up();
  s.app.frames(1);
  EXPECT_EQ(s.app.first(type::scroll_button)->y, 400) << "back at rest";
  EXPECT_EQ(s.slider->y, 214);
}

TEST(DragScrolling, AStoppedFingerStopsTheContent) {
  TopicScreen s;
  // 100 pixels up: the tracking point needs 17 frames to reach the finger.
  auto r = drag(s, 600, 500, 17, 30);
  EXPECT_EQ(r.tracking_after_rest, 500);
  EXPECT_EQ(r.slider_after_move, 190 + 16 * 8);
  EXPECT_EQ(r.slider_after_rest, r.slider_after_move) << "a resting finger does not keep the page moving";
  // And down again: the content follows the finger back.
  s.app.move(240, 560);
  s.app.frames(10);
  EXPECT_EQ(s.slider->y, r.slider_after_rest - 9 * 8);
}

TEST(DragScrolling, LimitsAreTestedBeforeEachStep) {
  TopicScreen s;
  // (The tracking points never land on 400, which would end the drag.)
  auto r = drag(s, 701, 155, 300, 1);
  EXPECT_EQ(r.slider_after_move, 702) << "up to 8 beyond the lower end, then no further";
  TopicScreen t;
  auto down = drag(t, 301, 700, 100, 1);
  EXPECT_EQ(down.slider_after_move, 182) << "8 beyond the upper end";
}

TEST(DragScrolling, NothingMovesWithTheDrawerOpenOnTheTopicScreens) {
  TopicScreen s;
  s.app.first(type::sound_slider)->x = 47;
  s.app.down(240, 600);
  s.app.frames(1);
  s.app.first(type::sound_slider)->x = 47;
  s.app.move(240, 500);
  s.app.frames(1);
  EXPECT_EQ(s.app.first(type::scroll_button)->y, 594) << "the tracking point still follows";
  EXPECT_EQ(s.slider->y, 190);
}

TEST(DragScrolling, PressesOverTheShieldsStartNothing) {
  struct Case {
    rt::ScreenId screen;
    double x, y;
  } cases[] = {{screen::rm_About, 240, 100}, {screen::rm_Quran, 240, 770}};
  for (const Case& c : cases) {
    AppFixture app(kLaterOpen);
    app.enter(c.screen);
    app.world().create(type::scroll_button, 0, 0);
    app.frames(2);
    app.down(c.x, c.y);
    app.frames(1);
    app.move(c.x, c.y + 300);
    app.frames(3);
    EXPECT_EQ(app.first(type::scroll_button)->y, 400) << core::kScreenRows[c.screen].name;
  }
}

TEST(DragScrolling, APressAtHalfTheScreenHeightStartsNoDrag) {
  TopicScreen s;
  s.app.down(240, 400);
  s.app.frames(1);
  s.app.move(240, 200);
  s.app.frames(5);
  EXPECT_EQ(s.slider->y, 190);
}

TEST(DragScrolling, AblutionAndAboutScrollWhateverTheDrawer) {
  for (rt::ScreenId s : {screen::rm_prayers_ablution, screen::rm_About}) {
    AppFixture app(kLaterOpen);
    app.enter(s);
    app.frames(2);
    app.down(240, 600);
    app.frames(1);
    app.move(240, 500);
    app.frames(2);
    EXPECT_EQ(app.first(type::page_slider)->y, 206) << core::kScreenRows[s].name;
  }
}

TEST(Follower, CopiesTheListSliderOfItsScreen) {
  struct Case {
    rt::ScreenId screen;
    rt::TypeId bar;
    bool follows;
  } cases[] = {{screen::rm_Quran, type::List_bar, true},
               {screen::rm_QuranAnachid, type::List_bar, true},
               {screen::rm_QuranPicture, type::List_bar2, true},
               {screen::rm_About, type::List_bar, false}};
  for (const Case& c : cases) {
    AppFixture app(kLaterOpen);
    app.enter(c.screen);
    // The screen's own bar where its layout has one.
    auto* bar = app.first<navigation::ScrollBar>(c.bar);
    if (!bar) bar = app.world().create_as<navigation::ScrollBar>(c.bar, 466, 410);
    rt::Instance* f = app.world().create(type::follower, 1, 2);
    bar->slider->y = 333;
    app.frames(1);
    EXPECT_EQ(f->y, c.follows ? 333 : 2) << core::kScreenRows[c.screen].name;
    EXPECT_EQ(f->x, c.follows ? 466 : 1);
  }
}

}  // namespace
