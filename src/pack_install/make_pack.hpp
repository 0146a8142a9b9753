// Making a content pack from a folder laid out as one: pack.toml (name,
// version, description), sounds/<sound>.mp3|.ogg|.wav and
// art/<strip>/<frame>.png. Every file passes the checks the installer makes,
// and the pack's pack.toml lists each one's SHA-256 and size.
#pragma once

#include <string>

#include "packs/pack_format.hpp"
#include "platform/art.hpp"

namespace packs {

// The archive forms a pack is written in, by the end of its name.
inline constexpr const char* kPackForms = ".tar.gz, .tar.xz or .zip";

// Writes the pack of `folder` to `out` (.tar.gz, .tar.xz or .zip), whole or
// not at all: it is written beside `out` and renamed into place. The same
// folder always gives the same archive. Throws Refusal naming the file at
// fault and why.
UnpackedPack make_pack(const std::string& folder, const std::string& out, const platform::ArtManifest& art);

}  // namespace packs
