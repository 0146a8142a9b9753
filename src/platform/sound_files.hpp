// Where the app's sounds are found, and how long each one lasts.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/art.hpp"
#include "platform/sound_mixer.hpp"

namespace platform {

class SoundFiles : public SoundSource {
 public:
  // The forms a sound file may take, looked for in this order.
  static constexpr const char* kExtensions[] = {".mp3", ".ogg", ".wav"};

  // Folders searched in order for <name>.mp3, .ogg or .wav; the first
  // folder that holds one wins, so a user's recitation in an earlier folder
  // takes the place of a placeholder in a later one.
  explicit SoundFiles(std::vector<std::string> folders);

  // Searches these folders from now on (content packs came or went); the
  // lengths found so far are forgotten, and missing sounds said again.
  void set_folders(std::vector<std::string> folders);
  const std::vector<std::string>& folders() const { return folders_; }

  // The file that holds the sound, if any.
  std::optional<std::string> file(const std::string& name) const;
  // The same; a sound without a file is named once on standard error.
  std::optional<std::string> file_or_say(const std::string& name) const;
  // Its length in seconds, from its file; nothing when there is no file or
  // the file cannot tell.
  std::optional<double> seconds(const std::string& name) const;
  // Its file and length, found once per sound (until the folders change);
  // a sound without a file is named once on standard error.
  std::optional<SoundFile> find(const std::string& name) const override;

 private:
  std::vector<std::string> folders_;
  mutable std::set<std::string> said_;
  mutable std::map<std::string, std::optional<SoundFile>> found_;
};

// The length of a sound file in seconds, read from its header (WAV), its
// last page (Ogg Vorbis) or its frames (MP3); nothing if the file cannot
// tell.
std::optional<double> sound_file_seconds(const std::string& path);

// Why the file cannot be played as one of the app's sounds, if it cannot:
// it is not a WAV, Ogg Vorbis or MP3 sound, it is cut short or damaged
// (a WAV's chunks, every Ogg page with its checksum and every MP3 frame are
// walked), or it holds no sound. Reads the whole file: for checking a pack,
// not for the app's start.
std::optional<std::string> sound_file_problem(const std::string& path);

}  // namespace platform
