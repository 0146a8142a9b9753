// The content folder, <data dir>/content: a folder per installed pack,
// named as the pack, and the stamp that tells a running app the packs have
// changed. Installing unpacks into a staging folder inside the content
// folder (so on the same file system) and renames it into place in one
// step, so that a crash or a full disk midway leaves the old content as it
// was. Installs and removals hold a lock on the folder while they work.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "packs/pack_format.hpp"

namespace packs {

// Rewritten (as a new file) by every install and removal; a running app
// looks at it when its screen changes.
inline constexpr const char* kStampName = ".changed";

std::string content_folder_of(const std::string& data_dir);

// A pack as installed.
struct InstalledPack {
  PackManifest manifest = {};
  std::string folder = {};               // <content>/<name>
  std::vector<std::string> sounds = {};  // the names of the sounds it holds
  int pictures = 0;
};

// The packs installed in a content folder, in the order of their names.
// A folder that is not a whole pack is left out, and named in `problems`.
std::vector<InstalledPack> installed_packs(const std::string& content_folder,
                                           std::vector<std::string>* problems = nullptr);

// Whether a content folder's stamp has changed since the last look, at the
// cost of one stat: a running app asks at each screen change.
class StampWatch {
 public:
  explicit StampWatch(const std::string& content_folder);
  // True when the stamp is another file than at the last look (or at the
  // watch's making).
  bool changed();

 private:
  struct Seen {
    bool exists = false;
    unsigned long long device = 0, inode = 0;
    long long seconds = 0, nanoseconds = 0;
    bool operator==(const Seen&) const = default;
  };
  Seen look() const;

  std::string stamp_;
  Seen seen_;
};

class ContentFolder {
 public:
  explicit ContentFolder(std::string folder) : folder_(std::move(folder)) {}
  const std::string& path() const { return folder_; }

  // Installs a pack in place of any of its name. `obtain` is given a
  // staging folder and returns the archive to read: a file of the user's,
  // or one it wrote into that folder; `unpack` unpacks that archive into an
  // empty folder, checking it. On a refusal (Refusal) or any other failure
  // (std::runtime_error) the content folder is left as it was.
  using Obtain = std::function<std::string(const std::string& staging)>;
  using Unpack = std::function<UnpackedPack(const std::string& archive, const std::string& into)>;
  UnpackedPack install(const Obtain& obtain, const Unpack& unpack);
  // Removes an installed pack; std::runtime_error when there is none of
  // that name.
  void remove(const std::string& name);

 private:
  void clear_leftovers() const;

  std::string folder_;
};

}  // namespace packs
