// Where the app's sounds are found, and how long each one lasts.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/art.hpp"

namespace platform {

class SoundFiles {
 public:
  // Folders searched in order for <name>.ogg, then <name>.wav.
  SoundFiles(const ArtManifest& art, std::vector<std::string> folders);

  // The file that holds the sound, if any.
  std::optional<std::string> file(const std::string& name) const;
  // Its length in seconds: from its file where the file tells, else the
  // manifest's length, else one second.
  double seconds(const std::string& name) const;

 private:
  const ArtManifest& art_;
  std::vector<std::string> folders_;
};

// The length of a sound file in seconds, read from its header (WAV) or its
// last page (Ogg Vorbis); nothing if the file cannot tell.
std::optional<double> sound_file_seconds(const std::string& path);

}  // namespace platform
