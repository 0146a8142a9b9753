/*
 * Reads a pack command from the arguments, opens the content folder under the chosen data folder
 * and carries out the verb on it. Listing and removing happen in this process, while installing
 * replaces the process with a separate program. Failures that arrive as exceptions are all turned
 * into a line on standard error and status 1.
 */
#include "app/pack_commands.hpp"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iostream>
#include <optional>

#include "app/paths.hpp"
#include "app/windowed.hpp"
#include "packs/content_folder.hpp"

namespace app {
namespace {

// Both the parser and is_pack_command search this table. A new verb that takes a value must also
// be added to takes_value in the parser.
constexpr const char* kVerbs[] = {"--install-pack", "--list-packs", "--remove-pack"};

struct PackCommand {
  std::string verb;
  std::string operand;  // the archive or address, or the pack's name
  std::optional<std::string> data_dir;
};

// The command, or nothing after saying what is wrong with it.
std::optional<PackCommand> parse(const std::vector<std::string>& args) {
  PackCommand c;
  auto bad = [](const std::string& what) {
    std::cerr << "prayer-app: " << what << "\nusage:\n" << kPackUsage;
    return std::nullopt;
  };
  // Options may come in either order, and a repeated --data-dir keeps the last value. The ++i
  // below consumes a value without looking at it, so "--remove-pack --list-packs" names a pack
  // called "--list-packs".
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    bool takes_value = a == "--install-pack" || a == "--remove-pack" || a == "--data-dir";
    // Checked before either ++i below, which would otherwise read past the end of the arguments.
    if (takes_value && i + 1 >= args.size()) return bad(a + " needs a value");
    if (a == "--data-dir") {
      c.data_dir = args[++i];
    } else if (std::find(std::begin(kVerbs), std::end(kVerbs), a) != std::end(kVerbs)) {
      if (!c.verb.empty()) return bad("one of --install-pack, --list-packs and --remove-pack at a time");
      c.verb = a;
      if (takes_value) c.operand = args[++i];
    } else {
      return bad(a + " does not go with " + (c.verb.empty() ? std::string("a pack command") : c.verb));
    }
  }
  return c;
}

// Installing is the pack installer's work: this process becomes it, with
// the folders found here, and its exit status is the command's.
int install(const PackCommand& c, const packs::ContentFolder& folder) {
  std::string installer = pack_installer(), art = asset_dir() + "/art.toml";
  // The installer receives the content folder, the art manifest and the operand, in that order,
  // and the list must end in a null pointer. The casts are needed for execv's signature; it does
  // not change the strings. On success execv never returns and no destructor here runs, so the
  // lines after it are the failure path alone.
  char* argv[] = {installer.data(), const_cast<char*>(folder.path().c_str()), art.data(),
                  const_cast<char*>(c.operand.c_str()), nullptr};
  ::execv(installer.c_str(), argv);
  std::cerr << "prayer-app: cannot run the pack installer " << installer << " (" << std::strerror(errno) << ")\n";
  return 1;
}

int list(const packs::ContentFolder& folder) {
  std::vector<std::string> problems;
  auto installed = packs::installed_packs(folder.path(), &problems);
  // Broken packs go to standard error and leave the status at 0, so standard output holds just the
  // usable ones or the line saying there are none.
  for (const std::string& p : problems) std::cerr << "prayer-app: not a whole pack: " << p << "\n";
  if (installed.empty()) std::cout << "no content packs in " << folder.path() << "\n";
  for (const packs::InstalledPack& p : installed)
    std::cout << p.manifest.name << " " << p.manifest.version << ": " << p.manifest.description << " ("
              << packs::contents_text(int(p.sounds.size()), p.pictures) << ")\n";
  return 0;
}

}  // namespace

// The verb may stand anywhere, so "--data-dir DIR --list-packs" is recognised too.
bool is_pack_command(const std::vector<std::string>& args) {
  return std::any_of(args.begin(), args.end(), [](const std::string& a) {
    return std::find(std::begin(kVerbs), std::end(kVerbs), a) != std::end(kVerbs);
  });
}

int run_pack_command(const std::vector<std::string>& args) {
  std::optional<PackCommand> c = parse(args);
  if (!c) return 2;
  // Refusal is caught ahead of the general handler so that it gets its own wording. Both handlers
  // fall through to the final return of 1.
  try {
    packs::ContentFolder folder(packs::content_folder_of(c->data_dir ? *c->data_dir : default_settings_folder()));
    if (c->verb == "--install-pack") return install(*c, folder);
    if (c->verb == "--list-packs") return list(folder);
    folder.remove(c->operand);
    std::cout << "removed " << c->operand << " from " << folder.path() << "\n";
    return 0;
  } catch (const packs::Refusal& r) {
    std::cerr << "prayer-app: refused: " << r.what() << "\n";
  } catch (const std::exception& e) {
    std::cerr << "prayer-app: " << e.what() << "\n";
  }
  return 1;
}

}  // namespace app
