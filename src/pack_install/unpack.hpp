// Unpacking a pack archive (.tar.gz, .tar.xz or .zip) with every check a
// pack must pass: each entry as it comes (its name, its kind, its sizes),
// then the whole against pack.toml (every file listed, with its hash and
// size, and nothing else).
#pragma once

#include <string>

#include "packs/pack_format.hpp"
#include "platform/art.hpp"

namespace packs {

// Unpacks the archive into `into`, an empty folder that exists. Only files
// the pack may hold are written there, each created anew (never through a
// link) and flushed to disk. Throws Refusal, naming the entry and why; what
// was written by then stays in `into` for the caller to remove.
UnpackedPack unpack_pack(const std::string& archive_path, const std::string& into, const platform::ArtManifest& art);

}  // namespace packs
