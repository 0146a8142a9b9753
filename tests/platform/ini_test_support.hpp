// What the settings-file tests share: the names in a data folder, what a
// whole saved file looks like, and running the app as a separate process.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ini_file.hpp"

namespace test {

// A file descriptor, closed when it goes.
struct Fd {
  int fd;
  explicit Fd(int f) : fd(f) {}
  Fd(const Fd&) = delete;
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
};

// The temporary files of app.ini in a folder, sorted.
inline std::vector<std::string> temp_files(const std::string& folder) {
  std::vector<std::string> out;
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(folder, ec)) {
    std::string name = e.path().filename().string();
    if (name.starts_with("app.ini.tmp")) out.push_back(name);
  }
  std::sort(out.begin(), out.end());
  return out;
}

// A file the storage saved is exactly the serialised form of what it holds.
inline bool is_whole_save(const std::string& text) {
  return !text.empty() && platform::IniDocument::parse(text).serialise() == text;
}

// Replaces a file the way an editor that saves atomically does.
inline void edit_file(const std::string& path, const std::string& text) {
  std::string temp = path + ".edit";
  { std::ofstream(temp, std::ios::binary) << text; }
  std::filesystem::rename(temp, path);
}

// Starts prayer-app with the arguments, its output thrown away; returns its
// pid. Its own temporary folders go in `temp_folder`, so that a killed app
// leaves none in the system's.
inline pid_t start_app(const std::vector<std::string>& args, const std::string& temp_folder) {
  std::vector<std::string> all = {PRAYER_APP_EXE};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::string tmpdir = "TMPDIR=" + temp_folder;
  std::vector<char*> env;
  for (char** e = environ; *e; ++e)
    if (!std::string_view(*e).starts_with("TMPDIR=")) env.push_back(*e);
  env.push_back(tmpdir.data());
  env.push_back(nullptr);
  posix_spawn_file_actions_t io;
  posix_spawn_file_actions_init(&io);
  posix_spawn_file_actions_addopen(&io, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&io, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  if (posix_spawn(&pid, argv[0], &io, nullptr, argv.data(), env.data()) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&io);
  return pid;
}

// Waits for a process to end; its exit status, or -1 when a signal ended it.
inline int wait_for(pid_t pid, int* signal = nullptr) {
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (signal) *signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace test
