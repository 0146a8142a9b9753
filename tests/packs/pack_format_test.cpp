// The parts of a content pack checked on their own: the hash, the names an
// archive may hold, pack.toml, a PNG's size, the About page's lines and
// the download's progress line.
#include "packs/pack_format.hpp"

#include <gtest/gtest.h>

#include "app/content_packs.hpp"
#include "app/paths.hpp"
#include "pack_builder.hpp"
#include "pack_install/download.hpp"
#include "packs/sha256.hpp"
#include "platform/utf8.hpp"
#include "text/arabic.hpp"

namespace {

// Feeds fixed names, texts and bytes to the pack functions and compares what comes back, without
// installing a pack or fetching anything. The refusal tables go through outcome(), which turns a
// thrown packs::Refusal into its text, so a row needs to give only a telling part of it. The entry
// name tests share one manifest, loaded from art.toml at the first call, so their strip names and
// frame counts must agree with that file.
const platform::ArtManifest& art() {
  static const platform::ArtManifest manifest = platform::ArtManifest::load(app::asset_dir() + "/art.toml");
  return manifest;
}

// The refusal's text, or "taken" when there is none.
template <class F>
std::string outcome(F&& f) {
  // Only a Refusal becomes text; any other exception passes through and fails the test instead of
  // being matched against a row.
  try {
    f();
    return "taken";
  } catch (const packs::Refusal& r) {
    return r.what();
  }
}

TEST(Sha256, KnownDigestsWholeAndInPieces) {
  EXPECT_EQ(packs::sha256_hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  EXPECT_EQ(packs::sha256_hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  // These 56 bytes leave no room in a 64-byte block for the padding mark and the 8-byte length (56
  // + 9 = 65), so the padding spills into a second block.
  EXPECT_EQ(packs::sha256_hex("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
            "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
  const std::string million(1'000'000, 'a');
  packs::Sha256 pieces;
  // 777 is 12 * 64 + 9, so the piece ends drift through the hash's 64-byte blocks and partly
  // filled blocks must be carried over. After 1287 full pieces substr clips the last one to a
  // single byte.
  for (std::size_t at = 0; at < million.size(); at += 777) pieces.update(million.substr(at, 777));
  EXPECT_EQ(pieces.hex_digest(), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
}

TEST(EntryNames, OnlyTheLayoutsNamesAreTaken) {
  struct Case {
    const char* name;
    const char* outcome;  // "taken", or a part of the refusal
  };
  // The rows for spr_splash rest on its two frames in art.toml: 1.png is taken and 2.png refused.
  // A frame has one spelling only, so 01.png is refused although it reads as 1.
  const Case cases[] = {
      {"pack.toml", "taken"},
      {"./pack.toml", "taken"},
      {"sounds/", "taken"},
      {"sounds/snd_AL_Fatiha.mp3", "taken"},
      {"sounds/snd_Alail.ogg", "taken"},
      {"./sounds/aud_shot1.wav", "taken"},
      {"art/spr_splash/", "taken"},
      {"art/spr_splash/1.png", "taken"},
      {"/etc/passwd", "an absolute path"},
      {"/sounds/snd_AL_Fatiha.wav", "an absolute path"},
      {"../pack.toml", "'..'"},
      {"sounds/../../escaped.wav", "'..'"},
      {"art/spr_splash/../../../x.png", "'..'"},
      {"sounds//snd_AL_Fatiha.wav", "empty or '.'"},
      {"sounds/./snd_AL_Fatiha.wav", "empty or '.'"},
      {"sounds\\snd_AL_Fatiha.wav", "backslash"},
      {"sounds/snd_AL_Fatiha.wav\n", "characters"},
      {"sounds/snd_\xd8\xa7.wav", "characters"},
      {"README.txt", "a pack holds only"},
      {"sounds/sub/snd_AL_Fatiha.wav", "a pack holds only"},
      {"sounds/snd_Unknown.wav", "no sound named snd_Unknown"},
      {"sounds/snd_AL_Fatiha.flac", ".mp3, .ogg or .wav"},
      {"art/spr_Unknown/0.png", "no picture strip named spr_Unknown"},
      {"art/spr_splash/2.png", "frames 0 to 1"},
      {"art/spr_splash/01.png", "<frame>.png"},
      {"art/spr_splash/0.jpg", "<frame>.png"},
      {"art/spr_splash/-1.png", "<frame>.png"},
  };
  for (const Case& c : cases) {
    // EXPECT lets the loop go on after a failure, so the trace is what tells which row failed.
    SCOPED_TRACE(c.name);
    std::string got = outcome([&] { packs::check_entry_name(c.name, art()); });
    EXPECT_NE(got.find(c.outcome), std::string::npos) << got;
  }
}

TEST(EntryNames, SayWhatTheyName) {
  packs::EntryName sound = packs::check_entry_name("./sounds/snd_AN_Nas.mp3", art());
  EXPECT_EQ(sound.kind, packs::EntryName::sound);
  // The leading "./" is gone from the path, which leaves it in the form that pack.toml uses for
  // its keys.
  EXPECT_EQ(sound.path, "sounds/snd_AN_Nas.mp3");
  EXPECT_EQ(sound.sound_name, "snd_AN_Nas");
  packs::EntryName picture = packs::check_entry_name("art/spr_splash/1.png", art());
  // Stops the test here on a wrong kind, because the next line follows picture.strip.
  ASSERT_EQ(picture.kind, packs::EntryName::picture);
  EXPECT_EQ(picture.strip->name, "spr_splash");
  EXPECT_EQ(packs::check_entry_name("art/spr_splash/", art()).path, "art/spr_splash");
}

TEST(PackManifest, ReadsTheHeaderAndEveryFile) {
  packs::PackManifest m = packs::parse_pack_manifest(
      "name = \"husary.murattal_2\"\nversion = \"1.0+b2\"\ndescription = \"تلاوة الشيخ الحصري\"\n[files]\n"
      "\"sounds/snd_AL_Fatiha.mp3\" = { sha256 = \"" +
      std::string(64, 'a') + "\", size = 1234 }\n");
  EXPECT_EQ(m.name, "husary.murattal_2");
  EXPECT_EQ(m.version, "1.0+b2");
  EXPECT_EQ(m.description, "تلاوة الشيخ الحصري");
  // Checked before the lookup below, since indexing a map with [] adds a missing key and would
  // hide a wrong count afterwards.
  ASSERT_EQ(m.files.size(), 1u);
  EXPECT_EQ(m.files["sounds/snd_AL_Fatiha.mp3"].size, 1234u);
}

TEST(PackManifest, RefusesABadHeaderOrFileList) {
  const std::string sha = "\"" + std::string(64, 'a') + "\"";
  // A valid file table, so that the rows ending in it can be refused only for their header.
  const std::string file = "[files]\n\"sounds/snd_AL_Fatiha.mp3\" = { sha256 = " + sha + ", size = 1 }\n";
  auto pack = [](const std::string& name, const std::string& description) {
    return "name = \"" + name + "\"\nversion = \"1\"\ndescription = \"" + description + "\"\n";
  };
  struct Case {
    std::string text;
    const char* refusal;
  };
  const Case cases[] = {
      {"name = \"x\"\n[files\n", "line 2"},
      {"version = \"1\"\ndescription = \"d\"\n" + file, "needs a text name"},
      {pack("../up", "d") + file, "name '../up'"},
      {pack(".hidden", "d") + file, "name '.hidden'"},
      {pack("a/b", "d") + file, "name 'a/b'"},
      {pack("ok", "two\\nlines") + file, "one line"},
      {pack("ok", std::string(101, 'x')) + file, "longer than 100 characters"},
      {pack("ok", "\xff\xfe") + file, "line 3: the text is not UTF-8"},
      {"name = \"ok\"\nversion = \"1 2\"\ndescription = \"d\"\n" + file, "version"},
      {pack("ok", "d"), "needs a [files] table"},
      {pack("ok", "d") + "[files]\n\"sounds/a.wav\" = { sha256 = \"ABC\", size = 1 }\n", "64 lower-case hex"},
      {pack("ok", "d") + "[files]\n\"sounds/a.wav\" = { sha256 = " + sha + ", size = -1 }\n", "a size from 0"},
      {pack("ok", "d") + "[files]\n\"sounds/a.wav\" = { sha256 = " + sha + ", size = 300000000 }\n", "a size from 0"},
      {pack("ok", "d") + "[files]\n\"sounds/a.wav\" = 3\n", "needs sha256 and size"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string got = outcome([&] { packs::parse_pack_manifest(c.text); });
    // Every refusal must also name pack.toml as its source, whichever rule was broken.
    EXPECT_NE(got.find("pack.toml: "), std::string::npos) << got;
    EXPECT_NE(got.find(c.refusal), std::string::npos) << got;
  }
}

TEST(PngSize, ReadsTheHeaderOnly) {
  EXPECT_EQ(packs::png_size(test::solid_png(480, 800, 0)), std::pair(480, 800));
  // 24 bytes are just enough: 8 of signature, 4 of chunk length, 4 of chunk type, then 4 each for
  // width and height. One byte less cuts into the height and gives no size.
  EXPECT_EQ(packs::png_size(test::solid_png(3, 2, 0).substr(0, 24)), std::pair(3, 2));
  EXPECT_FALSE(packs::png_size(test::solid_png(3, 2, 0).substr(0, 23)));
  EXPECT_FALSE(packs::png_size(test::silent_wav(0.1)));
}

// Sets just the three fields these tests vary; the rest of the manifest keeps its defaults and no
// file is written.
packs::InstalledPack installed(const std::string& name, const std::string& description,
                               std::vector<std::string> sounds) {
  packs::InstalledPack p;
  p.manifest.name = name;
  p.manifest.description = description;
  p.sounds = std::move(sounds);
  return p;
}

// The expected lines take the same shaping as the app's, so the literals stay readable Arabic. A
// fault in the shaping itself would not show here.
std::string shaped(std::u32string_view line) { return platform::encode_utf8(text::adjust_arabic_text(line)); }

TEST(RecitationLines, NameThePacksThatHoldRecitationsInShortLines) {
  // Without a pack, or with packs of pictures or the click only: the
  // placeholders are said to be placeholders.
  for (const auto& packs : {std::vector<packs::InstalledPack>{},
                            {installed("art", "رسوم فنان", {}), installed("click", "نقرة", {"aud_shot1"})}}) {
    auto lines = app::recitation_lines(packs);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], shaped(U"التلاوات: أصوات مؤقتة في هذا الإصدار،"));
    EXPECT_EQ(lines[1], shaped(U"تحل محلها تلاوات حقيقية."));
  }
  // The pack's sounds decide whether it is named: the art pack has none, so its description is
  // left out.
  auto one = app::recitation_lines({installed("r", "تلاوة تجريبية", {"snd_AN_Nas"}), installed("art", "رسوم", {})});
  EXPECT_EQ(one, std::vector<std::string>{shaped(U"التلاوات: تلاوة تجريبية")});
  auto two = app::recitation_lines(
      {installed("a", "القارئ الأول", {"snd_AL_Fatiha"}), installed("b", "Second reciter", {"snd_Alail"})});
  // Descriptions are joined in the order of the packs, with an Arabic comma.
  EXPECT_EQ(two, std::vector<std::string>{shaped(U"التلاوات: القارئ الأول، Second reciter")});
  // A long description is broken at spaces into three lines at most, the
  // last one ending in an ellipsis; a word longer than a line is broken.
  auto long_one =
      app::recitation_lines({installed("l", std::string(50, 'x') + " " + std::string(99, 'y'), {"snd_AL_Fatiha"})});
  // A line holds 38 characters. The 50 x's do not fit beside the heading, so it stands alone; they
  // break into 38 and 12, and the y's are dropped for the ellipsis.
  ASSERT_EQ(long_one.size(), 3u);
  EXPECT_EQ(long_one[0], shaped(U"التلاوات:"));
  EXPECT_EQ(long_one[1], std::string(38, 'x'));
  EXPECT_EQ(long_one[2], std::string(12, 'x') + "…");
  auto longest = app::recitation_lines({installed("l", std::string(100, 'z'), {"snd_AL_Fatiha"})});
  ASSERT_EQ(longest.size(), 3u);
  // The ellipsis counts as a character: 37 z's and the sign make up the 38.
  EXPECT_EQ(longest[2], std::string(37, 'z') + "…");
}

TEST(DownloadProgress, SaysSizeShareAndRate) {
  // Units step by 1000, not 1024, and larger units show more decimals.
  EXPECT_EQ(packs::size_text(97), "97 B");
  EXPECT_EQ(packs::size_text(830'400), "830 kB");
  EXPECT_EQ(packs::size_text(12'540'000), "12.5 MB");
  EXPECT_EQ(packs::size_text(2'000'000'000), "2.00 GB");
  // The share is cut, not rounded: 3.1 of 12.0 is 25.8 percent and shows as 25%.
  EXPECT_EQ(packs::progress_text(3'100'000, 12'000'000, 850'000), "3.1 MB of 12.0 MB (25%), 850 kB/s");
  // A total of 0 stands for an unknown size, so both the total and the share are left out.
  EXPECT_EQ(packs::progress_text(3'100'000, 0, 850'000), "3.1 MB, 850 kB/s");
}

TEST(DownloadAddresses, OnlyHttpAndHttpsWithAHost) {
  // The scheme is matched without regard to case, and a port may follow the host.
  for (const char* good : {"http://127.0.0.1:8080/p.tar.gz", "https://example.com/packs/a.zip", "HTTP://host/x"})
    EXPECT_TRUE(packs::is_download_address(good)) << good;
  // Besides other schemes, an address with no scheme, no host, a space or a control character is
  // turned down.
  for (const char* bad : {"file:///etc/passwd", "ftp://host/p.zip", "http://", "http://host/a b", "host/p.zip",
                          "gopher://host/", "http://host/\x01"})
    EXPECT_FALSE(packs::is_download_address(bad)) << bad;
}

}  // namespace
