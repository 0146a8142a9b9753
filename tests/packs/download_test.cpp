// Installing a pack from an address, served by the test's own HTTP server
// on 127.0.0.1: a good pack (directly and through a redirect), its
// progress on a terminal, and every download that must be refused with the
// content folder left as it was. (Harmful archives that download whole are
// refused as files are: see install_test.cpp.)
#include "pack_install/download.hpp"

#include <gtest/gtest.h>

#include "http_server.hpp"
#include "pack_runner.hpp"

namespace {

using test::Answer;
using test::Form;

// The address /moved takes two hops before it reaches the pack: a 301 whose location is a whole
// address, then a 302 whose location is only a path. Both forms of location have to be followed.
TEST(DownloadPack, InstallsAPackFromTheServerDirectlyOrThroughARedirect) {
  test::HttpServer server;
  test::PackRun run;
  std::string pack = test::file_bytes(run.archive("pack", Form::tar_xz, test::recitation_pack().entries()));
  server.answer("/packs/reciter.tar.xz", {.body = pack});
  server.answer("/latest", {.status = 302, .location = "/packs/reciter.tar.xz"});
  server.answer("/moved", {.status = 301, .location = server.url("/latest")});
  // The second pass installs over what the first one left, since both share one data folder. It
  // must report the same as a first install.
  for (const char* path : {"/packs/reciter.tar.xz", "/moved"}) {
    SCOPED_TRACE(path);
    test::Run in = run.install(server.url(path));
    ASSERT_EQ(in.status, 0) << in.err;
    EXPECT_EQ(in.out, "installed test-reciter 1.0 (1 sound, 0 pictures) in " + run.content() + "/test-reciter\n");
    EXPECT_EQ(in.err, "") << "no progress line off a terminal";
    auto content = test::tree(run.content());
    EXPECT_EQ(content["test-reciter/sounds/snd_AL_Fatiha.wav"],
              "file " + packs::sha256_hex(test::recitation_pack().files.begin()->second));
    EXPECT_FALSE(test::has_leftovers(content)) << "the download goes with the staging folder";
  }
}

TEST(DownloadPack, ShowsItsProgressOnATerminal) {
  if (test::run_shell("command -v script").status != 0) GTEST_SKIP() << "no script(1) to give the app a terminal";
  test::HttpServer server;
  test::PackRun run;
  std::string pack = test::file_bytes(run.archive("pack", Form::zip, test::recitation_pack().entries()));
  server.answer("/pack.zip", {.body = pack});
  // The paths are quoted for the shell that script(1) starts, and the whole command is quoted
  // again below for the shell that starts script(1). Both layers are needed.
  std::string command = test::kNoProxy + " " + test::quoted(PRAYER_APP_EXE) + " --install-pack " +
                        server.url("/pack.zip") + " --data-dir " + test::quoted(run.data());
  // script(1) runs the command on a terminal of its own and copies what it shows.
  test::Run r = test::run_shell("script -qec " + test::quoted(command) + " /dev/null");
  // With -e, script(1) ends with the status of the command it ran, so this checks the app itself.
  // What the app wrote to its terminal arrives in r.out, progress and result together.
  ASSERT_EQ(r.status, 0) << r.out << r.err;
  std::string whole = packs::size_text(double(pack.size()));
  EXPECT_NE(r.out.find("\rprayer-app: downloading " + whole + " of " + whole + " (100%), "), std::string::npos)
      << r.out;
  // The sequence ESC [K erases the rest of the line, so a shorter text leaves no tail of a longer
  // one. The terminal turns the final newline into \r\n.
  EXPECT_NE(r.out.find("B/s\x1b[K\r\n"), std::string::npos) << "one line, ended when done: " << r.out;
  EXPECT_NE(r.out.find("installed test-reciter 1.0"), std::string::npos) << r.out;
}

TEST(DownloadPack, RefusesBadAnswersAndChangesNothing) {
  test::HttpServer server;
  test::PackRun run;
  // A pack is installed first, so that a refused download has something to damage. One second of
  // sound keeps it small, and its archive is used again as the body of the cut-off download.
  ASSERT_EQ(run.install(run.archive("good", Form::tar_gz, test::recitation_pack(1).entries())).status, 0);
  std::string pack = test::file_bytes(run.dir.file("good.tar.gz"));

  struct Case {
    const char* what;
    Answer answer;
    std::string says;  // after "prayer-app: "
  };
  // In the case that goes round, /case redirects to itself, so only the limit on redirects ends
  // it. The oversized pack announces 3,000,000,000 bytes but has a body of one, so the announced
  // length alone must be enough to refuse it.
  const Case cases[] = {
      {"no such pack", {.status = 404, .body = "not here"}, "the server answered 404"},
      {"a server error", {.status = 500}, "the server answered 500"},
      {"a download cut off midway", {.body = pack, .cut_after = pack.size() / 2}, "the download was cut off after"},
      {"a redirect to https",
       {.status = 302, .location = server.address("https", "/pack.tar.gz")},
       "redirected from http to another scheme (https://127.0.0.1:"},
      {"a redirect to a local file",
       {.status = 302, .location = "file:///etc/passwd"},
       "redirected from http to another scheme (file:///etc/passwd), which is refused"},
      {"a redirect to ftp",
       {.status = 307, .location = server.address("ftp", "/pack.tar.gz")},
       "redirected from http to another scheme (ftp://"},
      {"a redirect that goes round", {.status = 302, .location = "/case"}, "more than 5 redirects"},
      {"a redirect to an address too long to be one",
       {.status = 302, .location = server.address("http", "/" + std::string(2100, 'p'))},
       "which is refused: it is longer than 2048 characters"},
      {"a pack announced as larger than any pack",
       {.body = "x", .announced = 3'000'000'000},
       "the download is larger than 2.00 GB"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case puts its answer at the same path, in place of the one before.
    server.answer("/case", c.answer);
    // The snapshot covers the whole test folder, so a partial download left beside the content
    // folder would show too.
    auto before = test::tree(run.dir.path);
    test::Run r = run.install(server.url("/case"));
    EXPECT_EQ(r.status, 1) << r.out;
    EXPECT_NE(r.err.find("prayer-app: "), std::string::npos);
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    EXPECT_EQ(test::tree(run.dir.path), before);
  }
}

}  // namespace
