// The Quran section's tabs and lists: the two accordion lists of rm_Quran
// and what shields them, the page-image list of rm_QuranPicture, and the
// surah items playing their track or opening their page.
#include "quran/lists.hpp"

#include <gtest/gtest.h>

#include "app/wiring.hpp"
#include "app_fixture.hpp"
#include "app_runner.hpp"
#include "quran/player.hpp"
#include "quran/viewer.hpp"

namespace {

using test::AppFixture;

// Settings text that each fixture in these tests starts from.
constexpr const char* kLaterOpen = "[app]\n3=1\n";

// Tracks count from 1 and rows from 0. There is no range check, so a track of 0 or 25 would read
// outside the table.
rt::TypeId item_type(int track) { return quran::kCatalogue[size_t(track - 1)].item; }
// Gives null while the track's item is not active, as when its list is closed; callers that read a
// field need the list open.
rt::Instance* item(AppFixture& app, int track) { return app.first(item_type(track)); }
// Any list number other than 1 means the second header. The result is dereferenced unchecked, so
// rm_Quran has to be entered first.
quran::ListHeader& header(AppFixture& app, int list) {
  return *app.first<quran::ListHeader>(list == 1 ? type::Button_Quran1 : type::Button_Quran2);
}
// List places are measured from the follower: the first header of rm_Quran stands at 400 minus
// this value, the first item of rm_QuranPicture at 350 minus it.
double follower_y(AppFixture& app) { return app.first(type::follower)->y; }

// Presses a point instead of a chosen instance, so whatever shields that point gets its chance to
// take the press. Press and release each get a frame of their own.
void tap(AppFixture& app, double x, double y) {
  app.down(x, y);
  app.frames(1);
  app.up();
  app.frames(1);
}

// Every item of a list active or none of them.
int active_items(AppFixture& app, int first, int last) {
  int n = 0;
  for (int k = first; k <= last; ++k) n += item(app, k) != nullptr;
  return n;
}

// Items start 75 below their header and are 48 apart. An open first list pushes the second header
// down to 75 below item 12; a closed one leaves it 96 below the first header.
TEST(Lists, HeadersOpenOneListAtATimeAndLayTheirItemsOut) {
  AppFixture app(kLaterOpen);
  app.enter(screen::rm_Quran);
  app.frames(1);
  // Read once and used to the end, so the expected places hold only while the follower stays where
  // it is.
  double H = 400 - follower_y(app);
  EXPECT_EQ(header(app, 1).y, H);
  EXPECT_EQ(header(app, 2).y, H + 96);
  EXPECT_EQ(active_items(app, 1, 24), 0) << "both lists closed on entry";

  app.tap_on(type::Button_Quran1);
  app.frames(1);
  EXPECT_EQ(header(app, 1).show_list, 1);
  EXPECT_EQ(active_items(app, 1, 12), 12);
  for (int k = 1; k <= 12; ++k) EXPECT_EQ(item(app, k)->y, H + 75 + 48 * (k - 1)) << k;
  // Item 12 is 11 steps down: 75 + 48 * 11 = 603. The second header follows at 603 + 75 = 678.
  EXPECT_EQ(item(app, 12)->y, H + 603);
  EXPECT_EQ(header(app, 2).y, H + 678);
  EXPECT_EQ(item(app, 1)->x, header(app, 1).x);

  // Opening the second list closes the first: its items go and the second
  // header comes back up to 96 below the first.
  app.tap_on(type::Button_Quran2);
  app.frames(1);
  EXPECT_EQ(header(app, 1).show_list, 0);
  EXPECT_EQ(header(app, 2).show_list, 1);
  EXPECT_EQ(active_items(app, 1, 12), 0);
  EXPECT_EQ(active_items(app, 13, 24), 12);
  EXPECT_EQ(header(app, 2).y, H + 96);
  for (int k = 13; k <= 24; ++k) EXPECT_EQ(item(app, k)->y, H + 96 + 75 + 48 * (k - 13)) << k;

  // Its header closes it again; a new opening makes a fresh, idle set.
  rt::Instance* old_first = item(app, 13);
  app.tap_on(type::Button_Quran2);
  app.frames(1);
  EXPECT_EQ(header(app, 2).show_list, 0);
  EXPECT_EQ(active_items(app, 13, 24), 0);
  app.tap_on(type::Button_Quran2);
  app.frames(1);
  // The old pointer is only compared, not followed, because its instance went away when the list
  // closed.
  EXPECT_NE(item(app, 13), old_first);
  EXPECT_EQ(item(app, 13)->frame, 0);
}

TEST(Lists, TheListsFollowTheScrolling) {
  AppFixture app(kLaterOpen);
  app.enter(screen::rm_Quran);
  app.tap_on(type::Button_Quran1);
  // Moving the slider stands in for a scroll. With the follower at 400 the first header is at 400
  // - 400 = 0, item 5 at 75 + 192 = 267 and the second header at 678.
  app.first(type::List_slider)->y = 400;
  app.frames(2);
  EXPECT_EQ(follower_y(app), 400);
  EXPECT_EQ(header(app, 1).y, 0);
  EXPECT_EQ(item(app, 5)->y, 75 + 48 * 4);
  EXPECT_EQ(header(app, 2).y, 678);
}

TEST(Lists, ThePlayerShieldsHeadersAndItemsTheCoversShieldItems) {
  struct Case {
    const char* what;
    double slider;  // the list slider's place
    int track;      // the item under the press
    // 0 means that the press goes to the item's own y; another value is a fixed place on the
    // screen.
    double press_y;
    double press_x = 130;
  } cases[] = {
      {"under the player panel", 190, 8, 0},
      {"beside the player's card, under the band it stands on", 190, 8, 0, 16},
      {"under the list cover of the banner band", 190, 11, 770},
      {"under the backdrop's header band", 355, 1, 120},
  };
  // Slider 190 puts the first header at 210, so item 8 lies at 210 + 75 + 336 = 621 and item 11 at
  // 765, 5 from the press at 770. Slider 355 puts item 1 at 45 + 75 = 120.
  for (const Case& c : cases) {
    AppFixture app(kLaterOpen);
    app.enter(screen::rm_Quran);
    app.tap_on(type::Button_Quran1);
    app.first(type::List_slider)->y = c.slider;
    app.frames(2);
    double y = c.press_y ? c.press_y : item(app, c.track)->y;
    // Without this an item that had moved away would make the case pass for nothing. The limit of
    // 22 is under half the spacing of 48, so no neighbour is nearer to the press.
    ASSERT_LT(std::abs(item(app, c.track)->y - y), 22) << c.what << ": the item lies under the press";
    tap(app, c.press_x, y);
    app.frames(1);
    // Track 1 is also where the player starts, so for the case that presses item 1 this proves
    // little; the flag and the empty voice list below decide that one.
    EXPECT_EQ(quran::player(app.world())->sound_index, 1) << c.what;
    EXPECT_EQ(quran::player(app.world())->play_Sound, 0) << c.what;
    EXPECT_EQ(app.audio().voices().size(), 0u) << c.what;
  }
  // A header under the player panel does not open.
  AppFixture app(kLaterOpen);
  app.enter(screen::rm_Quran);
  app.first(type::List_slider)->y = -200;  // the first header down at 600
  app.frames(2);
  // Confirms that the header really is under the press; otherwise a list that stays closed would
  // say nothing about the panel.
  ASSERT_EQ(header(app, 1).y, 600);
  tap(app, 130, 600);
  app.frames(1);
  EXPECT_EQ(header(app, 1).show_list, 0);
}

TEST(Lists, AnItemPlaysItsTrackAndResumesItWhenPaused) {
  AppFixture app(kLaterOpen);
  app.enter(screen::rm_Quran);
  app.tap_on(type::Button_Quran2);
  app.frames(1);
  app.tap_on(item_type(15));
  app.frames(1);
  EXPECT_EQ(quran::player(app.world())->sound_index, 15);
  // Stops the test here if there is no voice, since the next lines read the first one.
  ASSERT_EQ(app.audio().voices().size(), 1u);
  EXPECT_EQ(app.audio().voices()[0].name, "snd_AL_Qariah");
  EXPECT_FALSE(app.audio().voices()[0].paused);

  app.tap_on(type::Button_Play);  // pause
  app.frames(5);
  double at = app.audio().voices()[0].elapsed;
  EXPECT_TRUE(app.audio().voices()[0].paused);
  app.tap_on(item_type(15));
  app.frames(1);
  // Still one voice: the second tap on the item takes up the paused one and does not add another
  // beside it.
  ASSERT_EQ(app.audio().voices().size(), 1u);
  EXPECT_FALSE(app.audio().voices()[0].paused) << "resumed";
  EXPECT_LE(app.audio().voices()[0].elapsed, at + 3 / app.world().fps()) << "where it was paused, not from its start";
}

TEST(Lists, ThePageImageListHoldsTracksOneToTwentyThreeBuiltOncePerVisit) {
  AppFixture app(kLaterOpen);
  app.enter(screen::rm_QuranPicture);
  app.frames(1);
  double top = 350 - follower_y(app);
  for (int k = 1; k <= 23; ++k) {
    // An assertion, because the next lines read through the pointer.
    ASSERT_NE(item(app, k), nullptr) << k;
    EXPECT_EQ(item(app, k)->y, top + 48 * (k - 1)) << k;
    EXPECT_EQ(item(app, k)->x, item(app, 1)->x) << k;
  }
  EXPECT_EQ(item(app, 24), nullptr) << "track 24 is not part of it";
  // The total is compared again after scrolling; a list rebuilt on each frame without removing the
  // old items would raise it.
  size_t instances = app.world().instances().size();
  app.first(type::List_slider2)->y = 500;
  app.frames(3);
  EXPECT_EQ(app.world().instances().size(), instances) << "made once";
  // With the follower at 500, item 23 is at 350 - 500 + 1056 = 906.
  EXPECT_EQ(item(app, 23)->y, 350 - 500 + 48 * 22);
}

TEST(Lists, ItemsOpenTheirPageAndNoItemOpensPageEighteen) {
  for (int k = 1; k <= 23; ++k) {
    AppFixture app(kLaterOpen);
    app.enter(screen::rm_QuranPicture);
    app.frames(1);
    // Scrolls the item to where it can be tapped. Up to track 12 the slider is 160 + 48 * (k - 1),
    // which puts the item at y 190; from track 13 (736) it is held at 730, so item 13 is at 196
    // and item 23 at 676.
    app.first(type::List_slider2)->y = 160 + 48 * (k - 1) > 730 ? 730 : 160 + 48 * (k - 1);
    app.frames(2);
    app.tap_on(item_type(k));
    rt::Instance* viewer = app.first(type::Texture_Sowar);
    ASSERT_NE(viewer, nullptr) << k;
    // The page is dereferenced unchecked, which holds because the loop stops at 23; track 24 has
    // none.
    EXPECT_EQ(viewer->frame, *quran::kCatalogue[size_t(k - 1)].page) << k;
    EXPECT_NE(viewer->frame, 18) << k;
  }
}

TEST(Tabs, MarkTheirOwnScreenLeadToTheOthersAndAreInertUnderTheViewer) {
  struct Case {
    rt::ScreenId screen;
    rt::TypeId current;
  } cases[] = {{screen::rm_Quran, type::Button_QuranS},
               {screen::rm_QuranPicture, type::Button_QuranP},
               {screen::rm_QuranAnachid, type::Button_Anachid}};
  for (const Case& c : cases) {
    AppFixture app(kLaterOpen);
    app.enter(c.screen);
    app.frames(1);
    // Frame 3 marks the tab of the current screen, and the other two tabs stay at frame 0.
    for (rt::TypeId t : {type::Button_QuranS, type::Button_QuranP, type::Button_Anachid})
      EXPECT_EQ(app.first(t)->frame, t == c.current ? 3 : 0) << app::type_name(t);
    app.tap_on(c.current);
    app.frames(1);
    EXPECT_EQ(app.world().screen(), c.screen) << "its own tab does nothing";
  }
  AppFixture app(kLaterOpen);
  app.enter(screen::rm_Quran);
  app.tap_on(type::Button_QuranP);
  // Read with no further frame: the screen has already changed when the tap returns.
  EXPECT_EQ(app.world().screen(), screen::rm_QuranPicture);
  app.frames(1);
  quran::open_viewer(app.world(), 3);
  app.frames(1);
  // This tab leads to rm_QuranAnachid when nothing covers it, so an unchanged screen shows that
  // the viewer shields it.
  app.tap_on(type::Button_Anachid);
  app.frames(1);
  EXPECT_EQ(app.world().screen(), screen::rm_QuranPicture) << "under the viewer no tab acts";
}

}  // namespace
