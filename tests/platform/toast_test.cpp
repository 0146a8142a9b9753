// The message toast: its lines, its draws in both themes and its fade, and
// its place, which covers no control on any screen.
#include "platform/toast.hpp"

#include <gtest/gtest.h>

#include <set>

#include "app_fixture.hpp"
#include "core/object_types.hpp"
#include "platform/utf8.hpp"
#include "text/arabic.hpp"

namespace {

using platform::ToastMessages;

const platform::ArtManifest& art() {
  static const platform::ArtManifest a = platform::ArtManifest::load(PRAYER_APP_SOURCE_DIR "/assets/art.toml");
  return a;
}

std::string shaped(std::u32string_view text) { return platform::encode_utf8(text::adjust_arabic_text(text)); }

TEST(Toast, ALongMessageTakesTwoLinesBrokenNearItsMiddleWithItsStartOnTop) {
  struct Case {
    std::string text, top, bottom;
  };
  const Case cases[] = {
      {"Banner loaded", "Banner loaded", ""},
      {shaped(U"تعذر حفظ الإعدادات"), shaped(U"تعذر حفظ الإعدادات"), ""},
      // Drawn left to right, an Arabic message starts at its right end.
      {shaped(U"تعذّرت معرفة موقعك، فاختر مدينتك من القائمة"), shaped(U"تعذّرت معرفة موقعك،"),
       shaped(U"فاختر مدينتك من القائمة")},
      {"a message in Latin letters that is long", "a message in Latin", "letters that is long"},
      {std::string(40, 'x'), std::string(40, 'x'), ""},  // no space to break it at
  };
  for (const Case& c : cases) {
    auto [top, bottom] = ToastMessages::lines_of(c.text);
    EXPECT_EQ(top, c.top) << c.text;
    EXPECT_EQ(bottom, c.bottom) << c.text;
  }
}

TEST(Toast, DrawsTheThemesPlaqueAndTextInTheAppsFaceThenFadesAndGoes) {
  for (int theme : {0, 1}) {
    platform::Canvas canvas(art());
    ToastMessages toast(10);  // 30 frames, the last 3 fading
    toast.show("Banner loaded");
    toast.draw(canvas, theme);
    ASSERT_EQ(canvas.ops().size(), 2u);
    auto plaque = std::get<platform::SpriteDraw>(canvas.ops()[0]);
    EXPECT_EQ(plaque.strip, art().strip_id("spr_Toast"));
    EXPECT_EQ(plaque.frame, theme);
    auto text = std::get<platform::TextDraw>(canvas.ops()[1]);
    EXPECT_EQ(text.font, "font_Universal2_Small");
    EXPECT_EQ(text.colour, art().colour(theme ? "dark" : "light", "label").value());
    EXPECT_EQ(text.alpha, 1);
    for (int i = 0; i < 28; ++i) toast.end_frame();
    canvas.begin_frame();
    toast.draw(canvas, theme);
    EXPECT_NEAR(std::get<platform::SpriteDraw>(canvas.ops()[0]).alpha, 2.0 / 3, 1e-9);
    toast.end_frame();
    toast.end_frame();
    canvas.begin_frame();
    toast.draw(canvas, theme);
    EXPECT_TRUE(canvas.ops().empty());
  }
}

// Every instance with a hit box that meets the plaque, on the screen as it is.
std::set<std::string> under_the_toast(test::AppFixture& app) {
  const platform::Strip& s = art().strip(art().strip_id("spr_Toast"));
  platform::Box toast = platform::placed_mask(s, ToastMessages::kCentreX, ToastMessages::kCentreY);
  // What only shows or shields: the screen's bands and title, the page
  // viewer's page, its toolbar and clear tap strip, the drawer's panel.
  static const std::set<std::string> not_controls = {"image",  "Forground",       "Hud",           "Hider2",
                                                     "Hider",  "Menu_Exit_Image", "Texture_Sowar", "Heather_Menu"};
  std::set<std::string> found;
  for (const auto& inst : app.world().instances()) {
    if (!inst->active()) continue;
    std::optional<platform::Box> b = app.world().hit_box(*inst);
    std::string name{app.world().types()[inst->type].name};
    if (b && b->x1 < toast.x2 && toast.x1 < b->x2 && b->y1 < toast.y2 && toast.y1 < b->y2 && !not_controls.count(name))
      found.insert(name);
  }
  return found;
}

TEST(Toast, CoversNoControlOnAnyScreenNorOnTheOpenDrawerOrTheViewersToolbar) {
  test::AppFixture app("[app]\n3=1\n");
  for (rt::ScreenId s = screen::rm_menu_1_Difinition; s < screen::count; ++s) {
    app.enter(s);
    app.frames(20);
    EXPECT_EQ(under_the_toast(app), std::set<std::string>{}) << core::kScreenRows[s].name;
    EXPECT_TRUE(s == screen::rm_Boot || app.world().exists(type::Button_Back) || app.world().exists(type::Button_List))
        << core::kScreenRows[s].name << ": the buttons beside the toast are there";
  }
  test::AppFixture drawer("[app]\n3=1\n");
  drawer.open_drawer();
  EXPECT_EQ(under_the_toast(drawer), std::set<std::string>{}) << "the open drawer";
  test::AppFixture viewer("[app]\n3=1\n");
  viewer.enter(screen::rm_QuranPicture);
  viewer.tap_on(type::Button_Sowar_Al_Fatiha);
  viewer.frames(5);
  viewer.down(100, 90);  // the tap strip brings the toolbar down
  viewer.frames(1);
  viewer.up();
  viewer.frames(20);
  ASSERT_TRUE(viewer.world().exists(type::Button_Exit_Image));
  EXPECT_EQ(under_the_toast(viewer), std::set<std::string>{}) << "the viewer with its toolbar";
}

}  // namespace
