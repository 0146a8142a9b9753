// The settings screen and its theme dialog, driven like a user would: the
// theme choice and what it changes and stores, cancel, the switches and
// what they store, the dimmer frame by frame, and the layout in both themes.
#include "settings/settings_screen.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/wiring.hpp"
#include "app_fixture.hpp"
#include "app_runner.hpp"
#include "core/controller.hpp"
#include "settings/theme_dialog.hpp"

namespace {

using test::AppFixture;
using test::Json;

constexpr const char* kLight = "[app]\n3=1\n";
constexpr const char* kDark = "[app]\n3=1\n[Theme]\nType=1\n";

// ----------------------------------------------------------------- helpers

// The first instance of a type in a dump, as a copy: null if there is none,
// and a missing key reads as null.
Json first_of(const Json& dump, const std::string& type) {
  // The copy lets callers chain keys straight onto the result. With no instance, the null that
  // comes back makes a comparison such as null against 1 fail as an ordinary expectation, where
  // indexing an empty list would be undefined.
  auto all = test::instances(dump, type);
  return all.empty() ? Json() : all[0];
}

// On the settings screen, past its first frame.
void enter_settings(AppFixture& app) {
  // The sprite and rectangle helpers below read the last frame drawn, so one frame of the settings
  // screen has to run before a test looks at them.
  app.enter(screen::rm_Settinges);
  app.frames(1);
}

// The centre of the first active instance's hit box.
std::pair<double, double> centre_of(AppFixture& app, rt::TypeId t) {
  rt::Instance* inst = app.first(t);
  EXPECT_NE(inst, nullptr) << app::type_name(t);
  // A function that returns a value cannot use ASSERT, so the expectation above records the
  // failure and this gives a point to go on with. It lies outside the 480 x 800 screen, so a tap
  // there lands on no button.
  if (!inst) return {-100, -100};
  auto b = *app.world().hit_box(*inst);
  return {(b.x1 + b.x2) / 2, (b.y1 + b.y2) / 2};
}

// Down in one frame, up in the next: the release frame is the last run.
void tap_at(AppFixture& app, double x, double y) {
  // A tap costs two frames, which matters in the frame by frame tests. With the dimmer falling at
  // 0.3, for instance, a tap that reopens the dialog takes it to 0.2 in the press frame and back
  // to 0.3 in the release frame.
  app.down(x, y);
  app.frames(1);
  app.up();
  app.frames(1);
}

void tap_on(AppFixture& app, rt::TypeId t) {
  // The centre is taken once, before the press, and belongs to the first instance of the type.
  // Where the press and the release need checks between them, the tests call centre_of and send
  // the two by hand instead.
  auto [x, y] = centre_of(app, t);
  tap_at(app, x, y);
}

// The pointer is dereferenced unchecked, so this may be called only while the settings screen is
// up. Looking the panel up at each call also keeps tests from holding a reference across a change
// of screen.
settings::GeneralSettings& panel(AppFixture& app) {
  return *app.first<settings::GeneralSettings>(type::General_Settings);
}

// This is the controller's own copy of the theme. The app-wide value in globals().Theme and the
// stored Theme/Type are separate, and the tests check them separately.
double theme_of(AppFixture& app) { return app.first<core::Controller>(type::Button_Parents)->theme; }

// Instances on their way out count too: after a quick reopen the old cancel button is still there
// beside the new one, and the count is 2.
size_t count(AppFixture& app, rt::TypeId t) { return app.world().all(t).size(); }

// One sprite draw with its strip resolved to a name, so that tests can compare names instead of
// strip handles.
struct Sprite {
  std::string strip;
  int frame;
  double x, y, alpha;
};

// The sprite draws of the last frame, in drawing order.
std::vector<Sprite> sprites(AppFixture& app) {
  std::vector<Sprite> out;
  for (const platform::DrawOp& op : app.canvas().ops())
    if (auto* s = std::get_if<platform::SpriteDraw>(&op))
      out.push_back({app.canvas().art().strip(s->strip).name, s->frame, s->x, s->y, s->alpha});
  return out;
}

// The dimmer is the one rectangle the tests expect on this screen, so an empty result means that
// it was not drawn.
std::vector<platform::RectDraw> rects(AppFixture& app) {
  std::vector<platform::RectDraw> out;
  for (const platform::DrawOp& op : app.canvas().ops())
    if (auto* r = std::get_if<platform::RectDraw>(&op)) out.push_back(*r);
  return out;
}

// Strips that show the theme by their frame: 0 light, 1 dark.
bool themed_by_frame(const std::string& strip) {
  // The two colour captions follow the theme twice, by name and by frame: the light caption
  // belongs with frame 0 and the dark one with frame 1, so a dark caption drawn at frame 0 counts
  // as an error.
  static const std::vector<std::string> by_frame = {
      "spr_back_Pmenu",   "spr_Forground",        "spr_General_Settings", "spr_ThemeMenu",
      "spr_ThemeMenu_Ar", "spr_Button_Cancel_Ar", "spr_color_Type_Light", "spr_color_Type_Dark"};
  return std::find(by_frame.begin(), by_frame.end(), strip) != by_frame.end();
}

// Every themed element of the last frame shows the given theme: no strip
// of the other theme, and the theme's frame of the strips themed by frame.
void expect_all_in_theme(AppFixture& app, int theme, const std::string& when) {
  // For theme 1 the forbidden text is "_Light", for theme 0 it is "_Dark". It is looked for
  // anywhere in the name, since some strips have more text after it; names with neither text pass
  // here and can be judged by their frame alone.
  const std::string other = theme ? "_Light" : "_Dark";
  int themed = 0;
  for (const Sprite& s : sprites(app)) {
    EXPECT_EQ(s.strip.find(other), std::string::npos) << when << ": " << s.strip;
    if (themed_by_frame(s.strip)) {
      EXPECT_EQ(s.frame, theme) << when << ": " << s.strip;
      ++themed;
    }
  }
  // Without a minimum, a frame that drew nothing would pass, because the loop would have nothing
  // to check.
  EXPECT_GE(themed, 4) << when;
}

// ------------------------------------------------------------ the screen

TEST(SettingsScreen, LaysOutItsRowsAndSwitchesOnThePanelInBothThemes) {
  for (int theme : {0, 1}) {
    AppFixture app(theme ? kDark : kLight);
    enter_settings(app);
    for (rt::TypeId t : {type::General_Settings, type::Button_Theme, type::Button_Notification, type::Button_Ads,
                         type::Notification_ON_OFF, type::ADS_ON_OFF, type::small_Hud})
      EXPECT_EQ(count(app, t), 1u) << app::type_name(t);
    EXPECT_FALSE(app.world().exists(type::ThemeMenu)) << "no dialog on entry";

    // Rows and switches lie on the panel, between the header and the banner
    // bands, and none overlaps another; each switch lies on its row.
    auto box = [&](rt::TypeId t) { return *app.world().hit_box(*app.first(t)); };
    // Shared edges count as inside, so a row exactly as wide as the panel still passes.
    auto inside = [](platform::Box in, platform::Box out) {
      return in.x1 >= out.x1 && in.x2 <= out.x2 && in.y1 >= out.y1 && in.y2 <= out.y2;
    };
    platform::Box p = box(type::General_Settings);
    // On the 800 high screen this leaves the top 150 to the header and the bottom 60 to the
    // banner.
    EXPECT_TRUE(inside(p, {0, 150, 480, 740}));
    rt::TypeId rows[] = {type::Button_Theme, type::Button_Notification, type::Button_Ads};
    // The rows are listed from top to bottom, so comparing each with the one before it is enough
    // to show that no two overlap. The comparison is strict: rows that touch fail.
    for (int i = 0; i < 3; ++i) {
      EXPECT_TRUE(inside(box(rows[i]), p)) << app::type_name(rows[i]);
      if (i > 0) {
        EXPECT_LT(box(rows[i - 1]).y2, box(rows[i]).y1);
      }
    }
    EXPECT_TRUE(inside(box(type::Notification_ON_OFF), box(type::Button_Notification)));
    EXPECT_TRUE(inside(box(type::ADS_ON_OFF), box(type::Button_Ads)));

    expect_all_in_theme(app, theme, "the screen");
    // The theme row names the theme in force under its label, with its arrow.
    bool caption = false, arrow = false;
    auto row = app.first(type::Button_Theme);
    for (const Sprite& s : sprites(app)) {
      // Name, frame and position have to match in the same draw, and |= keeps a match found
      // earlier in the loop. Positions are compared exactly, relative to the row's own: the
      // caption 10 below it, the arrow 200 to its left.
      caption |= s.strip == (theme ? "spr_color_Type_Dark" : "spr_color_Type_Light") && s.frame == theme &&
                 s.x == row->x && s.y == row->y + 10;
      arrow |= s.strip == "Button_open" && s.frame == 0 && s.x == row->x - 200 && s.y == row->y;
    }
    EXPECT_TRUE(caption && arrow);
    // Comparing with an empty list, rather than asking whether it is empty, makes a failure print
    // the names of the strips.
    EXPECT_EQ(app.world().missing_strips(), std::vector<std::string>{});
  }
}

TEST(SettingsScreen, RowsShowAPressedLookWhileHeldOverThem) {
  AppFixture app(kLight);
  enter_settings(app);
  auto [x, y] = centre_of(app, type::Button_Ads);
  app.down(x, y);
  app.frames(1);
  // Frame 2 is the pressed look and 0 the look at rest. The neighbouring row is checked as well,
  // to show that the press reaches just the row under the pointer.
  EXPECT_EQ(app.first(type::Button_Ads)->frame, 2);
  EXPECT_EQ(app.first(type::Button_Theme)->frame, 0);
  app.move(x, 650);
  app.frames(1);
  EXPECT_EQ(app.first(type::Button_Ads)->frame, 0) << "off the row";
  app.move(x, y);
  app.frames(1);
  EXPECT_EQ(app.first(type::Button_Ads)->frame, 2) << "back over it: not a push button, no latch";
  app.up();
  app.frames(1);
  EXPECT_EQ(app.first(type::Button_Ads)->frame, 0);
  EXPECT_EQ(panel(app).AdsOffOn, 1) << "it acts on the release over it";
}

TEST(SettingsScreen, ARowActsOnAReleaseOverItWhereverThePressBegan) {
  AppFixture app(kLight);
  enter_settings(app);
  // The press begins at a point below the rows and is held for two frames, so the row cannot have
  // seen the pointer go down over it.
  app.down(240, 650);
  app.frames(2);
  auto [x, y] = centre_of(app, type::Button_Notification);
  app.move(x, y);
  app.frames(1);
  app.up();
  app.frames(1);
  EXPECT_EQ(panel(app).turnOffOn, 1);
  // A release beside it does nothing.
  tap_at(app, 240, 650);
  // The switch is on by now, so a release wrongly taken as a tap on the row would flip it back to
  // 0 and show here.
  EXPECT_EQ(panel(app).turnOffOn, 1);
}

TEST(SettingsScreen, EscapeLeavesForTheFirstTopicScreenWithOrWithoutTheDialog) {
  for (bool dialog : {false, true}) {
    AppFixture app(kLight);
    enter_settings(app);
    if (dialog) tap_on(app, type::Button_Theme);
    // This checks the setup for both cases: without it, a dialog that failed to open would turn
    // the second case into a repeat of the first.
    ASSERT_EQ(app.world().exists(type::ThemeMenu), dialog);
    app.key(rt::Key::Escape);
    app.frames(1);
    EXPECT_EQ(app.world().screen(), screen::rm_menu_1_Difinition) << "dialog " << dialog;
    // Escape on a topic screen ends the app, so the one press that leaves the settings must not be
    // taken a second time by the screen it leads to.
    EXPECT_FALSE(app.world().ended());
  }
}

// -------------------------------------------------------------- the dialog

TEST(ThemeDialog, OpensAtTheScreenCentreWithItsButtonsAndMarksAtTheirOffsets) {
  AppFixture app(kLight);
  enter_settings(app);
  tap_on(app, type::Button_Theme);
  // The positions are offsets from the screen centre, 240, 400: light lies 30 above it, dark 45
  // below, cancel 130 to the left and 125 below. Each mark sits 170 to the right, at the height of
  // its button.
  struct Where {
    rt::TypeId type;
    double x, y;
  } expected[] = {{type::ThemeMenu, 240, 400},        {type::Button_ThemeLight, 240, 370},
                  {type::Button_ThemeDark, 240, 445}, {type::Button_Cancel, 110, 525},
                  {type::Button_choose1, 410, 370},   {type::Button_choose2, 410, 445}};
  for (const Where& e : expected) {
    ASSERT_EQ(count(app, e.type), 1u) << app::type_name(e.type);
    EXPECT_EQ(app.first(e.type)->x, e.x) << app::type_name(e.type);
    EXPECT_EQ(app.first(e.type)->y, e.y) << app::type_name(e.type);
  }
  // Made in this order: panel, light with its mark, dark with its mark, cancel.
  std::vector<int> ids;
  for (rt::TypeId t : {type::ThemeMenu, type::Button_ThemeLight, type::Button_choose1, type::Button_ThemeDark,
                       type::Button_choose2, type::Button_Cancel})
    ids.push_back(app.first(t)->id);
  // Later instances get larger ids, so ids that rise in the order of this list prove the order in
  // which the dialog made its parts.
  EXPECT_TRUE(std::is_sorted(ids.begin(), ids.end()));
  // The dialog lies over the dimmer, and the dimmer over the rows.
  EXPECT_LT(app.first(type::ThemeMenu)->depth, app.first(type::small_Hud)->depth);
  for (rt::TypeId t : {type::Button_ThemeLight, type::Button_ThemeDark, type::Button_Cancel, type::Button_choose1})
    EXPECT_LT(app.first(t)->depth, app.first(type::small_Hud)->depth);
  for (rt::TypeId t : {type::General_Settings, type::Button_Theme, type::Button_Ads, type::ADS_ON_OFF})
    EXPECT_GT(app.first(t)->depth, app.first(type::small_Hud)->depth);
  // The dialog's buttons lie on its panel.
  auto panel_box = *app.world().hit_box(*app.first(type::ThemeMenu));
  for (rt::TypeId t : {type::Button_ThemeLight, type::Button_ThemeDark, type::Button_Cancel, type::Button_choose1,
                       type::Button_choose2}) {
    auto b = *app.world().hit_box(*app.first(t));
    EXPECT_TRUE(b.x1 >= panel_box.x1 && b.x2 <= panel_box.x2 && b.y1 >= panel_box.y1 && b.y2 <= panel_box.y2)
        << app::type_name(t);
  }
}

TEST(ThemeDialog, MarksShowTheThemeInForceAndDrawInBothThemes) {
  for (int theme : {0, 1}) {
    AppFixture app(theme ? kDark : kLight);
    enter_settings(app);
    tap_on(app, type::Button_Theme);
    // Frame 1 marks the theme in force and frame 0 the other choice, so exactly one of the two
    // marks is set in either theme.
    EXPECT_EQ(app.first(type::Button_choose1)->frame, theme ? 0 : 1);
    EXPECT_EQ(app.first(type::Button_choose2)->frame, theme ? 1 : 0);
    app.frames(1);
    expect_all_in_theme(app, theme, "the open dialog");
    // The rows behind the dialog show frame 0 even when held over: here
    // the dark choice lies over the notification row.
    app.down(240, 430);
    app.frames(1);
    EXPECT_EQ(app.first(type::Button_ThemeDark)->frame, 2) << "its pressed look";
    EXPECT_EQ(app.first(type::Button_Notification)->frame, 0) << "behind the dialog";
    // An instance's frame field and the frame it is drawn with are separate things, so the draws
    // are checked as well as the field above.
    for (const Sprite& s : sprites(app))
      if (s.strip == "spr_Button_Settings") {
        EXPECT_EQ(s.frame, 0);
      }
    EXPECT_EQ(app.world().missing_strips(), std::vector<std::string>{});
  }
}

TEST(ThemeDialog, ChoosingDarkWhileLightSwitchesEveryElementInThatFrameAndIsKept) {
  // Both runs below use this one folder: the second run learns of the choice solely through what
  // the first one stored in it.
  test::TempDir data;
  data.write("app.ini", kLight);
  // The press goes by hand to 240, 445, the position of the dark choice, so that the first dump
  // comes directly after the single frame that handles the release. The second dump is one frame
  // later.
  auto r = test::run_script(
      "frames 55\ntap-on Button_List\nframes 40\ntap-on Button_Settinges\nframes 20\ntap-on Button_Theme\nframes 5\n"
      "down 240 445\nframes 1\nup\nframes 1\ndump chosen\nframes 1\ndump after\n",
      data.path);
  ASSERT_EQ(r.status, 0) << r.err;
  Json chosen = test::dump(r, "chosen");
  // The rest would mean nothing if the scripted walk had ended on another screen, so this stops
  // the test at once.
  ASSERT_EQ(chosen["screen"], "rm_Settinges");
  // The theme lives in three places, the controller, the app-wide value and app.ini, and all three
  // must have changed by the end of the release frame.
  EXPECT_EQ(first_of(chosen, "Button_Parents")["fields"]["theme"], 1);
  EXPECT_EQ(chosen["globals"]["Theme"], 1);
  EXPECT_EQ(chosen["ini"]["Theme"]["Type"], 1);
  // The frame of the release already draws dark everywhere.
  int by_frame = 0;
  for (const Json& d : chosen["draws"]) {
    // The filter comes first because the strip and frame read below belong to sprite draws.
    if (d["op"] != "sprite") continue;
    std::string strip = d["strip"];
    EXPECT_EQ(strip.find("_Light"), std::string::npos) << strip;
    if (themed_by_frame(strip)) {
      EXPECT_EQ(d["frame"], 1) << strip;
      ++by_frame;
    }
  }
  EXPECT_GE(by_frame, 4);
  for (const char* gone : {"ThemeMenu", "Button_ThemeLight", "Button_ThemeDark", "Button_choose1", "Button_choose2"})
    EXPECT_TRUE(test::instances(chosen, gone).empty()) << gone;
  EXPECT_FALSE(test::instances(chosen, "Button_Cancel").empty()) << "it goes 2 frames later";

  // The next start is dark: the splash, the controller and the settings row.
  auto next = test::run_script("frames 1\ndump splash\nframes 60\ndump\n", data.path);
  Json splash = test::dump(next, "splash");
  EXPECT_EQ(splash["globals"]["Theme"], 1);
  bool dark_splash = false;
  for (const Json& d : splash["draws"])
    dark_splash |= d["op"] == "sprite" && d["strip"] == "spr_splash" && d["frame"] == 1;
  EXPECT_TRUE(dark_splash);
  // The unnamed dump is the second of this run, hence index 1. By then 61 frames have run, more
  // than the 55 that take a later open past its splash.
  EXPECT_EQ(first_of(next.trace["dumps"][1], "Button_Parents")["fields"]["theme"], 1);
}

TEST(ThemeDialog, ChoosingTheThemeInForceWritesNothingAndCloses) {
  // The two cases differ in their write count because the controller stores the theme in each
  // frame while it is dark and not while it is light. Choosing dark again therefore shows 1 write,
  // choosing light again 0, and the dialog adds none in either case.
  struct Case {
    const char* ini;
    rt::TypeId choice;
    double theme;
    int theme_writes;  // in the frame of the choice: the controller's own, while dark
  } cases[] = {{kDark, type::Button_ThemeDark, 1, 1}, {kLight, type::Button_ThemeLight, 0, 0}};
  for (const Case& c : cases) {
    AppFixture app(c.ini);
    enter_settings(app);
    tap_on(app, type::Button_Theme);
    app.frames(3);
    std::string before = app.ini_file();
    auto [x, y] = centre_of(app, c.choice);
    app.down(x, y);
    app.frames(1);
    app.up();
    // Clearing between the release and the frame that handles it limits the count to that frame;
    // the controller's writes from the earlier dark frames would otherwise be added.
    app.ini().writes.clear();
    app.frames(1);
    int all_writes = 0;
    for (auto& [key, n] : app.ini().writes) all_writes += n;
    // The total over all keys equals the count for Theme/Type checked next, which together prove
    // that no other key was written.
    EXPECT_EQ(all_writes, c.theme_writes) << app::type_name(c.choice);
    EXPECT_EQ(app.ini().writes["Theme/Type"], c.theme_writes);
    // In the dark case a write did take place, but of the value already stored, so the file's text
    // stays the same.
    EXPECT_EQ(app.ini_file(), before);
    EXPECT_EQ(theme_of(app), c.theme);
    EXPECT_FALSE(app.world().exists(type::ThemeMenu)) << "closed";
  }
}

TEST(ThemeDialog, ChoosingLightWhileDarkWritesZeroOnceAndTheControllerStops) {
  AppFixture app(kDark);
  enter_settings(app);
  tap_on(app, type::Button_Theme);
  auto [x, y] = centre_of(app, type::Button_ThemeLight);
  app.down(x, y);
  app.frames(1);
  app.up();
  app.ini().writes.clear();
  app.frames(1);
  // A count of 2 would mean that the controller still stored the theme in this frame, after the
  // dialog had stored its 0. The dialog's change has to reach the controller before its own turn
  // to write.
  EXPECT_EQ(app.ini().writes["Theme/Type"], 1) << "the dialog's write; the controller writes nothing while light";
  EXPECT_EQ(theme_of(app), 0);
  EXPECT_EQ(app.globals().Theme, 0);
  expect_all_in_theme(app, 0, "the frame of the choice");
  app.ini().writes.clear();
  app.frames(10);
  EXPECT_EQ(app.ini().writes["Theme/Type"], 0);
  // Going back to light stores an explicit 0; the key is not removed, although a file without it
  // would also start light.
  EXPECT_NE(app.ini_file().find("Type=0"), std::string::npos) << app.ini_file();
}

TEST(ThemeDialog, CancelLeavesThemeAndFileAsTheyWereAndGoesTwoFramesAfterTheRest) {
  for (const char* ini : {kLight, kDark}) {
    AppFixture app(ini);
    enter_settings(app);
    double theme = theme_of(app);
    tap_on(app, type::Button_Theme);
    app.frames(2);
    std::string before = app.ini_file();
    auto [x, y] = centre_of(app, type::Button_Cancel);
    // Press and release are sent by hand because the pressed look can be seen only in the frame
    // between them.
    app.down(x, y);
    app.frames(1);
    EXPECT_EQ(app.first(type::Button_Cancel)->frame, 2) << "its pressed look";
    app.up();
    app.frames(1);  // the release
    EXPECT_FALSE(app.world().exists(type::ThemeMenu));
    EXPECT_FALSE(app.world().exists(type::Button_ThemeLight));
    EXPECT_FALSE(app.world().exists(type::Button_choose2));
    EXPECT_TRUE(app.world().exists(type::Button_Cancel));
    bool cancel_drawn = false;
    for (const Sprite& s : sprites(app)) cancel_drawn |= s.strip == "spr_Button_Cancel_Ar";
    EXPECT_TRUE(cancel_drawn);
    EXPECT_TRUE(rects(app).empty()) << "the dimmer goes with the dialog";
    // The button outlives the dialog on a timer: it is there after the release frame and after
    // this one, and gone after the third.
    app.frames(1);
    EXPECT_TRUE(app.world().exists(type::Button_Cancel)) << "the second frame";
    app.frames(1);
    EXPECT_FALSE(app.world().exists(type::Button_Cancel));
    EXPECT_EQ(theme_of(app), theme);
    EXPECT_EQ(app.ini_file(), before);
    EXPECT_EQ(panel(app).AdsOffOn, 0) << "the Ads row under the cancel button does nothing";
  }
}

TEST(ThemeDialog, AReleaseOnTheThemeRowWhileOpenMakesNoSecondDialog) {
  AppFixture app(kLight);
  enter_settings(app);
  tap_on(app, type::Button_Theme);
  ASSERT_EQ(count(app, type::ThemeMenu), 1u);
  // Over the row beside the dialog, and over the row under the dialog's title.
  tap_at(app, 40, 290);
  tap_at(app, 240, 260);
  // All six types are counted, not the panel alone, so a second set of buttons without a second
  // panel would be caught too.
  for (rt::TypeId t : {type::ThemeMenu, type::Button_ThemeLight, type::Button_ThemeDark, type::Button_Cancel,
                       type::Button_choose1, type::Button_choose2})
    EXPECT_EQ(count(app, t), 1u) << app::type_name(t);
}

TEST(ThemeDialog, AReopenedDialogIsMadeAnew) {
  AppFixture app(kLight);
  enter_settings(app);
  tap_on(app, type::Button_Theme);
  // The id is kept as a number because the instance itself is gone by the time the two are
  // compared.
  int first_panel = app.first(type::ThemeMenu)->id;
  tap_on(app, type::Button_Cancel);
  // These two frames let the old cancel button go, so the count of 1 at the end can mean only the
  // new one.
  app.frames(2);
  tap_on(app, type::Button_Theme);
  ASSERT_EQ(count(app, type::ThemeMenu), 1u);
  EXPECT_GT(app.first(type::ThemeMenu)->id, first_panel);
  EXPECT_EQ(count(app, type::Button_Cancel), 1u);
  EXPECT_EQ(count(app, type::Button_choose1), 1u);
}

TEST(ThemeDialog, AQuickReopenKeepsTheNewCancelButton) {
  // A release and a press and release within the next frame (a fast tap on
  // a touch screen): the old cancel button's timer takes only itself.
  AppFixture app(kLight);
  enter_settings(app);
  tap_on(app, type::Button_Theme);
  tap_on(app, type::Button_Cancel);
  // Looking up the centre runs no frame, so the press and release that follow fall in the frame
  // directly after the one that closed the dialog.
  auto [x, y] = centre_of(app, type::Button_Theme);
  app.down(x, y);
  app.up();
  app.frames(1);
  ASSERT_TRUE(app.world().exists(type::ThemeMenu));
  // The old button is in the second frame of its life after the release, and the new dialog has
  // just made its own.
  EXPECT_EQ(count(app, type::Button_Cancel), 2u);
  // The old timer runs out within these frames. If it removed buttons by type, the new one would
  // go with it and the count below would be 0.
  app.frames(3);
  EXPECT_EQ(count(app, type::Button_Cancel), 1u);
  EXPECT_TRUE(app.world().exists(type::ThemeMenu));
}

// -------------------------------------------------------------- the dimmer

TEST(Dimmer, FadesInWhileTheDialogIsOpenAndOutWhileNone) {
  AppFixture app(kLight);
  enter_settings(app);
  auto* dimmer = app.first<settings::Dimmer>(type::small_Hud);
  EXPECT_EQ(dimmer->alpha, 0);
  EXPECT_TRUE(rects(app).empty());
  tap_on(app, type::Button_Theme);  // opened in the frame of the release, before the updates
  // The list starts with the value after the tap, which is already 0.1 because the dimmer took its
  // first step in the release frame. With the eight frames below it holds nine values.
  std::vector<double> alphas = {dimmer->alpha};
  for (int i = 0; i < 8; ++i) {
    auto r = rects(app);
    ASSERT_EQ(r.size(), 1u);
    // The rectangle reaches 10 beyond the 480 wide screen on both sides.
    EXPECT_EQ(r[0].x1, -10);
    EXPECT_EQ(r[0].y1, 0);
    EXPECT_EQ(r[0].x2, 490);
    EXPECT_EQ(r[0].y2, 800);
    EXPECT_EQ(r[0].colour, platform::kBlack);
    EXPECT_DOUBLE_EQ(r[0].alpha, dimmer->alpha);
    app.frames(1);
    alphas.push_back(dimmer->alpha);
  }
  // It rises by 0.1 a frame and stops at 0.7. The comparison is exact, and adding 0.1 three times
  // gives 0.30000000000000004 in doubles, so a dimmer that merely summed its steps would fail
  // here.
  EXPECT_EQ(alphas, (std::vector<double>{0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.7, 0.7}));

  // Closed: not drawn from the frame of the release on, while it falls unseen.
  tap_on(app, type::Button_Cancel);
  // The first value is 0.6, not 0.5: the dialog is still open in the press frame, which holds 0.7,
  // and the fall begins in the release frame.
  alphas = {dimmer->alpha};
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(rects(app).empty());
    app.frames(1);
    alphas.push_back(dimmer->alpha);
  }
  EXPECT_EQ(alphas, (std::vector<double>{0.6, 0.5, 0.4, 0.3}));
  // Reopened within the fall: it rises from what is left.
  tap_on(app, type::Button_Theme);
  EXPECT_EQ(dimmer->alpha, 0.3) << "0.2 at the press, 0.3 at the release";
  tap_on(app, type::Button_Cancel);
  // From 0.3 the press frame still rises to 0.4 and the release frame falls back to 0.3. Three
  // more frames reach 0, and the others show that it stays there and does not go negative.
  app.frames(10);
  EXPECT_EQ(dimmer->alpha, 0);
}

