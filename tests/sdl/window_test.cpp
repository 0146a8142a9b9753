// The app in a real window (Xvfb, or SDL's offscreen driver): it starts,
// goes through the splash to the first topic screen, opens the drawer and
// saves what the window shows; keys, missing sound and missing artwork.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <thread>

#include "platform/sdl/png_files.hpp"
#include "platform/sdl/sdl_handles.hpp"
#include "window_runner.hpp"

namespace {

// Frames that take the app through the short splash (a later open) onto
// the first topic screen.
constexpr const char* kPastSplash = "frames 55\n";
// Past the splash, the drawer opened by its list button and left to settle.
constexpr const char* kDrawerOpen = "frames 55\ntap-on Button_List\nframes 40\n";

// app.ini of a later open (short splash) with the given theme.
void later_open(const test::TempDir& data, int theme) {
  data.write("app.ini", "[Theme]\nType=" + std::to_string(theme) + "\n[app]\n3=1\n");
}

class Window : public ::testing::Test {
 protected:
  void SetUp() override {
    static const std::optional<std::string> found = test::display(true);
    // The test command installs Xvfb, and SDL always has its offscreen
    // driver, so a window that cannot open is a fault, not a reason to skip.
    if (!found) FAIL() << "neither Xvfb nor SDL's offscreen video driver can open a window here";
    way_ = *found;
  }

  // A scripted run of the app, optionally saving a screenshot at its end.
  test::Run run(const test::TempDir& data, const std::string& script, long frames, const std::string& shot = "",
                const std::string& env = "", std::vector<std::string> extra = {}) {
    data.write("script", script);
    std::vector<std::string> args = {"--data-dir",        data.path,  "--script",
                                     data.file("script"), "--frames", std::to_string(frames)};
    if (!shot.empty()) args.insert(args.end(), {"--screenshot", shot});
    args.insert(args.end(), extra.begin(), extra.end());
    // `env` comes last, so that it may override the display's settings.
    return test::run_app(args, "", way_ + " env " + env);
  }

  // The picture of the drawer opened on the first topic screen.
  test::Picture drawer_picture(int theme) {
    test::TempDir data;
    later_open(data, theme);
    test::Run r = run(data, kDrawerOpen, 100, data.file("shot.bmp"));
    EXPECT_EQ(r.status, 0) << r.err;
    return test::read_bmp(data.file("shot.bmp"));
  }

