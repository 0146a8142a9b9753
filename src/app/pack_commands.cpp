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
#include "platform/utf8.hpp"
#include "runtime/word_lines.hpp"

namespace app {
namespace {

// Names and texts from outside (a folder's, a pack's, an archive's), as a
// message line may show them.
std::string shown(std::string_view text) { return platform::escaped_for_terminal(text); }

// Each verb, and what its values are (none for --list-packs).
struct Verb {
  const char* name;
  std::vector<const char*> values;
};
const Verb kVerbs[] = {
    {"--install-pack", {"the pack's file or address"}},
    {"--list-packs", {}},
    {"--remove-pack", {"the pack's name"}},
    {"--make-pack", {"the pack's folder", "the pack to write"}},
};

const Verb* verb_named(const std::string& name) {
  for (const Verb& v : kVerbs)
    if (name == v.name) return &v;
  return nullptr;
}

struct PackCommand {
  std::string verb;
  std::vector<std::string> operands;  // the archive or address, the pack's name, or the folder and the pack
  std::optional<std::string> data_dir;
};

// The command, or nothing after saying what is wrong with it.
std::optional<PackCommand> parse(const std::vector<std::string>& args) {
  PackCommand c;
  auto bad = [](const std::string& what) {
    std::cerr << "prayer-app: " << what << "\nusage:\n" << kPackUsage;
    return std::nullopt;
  };
  // A value that is missing, or an option in its place (a forgotten file).
  auto take = [&](std::size_t& i) -> std::optional<std::string> {
    if (i + 1 >= args.size() || args[i + 1].starts_with("--")) return std::nullopt;
    return args[++i];
  };
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--data-dir") {
      auto dir = take(i);
      if (!dir) return bad("--data-dir needs a folder");
      c.data_dir = *dir;
    } else if (const Verb* v = verb_named(a)) {
      if (!c.verb.empty()) return bad("one of --install-pack, --list-packs, --remove-pack and --make-pack at a time");
      c.verb = a;
      for (const char* what : v->values) {
        auto value = take(i);
        if (!value)
          return bad(a + " needs " + what +
                     (i + 1 < args.size() ? ", not the option " + rt::shown_word(args[i + 1]) : std::string()));
        c.operands.push_back(*value);
      }
    } else {
      return bad(a + " does not go with " + (c.verb.empty() ? std::string("a pack command") : c.verb));
    }
  }
  if (c.verb == "--make-pack" && c.data_dir) return bad("--data-dir does not go with --make-pack");
  return c;
}

// Installing is the pack installer's work: this process becomes it, with
// the folders found here, and its exit status is the command's.
int run_installer(std::vector<std::string> args) {
  std::string installer = pack_installer();
  args.insert(args.begin(), installer);
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  ::execv(installer.c_str(), argv.data());
  std::cerr << "prayer-app: cannot run the pack installer " << installer << " (" << std::strerror(errno) << ")\n";
  return 1;
}

std::string art_manifest() { return asset_dir() + "/art.toml"; }

int list(const packs::ContentFolder& folder) {
  std::vector<std::string> problems;
  auto installed = packs::installed_packs(folder.path(), &problems);
  for (const std::string& p : problems) std::cerr << "prayer-app: not a whole pack: " << shown(p) << "\n";
  if (installed.empty()) std::cout << "no content packs in " << shown(folder.path()) << "\n";
  for (const packs::InstalledPack& p : installed)
    std::cout << p.manifest.name << " " << p.manifest.version << ": " << shown(p.manifest.description) << " ("
              << packs::contents_text(int(p.sounds.size()), p.pictures) << ")\n";
  return 0;
}

}  // namespace

bool is_pack_command(const std::vector<std::string>& args) {
  return std::any_of(args.begin(), args.end(), [](const std::string& a) { return verb_named(a) != nullptr; });
}

int run_pack_command(const std::vector<std::string>& args) {
  std::optional<PackCommand> c = parse(args);
  if (!c) return 2;
  if (c->verb == "--make-pack") return run_installer({"--make", art_manifest(), c->operands[0], c->operands[1]});
  try {
    packs::ContentFolder folder(packs::content_folder_of(c->data_dir ? *c->data_dir : default_settings_folder()));
    if (c->verb == "--install-pack") return run_installer({folder.path(), art_manifest(), c->operands[0]});
    if (c->verb == "--list-packs") return list(folder);
    folder.remove(c->operands[0]);
    std::cout << "removed " << shown(c->operands[0]) << " from " << shown(folder.path()) << "\n";
    return 0;
  } catch (const packs::Refusal& r) {
    std::cerr << "prayer-app: refused: " << shown(r.what()) << "\n";
  } catch (const std::exception& e) {
    std::cerr << "prayer-app: " << shown(e.what()) << "\n";
  }
  return 1;
}

}  // namespace app