TEST(Dimmer, LiesUnderTheDialogAndOverTheRowsAndLeavesTheOpacityFull) {
  AppFixture app(kLight);
  enter_settings(app);
  tap_on(app, type::Button_Theme);
  app.frames(2);
  const auto& ops = app.canvas().ops();
  // Zero stands for not found in all three. If the rectangle were missing, the first comparison
  // below would fail, and if the dialog were missing, the second would.
  size_t rect = 0, last_row = 0, dialog = 0;
  for (size_t i = 0; i < ops.size(); ++i) {
    if (std::holds_alternative<platform::RectDraw>(ops[i])) rect = i;
    if (auto* s = std::get_if<platform::SpriteDraw>(&ops[i])) {
      std::string name = app.canvas().art().strip(s->strip).name;
      // This keeps the last row sprite, while the line after it keeps the first dialog sprite.
      // Comparing these two extremes with the rectangle settles the order for all the others.
      if (name == "spr_Button_On_Off" || name == "spr_Button_Settings" || name == "spr_Button_Back_Light") last_row = i;
      if (name == "spr_ThemeMenu" && !dialog) dialog = i;
      // The dimmer draws at partial opacity; if it left that set, the sprites drawn after it would
      // come out faint.
      if (rect && i > rect) {
        EXPECT_EQ(s->alpha, 1) << name << " after the dimmer";
      }
    }
  }
  EXPECT_LT(last_row, rect);
  EXPECT_LT(rect, dialog);
  // The opacity must also be full when the frame ends, not just for the sprites that happened to
  // follow.
  EXPECT_EQ(app.canvas().state().alpha, 1);
}

