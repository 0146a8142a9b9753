// The content packs a run uses. Their sound and art folders come before the
// shipped ones, and the About page's lines on the recitations name the
// packs that hold them. They are read at start, and again at the first
// screen change after an install or removal (another process) has
// rewritten the content folder's stamp.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "packs/content_folder.hpp"
#include "platform/sound_files.hpp"
#include "runtime/world.hpp"

namespace app {

class ContentPacks {
 public:
  // The packs in <data_dir>/content; says on standard error which it uses.
  explicit ContentPacks(const std::string& data_dir);

  // The folders searched for sounds and for artwork, packs first.
  std::vector<std::string> sound_dirs() const;
  std::vector<std::string> art_dirs() const;
  // Puts the About page's lines on the recitations into the app-wide values.
  void show_in(rt::World& w) const;
  // Called after each frame: when the screen is another than `before` and
  // the stamp has changed, reads the packs again, hands their sound folders
  // to `sounds` and their lines to the About page, and returns true (a
  // window then hands the art folders to its textures).
  bool take_changes(rt::World& w, rt::ScreenId before, platform::SoundFiles& sounds);
  // Reads the packs again if the stamp has changed; true when it did.
  bool refresh();

  const std::vector<packs::InstalledPack>& packs() const { return packs_; }

 private:
  void read();

  std::string folder_;
  packs::StampWatch stamp_;
  std::vector<packs::InstalledPack> packs_;
  std::string said_;                // the last line said about the packs in use
  std::set<std::string> problems_;  // pack folders already said to be unusable
};

// The About page's lines on the recitations, in display form: the
// descriptions of the packs that hold recitations of the surahs, else the
// word that the shipped sounds are placeholders; wrapped into a few short
// lines.
std::vector<std::string> recitation_lines(const std::vector<packs::InstalledPack>& packs);

}  // namespace app
