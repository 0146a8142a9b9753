// What the code that works on files shares: a descriptor closed when it
// goes, the message for a failed system call, and a file's stamp.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <utility>

#include "platform/file_text.hpp"

namespace platform {

// A file descriptor, closed when it goes (which also releases a lock on it).
struct Fd {
  int fd = -1;
  explicit Fd(int f = -1) : fd(f) {}
  Fd(Fd&& o) noexcept : fd(std::exchange(o.fd, -1)) {}
  Fd& operator=(Fd&& o) noexcept {
    std::swap(fd, o.fd);
    return *this;
  }
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
  explicit operator bool() const { return fd >= 0; }
};

// "what (reason)" for the error in errno.
inline std::string system_error(const std::string& what) { return what + " (" + std::strerror(errno) + ")"; }

inline FileStamp stamp_of(const struct stat& st) {
  return {static_cast<unsigned long long>(st.st_ino), static_cast<unsigned long long>(st.st_size),
          static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec};
}

}  // namespace platform