// ------------------------------------------------------------ the switches

std::vector<int> switch_frames(AppFixture& app, rt::TypeId t, int n) {
  // Calling this moves the app on by n frames and notes the frame after each, so the first number
  // is already one update past the state before the call.
  std::vector<int> out;
  for (int i = 0; i < n; ++i) {
    app.frames(1);
    out.push_back(app.first(t)->frame);
  }
  return out;
}

TEST(Switches, FlippedOnThenOffBeforeTheEndReverseFromTheFrameReachedAndRestAtZero) {
  struct Case {
    rt::TypeId row, shown;
  } cases[] = {{type::Button_Notification, type::Notification_ON_OFF}, {type::Button_Ads, type::ADS_ON_OFF}};
  for (const Case& c : cases) {
    AppFixture app(kLight);
    enter_settings(app);
    auto [x, y] = centre_of(app, c.row);
    tap_at(app, x, y);
    EXPECT_EQ(app.first(c.shown)->frame, 2) << "it moves in the frame of the release";
    EXPECT_EQ(switch_frames(app, c.shown, 3), (std::vector<int>{4, 6, 8}));
    // The press frame is not a pause: the switch is still on and moves from 8 to 10, and it turns
    // round only in the release frame.
    app.down(x, y);
    app.frames(1);
    EXPECT_EQ(app.first(c.shown)->frame, 10);
    app.up();
    app.frames(1);
    EXPECT_EQ(app.first(c.shown)->frame, 8) << "back from the frame reached";
    EXPECT_EQ(switch_frames(app, c.shown, 6), (std::vector<int>{6, 4, 2, 0, 0, 0}));
    // On, it runs to 18 in 9 updates and rests there.
    tap_at(app, x, y);
    // The tap's own release frame brought it to 2, which is not in the list. Eight more updates
    // reach 18, and the last two show it at rest.
    EXPECT_EQ(switch_frames(app, c.shown, 10), (std::vector<int>{4, 6, 8, 10, 12, 14, 16, 18, 18, 18}));
  }
}

