// The page viewer: opening at the surah's page, the toolbar's slide and the
// taps that move it, turning pages by dragging and with the control bar,
// the page label, and closing.
#include "quran/viewer.hpp"

#include <gtest/gtest.h>

#include "app/wiring.hpp"
#include "app_fixture.hpp"
#include "app_runner.hpp"
#include "navigation/scrolling.hpp"
#include "quran/catalogue.hpp"

namespace {

using test::AppFixture;
using test::Json;

constexpr const char* kLaterOpen = "[app]\n3=1\n";

quran::Viewer* viewer(AppFixture& app) { return app.first<quran::Viewer>(type::Texture_Sowar); }
double toolbar_y(AppFixture& app) { return app.first(type::Menu_Exit_Image)->y; }

// On rm_QuranPicture with the viewer just opened at a page (the frame of
// the release has run).
void open_at(AppFixture& app, int page) {
  app.enter(screen::rm_QuranPicture);
  app.frames(1);
  quran::open_viewer(app.world(), page);
}

void tap(AppFixture& app, double x, double y) {
  app.down(x, y);
  app.frames(1);
  app.up();
  app.frames(1);
}

// A press, a move, a release, a frame each.
void drag(AppFixture& app, double from_x, double from_y, double to_x, double to_y) {
  app.down(from_x, from_y);
  app.frames(1);
  app.move(to_x, to_y);
  app.frames(1);
  app.up();
  app.frames(1);
}

TEST(Viewer, OpensAtTheSurahsPageAtOnce) {
  // Track 19 scrolled into view, then released.
  AppFixture app(kLaterOpen);
  app.enter(screen::rm_QuranPicture);
  app.frames(1);
  app.first(type::List_slider2)->y = 700;
  app.frames(2);
  app.tap_on(quran::track(19)->item);
  ASSERT_NE(viewer(app), nullptr);
  EXPECT_EQ(viewer(app)->frame, 19);
  bool page_drawn = false;
  for (const auto& op : app.canvas().ops())
    if (auto s = std::get_if<platform::SpriteDraw>(&op);
        s && app.world().canvas().art().strip(s->strip).name == "spr_tex_Sowar_Light") {
      EXPECT_EQ(s->frame, 19) << "never page 0 first";
      page_drawn = true;
    }
  EXPECT_TRUE(page_drawn);
  EXPECT_EQ(viewer(app)->x, 240);
  EXPECT_EQ(viewer(app)->y, 400);
}

TEST(Viewer, TheToolbarShowsOnOpeningAndSlidesAwayFrameByFrame) {
  AppFixture app(kLaterOpen);
  open_at(app, 2);
  EXPECT_EQ(toolbar_y(app), 32);
  std::vector<double> ys;
  for (int i = 0; i < 14; ++i) {
    app.frames(1);
    ys.push_back(toolbar_y(app));
  }
  EXPECT_EQ(ys, (std::vector<double>{27, 22, 17, 12, 7, 2, -3, -8, -13, -18, -23, -28, -33, -33}));
  EXPECT_EQ(app.first(type::Button_Exit_Image)->y, -33) << "the exit button rides on it";
  EXPECT_EQ(app.first(type::Button_Exit_Image)->x, 450);
}

TEST(Viewer, TapsOnTheStripBringTheToolbarBackAndTapsElsewherePutItAway) {
  struct Case {
    const char* what;
    double show_menu_before;
    double x, y;
    double show_menu_after;
  } cases[] = {
      {"on the strip while put away: shown", 1, 100, 90, 0},
      {"on the strip below the toolbar while shown: put away", 0, 100, 90, 1},
      {"on the toolbar inside the strip: nothing", 0, 100, 40, 0},
      {"off the strip while shown: put away", 0, 240, 400, 1},
      {"off the strip while put away: nothing", 1, 240, 400, 1},
  };
  for (const Case& c : cases) {
    AppFixture app(kLaterOpen);
    open_at(app, 2);
    viewer(app)->show_menu = c.show_menu_before;
    app.frames(14);  // the toolbar at rest for that state
    tap(app, c.x, c.y);
    EXPECT_EQ(viewer(app)->show_menu, c.show_menu_after) << c.what;
  }
  AppFixture app(kLaterOpen);
  open_at(app, 2);
  app.frames(14);
  tap(app, 100, 90);
  app.frames(12);
  EXPECT_EQ(toolbar_y(app), 32) << "back down in 13 frames";
}

TEST(Viewer, DraggingTurnsOnePageAPressWithinTheBounds) {
  struct Case {
    const char* what;
    int page;
    double to_x;  // from x 240
    int page_after;
  } cases[] = {
      {"right: the next page", 5, 250, 6},      {"left: the previous page", 5, 230, 4},
      {"right at the last page", 23, 300, 23},  {"left at the first page", 0, 100, 0},
      {"far right: still one page", 5, 470, 6},
  };
  for (const Case& c : cases) {
    AppFixture app(kLaterOpen);
    open_at(app, c.page);
    drag(app, 240, 400, c.to_x, 400);
    EXPECT_EQ(viewer(app)->frame, c.page_after) << c.what;
  }
  // At the last page a move right does not use up the press: the same
  // press can still turn back.
  AppFixture app(kLaterOpen);
  open_at(app, 23);
  app.down(240, 400);
  app.frames(1);
  app.move(300, 400);
  app.frames(1);
  app.move(200, 400);
  app.frames(1);
  EXPECT_EQ(viewer(app)->frame, 22);
  app.move(100, 400);
  app.frames(1);
  EXPECT_EQ(viewer(app)->frame, 22) << "one page a press";
}

TEST(Viewer, APressInsideTheTapStripTurnsNoPage) {
  AppFixture app(kLaterOpen);
  open_at(app, 5);
  // Within the strip nothing turns, and the press point is not taken.
  app.down(100, 90);
  app.frames(1);
  app.move(300, 90);
  app.frames(1);
  EXPECT_EQ(viewer(app)->frame, 5);
  // Moved out of it while held, the pointer is compared with the earlier
  // press point (the rest position, 240).
  app.move(250, 400);
  app.frames(1);
  EXPECT_EQ(viewer(app)->frame, 6);
  // Lifted inside the strip, the press is not over: the next press turns
  // nothing until a release outside the strip.
  app.move(250, 90);
  app.frames(1);
  app.up();
  app.frames(1);
  drag(app, 240, 400, 300, 400);
  EXPECT_EQ(viewer(app)->frame, 6);
  drag(app, 240, 400, 300, 400);
  EXPECT_EQ(viewer(app)->frame, 7);
}

TEST(Viewer, TheControlBarTurnsUpToTheLastPageAndDoesNothingWithoutAViewer) {
  AppFixture app(kLaterOpen);
  open_at(app, 21);
  app.frames(1);
  app.tap_on(type::Button_Next_Image);
  EXPECT_EQ(viewer(app)->frame, 22);
  app.tap_on(type::Button_Next_Image);
  EXPECT_EQ(viewer(app)->frame, 23);
  app.tap_on(type::Button_Next_Image);
  EXPECT_EQ(viewer(app)->frame, 23) << "the last page";
  viewer(app)->frame = 1;
  app.tap_on(type::Button_Last_Image);
  app.tap_on(type::Button_Last_Image);
  EXPECT_EQ(viewer(app)->frame, 0) << "the first page";

  AppFixture bare(kLaterOpen);
  bare.enter(screen::rm_QuranAnachid);  // no list under the bar
  bare.world().create(type::Photo_Controller, 240, 648);
  bare.frames(1);
  bare.tap_on(type::Button_Next_Image);
  bare.tap_on(type::Button_Last_Image);
  EXPECT_EQ(viewer(bare), nullptr);
}

TEST(Viewer, ThePageLabelIsTheNumberBeforeTheShapedWord) {
  for (int page : {0, 12}) {
    AppFixture app(kLaterOpen);
    open_at(app, page);
    app.frames(1);
    const platform::TextDraw* label = nullptr;
    for (const auto& op : app.canvas().ops())
      if (auto t = std::get_if<platform::TextDraw>(&op)) label = t;
    ASSERT_NE(label, nullptr);
    // Alef, lam, sad, feh, hah, teh marbuta in their forms, in drawing
    // order, between single spaces.
    EXPECT_EQ(label->text, std::to_string(page) + " \uFE94\uFEA4\uFED4\uFEBC\uFEDF\uFE8D ");
    EXPECT_EQ(label->font, "font_Universal");
    EXPECT_EQ(label->x, 400);
    EXPECT_EQ(label->y, 700);
    EXPECT_EQ(label->colour, platform::kBlack);
    EXPECT_EQ(label->halign, platform::HAlign::centre) << "as the drawer handle left it";
  }
}

TEST(Viewer, ExitClosesEverythingButItselfForThreeFramesAndOneTapStripServesEveryOpening) {
  AppFixture app(kLaterOpen);
  open_at(app, 4);
  viewer(app)->show_menu = 0;
  app.frames(2);
  app.tap_on(type::Button_Exit_Image);
  for (rt::TypeId t : {type::Texture_Sowar, type::Menu_Exit_Image, type::Photo_Controller, type::Button_Next_Image,
                       type::Button_Last_Image})
    EXPECT_FALSE(app.world().exists(t)) << app::type_name(t);
  EXPECT_TRUE(app.world().exists(type::Button_Exit_Image));
  app.frames(2);
  EXPECT_TRUE(app.world().exists(type::Button_Exit_Image));
  app.frames(1);
  EXPECT_FALSE(app.world().exists(type::Button_Exit_Image)) << "gone after 3 frames";
  for (int i = 0; i < 3; ++i) {
    quran::open_viewer(app.world(), i);
    app.frames(1);
    app.tap_on(type::Button_Exit_Image);
    app.frames(4);
  }
  EXPECT_EQ(app.world().all(type::Hider2).size(), 1u);
  // The list answers the pointer again.
  app.tap_on(quran::track(3)->item);
  ASSERT_NE(viewer(app), nullptr);
  EXPECT_EQ(viewer(app)->frame, 2);
}

TEST(Viewer, BackIsShieldedByTheViewerSoExitDoesNotLeaveTheScreen) {
  AppFixture app(kLaterOpen);
  open_at(app, 4);
  app.frames(1);
  app.tap_on(type::Button_Exit_Image);
  app.frames(1);
  EXPECT_EQ(app.world().screen(), screen::rm_QuranPicture);
}

}  // namespace
