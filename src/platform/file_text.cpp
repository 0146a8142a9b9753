#include "platform/file_text.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace platform {
namespace {

// A file descriptor, closed when it goes.
struct Fd {
  int fd = -1;
  explicit Fd(int f = -1) : fd(f) {}
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
  explicit operator bool() const { return fd >= 0; }
};

std::string system_error(const std::string& what) { return what + " (" + std::strerror(errno) + ")"; }

FileStamp stamp_of(const struct stat& st) {
  return {static_cast<unsigned long long>(st.st_ino), static_cast<unsigned long long>(st.st_size),
          static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec};
}

}  // namespace

std::string size_text(std::size_t bytes) {
  return bytes % (std::size_t(1) << 20) == 0 ? std::to_string(bytes >> 20) + " MiB" : std::to_string(bytes) + " bytes";
}

StoredText read_file_text(const std::string& name, std::size_t max_bytes, int dir) {
  StoredText c;
  // Non-blocking, so a named pipe in its place cannot stall the app.
  Fd in(::openat(dir, name.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
  if (!in) {
    c.exists = errno != ENOENT;
    if (c.exists) c.error = system_error("it cannot be read");
    return c;
  }
  c.exists = true;
  struct stat st {};
  if (::fstat(in.fd, &st) != 0) {
    c.error = system_error("it cannot be read");
    return c;
  }
  c.stamp = stamp_of(st);
  if (!S_ISREG(st.st_mode)) {
    c.error = S_ISDIR(st.st_mode) ? "it is a folder" : "it is not a regular file";
    return c;
  }
  if (static_cast<unsigned long long>(st.st_size) > max_bytes) {
    c.error = "it is larger than " + size_text(max_bytes);
    return c;
  }
  c.text.resize(static_cast<size_t>(st.st_size));
  size_t got = 0;
  for (;;) {
    if (got == c.text.size()) {  // it may have grown since fstat
      if (c.text.size() > max_bytes) {
        c.error = "it is larger than " + size_text(max_bytes);
        c.text.clear();
        return c;
      }
      c.text.resize(c.text.size() + 4096);
    }
    ssize_t n = ::read(in.fd, c.text.data() + got, c.text.size() - got);
    if (n == 0) break;
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      c.error = system_error("it cannot be read");
      c.text.clear();
      return c;
    }
    got += static_cast<size_t>(n);
  }
  c.text.resize(got);
  return c;
}

}  // namespace platform