TEST(Switches, AFlipIsStoredAtOnceInTheFileAndTheAppWideValue) {
  AppFixture app(kLight);
  enter_settings(app);
  tap_on(app, type::Button_Notification);
  EXPECT_EQ(panel(app).turnOffOn, 1);
  EXPECT_EQ(app.globals().TurnOffOn, 1);
  EXPECT_NE(app.ini_file().find("1=1"), std::string::npos) << app.ini_file();
  tap_on(app, type::Button_Ads);
  EXPECT_EQ(panel(app).AdsOffOn, 1);
  EXPECT_EQ(app.globals().adsOffOn, 1);
  EXPECT_NE(app.ini_file().find("2=1"), std::string::npos) << app.ini_file();
  tap_on(app, type::Button_Notification);
  EXPECT_EQ(panel(app).turnOffOn, 0);
  EXPECT_EQ(app.globals().TurnOffOn, 0);
  EXPECT_NE(app.ini_file().find("1=0"), std::string::npos) << app.ini_file();
  EXPECT_EQ(app.globals().adsOffOn, 1) << "each switch alone";
  // A flip writes once; resting writes nothing.
  app.ini().writes.clear();
  app.frames(20);
  EXPECT_TRUE(app.ini().writes.empty());
}

TEST(Switches, TheStoredStateShowsOnTheNextVisitAndAfterARestart) {
  test::TempDir data;
  data.write("app.ini", kLight);
  // The opening wait is left out because the second visit in the same run has no splash to pass.
  // No frames follow the last tap either, so each caller decides how soon after entry to look.
  const std::string to_settings = "tap-on Button_List\nframes 40\ntap-on Button_Settinges\n";
  auto r = test::run_script("frames 55\n" + to_settings + "frames 5\ntap-on Button_Ads\nframes 20\ndump flipped\n" +
                                "tap-on Button_Back\nframes 20\n" + to_settings +
                                "frames 1\ndump entered\nframes 8\ndump run\n",
                            data.path);
  ASSERT_EQ(r.status, 0) << r.err;
  Json flipped = test::dump(r, "flipped");
  EXPECT_EQ(flipped["ini"]["app"]["2"], 1);
  EXPECT_EQ(flipped["globals"]["adsOffOn"], 1);
  Json entered = test::dump(r, "entered");
  ASSERT_EQ(entered["screen"], "rm_Settinges");
  EXPECT_EQ(first_of(entered, "General_Settings")["fields"]["AdsOffOn"], 1);
  EXPECT_EQ(first_of(entered, "General_Settings")["fields"]["turnOffOn"], 0);
  // A stored switch does not appear at its end position on entry; it runs up from 0 on each visit,
  // 2 a frame, so 1 + 8 updates bring it to 18 in the next dump.
  EXPECT_EQ(first_of(entered, "ADS_ON_OFF")["frame"], 2) << "from 0, in its first update";
  EXPECT_EQ(first_of(test::dump(r, "run"), "ADS_ON_OFF")["frame"], 18) << "on after 9 updates";
  EXPECT_EQ(first_of(test::dump(r, "run"), "Notification_ON_OFF")["frame"], 0);

  // The next start reads it back.
  auto next = test::run_script("frames 55\n" + to_settings + "frames 20\ndump\n", data.path);
  ASSERT_EQ(next.status, 0) << next.err;
  Json d = next.trace["dumps"][0];
  EXPECT_EQ(d["globals"]["adsOffOn"], 1);
  EXPECT_EQ(first_of(d, "General_Settings")["fields"]["AdsOffOn"], 1);
  EXPECT_EQ(first_of(d, "ADS_ON_OFF")["frame"], 18);
}

