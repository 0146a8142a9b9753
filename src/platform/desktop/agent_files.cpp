#include "platform/desktop/agent_files.hpp"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/decimal.hpp"
#include "platform/file_text.hpp"

namespace platform::desktop {
namespace {

namespace fs = std::filesystem;

constexpr const char* kLockFile = "reminders.lock";
constexpr const char* kStateFile = "reminders.state";

std::string lock_path(const std::string& folder) { return (fs::path(folder) / kLockFile).string(); }

// Replaces the file's text in one step (a reader sees the old or the new).
bool replace_file(const fs::path& path, const std::string& text) {
  fs::path temporary = path;
  temporary += ".new";
  {
    std::ofstream out(temporary, std::ios::trunc);
    out << text;
    if (!out.flush()) return false;
  }
  std::error_code ec;
  fs::rename(temporary, path, ec);
  return !ec;
}

// The id kept in the lock file, if any.
std::optional<pid_t> agent_pid(const std::string& folder) {
  StoredText text = read_file_text(lock_path(folder), 64);
  auto pid = parse_decimal(text.text.substr(0, text.text.find('\n')));
  if (!pid || *pid < 2 || *pid != double(pid_t(*pid))) return std::nullopt;
  return pid_t(*pid);
}

// A desktop entry's Exec argument, quoted as desktop entries quote them
// (reserved characters escaped with a backslash, a percent sign doubled).
std::string exec_argument(const std::string& arg) {
  std::string out = "\"";
  for (char c : arg) {
    if (c == '"' || c == '`' || c == '$' || c == '\\') out += '\\';
    if (c == '%') out += '%';
    out += c;
  }
  return out + "\"";
}

// The folder's entry has a name of its own, from its path (FNV-1a).
std::string entry_name(const std::string& folder) {
  std::uint32_t h = 2166136261u;
  for (unsigned char c : fs::absolute(folder).lexically_normal().string()) h = (h ^ c) * 16777619u;
  char name[64];
  std::snprintf(name, sizeof name, "prayer-app-reminders-%08x.desktop", h);
  return name;
}

}  // namespace

std::optional<AgentLock> AgentLock::take(const std::string& folder) {
  Fd fd(::open(lock_path(folder).c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600));
  if (!fd || ::flock(fd.fd, LOCK_EX | LOCK_NB) != 0) return std::nullopt;
  // The id only lets the switch stop the agent; the lock holds without it.
  std::string pid = std::to_string(::getpid()) + "\n";
  if (::ftruncate(fd.fd, 0) == 0) (void)!::pwrite(fd.fd, pid.data(), pid.size(), 0);
  return AgentLock(std::move(fd));
}

bool agent_running(const std::string& folder) {
  Fd fd(::open(lock_path(folder).c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
  return fd && ::flock(fd.fd, LOCK_SH | LOCK_NB) != 0;
}

void stop_agent(const std::string& folder) {
  if (!agent_running(folder)) return;  // an id in a file nobody holds may be another program's by now
  if (auto pid = agent_pid(folder)) ::kill(*pid, SIGTERM);
}

bool start_agent(const std::string& program, const std::string& folder) {
  pid_t child = ::fork();
  if (child < 0) return false;
  if (child == 0) {
    // A session of its own, and a grandchild that nobody need wait for.
    ::setsid();
    if (::fork() != 0) ::_exit(0);
    int none = ::open("/dev/null", O_RDWR);
    if (none >= 0) ::dup2(none, STDIN_FILENO);
    const char* args[] = {program.c_str(), "--reminders", "--data-dir", folder.c_str(), nullptr};
    ::execv(program.c_str(), const_cast<char* const*>(args));
    ::_exit(127);
  }
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string autostart_entry(const std::string& folder) {
  fs::path base;
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && xdg[0] == '/')
    base = xdg;
  else if (const char* home = std::getenv("HOME"); home && home[0] == '/')
    base = fs::path(home) / ".config";
  else
    return "";
  return (base / "autostart" / entry_name(folder)).string();
}

bool install_autostart(const std::string& program, const std::string& folder) {
  std::string entry = autostart_entry(folder);
  if (entry.empty()) return false;
  std::error_code ec;
  fs::create_directories(fs::path(entry).parent_path(), ec);
  std::string exec = exec_argument(program) + " --reminders --data-dir " +
                     exec_argument(fs::absolute(folder).lexically_normal().string());
  return replace_file(entry, "[Desktop Entry]\nType=Application\nName=Prayer times reminders\n"
                             "Name[ar]=التذكير بمواقيت الصلاة\nComment=Reminds of each prayer at its time\n"
                             "Exec=" + exec + "\nIcon=prayer-app\nNoDisplay=true\nTerminal=false\n"
                             "X-GNOME-Autostart-enabled=true\n");
}

void remove_autostart(const std::string& folder) {
  std::string entry = autostart_entry(folder);
  std::error_code ec;
  if (!entry.empty()) fs::remove(entry, ec);
}

std::optional<double> read_done_until(const std::string& folder) {
  StoredText text = read_file_text((fs::path(folder) / kStateFile).string(), 256);
  std::istringstream in(text.text);
  std::string key, value;
  if (std::getline(in, key, '=') && key == "doneUntil" && std::getline(in, value)) return parse_decimal(value);
  return std::nullopt;
}

void write_done_until(const std::string& folder, double done_until) {
  replace_file(fs::path(folder) / kStateFile, "doneUntil=" + shortest_decimal(done_until) + "\n");
}

}  // namespace platform::desktop
