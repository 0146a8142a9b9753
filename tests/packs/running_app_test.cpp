// What the app does with installed packs: a headless run plays the pack's
// recitation at its real length and names its source on the About page; a
// running app takes an install or a removal at its next screen change; the
// window draws a pack's picture in place of the shipped frame.
#include <gtest/gtest.h>

#include "app/app_data.hpp"
#include "app/content_packs.hpp"
#include "app/headless_platform.hpp"
#include "app/paths.hpp"
#include "core/app_values.hpp"
#include "pack_runner.hpp"
#include "platform/ini_file.hpp"
#include "platform/utf8.hpp"
#include "sdl/window_runner.hpp"
#include "text/arabic.hpp"

namespace {

using test::Form;
using test::Json;

// app.ini of a later open: the short splash.
constexpr const char* kLaterOpen = "[Theme]\nType=0\n[app]\n3=1\n";
// Past the short splash to the Quran screen, then back and through the
// drawer to About.
constexpr const char* kQuranThenAbout =
    "frames 55\ntap-on Button_List\nframes 40\ntap-on Button_Quran\nframes 5\ndump quran\n"
    "tap-on Button_Back\nframes 30\ntap-on Button_List\nframes 40\ntap-on Button_About\nframes 5\ndump about\n";

std::string shaped(std::u32string_view line) { return platform::encode_utf8(text::adjust_arabic_text(line)); }

const std::vector<std::string> kPlaceholderLines = {shaped(U"التلاوات: أصوات مؤقتة في هذا الإصدار،"),
                                                    shaped(U"تحل محلها تلاوات حقيقية.")};
const std::vector<std::string> kPackLines = {shaped(U"التلاوات: تلاوة تجريبية صامتة")};

// The texts drawn in a dump, in order.
std::vector<std::string> texts(const Json& dump) {
  std::vector<std::string> out;
  for (const Json& d : dump["draws"])
    if (d["op"] == "text") out.push_back(d["text"]);
  return out;
}

std::size_t count(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

TEST(RunningApp, PlaysThePacksRecitationAtItsLengthAndNamesItsSource) {
  test::PackRun run;
  ASSERT_EQ(run.install(run.archive("pack", Form::zip, test::recitation_pack().entries())).status, 0);
  run.dir.write("data/app.ini", kLaterOpen);
  test::Run with = test::run_script(kQuranThenAbout, run.data());
  ASSERT_EQ(with.status, 0) << with.err;
  EXPECT_EQ(texts(test::dump(with, "quran")), std::vector<std::string>{"0:00 / 1:15"}) << "the pack's 75 s";
  EXPECT_EQ(texts(test::dump(with, "about")), kPackLines);
  EXPECT_EQ(count(with.err, "prayer-app: content packs in use: test-reciter 1.0\n"), 1u) << with.err;

  ASSERT_EQ(run.remove("test-reciter").status, 0);
  test::Run without = test::run_script(kQuranThenAbout, run.data());
  ASSERT_EQ(without.status, 0) << without.err;
  EXPECT_EQ(texts(test::dump(without, "quran")), std::vector<std::string>{"0:00 / 0:03"}) << "the placeholder";
  EXPECT_EQ(texts(test::dump(without, "about")), kPlaceholderLines);
  EXPECT_EQ(without.err.find("content packs"), std::string::npos) << without.err;
}

// The app in process, with the same step after each frame as its loops.
struct RunningWorld {
  explicit RunningWorld(const std::string& data_dir)
      : data(app::load_app_data(app::asset_dir())),
        content(data_dir),
        sounds(content.sound_dirs()),
        ini(data_dir),
        platform(data->art, sounds, 60),
        world(app::start_app(*data, platform.services(ini), core::Config{}, 60)) {
    content.show_in(*world);
  }
  // One frame, going to `screen` first if asked; whether the packs were
  // read again after it.
  bool frame(std::optional<rt::ScreenId> screen = std::nullopt) {
    rt::ScreenId before = world->screen();
    if (screen) world->go_to(*screen);
    world->run_frame(platform::Input{});
    return content.take_changes(*world, before, sounds);
  }
  double fatiha_seconds() const { return sounds.seconds("snd_AL_Fatiha").value_or(0); }
  const std::vector<std::string>& about_lines() { return core::globals(*world).recitation_lines; }

  std::unique_ptr<app::AppData> data;
  app::ContentPacks content;
  platform::SoundFiles sounds;
  platform::FileIniStorage ini;
  app::HeadlessPlatform platform;
  std::unique_ptr<rt::World> world;
};

TEST(RunningApp, TakesAnInstallOrARemovalAtItsNextScreenChange) {
  test::PackRun run;
  std::filesystem::create_directories(run.data());
  RunningWorld app(run.data());
  ASSERT_FALSE(app.frame());
  EXPECT_EQ(app.fatiha_seconds(), 3);
  EXPECT_EQ(app.about_lines(), kPlaceholderLines);

  // Installed by another process: nothing changes on the same screen.
  ASSERT_EQ(run.install(run.archive("pack", Form::tar_gz, test::recitation_pack().entries())).status, 0);
  EXPECT_FALSE(app.frame());
  EXPECT_EQ(app.fatiha_seconds(), 3);
  EXPECT_TRUE(app.frame(screen::rm_About)) << "the screen changed after the stamp did";
  EXPECT_EQ(app.fatiha_seconds(), 75);
  EXPECT_EQ(app.about_lines(), kPackLines);
  app.frame();
  bool drawn = false;
  for (const platform::DrawOp& op : app.platform.canvas.ops())
    if (auto t = std::get_if<platform::TextDraw>(&op)) drawn = drawn || t->text == kPackLines[0];
  EXPECT_TRUE(drawn) << "the About page draws the pack's line";
  EXPECT_FALSE(app.frame(screen::rm_Quran)) << "no change since";

  ASSERT_EQ(run.remove("test-reciter").status, 0);
  EXPECT_TRUE(app.frame(screen::rm_About));
  EXPECT_EQ(app.fatiha_seconds(), 3);
  EXPECT_EQ(app.about_lines(), kPlaceholderLines);
}

// The About page's art keeps its foot free for the lines (margin_bottom of
// spr_About_Texture), and with the page scrolled to its end they show in
// that band, inside the screen's content window.
TEST(RunningApp, TheAboutPagesLinesShowInTheBandItsArtKeepsFree) {
  constexpr double kBand = 100, kContentTop = 150, kContentBottom = 740;
  const platform::ArtManifest art = platform::ArtManifest::load(app::asset_dir() + "/art.toml");
  const platform::Strip& page = art.strip(art.strip_id("spr_About_Texture"));
  const std::string tool = std::string(PRAYER_APP_GENERATED_DIR) + "/../tools/prayer-art";
  if (std::filesystem::exists(tool))
    for (int frame = 0; frame < page.frames; ++frame) {
      test::Run ink = test::run_shell(tool + " ink " + PRAYER_APP_GENERATED_DIR + "/art/spr_About_Texture/" +
                                      std::to_string(frame) + ".png 0 " + std::to_string(page.height - kBand) + " " +
                                      std::to_string(page.width) + " " + std::to_string(page.height));
      EXPECT_EQ(ink.out, "none\n") << "frame " << frame << " draws in the band";
    }
  test::PackRun run;
  ASSERT_EQ(run.install(run.archive("pack", Form::zip, test::recitation_pack().entries())).status, 0);
  run.dir.write("data/app.ini", kLaterOpen);
  // The page slider dragged down to (about) the end of its travel.
  test::Run r = test::run_script(
      std::string(kQuranThenAbout) + "down 466 215\nframes 2\nmove 466 720\nframes 2\nup\nframes 5\ndump end\n",
      run.data());
  ASSERT_EQ(r.status, 0) << r.err;
  const Json& end = test::dump(r, "end");
  auto pages = test::instances(end, "About_Texture");
  ASSERT_EQ(pages.size(), 1u);
  double page_top = pages[0]["y"].get<double>() - page.origin_y;
  int lines = 0;
  for (const Json& d : end["draws"]) {
    if (d["op"] != "text") continue;
    ++lines;
    double y = d["y"];
    EXPECT_GE(y - 13, page_top + page.height - kBand) << "a line of the small face is 26 px";
    EXPECT_LE(y + 13, page_top + page.height);
    EXPECT_GT(y, kContentTop);
    EXPECT_LT(y, kContentBottom);
  }
  EXPECT_EQ(lines, 1);
}

TEST(RunningApp, TheWindowDrawsAPacksPictureInPlaceOfTheShippedFrame) {
  static const std::optional<std::string> display = test::display(true);
  if (!display) FAIL() << "neither Xvfb nor SDL's offscreen video driver can open a window here";
  // The first-open splash fills the screen with frame 0 of spr_splash.
  constexpr std::uint32_t kGreen = 0x12AB34;
  test::TestPack parts;
  parts.name = "artist";
  parts.files["art/spr_splash/0.png"] = test::solid_png(480, 800, kGreen);
  test::PackRun run;
  auto screenshot = [&] {
    test::TempDir data;
    std::filesystem::copy(run.content(), data.file("content"), std::filesystem::copy_options::recursive);
    test::Run r =
        test::run_app({"--data-dir", data.path, "--frames", "2", "--screenshot", data.file("shot.bmp")}, "", *display);
    EXPECT_EQ(r.status, 0) << r.err;
    test::Picture p = test::read_bmp(data.file("shot.bmp"));
    return std::pair(p.rgb.empty() ? 0u : p.rgb[5 * 480 + 5], r.err);
  };
  ASSERT_EQ(run.install(run.archive("art", Form::zip, parts.entries())).status, 0);
  auto [with_pack, said] = screenshot();
  EXPECT_EQ(with_pack, kGreen);
  EXPECT_NE(said.find("prayer-app: content packs in use: artist 1.0\n"), std::string::npos) << said;
  ASSERT_EQ(run.remove("artist").status, 0);
  EXPECT_NE(screenshot().first, kGreen) << "the shipped splash again";
}

}  // namespace