TEST(Switches, ReleasesOverTheSwitchRowsDoNothingWhileTheDialogIsOpen) {
  AppFixture app(kLight);
  enter_settings(app);
  tap_on(app, type::Button_Theme);
  // Beside the dialog, and over the dialog's panel where no button is.
  for (auto [x, y] : {std::pair{440.0, 400.0}, {440.0, 510.0}, {240.0, 405.0}, {240.0, 490.0}}) {
    tap_at(app, x, y);
    // Checked after each tap, since a dialog closed by one of them would leave the following taps
    // testing the bare rows.
    ASSERT_TRUE(app.world().exists(type::ThemeMenu));
  }
  EXPECT_EQ(panel(app).turnOffOn, 0);
  EXPECT_EQ(panel(app).AdsOffOn, 0);
  EXPECT_EQ(app.first(type::Notification_ON_OFF)->frame, 0);
  // Over the dark choice, which lies over the notification row: the choice
  // closes the dialog, and the row still does nothing in that frame.
  tap_at(app, 240, 430);
  EXPECT_FALSE(app.world().exists(type::ThemeMenu));
  EXPECT_EQ(panel(app).turnOffOn, 0);
  EXPECT_EQ(app.globals().TurnOffOn, 0);
  // The initial text has no line for key 1, so finding none now shows that no flip was stored, not
  // even one that was undone. The leading newline ties the match to the start of a line.
  EXPECT_EQ(app.ini_file().find("\n1="), std::string::npos) << app.ini_file();
  // Closed, the rows act again.
  app.frames(3);
  tap_on(app, type::Button_Notification);
  EXPECT_EQ(panel(app).turnOffOn, 1);
}

