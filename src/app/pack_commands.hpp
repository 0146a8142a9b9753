// The command-line verbs for content packs: --install-pack FILE|URL,
// --list-packs and --remove-pack NAME, each with [--data-dir DIR], and
// --make-pack FOLDER OUT. They run apart from any running app; it picks
// their changes up through the content folder's stamp.
#pragma once

#include <string>
#include <vector>

namespace app {

inline constexpr const char* kPackUsage =
    "       prayer-app --install-pack FILE|URL [--data-dir DIR]\n"
    "       prayer-app --list-packs [--data-dir DIR]\n"
    "       prayer-app --remove-pack NAME [--data-dir DIR]\n"
    "       prayer-app --make-pack FOLDER OUT.tar.gz|OUT.tar.xz|OUT.zip\n";

// Whether the arguments name one of the verbs.
bool is_pack_command(const std::vector<std::string>& args);

// Runs the verb; returns the exit status: 0 when done, 1 when the pack is
// refused or the work fails (said in one line on standard error), 2 for a
// bad command line.
int run_pack_command(const std::vector<std::string>& args);

}  // namespace app
