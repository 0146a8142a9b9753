// The shared push-button rules, shown on the Back button of the About
// screen and on the drawer's Home item.
#include <gtest/gtest.h>

#include "app_fixture.hpp"
#include "app_runner.hpp"

namespace {

using test::Json;

// A gesture over the Back button at (420, 52) of rm_About, one step a frame,
// and what the button shows after each step.
struct Step {
  const char* what;  // "down X Y", "move X Y" or "up"
  int frame;         // the displayed frame after it
};

struct Case {
  const char* rule;
  std::vector<Step> steps;
  bool acts;
};

TEST(PushButton, PressSlideAndReleaseRules) {
  const Case cases[] = {
      {"a press and release over it acts", {{"down 420 52", 2}, {"up", 0}}, true},
      {"sliding off cancels the hold for good",
       {{"down 420 52", 2}, {"move 300 300", 0}, {"move 420 52", 0}, {"up", 0}},
       false},
      {"a hold that begins beside it never fires it",
       {{"down 300 300", 0}, {"move 420 52", 0}, {"move 421 53", 0}, {"up", 0}},
       false},
      {"a release away from it does nothing", {{"down 420 52", 2}, {"move 200 500", 0}, {"up", 0}}, false},
  };
  for (const Case& c : cases) {
    test::AppFixture app("[app]\n3=1\n");
    app.enter(screen::rm_About);
    app.frames(2);
    for (const Step& s : c.steps) {
      double x = 0, y = 0;
      if (std::sscanf(s.what, "down %lf %lf", &x, &y) == 2)
        app.down(x, y);
      else if (std::sscanf(s.what, "move %lf %lf", &x, &y) == 2)
        app.move(x, y);
      else
        app.up();
      app.frames(1);
      if (app.world().screen() == screen::rm_About) {
        EXPECT_EQ(app.first(type::Button_Back)->frame, s.frame) << c.rule << ": " << s.what;
      }
    }
    app.frames(1);
    EXPECT_EQ(app.world().screen(), c.acts ? screen::rm_menu_1_Difinition : screen::rm_About) << c.rule;
  }
}

// A press and a release with no frame between them (a quick click, a
// touchpad's tap) are seen in two frames, so the button acts as if held
// for one: the Back button on About goes back.
TEST(PushButton, AQuickClickActsAsIfHeldForAFrame) {
  test::TempDir data;
  data.write("app.ini", "[app]\n3=1\n");
  auto r = test::run_script(
      "frames 52\ntap 60 52\nframes 12\ntap-on Button_About\nframes 2\ndump about\n"
      "down 420 52\nup\nframes 1\ndump pressed\nframes 1\ndump clicked\n",
      data.path);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(test::dump(r, "about")["screen"], "rm_About");
  auto back = test::instances(test::dump(r, "pressed"), "Button_Back");
  ASSERT_EQ(back.size(), 1u);
  EXPECT_EQ(back[0]["frame"], 2) << "shown pressed for a frame";
  EXPECT_EQ(test::dump(r, "clicked")["screen"], "rm_menu_1_Difinition");
}

TEST(PushButton, TheCurrentButtonShowsFrameThreeAndNeverActs) {
  test::AppFixture app("[app]\n3=1\n");
  app.open_drawer();
  rt::Instance* home = app.first(type::Button_Home);
  ASSERT_NE(home, nullptr);
  EXPECT_EQ(home->frame, 3);
  app.down(home->x + 50, home->y);
  app.frames(1);
  EXPECT_EQ(home->frame, 3) << "also while pressed";
  app.up();
  app.frames(2);
  EXPECT_EQ(home->frame, 3);
  EXPECT_EQ(app.world().screen(), screen::rm_menu_1_Difinition);
  EXPECT_TRUE(app.world().exists(type::Button_Home)) << "the screen was not entered anew";
}

}  // namespace