TEST(Switches, BadStoredValuesReadAsOffAndTheNextFlipWritesACleanValue) {
  const char* bad[] = {"nan", "-nan", "inf",       "1e999", "1e308",  "-1", "-0.5",
                       "2",   "0.5",  "0.9999999", "yes",   "\"on\"", "1x", ""};
  for (const char* v : bad) {
    // Both switches get the same bad value, so that one can be flipped on and the other on and off
    // again.
    std::string ini = std::string("[app]\n3=1\n1=") + v + "\n2=" + v + "\n";
    AppFixture app(ini);
    EXPECT_EQ(app.globals().TurnOffOn, 0) << v;
    EXPECT_EQ(app.globals().adsOffOn, 0) << v;
    enter_settings(app);
    EXPECT_EQ(panel(app).turnOffOn, 0) << v;
    EXPECT_EQ(panel(app).AdsOffOn, 0) << v;
    // A switch that was on would have reached 18 after this many frames, so a 0 proves that it did
    // not move at all.
    app.frames(10);
    EXPECT_EQ(app.first(type::ADS_ON_OFF)->frame, 0) << v;
    // One flip leaves the advertisement switch at 1 and two leave the notification switch at 0, so
    // both clean values are seen in the file.
    tap_on(app, type::Button_Ads);
    tap_on(app, type::Button_Notification);
    tap_on(app, type::Button_Notification);
    std::string after = app.ini_file();
    // The newlines on both sides make the match cover the whole line, so a leftover such as 0.5 or
    // 1x cannot pass as a clean value.
    EXPECT_NE(after.find("\n1=0\n"), std::string::npos) << v << ": " << after;
    EXPECT_NE(after.find("\n2=1\n"), std::string::npos) << v << ": " << after;
  }
  // Exactly 1 is on; so is a 1 written as "1.0" or with spaces.
  for (const char* v : {"1", "1.0", " 1 "}) {
    AppFixture app(std::string("[app]\n3=1\n1=") + v + "\n");
    enter_settings(app);
    EXPECT_EQ(panel(app).turnOffOn, 1) << v;
  }
}