  std::string way_;
};

// Frames run on each screen, from the stats the app prints at its end.
std::map<std::string, long> frames_per_screen(const std::string& err) {
  std::map<std::string, long> out;
  std::regex line("frame-stats: screen=(\\S+) frames=(\\d+)");
  for (std::sregex_iterator it(err.begin(), err.end(), line), end; it != end; ++it) out[(*it)[1]] = std::stol((*it)[2]);
  return out;
}

size_t count(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

TEST_F(Window, DrawerScreenshotIsDrawnAndDiffersByTheme) {
  test::TempDir data;
  later_open(data, 0);
  // The list button exists only on a topic screen, so a tap on it proves
  // the splash has handed over to rm_menu_1_Difinition.
  test::Run closed = run(data, kPastSplash, 58, data.file("closed.bmp"));
  ASSERT_EQ(closed.status, 0) << closed.err;
  test::Picture topic = test::read_bmp(data.file("closed.bmp"));
  test::Picture light = drawer_picture(0), dark = drawer_picture(1);
  for (const test::Picture* p : {&topic, &light, &dark}) {
    ASSERT_EQ(p->width, 480);
    ASSERT_EQ(p->height, 800);
    EXPECT_GT(std::set<std::uint32_t>(p->rgb.begin(), p->rgb.end()).size(), 100u) << "a blank picture";
  }
  // The open drawer covers the left of the screen.
  long changed_left = 0, changed_theme = 0;
  double light_sum = 0, dark_sum = 0;
  for (int y = 0; y < 800; ++y)
    for (int x = 0; x < 480; ++x) {
      size_t i = size_t(y) * 480 + size_t(x);
      if (x < 240 && topic.rgb[i] != light.rgb[i]) ++changed_left;
      if (light.rgb[i] != dark.rgb[i]) ++changed_theme;
      light_sum += test::brightness(light.rgb[i]);
      dark_sum += test::brightness(dark.rgb[i]);
    }
  EXPECT_GT(changed_left, 240 * 800 / 2);
  EXPECT_GT(changed_theme, 480 * 800 / 10);
  EXPECT_NE(light_sum, dark_sum);
}

TEST_F(Window, ScreenshotIsAPngOfTheScreen) {
  test::TempDir data;
  test::Run r = run(data, "", 1, data.file("shot.png"));
  ASSERT_EQ(r.status, 0) << r.err;
  std::string png = data.read("shot.png");
  ASSERT_GE(png.size(), 24u);
  EXPECT_EQ(png.substr(0, 8), "\x89PNG\r\n\x1a\n");
  EXPECT_EQ(test::png_size(data.file("shot.png")), std::pair(480u, 800u));
}

// On a display shorter than the screen the window opens at a share of it,
// with the default renderer; the screenshot is the screen as the window
// shows it.
TEST(SmallDisplay, TheWindowFitsAndItsScreenshotIsSaved) {
  if (!test::have_xvfb()) FAIL() << "the test command installs Xvfb";
  for (const char* size : {"1366x768", "1024x600"})
    for (bool screenshot : {false, true}) {
      SCOPED_TRACE(std::string(size) + (screenshot ? " with a screenshot" : ""));
      test::TempDir data;
      later_open(data, 0);
      std::vector<std::string> args = {"--frames", "60", "--data-dir", data.path};
      if (screenshot) args.insert(args.end(), {"--screenshot", data.file("shot.png")});
      test::Run r = test::run_app(args, "", test::xvfb(size));
      ASSERT_EQ(r.status, 0) << r.err;
      if (!screenshot) continue;
      auto [width, height] = test::png_size(data.file("shot.png"));
      int display_height = std::stoi(std::string(size).substr(std::string(size).find('x') + 1));
      EXPECT_GT(height, 0u);
      EXPECT_LT(height, std::uint32_t(display_height));
      EXPECT_NEAR(double(width) / height, 480.0 / 800.0, 0.01) << width << " x " << height;
    }
  // SDL's offscreen driver has no display to fit: the screen's own size.
  test::TempDir data;
  later_open(data, 0);
  test::Run r = test::run_app({"--frames", "3", "--data-dir", data.path, "--screenshot", data.file("shot.png")}, "",
                              test::kOffscreen);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(test::png_size(data.file("shot.png")), std::make_pair(480u, 800u));
}

// With the advertisement switch on, the test-mode service's banner shows at
// the bottom centre and, after a restart, its full-screen advertisement
// covers the screen; switched off, neither shows.
TEST_F(Window, TestAdvertisementsShowOnlyWhileTheSwitchIsOn) {
  auto pictures = [&](int ads) {
    test::TempDir data;
    data.write("app.ini", "[app]\n3=1\n2=" + std::to_string(ads) + "\n");
    data.write("config.toml", "[ads]\nanswer_after_ms = 0\n");
    run(data, "frames 90\n", 90, data.file("banner.bmp"), "", {"--config", data.file("config.toml")});
    run(data, "frames 60\nkey R\nframes 5\n", 70, data.file("full.bmp"), "", {"--config", data.file("config.toml")});
    return std::make_pair(test::read_bmp(data.file("banner.bmp")), test::read_bmp(data.file("full.bmp")));
  };
  auto [banner_on, full_on] = pictures(1);
  auto [banner_off, full_off] = pictures(0);
  ASSERT_GT(banner_on.width, 0);
  ASSERT_EQ(banner_on.width, banner_off.width);
  auto at = [](const test::Picture& p, double x, double y) {
    return p.rgb[size_t(y * p.height / 800) * size_t(p.width) + size_t(x * p.width / 480)];
  };
  int banner_differs = 0, full_differs = 0;
  for (double x = 90; x < 390; x += 10) banner_differs += at(banner_on, x, 775) != at(banner_off, x, 775);
  for (double y = 200; y < 600; y += 20) full_differs += at(full_on, 240, y) != at(full_off, 240, y);
  EXPECT_GT(banner_differs, 10) << "the banner in the bottom band";
  EXPECT_GT(full_differs, 10) << "the full-screen advertisement";
}

TEST_F(Window, KeysRestartAndEnd) {
  test::TempDir data;
  later_open(data, 0);
  // R restarts into the short splash; Escape on a topic screen ends the app
  // long before the frame limit.
  test::Run r = run(data, std::string(kPastSplash) + "key Enter\nframes 5\nkey R\nframes 55\nkey Escape\n", 1000, "",
                    "PRAYER_APP_FRAME_STATS=1");
  ASSERT_EQ(r.status, 0) << r.err;
  auto frames = frames_per_screen(r.err);
  EXPECT_EQ(frames["rm_Boot"], 100) << r.err;
  EXPECT_EQ(frames["rm_menu_1_Difinition"], 16) << r.err;
}

TEST_F(Window, WithoutAnAudioDeviceItRunsSilentAndSaysSoOnce) {
  test::TempDir data;
  later_open(data, 0);
  test::Run r = run(data, std::string(kPastSplash) + "key Enter\nframes 3\nkey Enter\n", 60, "",
                    "SDL_AUDIODRIVER=no-such-driver");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(count(r.err, "running silent"), 1u) << r.err;
}

TEST_F(Window, MissingArtworkDrawsNothingAndIsNamedOnce) {
  test::TempDir data;
  later_open(data, 0);
  test::Run r = run(data, kDrawerOpen, 100, data.file("shot.bmp"), "PRAYER_APP_GENERATED=" + data.file("none"));
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(count(r.err, "strip spr_back_Pmenu:"), 1u) << r.err;
  EXPECT_EQ(test::read_bmp(data.file("shot.bmp")).width, 480);
}

TEST_F(Window, BrowserRefusesAnAddressThatIsNotAWebPage) {
  test::TempDir data;
  later_open(data, 0);
  data.write("config.toml", "web_page = \"file:///etc/passwd\"\n");
  test::Run r =
      run(data, std::string(kDrawerOpen) + "tap-on Button_About\nframes 30\ntap-on Button_Check_Update\nframes 2\n",
          200, "", "", {"--config", data.file("config.toml")});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.err.find("refused to open \"file:///etc/passwd\""), std::string::npos) << r.err;
}

TEST_F(Window, BadScriptsStopTheRun) {
  test::TempDir data;
  later_open(data, 0);
  test::Run bad = run(data, "frames 5\nwiggle\n", 10);
  EXPECT_EQ(bad.status, 2);
  EXPECT_NE(bad.err.find("line 2"), std::string::npos) << bad.err;
  // On the start screen there is no list button to tap.
  test::Run missing = run(data, "frames 2\ntap-on Button_List\n", 10);
  EXPECT_EQ(missing.status, 3);
  EXPECT_NE(missing.err.find("no active Button_List"), std::string::npos) << missing.err;
}

// Without a display the window would open where nobody sees it: the app
// says so and stops, unless an invisible video driver was chosen on purpose.
TEST(NoDisplay, TheAppSaysItNeedsOneUnlessADriverIsChosen) {
  const std::string none = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " + test::kQuiet;
  struct Case {
    std::string env, message;  // message empty: the run succeeds
  } cases[] = {
      {none, "no display to show the window on (neither DISPLAY nor WAYLAND_DISPLAY is set)"},
      {none + " DISPLAY=:97", "cannot reach the display :97"},
      {none + " SDL_VIDEODRIVER=offscreen", ""},
  };
  for (const Case& c : cases) {
    test::TempDir data;
    test::Run r = test::run_app({"--frames", "2", "--data-dir", data.path}, "", c.env);
    if (c.message.empty()) {
      EXPECT_EQ(r.status, 0) << r.err;
      continue;
    }
    EXPECT_EQ(r.status, 1) << c.env;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("--headless --script FILE"), std::string::npos) << "how to run without a window";
  }
}

