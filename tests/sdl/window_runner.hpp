// Runs the windowed app for the smoke tests: under Xvfb when xvfb-run is
// installed, else on SDL's offscreen driver; and reads its BMP screenshots.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app_runner.hpp"

namespace test {

// In the sanitizer build the windowed app is leak-checked like the rest:
// the system libraries it loads stay loaded until its end (see
// tests/sdl/preload/), and the leaks inside them are suppressed by
// tests/sdl/lsan.supp. (Preloading a library before the sanitizer's runtime
// needs its link order check off. The dynamic TLS blocks of the libraries
// are not followed: their records in the main thread's table come out
// stale now and then, at an address like 0x1237, and the leak check then
// died on them at the run's end in about one windowed run in fifteen.)
#ifdef PRAYER_APP_KEEP_LIBRARIES_LOADED
inline const std::string kLeakChecks = std::string(" LD_PRELOAD=") + PRAYER_APP_KEEP_LIBRARIES_LOADED +
                                       " ASAN_OPTIONS=detect_leaks=1:verify_asan_link_order=0:intercept_tls_get_addr=0"
                                       " LSAN_OPTIONS=suppressions=" PRAYER_APP_SOURCE_DIR
                                       "/tests/sdl/lsan.supp:print_suppressions=0";
#else
inline const std::string kLeakChecks;
#endif

// Sound always goes to SDL's dummy driver, so no test depends on a card.
// No test reaches a desktop's message bus either: without an address SDL's
// D-Bus library would start one by forking the app, and a child forked
// from the sanitizer build while another thread held a lock could wait
// for ever (one windowed run hung so, in a chroot).
inline const std::string kQuiet = "SDL_AUDIODRIVER=dummy DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent/bus" + kLeakChecks;
inline const std::string kOffscreen = kQuiet + " SDL_VIDEODRIVER=offscreen";
// Xvfb with a display of this size ("WIDTHxHEIGHT"). Each test program
// looks for a free display number from one of its own: xvfb-run's search
// from the same number in runs started together (the parallel tests, or a
// second run in a chroot that shares the display sockets) let two servers
// take one number, and one run then found a display it may not use.
inline std::string xvfb(const std::string& size) {
  return kQuiet + " xvfb-run -a -n " + std::to_string(100 + ::getpid() % 5000 * 10) + " -s '-screen 0 " + size +
         "x24'";
}
inline const std::string kXvfb = xvfb("480x800");

inline bool have_xvfb() { return std::system("command -v xvfb-run >/dev/null 2>&1") == 0; }

inline bool started_a_window(const Run& r) {
  return r.err.find("cannot open a window") == std::string::npos &&
         r.err.find("cannot start SDL") == std::string::npos && r.err.find("xvfb-run: error") == std::string::npos;
}

// The first way of giving the app a display that works here; nothing when
// none does. Xvfb (the real X11 driver) is tried first when asked for.
inline std::optional<std::string> display(bool xvfb_first) {
  std::vector<std::string> ways;
  if (xvfb_first && have_xvfb()) ways.push_back(kXvfb);
  ways.push_back(kOffscreen);
  for (const std::string& way : ways) {
    TempDir data;
    Run r = run_app({"--frames", "1", "--data-dir", data.path}, "", way);
    if (r.status == 0 && started_a_window(r)) return way;
  }
  return std::nullopt;
}

struct Picture {
  int width = 0, height = 0;
  std::vector<std::uint32_t> rgb;  // 0xRRGGBB, top row first
};

// A 32-bit BMP as SDL_SaveBMP writes it; an empty picture if it is not one.
inline Picture read_bmp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)), {});
  auto u32 = [&](size_t at) {
    return at + 4 <= b.size() ? std::uint32_t(b[at] | b[at + 1] << 8 | b[at + 2] << 16 | std::uint32_t(b[at + 3]) << 24)
                              : 0;
  };
  Picture p;
  if (b.size() < 54 || b[0] != 'B' || b[1] != 'M' || (b[28] | b[29] << 8) != 32) return p;
  std::uint32_t offset = u32(10), header = u32(14);
  int w = int(u32(18)), h = int(u32(22));
  bool bottom_up = h > 0;
  h = h < 0 ? -h : h;
  // Channel masks follow a long header; the classic layout is B, G, R, X.
  std::uint32_t rm = 0xFF0000, gm = 0xFF00, bm = 0xFF;
  if (header >= 52) {
    rm = u32(54);
    gm = u32(58);
    bm = u32(62);
  }
  auto channel = [](std::uint32_t px, std::uint32_t mask) {
    if (!mask) return 0u;
    while (!(mask & 1)) {
      mask >>= 1;
      px >>= 1;
    }
    return px & mask;
  };
  if (w <= 0 || offset + size_t(w) * size_t(h) * 4 > b.size()) return p;
  p.width = w;
  p.height = h;
  p.rgb.resize(size_t(w) * size_t(h));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      std::uint32_t px = u32(offset + (size_t(bottom_up ? h - 1 - y : y) * size_t(w) + size_t(x)) * 4);
      p.rgb[size_t(y) * size_t(w) + size_t(x)] = channel(px, rm) << 16 | channel(px, gm) << 8 | channel(px, bm);
    }
  return p;
}

// The width and height in a PNG file's header; 0 x 0 if it is not a PNG.
inline std::pair<std::uint32_t, std::uint32_t> png_size(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  unsigned char h[24] = {};
  if (!in.read(reinterpret_cast<char*>(h), sizeof h) || std::string(h + 1, h + 4) != "PNG") return {0, 0};
  auto be32 = [&](int at) {
    return std::uint32_t(h[at]) << 24 | std::uint32_t(h[at + 1]) << 16 | std::uint32_t(h[at + 2]) << 8 | h[at + 3];
  };
  return {be32(16), be32(20)};
}

inline double brightness(std::uint32_t rgb) { return ((rgb >> 16 & 0xFF) + (rgb >> 8 & 0xFF) + (rgb & 0xFF)) / 3.0; }

}  // namespace test
