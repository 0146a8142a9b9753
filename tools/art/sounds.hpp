// Placeholder sounds: plain PCM WAV files of each manifest sound's length,
// quiet tones (or a short click), never speech.
#pragma once

#include <string>

#include "art/manifest.hpp"

namespace art {

// Writes <folder>/<name>.wav for every sound of the manifest.
void write_placeholder_sounds(const Art& art, const std::string& folder);

}  // namespace art
