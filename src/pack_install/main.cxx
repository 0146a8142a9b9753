// prayer-app-pack: installs one content pack, or makes one from a folder.
// `prayer-app --install-pack` and `prayer-app --make-pack` run it with the
// content folder and the art manifest they have found, so that the app's
// own start never loads the archive and download libraries (and the dozens
// they bring) that only packs need.
//
//   prayer-app-pack CONTENT_FOLDER ART_MANIFEST FILE|URL
//   prayer-app-pack --make ART_MANIFEST FOLDER OUT
//
// Exit status: 0 installed or made, 1 refused or failed (said in one line
// on standard error), 2 for a bad command line.
#include <unistd.h>

#include <exception>
#include <filesystem>
#include <iostream>
#include <string>

#include "pack_install/download.hpp"
#include "pack_install/make_pack.hpp"
#include "pack_install/unpack.hpp"
#include "packs/content_folder.hpp"
#include "platform/art.hpp"
#include "platform/utf8.hpp"

namespace {

int install(const std::string& content_folder, const std::string& art_manifest, const std::string& source) {
  platform::ArtManifest art = platform::ArtManifest::load(art_manifest);
  packs::ContentFolder folder(content_folder);
  // An address is downloaded into the staging folder under a name of the
  // installer's own; a file is read where it is.
  auto obtain = [&](const std::string& staging) {
    if (source.find("://") == std::string::npos) return source;
    std::string file = staging + "/download";
    packs::download(source, file, {}, ::isatty(STDERR_FILENO) == 1);
    return file;
  };
  auto unpack = [&](const std::string& archive, const std::string& into) {
    return packs::unpack_pack(archive, into, art);
  };
  packs::UnpackedPack pack = folder.install(obtain, unpack);
  std::cout << "installed " << pack.manifest.name << " " << pack.manifest.version << " ("
            << packs::contents_text(pack.sounds, pack.pictures) << ") in " << platform::escaped_for_terminal(folder.path()) << "/"
            << pack.manifest.name << "\n";
  return 0;
}

int make(const std::string& art_manifest, const std::string& folder, const std::string& out) {
  platform::ArtManifest art = platform::ArtManifest::load(art_manifest);
  packs::UnpackedPack pack = packs::make_pack(folder, out, art);
  std::error_code ec;
  auto bytes = std::filesystem::file_size(out, ec);
  std::cout << "wrote " << platform::escaped_for_terminal(out) << ": " << pack.manifest.name << " " << pack.manifest.version << " ("
            << packs::contents_text(pack.sounds, pack.pictures) << "), " << bytes << " bytes\n";
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  bool making = argc == 5 && std::string(argv[1]) == "--make";
  if (argc != 4 && !making) {
    std::cerr << "usage: prayer-app-pack CONTENT_FOLDER ART_MANIFEST FILE|URL\n"
                 "       prayer-app-pack --make ART_MANIFEST FOLDER OUT\n"
                 "(run by prayer-app --install-pack FILE|URL and prayer-app --make-pack FOLDER OUT)\n";
    return 2;
  }
  const std::string source = argv[3];
  try {
    return making ? make(argv[2], argv[3], argv[4]) : install(argv[1], argv[2], source);
  } catch (const packs::Refusal& r) {
    std::cerr << (making ? "prayer-app: cannot make the pack: " : "prayer-app: refused: ")
              << platform::escaped_for_terminal(r.what()) << "\n";
  } catch (const packs::DownloadError& e) {
    std::cerr << "prayer-app: cannot download " << platform::escaped_for_terminal(source.substr(0, 300)) << ": "
              << platform::escaped_for_terminal(e.what()) << "\n";
  } catch (const std::exception& e) {
    std::cerr << "prayer-app: " << platform::escaped_for_terminal(e.what()) << "\n";
  }
  return 1;
}
