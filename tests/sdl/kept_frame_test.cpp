// The first frame kept for the next start: what is kept is read back as
// it was, for its own key only; a file that is damaged is ignored; keeping
// the picture the file holds leaves it alone, and one that cannot be
// written leaves the old file.
#include "platform/sdl/kept_frame.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "temp_dir.hpp"

namespace {

using platform::sdl::KeptFrame;
using platform::sdl::SurfacePtr;

constexpr const char* kKey = "program=/usr/bin/prayer-app 1 2 data=/home/u theme=0 later=1";

// A picture of w x h pixels, each made from its position and `seed`.
SurfacePtr picture(int w, int h, Uint32 seed) {
  SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x] =
          0xFF000000u | (seed * 7919u + Uint32(y * w + x)) % 0xFFFFFFu;
  return s;
}

// Whether the file holds `s` for `key`, read as a start reads it.
bool reads_back(const std::string& path, const std::string& key, SDL_Surface* s) {
  KeptFrame kept(path, key);
  if (!kept.find() || kept.width() != s->w || kept.height() != s->h) return false;
  // Rows further apart than the picture's width, as a texture's may be.
  int pitch = s->w * 4 + 12;
  std::vector<char> rows(size_t(pitch) * size_t(s->h));
  if (!kept.read_pixels(rows.data(), pitch)) return false;
  for (int y = 0; y < s->h; ++y)
    if (std::memcmp(rows.data() + y * pitch, static_cast<const char*>(s->pixels) + y * s->pitch, size_t(s->w) * 4) != 0)
      return false;
  return true;
}

std::string file_text(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// A fresh folder for the kept file, and the reason of a failed keep.
struct KeptFrameFile : ::testing::Test {
  test::TempDir dir;
  std::string path = dir.file("first-frame");
  std::string problem;
};

TEST_F(KeptFrameFile, WhatIsKeptIsReadBackForItsKeyOnly) {
  path = dir.file("cache/prayer-app/first-frame");  // its folders are made
  SurfacePtr shown = picture(48, 80, 1);
  EXPECT_FALSE(KeptFrame(path, kKey).find());
  ASSERT_TRUE(KeptFrame(path, kKey).keep(shown.get(), problem)) << problem;

  EXPECT_TRUE(reads_back(path, kKey, shown.get()));
  EXPECT_FALSE(KeptFrame(path, std::string(kKey) + " ").find());
  EXPECT_FALSE(KeptFrame(path, "program=/usr/bin/prayer-app 1 2 data=/home/u theme=1 later=1").find());
  // A key of several lines is kept as one.
  ASSERT_TRUE(KeptFrame(path, "a\nb").keep(shown.get(), problem));
  EXPECT_TRUE(KeptFrame(path, "a b").find());
}

TEST_F(KeptFrameFile, KeepingThePictureHeldLeavesTheFileAndAnotherReplacesIt) {
  SurfacePtr first = picture(30, 20, 1), second = picture(30, 20, 2);
  ASSERT_TRUE(KeptFrame(path, kKey).keep(first.get(), problem));
  // The file is replaced by renaming a new one over it: a new file number.
  auto inode = [&] {
    struct stat st {};
    ::stat(path.c_str(), &st);
    return st.st_ino;
  };
  auto before = inode();

  ASSERT_TRUE(KeptFrame(path, kKey).keep(first.get(), problem));
  EXPECT_EQ(inode(), before) << "the same picture was written again";

  ASSERT_TRUE(KeptFrame(path, kKey).keep(second.get(), problem));
  EXPECT_TRUE(reads_back(path, kKey, second.get()));
  // The same picture for another key is written again, with that key.
  ASSERT_TRUE(KeptFrame(path, "another").keep(second.get(), problem));
  EXPECT_TRUE(reads_back(path, "another", second.get()));
  EXPECT_EQ(std::filesystem::directory_iterator(dir.path)->path().filename(), "first-frame") << "a leftover";
}

TEST_F(KeptFrameFile, ADamagedFileIsIgnored) {
  SurfacePtr shown = picture(4, 3, 1);
  ASSERT_TRUE(KeptFrame(path, kKey).keep(shown.get(), problem));
  const std::string good = file_text(path);
  const std::string head = std::string("prayer-app kept first frame 1\n") + kKey + "\n";
  const std::string pixels = good.substr(good.size() - 4 * 3 * 4);
  struct Case {
    const char* what;
    std::string text;
  } cases[] = {
      {"empty", ""},
      {"another format", "prayer-app kept first frame 2\n" + good.substr(good.find('\n') + 1)},
      {"no size line", head},
      {"a size of nothing", head + "0 3\n" + pixels},
      {"a size too big", head + "9000 3\n" + pixels},
      {"a size not a number", head + "4 x\n" + pixels},
      {"a negative size", head + "-4 3\n" + pixels},
      {"a pixel short", good.substr(0, good.size() - 4)},
      {"a byte more", good + "x"},
      {"the size without its line break", head + "4 3" + pixels},
  };
  for (const Case& c : cases) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << c.text;
    EXPECT_FALSE(KeptFrame(path, kKey).find()) << c.what;
  }
  std::ofstream(path, std::ios::binary | std::ios::trunc) << good;
  EXPECT_TRUE(reads_back(path, kKey, shown.get())) << "the good file again";

  // A file cut short after it was found is not read as whole.
  KeptFrame found(path, kKey);
  ASSERT_TRUE(found.find());
  std::filesystem::resize_file(path, good.size() - 1);
  std::vector<char> rows(4 * 3 * 4);
  EXPECT_FALSE(found.read_pixels(rows.data(), 16));
}

TEST_F(KeptFrameFile, AFileThatCannotBeWrittenLeavesTheOldOne) {
  SurfacePtr first = picture(8, 8, 1), second = picture(8, 8, 2);
  ASSERT_TRUE(KeptFrame(path, kKey).keep(first.get(), problem));
  // The folder of the file becomes a file: nothing can be written in it.
  std::string blocked = dir.file("blocked");
  std::ofstream(blocked) << "not a folder";
  EXPECT_FALSE(KeptFrame(blocked + "/first-frame", kKey).keep(second.get(), problem));
  EXPECT_NE(problem.find("cannot"), std::string::npos) << problem;
  // The old file is read for a later start whatever failed meanwhile.
  EXPECT_TRUE(reads_back(path, kKey, first.get()));
}

// Something planted in the cache folder neither holds the start (a pipe
// is not read) nor has the picture written through it (a link in the new
// file's place is replaced, not followed).
TEST_F(KeptFrameFile, APlantedPipeOrLinkIsNeitherReadNorWrittenThrough) {
  ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
  EXPECT_FALSE(KeptFrame(path, kKey).find());
  std::filesystem::remove(path);

  std::string victim = dir.file("victim");
  std::ofstream(victim) << "untouched";
  std::filesystem::create_symlink(victim, path + ".new-" + std::to_string(::getpid()));
  SurfacePtr shown = picture(6, 5, 1);
  ASSERT_TRUE(KeptFrame(path, kKey).keep(shown.get(), problem)) << problem;
  EXPECT_EQ(file_text(victim), "untouched");
  EXPECT_TRUE(reads_back(path, kKey, shown.get()));
}

}  // namespace
