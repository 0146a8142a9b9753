/*
 * Reads a whole file into a StoredText, checking its type and size on the open descriptor and not
 * on the path, so that what was checked is what gets read. Every failure returns early with empty
 * text, and the Fd closes the file on each way out.
 */
#include "platform/file_text.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "platform/file_descriptor.hpp"

namespace platform {
// 2097152 gives "2 MiB"; 1500 is no whole number of mebibytes and gives "1500 bytes".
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
  // Taken before the checks below, so a folder or an oversized file has a stamp as well as an
  // error.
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
  // Only a read of 0 bytes proves the end. A 10-byte file fills its buffer, which then grows to
  // 4106; the next read gives 0 and the text is cut back to 10.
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
