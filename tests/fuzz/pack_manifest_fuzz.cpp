// A pack's pack.toml on any bytes: the manifest is refused with a Refusal
// naming pack.toml, or its name may be a folder's, its description is one
// bounded line and every file has a hash and a size within the bounds.
#include <string>

#include "fuzz_target.hpp"
#include "packs/pack_format.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    packs::PackManifest m = packs::parse_pack_manifest(fuzz::text_of(data, size));
    fuzz::check(packs::is_pack_name(m.name), "the name may be a folder's");
    fuzz::check(m.description.find('\n') == std::string::npos, "the description is one line");
    for (const auto& [path, file] : m.files)
      fuzz::check(file.sha256.size() == 64 && file.size <= packs::kMaxEntryBytes, "a hash and a bounded size");
  } catch (const packs::Refusal& r) {
    fuzz::check(r.entry == packs::kManifestName, "the refusal names pack.toml");
  }
  return 0;
}