// A PNG file with this size in its header and nothing after it: a picture
// that would take width x height x 4 bytes to decode.
std::string png_header_only(std::uint32_t width, std::uint32_t height) {
  auto crc32 = [](const std::string& bytes) {
    std::uint32_t c = 0xFFFFFFFF;
    for (unsigned char b : bytes) {
      c ^= b;
      for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320 ^ (c >> 1) : c >> 1;
    }
    return ~c;
  };
  auto be32 = [](std::uint32_t v) { return std::string{char(v >> 24), char(v >> 16), char(v >> 8), char(v)}; };
  auto chunk = [&](const std::string& type, const std::string& data) {
    return be32(std::uint32_t(data.size())) + type + data + be32(crc32(type + data));
  };
  std::string ihdr = be32(width) + be32(height) + std::string{8, 6, 0, 0, 0};  // 8-bit RGBA
  return std::string("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", ihdr) + chunk("IEND", "");
}

// An artist's picture of another size than the manifest's is refused on its
// header alone, said once, and not drawn.
TEST_F(Window, APictureOfAnotherSizeIsRefusedBeforeItIsDecoded) {
  struct Case {
    const char* what;
    std::function<void(const std::string& path)> make;
    std::string message;
  } cases[] = {
      {"half the frame size, red",
       [](const std::string& path) {
         platform::sdl::SurfacePtr red(SDL_CreateRGBSurfaceWithFormat(0, 240, 400, 32, SDL_PIXELFORMAT_RGBA32));
         SDL_FillRect(red.get(), nullptr, SDL_MapRGBA(red->format, 255, 0, 0, 255));
         ASSERT_TRUE(platform::sdl::save_png(red.get(), path)) << SDL_GetError();
       },
       "is 240 x 400, not 480 x 800; drawn as nothing"},
      {"16384 x 16384 in its header",
       [](const std::string& path) { std::ofstream(path, std::ios::binary) << png_header_only(16384, 16384); },
       "is 16384 x 16384, not 480 x 800; drawn as nothing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempDir data;
    std::filesystem::create_directories(data.file("art/art/spr_splash"));
    c.make(data.file("art/art/spr_splash/0.png"));
    test::Run r = run(data, "", 3, data.file("shot.bmp"), "PRAYER_APP_GENERATED=" + data.file("art"));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(count(r.err, "strip spr_splash:"), 1u) << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    test::Picture shot = test::read_bmp(data.file("shot.bmp"));
    ASSERT_EQ(shot.width, 480);
    long red = std::count(shot.rgb.begin(), shot.rgb.end(), 0xFF0000u);
    EXPECT_EQ(red, 0) << "the splash is not drawn";
  }
}

}  // namespace

