// Installing, listing and removing packs with the app's command line,
// refusing every harmful or broken archive (as a file, or downloaded from
// the test's server) without touching the content folder, and making packs
// with --make-pack.
#include <gtest/gtest.h>

#include "http_server.hpp"
#include "pack_runner.hpp"

namespace {

using test::Entry;
using test::Form;

// A pack of one recitation and one picture of a 64 x 64 strip.
test::TestPack sound_and_picture(double seconds = 75) {
  // In this pack files.begin() is the picture, because the map sorts "art/" before "sounds/".
  // Tests that take the sound from files.begin() must start from recitation_pack instead.
  test::TestPack p = test::recitation_pack(seconds);
  // The strip's frames are 64 x 64 and numbered 0 to 3, so this picture passes the installer's
  // checks. Another size or a frame 4 would be refused.
  p.files["art/spr_Button_List_Light/2.png"] = test::solid_png(64, 64, 0x12AB34);
  return p;
}

TEST(InstallPack, TakesAPackInEachFormListsAndRemovesIt) {
  for (Form form : {Form::tar_gz, Form::tar_xz, Form::zip}) {
    SCOPED_TRACE(test::extension(form));
    // Each form gets a data folder of its own, so every pass is a first install and ends with an
    // empty list.
    test::PackRun run;
    test::TestPack parts = sound_and_picture();
    test::Run in = run.install(run.archive("pack", form, parts.entries()));
    ASSERT_EQ(in.status, 0) << in.err;
    EXPECT_EQ(in.out, "installed test-reciter 1.0 (1 sound, 1 picture) in " + run.content() + "/test-reciter\n");
    std::string pack = run.content() + "/test-reciter/";
    // The installed pack.toml and files are compared byte for byte with what went into the
    // archive, so nothing may be rewritten on the way.
    EXPECT_EQ(test::file_bytes(pack + "pack.toml"), parts.manifest());
    for (const auto& [path, data] : parts.files) EXPECT_EQ(test::file_bytes(pack + path), data) << path;
    auto content = test::tree(run.content());
    EXPECT_TRUE(content.count(".changed")) << "the stamp a running app looks at";
    EXPECT_FALSE(test::has_leftovers(content));

    test::Run listed = run.list();
    EXPECT_EQ(listed.status, 0) << listed.err;
    EXPECT_EQ(listed.out, "test-reciter 1.0: تلاوة تجريبية صامتة (1 sound, 1 picture)\n");

    // The value kept here is what tree() gives for a file, a hash of its bytes. The stamp written
    // by the removal must therefore differ in content; a newer file time would not be enough.
    std::string stamp = content[".changed"];
    test::Run removed = run.remove("test-reciter");
    EXPECT_EQ(removed.status, 0) << removed.err;
    content = test::tree(run.content());
    EXPECT_FALSE(content.count("test-reciter"));
    EXPECT_NE(content[".changed"], stamp) << "a removal rewrites the stamp";
    EXPECT_FALSE(test::has_leftovers(content));
    // With its last pack removed, the content folder still exists, and listing it gives a plain
    // message on standard output.
    EXPECT_EQ(run.list().out, "no content packs in " + run.content() + "\n");
  }
}

TEST(InstallPack, ANewVersionTakesThePlaceOfTheOldWholeAndACrashedInstallLeavesNothingInUse) {
  test::PackRun run;
  ASSERT_EQ(run.install(run.archive("v1", Form::tar_gz, sound_and_picture().entries())).status, 0);
  // What an install killed midway leaves: its staging folder, never read.
  std::filesystem::create_directories(run.content() + "/.staging-killed/pack/sounds");
  // The planted manifest names the same pack as the installed one and lists a sound that is not
  // there. If the staging folder were read as a pack, the list below would change.
  run.dir.write("data/content/.staging-killed/pack/pack.toml", test::recitation_pack().manifest());
  EXPECT_EQ(run.list().out, "test-reciter 1.0: تلاوة تجريبية صامتة (1 sound, 1 picture)\n");
  // The name stays the default "test-reciter", which is what makes this an upgrade and not a
  // second pack.
  test::TestPack v2;
  v2.version = "2.0";
  const std::string ogg = test::file_bytes(std::string(PRAYER_APP_SOURCE_DIR) + "/tests/platform/sounds/tone-3s.ogg");
  v2.files["sounds/snd_AN_Nas.ogg"] = ogg;
  test::Run in = run.install(run.archive("v2", Form::zip, v2.entries()));
  ASSERT_EQ(in.status, 0) << in.err;
  auto pack = test::tree(run.content() + "/test-reciter");
  // The whole tree is compared, not just the new file. Version 1 had a WAV sound and an art
  // folder, so an install that merged the two versions would leave extra entries here.
  EXPECT_EQ(pack, (std::map<std::string, std::string>{
                      {"pack.toml", "file " + packs::sha256_hex(v2.manifest())},
                      {"sounds", "folder"},
                      {"sounds/snd_AN_Nas.ogg", "file " + packs::sha256_hex(ogg)}}));
  EXPECT_FALSE(test::has_leftovers(test::tree(run.content())));
}

// Status 2 stands for a command line that makes no sense as written, and status 1 for a
// well-formed command that could not be carried out.
TEST(InstallPack, BadCommandLinesAndMissingPacks) {
  test::PackRun run;
  struct Case {
    std::vector<std::string> args;
    int status;
    const char* says;
  };
  // The name '../data' gets the same answer as a name that is merely absent, so a path given as a
  // name leads nowhere. The ftp and file addresses are refused for their scheme, not looked up as
  // files.
  const Case cases[] = {
      {{"--install-pack"}, 2, "--install-pack needs the pack's file or address"},
      {{"--make-pack", "folder"}, 2, "--make-pack needs the pack to write"},
      {{"--list-packs", "--remove-pack", "x"}, 2, "one of --install-pack"},
      {{"--list-packs", "--fps", "30"}, 2, "--fps does not go with --list-packs"},
      {{"--remove-pack", "absent"}, 1, "no pack named 'absent'"},
      {{"--remove-pack", "../data"}, 1, "no pack named '../data'"},
      {{"--install-pack", "/no/such/pack.tar.gz"}, 1, "cannot read /no/such/pack.tar.gz (No such file or directory)"},
      {{"--install-pack", "ftp://127.0.0.1/pack.zip"}, 1, "not an http or https address"},
      {{"--install-pack", "file:///etc/passwd"}, 1, "not an http or https address"},
  };
  for (const Case& c : cases) {
    // The data folder comes first so that the case's own arguments end the command line. A lone
    // --install-pack then really has nothing after it; the case where another option follows is
    // tested separately below.
    std::vector<std::string> args = {"--data-dir", run.data()};
    args.insert(args.end(), c.args.begin(), c.args.end());
    test::Run r = test::run_app(args);
    SCOPED_TRACE(c.args[0]);
    EXPECT_EQ(r.status, c.status) << r.err;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
  }
  // All the cases share one data folder, so this single check covers every one of them.
  EXPECT_FALSE(std::filesystem::exists(run.content())) << "a refused first install leaves no content folder";

  // The file forgotten: the option that follows is not taken for it.
  test::Run forgotten = test::run_app({"--install-pack", "--data-dir", run.data()});
  // If --data-dir were taken for the pack's file, the run would fail with status 1 for an
  // unreadable file. Status 2 and the message show that the missing value was noticed.
  EXPECT_EQ(forgotten.status, 2);
  EXPECT_NE(forgotten.err.find("--install-pack needs the pack's file or address, not the option --data-dir"),
            std::string::npos)
      << forgotten.err;
}

// The install itself is the pack installer's (prayer-app-pack, built and
// installed beside the app): an app without one says so and installs
// nothing.
TEST(InstallPack, WithoutItsInstallerTheAppSaysSoAndChangesNothing) {
  namespace fs = std::filesystem;
  test::PackRun run;
  // PRAYER_APP_EXE lies in a bin folder, and the text file copied below lies one level above that
  // folder, hence the two parent_path() calls.
  fs::path app = PRAYER_APP_EXE;
  fs::create_directories(run.dir.file("build/bin"));
  // Only the app is copied, without prayer-app-pack beside it. The copy keeps the layout of the
  // build tree under the test's own folder, so the real build is not touched.
  fs::copy_file(app, run.dir.file("build/bin/prayer-app"));
  fs::copy_file(app.parent_path().parent_path() / "prayer-app-build-tree.txt",
                run.dir.file("build/prayer-app-build-tree.txt"));
  std::string pack = run.archive("pack", Form::zip, sound_and_picture().entries());
  // The copy is started through the shell by its own path, because it is this copy, and not
  // PRAYER_APP_EXE, that must look for its installer.
  test::Run r = test::run_shell(test::quoted(run.dir.file("build/bin/prayer-app")) + " --install-pack " +
                                test::quoted(pack) + " --data-dir " + test::quoted(run.data()));
  EXPECT_EQ(r.status, 1);
  // The whole of standard error is compared, so the message must be the only thing printed and
  // must name the path beside the copied app.
  EXPECT_EQ(r.err, "prayer-app: cannot run the pack installer " + run.dir.file("build/bin/prayer-app-pack") +
                       " (No such file or directory)\n");
  EXPECT_FALSE(fs::exists(run.content()));
}

// Each archive must be refused with a message naming the entry and why,
// and leave everything under the test's folder (the data folder with its
// content folder, the archives) exactly as it was, whether it is read from
// a file or downloaded.
TEST(InstallPack, RefusesHarmfulAndBrokenArchivesAndChangesNothing) {
  test::PackRun run;
  // The content folder already holds a pack, so a refusal that damaged or replaced it would show
  // in the snapshots.
  ASSERT_EQ(run.install(run.archive("good", Form::tar_gz, sound_and_picture(1).entries())).status, 0);
  // This absolute path lies inside the test's folder, so a file that escaped to it would be seen
  // by the snapshots as well as by the check at the end.
  const std::string outside = run.dir.file("escaped.wav");
  const test::TestPack good = test::recitation_pack(1);
  // The extra entries go after the good ones. The installer meets the harmful entry only when it
  // has already read a valid pack.toml and sound, so it must also undo or discard that earlier
  // work.
  auto with = [&](std::vector<Entry> extra) {
    std::vector<Entry> entries = good.entries();
    entries.insert(entries.end(), extra.begin(), extra.end());
    return entries;
  };
  // Each copy gets a single flaw, so that the refusal can come only from the check that the case
  // is about.
  test::TestPack wrong_hash = good, wrong_size = good, wrong_picture = good, not_a_picture = good, missing = good;
  // listed_as changes what pack.toml says and leaves the file's bytes alone. Here the size is the
  // true one and only the hash is wrong; the next line has the true hash and a wrong size.
  wrong_hash.listed_as["sounds/snd_AL_Fatiha.wav"] = {std::string(64, 'a'), good.files.begin()->second.size()};
  wrong_size.listed_as["sounds/snd_AL_Fatiha.wav"] = {packs::sha256_hex(good.files.begin()->second), 12};
  // The picture is one pixel too wide, 65 against 64. Its hash and size are listed correctly, so
  // the archive passes those checks and fails on the picture's dimensions.
  wrong_picture.files["art/spr_Button_List_Light/0.png"] = test::solid_png(65, 64, 0);
  // A WAV under a picture's name, listed with its true hash and size, so its content has to be
  // examined to refuse it.
  not_a_picture.files["art/spr_Button_List_Light/0.png"] = test::silent_wav(0.1);
  missing.files["sounds/snd_AN_Nas.wav"] = test::silent_wav(1);
  std::vector<Entry> missing_entries = missing.entries();
  // The entries run in the order pack.toml, snd_AL_Fatiha, snd_AN_Nas, as the map sorts them, so
  // the last is the one to drop. The manifest was made before this and still lists it.
  missing_entries.pop_back();  // the listed snd_AN_Nas.wav is left out
  // This pack uses the default 75 seconds. pack.toml comes first and is tiny, so cutting the
  // archive at half its length falls within the sound, and the refusal can name that entry.
  std::string whole = test::file_bytes(run.archive("whole", Form::tar_gz, test::recitation_pack().entries()));
  const std::string sound = test::silent_wav(1);
  test::TestPack no_sound = good, two_forms = good;
  // The bytes begin with "ID3", as a tagged MP3 does, so looking at the first letters alone would
  // accept them.
  no_sound.files["sounds/snd_AN_Nas.mp3"] = "ID3 and then words, no frames of sound\n";
  // Both files are valid sounds and both are listed. The .ogg sorts before the .wav, which is why
  // the refusal names the .wav as the second file.
  two_forms.files["sounds/snd_AL_Fatiha.ogg"] =
      test::file_bytes(std::string(PRAYER_APP_SOURCE_DIR) + "/tests/platform/sounds/tone-3s.ogg");
  // One entry more than the 10,000 allowed. They all name the same folder, so it is the number of
  // entries that counts, not the number of different paths.
  std::vector<Entry> many_folders(10'001, Entry{.kind = Entry::folder, .path = "sounds/"});

  struct Case {
    const char* what;
    std::string archive;
    std::string refusal;  // after "refused: "
  };
  // Every archive is written while this table is being filled, before the first snapshot is taken.
  // The zip that lies declares 100 bytes and inflates to 64 << 20, which is 67,108,864, so the
  // limit must be applied while unpacking. The huge entry is the opposite: its header says
  // 250,000,000 bytes but only 1,024 follow, so it must be refused for the size it declares.
  const Case cases[] = {
      {"a path up out of the pack", run.archive("up", Form::tar_gz, with({{.path = "../escaped.wav", .data = "x"}})),
       "../escaped.wav: a '..' in the name"},
      {"a path up from inside",
       run.archive("inside", Form::zip, with({{.path = "sounds/../../escaped.wav", .data = "x"}})),
       "sounds/../../escaped.wav: a '..' in the name"},
      {"an absolute path", run.archive("absolute", Form::tar_gz, with({{.path = outside, .data = "x"}})),
       outside + ": an absolute path"},
      {"a symbolic link to a file",
       run.archive("symlink", Form::tar_gz,
                   {{.path = "pack.toml", .data = good.manifest()},
                    {.kind = Entry::symlink, .path = "sounds/snd_AL_Fatiha.wav", .target = "/etc/passwd"}}),
       "sounds/snd_AL_Fatiha.wav: a symbolic link"},
      {"a symbolic link for a folder",
       run.archive("folder-link", Form::zip, with({{.kind = Entry::symlink, .path = "art", .target = "/tmp"}})),
       "art: a symbolic link"},
      {"a hard link",
       run.archive("hardlink", Form::tar_xz,
                   with({{.kind = Entry::hardlink, .path = "sounds/snd_AN_Nas.wav", .target = "/etc/passwd"}})),
       "sounds/snd_AN_Nas.wav: a hard link"},
      {"a named pipe",
       run.archive("fifo", Form::tar_gz, with({{.kind = Entry::fifo, .path = "sounds/snd_AN_Nas.wav"}})),
       "sounds/snd_AN_Nas.wav: a device or other special file"},
      {"a device",
       run.archive("device", Form::tar_gz, with({{.kind = Entry::device, .path = "sounds/snd_AN_Nas.wav"}})),
       "sounds/snd_AN_Nas.wav: a device or other special file"},
      {"a name outside sounds/ and art/", run.archive("readme", Form::zip, with({{.path = "README", .data = "x"}})),
       "README: a pack holds only"},
      {"a sound the app does not have",
       run.archive("unknown", Form::tar_gz, with({{.path = "sounds/snd_Unknown.wav", .data = "x"}})),
       "sounds/snd_Unknown.wav: the app has no sound named snd_Unknown"},
      {"a file not in pack.toml",
       run.archive("unlisted", Form::tar_gz, with({{.path = "sounds/snd_AN_Nas.wav", .data = sound}})),
       "sounds/snd_AN_Nas.wav: not listed in pack.toml"},
      {"a listed file missing", run.archive("missing", Form::tar_gz, missing_entries),
       "sounds/snd_AN_Nas.wav: listed in pack.toml but missing from the archive"},
      {"a wrong hash", run.archive("hash", Form::tar_gz, wrong_hash.entries()),
       "sounds/snd_AL_Fatiha.wav: its SHA-256 is " + packs::sha256_hex(good.files.begin()->second) +
           "; pack.toml says " + std::string(64, 'a')},
      {"a wrong size", run.archive("size", Form::zip, wrong_size.entries()),
       "sounds/snd_AL_Fatiha.wav: is " + std::to_string(good.files.begin()->second.size()) +
           " bytes; pack.toml says 12"},
      {"a picture of the wrong size", run.archive("picture", Form::tar_gz, wrong_picture.entries()),
       "art/spr_Button_List_Light/0.png: is 65 x 64 pixels; the frames of spr_Button_List_Light are 64 x 64"},
      {"a picture that is no PNG", run.archive("no-png", Form::tar_gz, not_a_picture.entries()),
       "art/spr_Button_List_Light/0.png: is not a PNG picture"},
      {"a file twice",
       run.archive("twice", Form::tar_gz, with({{.path = "sounds/snd_AL_Fatiha.wav", .data = "again"}})),
       "sounds/snd_AL_Fatiha.wav: appears twice in the archive"},
      {"no pack.toml", run.archive("no-manifest", Form::zip, {{.path = "sounds/snd_AL_Fatiha.wav", .data = sound}}),
       "pack.toml: missing from the archive"},
      {"a sound that is no sound", run.archive("no-sound", Form::tar_gz, no_sound.entries()),
       "sounds/snd_AN_Nas.mp3: is not a WAV, Ogg Vorbis or MP3 sound"},
      {"a sound in two forms", run.archive("two-forms", Form::zip, two_forms.entries()),
       "sounds/snd_AL_Fatiha.wav: a second file of the sound snd_AL_Fatiha (the other is sounds/snd_AL_Fatiha.ogg)"},
      {"an archive cut short in an entry", run.file("truncated.tar.gz", whole.substr(0, whole.size() / 2)),
       "sounds/snd_AL_Fatiha.wav: cannot be read from the archive: it is damaged or cut short"},
      {"an archive cut short at its start", run.file("cut.tar.gz", whole.substr(0, 60)),
       "the archive is damaged or cut short"},
      {"not an archive", run.file("text.zip", "just some words\n"), "not a .tar.gz, .tar.xz or .zip archive"},
      {"an uncompressed tar", run.archive("plain", Form::tar, good.entries()),
       "not a .tar.gz, .tar.xz or .zip archive"},
      {"an entry that claims little and inflates far beyond it", run.file("bomb.zip", test::lying_zip(100, 64 << 20)),
       "sounds/snd_AL_Fatiha.wav: holds more than the 100 bytes it declares"},
      {"an entry over 200 MB",
       run.file("huge.tar.gz", test::gzip_of(test::tar_header("sounds/snd_AL_Fatiha.wav", 250'000'000), 1024)),
       "sounds/snd_AL_Fatiha.wav: is 250 MB; an entry may be at most 200 MB"},
      {"more than 10,000 entries", run.archive("many", Form::tar_gz, many_folders), "more than 10000 entries"},
  };
  // Each is given as a file and, from the test's server, as an address.
  test::HttpServer server;
  for (const Case& c : cases) {
    // The address has no extension, so for a download the form of the archive has to be found from
    // its bytes. The refusal must be the same as for the file.
    server.answer("/pack", {.body = test::file_bytes(c.archive)});
    for (const std::string& source : {c.archive, server.url("/pack")}) {
      SCOPED_TRACE(std::string(c.what) + " from " + source);
      // The snapshot is taken anew for each source, so a change is reported against the run that
      // made it.
      auto before = test::tree(run.dir.path);
      test::Run r = run.install(source);
      EXPECT_EQ(r.status, 1) << r.out;
      // The match stops where c.refusal stops, so the message may go on after it, but it must
      // start with the entry and the reason.
      EXPECT_NE(r.err.find("prayer-app: refused: " + c.refusal), std::string::npos) << r.err;
      EXPECT_EQ(test::tree(run.dir.path), before);
    }
  }
  EXPECT_FALSE(std::filesystem::exists(outside));
}

// ---------------------------------------------------------------- make-pack

test::Run make_pack(const std::string& folder, const std::string& out) {
  // The pack is made through the app's command line, so the tests see the same status and messages
  // as a user.
  return test::run_app({"--make-pack", folder, out});
}

TEST(MakePack, BuildsPacksTheAppInstalls) {
  for (Form form : {Form::tar_gz, Form::tar_xz, Form::zip}) {
    SCOPED_TRACE(test::extension(form));
    test::PackRun run;
    test::TestPack parts = sound_and_picture();
    // write_folder() writes a pack.toml with only the name, version and description. The [files]
    // table, with each hash and size, has to be worked out by --make-pack.
    parts.write_folder(run.dir.file("folder"));
    std::string out = run.dir.file(std::string("pack") + test::extension(form));
    test::Run made = make_pack(run.dir.file("folder"), out);
    ASSERT_EQ(made.status, 0) << made.err;
    EXPECT_EQ(made.out, "wrote " + out + ": test-reciter 1.0 (1 sound, 1 picture), " +
                            std::to_string(std::filesystem::file_size(out)) + " bytes\n");
    // Installing the result puts it through all the installer's checks, which shows that the maker
    // and the installer agree on what a pack is.
    test::Run in = run.install(out);
    ASSERT_EQ(in.status, 0) << in.err;
    // Its pack.toml lists each file's hash and size, as the tests' own does.
    EXPECT_EQ(test::file_bytes(run.content() + "/test-reciter/pack.toml"), parts.manifest());
    // The same folder gives the same pack.
    std::string again = run.dir.file(std::string("again") + test::extension(form));
    ASSERT_EQ(make_pack(run.dir.file("folder"), again).status, 0);
    // Byte equality means that neither the time of making nor the name of the output file may find
    // its way into the pack.
    EXPECT_EQ(test::file_bytes(again), test::file_bytes(out));
  }
}

TEST(MakePack, RefusesWhatAPackCannotHold) {
  struct Case {
    const char* what;
    std::string path;  // a file added to a good folder
    std::string bytes;
    std::string refusal;
  };
  // Each file is wrong in one way. For example, 4.png has the right 64 x 64 size, so only its
  // number is refused, while 1.png has a valid number but is 63 pixels high.
  const Case cases[] = {
      {"a sound the app does not have", "sounds/snd_Unknown.mp3", "x",
       "sounds/snd_Unknown.mp3: the app has no sound named snd_Unknown"},
      {"a sound of another form", "sounds/snd_AN_Nas.flac", "x", "sounds/snd_AN_Nas.flac: a sound must be"},
      {"a strip the app does not have", "art/spr_Unknown/0.png", test::solid_png(2, 2, 0),
       "art/spr_Unknown: the app has no picture strip named spr_Unknown"},
      {"a sound that is no sound", "sounds/snd_AN_Nas.mp3", "words, not a sound",
       "sounds/snd_AN_Nas.mp3: is not a WAV, Ogg Vorbis or MP3 sound"},
      {"a sound in two forms", "sounds/snd_AL_Fatiha.mp3",
       test::file_bytes(std::string(PRAYER_APP_SOURCE_DIR) + "/tests/platform/sounds/tone-2s-cbr.mp3"),
       "sounds/snd_AL_Fatiha.wav: a second file of the sound snd_AL_Fatiha (the other is sounds/snd_AL_Fatiha.mp3)"},
      {"a frame past the strip's last", "art/spr_Button_List_Light/4.png", test::solid_png(64, 64, 0),
       "art/spr_Button_List_Light/4.png: spr_Button_List_Light has frames 0 to 3"},
      {"a picture of the wrong size", "art/spr_Button_List_Light/1.png", test::solid_png(64, 63, 0),
       "art/spr_Button_List_Light/1.png: is 64 x 63 pixels; the frames of spr_Button_List_Light are 64 x 64"},
      {"a file outside sounds/ and art/", "notes.txt", "x", "notes.txt: a pack holds only"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::PackRun run;
    test::TestPack parts = sound_and_picture();
    // The file is added to the folder next to a good sound and picture. It needs no entry in
    // pack.toml, because the folder's pack.toml has no list of files.
    parts.files[c.path] = c.bytes;
    parts.write_folder(run.dir.file("folder"));
    test::Run made = make_pack(run.dir.file("folder"), run.dir.file("pack.tar.gz"));
    EXPECT_EQ(made.status, 1);
    EXPECT_NE(made.err.find("prayer-app: cannot make the pack: " + c.refusal), std::string::npos) << made.err;
    // A refusal must leave no output behind, not even a partly written archive.
    EXPECT_FALSE(std::filesystem::exists(run.dir.file("pack.tar.gz")));
  }
  // A link, a bad pack name, an archive form it cannot write and a folder
  // that is not there.
  test::PackRun run;
  test::TestPack parts = test::recitation_pack();
  parts.write_folder(run.dir.file("folder"));
  // The link has the name of a sound that the app knows, so being a link is the only reason to
  // refuse it.
  std::filesystem::create_symlink("/etc/passwd", run.dir.file("folder/sounds/snd_AN_Nas.wav"));
  EXPECT_NE(make_pack(run.dir.file("folder"), run.dir.file("p.zip")).err.find("sounds/snd_AN_Nas.wav: a link"),
            std::string::npos);
  // The link has to go before the next checks, or its refusal could hide the ones they look for.
  std::filesystem::remove(run.dir.file("folder/sounds/snd_AN_Nas.wav"));
  // The short form .tgz is refused like an unknown one, although it commonly means the same as
  // .tar.gz.
  for (const char* form : {"p.rar", "p.tgz"})
    EXPECT_NE(make_pack(run.dir.file("folder"), run.dir.file(form)).err.find("must end in .tar.gz, .tar.xz or .zip"),
              std::string::npos)
        << form;
  // The folder to pack is a good one here; what is absent is the folder that the pack should be
  // written to. It is not created on the way.
  test::Run no_folder = make_pack(run.dir.file("folder"), run.dir.file("absent/p.zip"));
  EXPECT_EQ(no_folder.status, 1);
  EXPECT_EQ(no_folder.err, "prayer-app: cannot make the pack: cannot write " + run.dir.file("absent/p.zip") +
                               " (No such file or directory)\n");
  // Writing the folder again replaces its pack.toml with one that has the bad name and leaves the
  // sound as it was. This comes last because the folder is of no use to the other checks
  // afterwards.
  parts.name = "../up";
  parts.write_folder(run.dir.file("folder"));
  EXPECT_NE(make_pack(run.dir.file("folder"), run.dir.file("p.zip")).err.find("pack.toml: name '../up' must start"),
            std::string::npos);
}

}  // namespace
