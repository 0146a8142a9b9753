// prayer-app-pack: installs one content pack. `prayer-app --install-pack`
// runs it with the content folder and the art manifest it has found, so
// that the app's own start never loads the archive and download libraries
// (and the dozens they bring) that only an install needs.
//
//   prayer-app-pack CONTENT_FOLDER ART_MANIFEST FILE|URL
//
// Exit status: 0 installed, 1 refused or failed (said in one line on
// standard error), 2 for a bad command line.
#include <unistd.h>

#include <exception>
#include <iostream>
#include <string>

#include "pack_install/download.hpp"
#include "pack_install/unpack.hpp"
#include "packs/content_folder.hpp"
#include "platform/art.hpp"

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
            << packs::contents_text(pack.sounds, pack.pictures) << ") in " << folder.path() << "/"
            << pack.manifest.name << "\n";
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: prayer-app-pack CONTENT_FOLDER ART_MANIFEST FILE|URL\n"
                 "(run by prayer-app --install-pack FILE|URL [--data-dir DIR])\n";
    return 2;
  }
  const std::string source = argv[3];
  try {
    return install(argv[1], argv[2], source);
  } catch (const packs::Refusal& r) {
    std::cerr << "prayer-app: refused: " << r.what() << "\n";
  } catch (const packs::DownloadError& e) {
    std::cerr << "prayer-app: cannot download " << source.substr(0, 300) << ": " << e.what() << "\n";
  } catch (const std::exception& e) {
    std::cerr << "prayer-app: " << e.what() << "\n";
  }
  return 1;
}