// The notification switch in the window: on, it starts the folder's
// reminders agent and puts its autostart entry in the session's autostart
// folder; off, it stops the agent and takes the entry away.
TEST_F(Window, TheNotificationSwitchStartsAndStopsTheRemindersAgent) {
  test::TempDir data, config;
  later_open(data, 0);
  const std::string to_switch = "frames 55\ntap-on Button_List\nframes 40\ntap-on Button_Settinges\nframes 20\n"
                                "tap-on Button_Notification\nframes 30\n";
  std::string env = "XDG_CONFIG_HOME=" + test::quoted(config.path);
  auto entries = [&] {
    std::vector<std::string> out;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(config.path + "/autostart", ec))
      out.push_back(e.path().filename().string());
    return out;
  };
  auto agent_holds_lock = [&] {
    return std::system(("flock -n " + test::quoted(data.file("reminders.lock")) + " true").c_str()) != 0;
  };

  test::Run on = run(data, to_switch, 130, "", env);
  ASSERT_EQ(on.status, 0) << on.err;
  ASSERT_EQ(entries().size(), 1u);
  std::ifstream file(config.path + "/autostart/" + entries()[0]);
  std::string entry((std::istreambuf_iterator<char>(file)), {});
  EXPECT_NE(entry.find("--reminders --data-dir \"" + data.path + "\""), std::string::npos) << entry;
  bool started = false;
  for (int i = 0; i < 50 && !(started = agent_holds_lock()); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_TRUE(started) << "the agent runs";

  test::Run off = run(data, to_switch, 130, "", env);
  ASSERT_EQ(off.status, 0) << off.err;
  EXPECT_TRUE(entries().empty());
  bool stopped = false;
  for (int i = 0; i < 50 && !(stopped = !agent_holds_lock()); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_TRUE(stopped) << "the agent ended";
}
