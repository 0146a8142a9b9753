// The sounds the site holds, as the list the build packs into the module
// says (web/tools/sound_list.cpp): for each sound, the address of its file
// on the site and its length. A page cannot look into the site's folders,
// and the app wants a sound's length before its file has been fetched.
#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sound_mixer.hpp"

namespace platform::web {

class SoundList : public SoundSource {
 public:
  struct Entry {
    std::string url;     // relative to the page
    double seconds = 0;  // 0 when the file could not tell
  };

  // Lines "<name> TAB <seconds> TAB <file name>"; '#' starts a comment;
  // other lines are skipped. Files are addressed as `folder_url` + name.
  static SoundList parse(std::string_view text, const std::string& folder_url);
  // The list in a file; an empty list when it cannot be read.
  static SoundList load(const std::string& path, const std::string& folder_url);

  const Entry* entry(const std::string& name) const;
  // The same as a sound's file; a sound without one is named once on
  // standard error.
  std::optional<SoundFile> find(const std::string& name) const override;
  const std::vector<Entry>& entries() const { return files_; }

 private:
  std::map<std::string, Entry, std::less<>> by_name_;
  std::vector<Entry> files_;  // in the list's order
  mutable std::set<std::string> said_;
};

}  // namespace platform::web