TEST(Switches, TheAppWideValueIsTakenAsOnOnlyWhenExactlyOne) {
  AppFixture app(kLight);
  app.pass_splash();
  // The value is set directly, past the checks made on reading the file, so this tests what the
  // panel does on entry. The 1 comes last: after three values taken as off, it shows that the
  // panel reads the value afresh on each visit.
  for (double v : {5.0, -1.0, 0.5, 1.0}) {
    app.globals().adsOffOn = v;
    app.world().go_to(screen::rm_Settinges);
    app.frames(1);
    EXPECT_EQ(panel(app).AdsOffOn, v == 1 ? 1 : 0) << v;
  }
}

// --------------------------------------------------------------- the trace

TEST(SettingsTrace, NamesTheFieldsOfTheSettingsTypes) {
  test::TempDir data;
  data.write("app.ini", kLight);
  auto r = test::run_script(
      "frames 55\ntap-on Button_List\nframes 40\ntap-on Button_Settinges\nframes 3\ntap-on Button_Theme\ndump\n",
      data.path);
  ASSERT_EQ(r.status, 0) << r.err;
  Json d = r.trace["dumps"][0];
  // The whole object is compared, so a field added to the panel's trace fails here as surely as a
  // missing one.
  EXPECT_EQ(first_of(d, "General_Settings")["fields"], Json::parse(R"({"turnOffOn": 0, "AdsOffOn": 0})"));
  // The tap's release frame is the last one run, and the dimmer has taken one step of 0.1 in it.
  EXPECT_EQ(first_of(d, "small_Hud")["fields"], Json::parse(R"({"alpha": 0.1})"));
  for (const char* t :
       {"Button_Theme", "Button_Notification", "Button_Ads", "Notification_ON_OFF", "ADS_ON_OFF", "ThemeMenu",
        "Button_ThemeLight", "Button_ThemeDark", "Button_Cancel", "Button_choose1", "Button_choose2"}) {
    ASSERT_EQ(test::instances(d, t).size(), 1u) << t;
    // An absent key would read as null, which is not equal to an empty object, so these types must
    // still write their fields, with nothing in them.
    EXPECT_EQ(first_of(d, t)["fields"], Json::object()) << t << ": no fields of its own";
  }
}

}  // namespace
