// The strips' textures within their budget: a picture being drawn always
// gets its textures, frames left out go least recently used first, and a
// frame fetched ahead never pushes out one used lately. Drawn with SDL's
// software renderer on a surface, so no window is needed.
#include "platform/sdl/strip_textures.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/sdl/png_files.hpp"
#include "temp_dir.hpp"

namespace {

using platform::sdl::StripTextures;

// Frames of 1024 x 1024, 4 MiB each: three fill the budget.
constexpr int kSide = 1024;
constexpr std::size_t kFrameBytes = std::size_t(kSide) * kSide * 4;
static_assert(StripTextures::kBudgetBytes == 3 * kFrameBytes);

struct Fixture {
  test::TempDir dir;
  platform::ArtManifest art = platform::ArtManifest::parse(
      "[strip.spr_big]\nframes = 6\nsize = [1024, 1024]\norigin = [0, 0]\n", "test art");
  platform::sdl::SurfacePtr screen{SDL_CreateRGBSurfaceWithFormat(0, 480, 800, 32, SDL_PIXELFORMAT_ARGB8888)};
  platform::sdl::RendererPtr renderer{SDL_CreateSoftwareRenderer(screen.get())};
  platform::sdl::FrameDecoder decoder{art};
  StripTextures textures{renderer.get(), art, decoder};
  platform::StripId strip = art.strip_id("spr_big");

  Fixture() {
    std::filesystem::create_directories(dir.file("spr_big"));
    for (int f = 0; f < 6; ++f) {
      platform::sdl::SurfacePtr picture(SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_ARGB8888));
      SDL_FillRect(picture.get(), nullptr, SDL_MapRGBA(picture->format, Uint8(40 * f), 0, 0, 255));
      EXPECT_TRUE(platform::sdl::save_png(picture.get(), dir.file("spr_big/" + std::to_string(f) + ".png")));
    }
    textures.set_art_dirs({dir.path});
  }

  // One drawn frame that draws these frames, with every picture there.
  void draw(std::initializer_list<int> frames) {
    for (int f : frames) textures.want(strip, f);
    textures.finish();
    for (int f : frames) EXPECT_NE(textures.frame(strip, f), nullptr) << "frame " << f << " is drawn";
    textures.frame_done();
  }
};

TEST(StripTextures, APictureInUseGetsAllItsFramesAndWhatItLeftOutGoesLeastRecentFirst) {
  Fixture fx;
  fx.draw({0, 1, 2, 3});
  EXPECT_EQ(fx.textures.bytes(), 4 * kFrameBytes) << "over the budget while all four are drawn";
  fx.draw({3});
  EXPECT_EQ(fx.textures.bytes(), 3 * kFrameBytes);
  fx.draw({2, 3});
  fx.draw({4});
  EXPECT_EQ(fx.textures.bytes(), 3 * kFrameBytes);
  // Frames 0 and 1, used least recently, went first; 2 and 3 stayed.
  EXPECT_NE(fx.textures.frame(fx.strip, 2), nullptr);
  EXPECT_NE(fx.textures.frame(fx.strip, 3), nullptr);
}

TEST(StripTextures, AFrameFetchedAheadPushesOutOnlyFramesLongUnused) {
  Fixture fx;
  fx.draw({0, 1, 2});
  fx.textures.fetch_ahead(fx.strip, 3);
  fx.textures.finish();
  EXPECT_EQ(fx.textures.bytes(), 3 * kFrameBytes) << "no room without pushing out a frame just drawn";

  // Frame 0 goes on being drawn and frame 1 fetched ahead; frame 2 is left
  // unused for long enough to go.
  for (std::uint64_t i = 0; i <= StripTextures::kSpareAfter; ++i) {
    fx.textures.fetch_ahead(fx.strip, 1);
    fx.draw({0});
  }
  fx.textures.fetch_ahead(fx.strip, 3);
  fx.textures.finish();
  EXPECT_EQ(fx.textures.bytes(), 3 * kFrameBytes);
  for (int f : {0, 1, 3}) EXPECT_NE(fx.textures.frame(fx.strip, f), nullptr) << "frame " << f;
  fx.textures.finish();
  EXPECT_EQ(fx.textures.bytes(), 3 * kFrameBytes) << "frame 2 went to make room for 3";
}

}  // namespace

// The first screen's pictures are asked for before the window opens and
// again by its first frame; a picture asked for while it waits or is being
// decoded is decoded once, an urgent ask only moving it to the front.
TEST(FrameDecoder, AFrameAskedForAgainWhileWaitingOrBeingDecodedIsDecodedOnce) {
  Fixture fx;
  constexpr int kAsks = 100;
  for (int i = 0; i < kAsks; ++i) {
    fx.decoder.ask(fx.strip, 4, false);
    fx.decoder.ask(fx.strip, 5, i % 2 == 1);
  }
  fx.decoder.wait_idle();
  std::vector<platform::sdl::FrameDecoder::Decoded> decoded = fx.decoder.take();
  // Each ask decoded would make 200. A frame is decoded again only when
  // asked after its decoding ended, which a test held up between two asks
  // could see now and then.
  EXPECT_GE(decoded.size(), 2u);
  EXPECT_LE(decoded.size(), 10u);
  for (const auto& d : decoded) EXPECT_NE(d.surface, nullptr) << d.problem;
}
