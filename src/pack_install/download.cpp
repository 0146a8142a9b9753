/*
 * Downloads one http or https address into a file, following redirects itself so that each target
 * is checked first. download opens the file and loops over fetch_once, which makes one request
 * with libcurl and returns the status and any redirect. The callbacks on_data and on_progress
 * share a Transfer with it: they count and write the body, and record why they stopped, since
 * libcurl reports just a general write error. Every failure ends in a DownloadError, and what was
 * written so far stays in the file.
 */
#include "pack_install/download.hpp"

#include <curl/curl.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <memory>

#include "platform/services.hpp"

namespace packs {
namespace {

using Clock = std::chrono::steady_clock;

// libcurl's global set-up, once for the program.
struct CurlLibrary {
  CurlLibrary() { curl_global_init(CURL_GLOBAL_DEFAULT); }
  ~CurlLibrary() { curl_global_cleanup(); }
};

// The static is built on the first call, even if threads race for it, and cleans up at program
// exit.
void ensure_curl() { static CurlLibrary library; }

std::string scheme_of(const std::string& url) {
  std::string scheme = url.substr(0, url.find("://"));
  for (char& c : scheme) c = char(std::tolower(static_cast<unsigned char>(c)));
  return scheme;
}

// What one transfer has written and shown so far.
struct Transfer {
  int fd = -1;
  std::uint64_t max_bytes = 0, written = 0;
  std::uint64_t total = 0;  // the whole size, once the server has said it
  bool too_large = false;
  int write_errno = 0;
  bool show_progress = false, shown = false;
  // started is set once for the whole download, so the rate shown also counts the time spent on
  // redirects.
  Clock::time_point started = Clock::now(), last_shown;
};

std::size_t on_data(char* data, std::size_t size, std::size_t count, void* user) {
  auto& t = *static_cast<Transfer*>(user);
  std::size_t bytes = size * count;
  // A body of exactly max_bytes passes: with a limit of 1000 and 900 written, 100 more bytes are
  // taken and 200 are refused before any of them is written.
  if (t.written + bytes > t.max_bytes) {
    t.too_large = true;
    return 0;  // ends the transfer with a write error
  }
  // write may take only part of the data, or be interrupted by a signal, so it is repeated for the
  // rest. A result of 0 counts as a full disk, or the loop might never end.
  for (std::size_t done = 0; done < bytes;) {
    ssize_t n = ::write(t.fd, data + done, bytes - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      t.write_errno = n < 0 ? errno : ENOSPC;
      return 0;
    }
    done += std::size_t(n);
  }
  t.written += bytes;
  return bytes;
}

void show(Transfer& t) {
  double seconds = std::chrono::duration<double>(Clock::now() - t.started).count();
  double rate = seconds > 0 ? double(t.written) / seconds : 0;
  // The carriage return and the erase sequence redraw the same terminal line; fetch_once ends it
  // with a newline.
  std::cerr << "\rprayer-app: downloading " << progress_text(t.written, t.total, rate) << "\x1b[K" << std::flush;
  t.shown = true;
  t.last_shown = Clock::now();
}

int on_progress(void* user, curl_off_t total, curl_off_t, curl_off_t, curl_off_t) {
  auto& t = *static_cast<Transfer*>(user);
  t.total = std::uint64_t(std::max<curl_off_t>(0, total));
  // Nothing is shown while connecting, before a size or any data is known. A total of 0 means the
  // server has not said.
  bool started = t.written > 0 || t.total > 0;
  if (t.show_progress && started && Clock::now() - t.last_shown >= std::chrono::milliseconds(250)) show(t);
  // Any other value would make libcurl abort the transfer.
  return 0;
}

using CurlPtr = std::unique_ptr<CURL, decltype(&curl_easy_cleanup)>;

struct Answer {
  long status = 0;
  std::string redirect;  // where a redirect leads, resolved against the address
};

// One request, its body written from the start of the file.
Answer fetch_once(const std::string& url, Transfer& t, const DownloadLimits& limits) {
  // A redirect's answer may have left a body in the file. Both calls are needed: truncating does
  // not move the offset, and writing on from the old one would leave a gap of zeros at the start.
  if (::ftruncate(t.fd, 0) != 0 || ::lseek(t.fd, 0, SEEK_SET) != 0)
    throw DownloadError(std::string("cannot write the download (") + std::strerror(errno) + ")");
  t.written = t.total = 0;
  CurlPtr curl(curl_easy_init(), curl_easy_cleanup);
  if (!curl) throw DownloadError("cannot start libcurl");
  CURL* c = curl.get();
  char error[CURL_ERROR_SIZE] = "";
  curl_easy_setopt(c, CURLOPT_URL, url.c_str());
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);  // each redirect is checked here before it is followed
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_ERRORBUFFER, error);
  curl_easy_setopt(c, CURLOPT_USERAGENT, "prayer-app");
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, limits.connect_seconds);
  // Together with the next option this ends a transfer that stays below 1000 bytes per second for
  // stall_seconds.
  curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1000L);
  curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, limits.stall_seconds);
  // This limit holds for each request, not for a whole chain of redirects.
  curl_easy_setopt(c, CURLOPT_TIMEOUT, limits.total_seconds);
  // This refuses a size the server announces; on_data counts the bytes that arrive, which also
  // covers a size it does not announce.
  curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(limits.max_bytes));
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, on_data);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &t);
  curl_easy_setopt(c, CURLOPT_NOPROGRESS, t.show_progress ? 0L : 1L);
  curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, on_progress);
  curl_easy_setopt(c, CURLOPT_XFERINFODATA, &t);
  CURLcode rc = curl_easy_perform(c);
  // The line ends with the transfer's last state, even when it was too
  // quick for any line before.
  if (t.show_progress && (t.shown || t.written > 0)) {
    curl_off_t announced = -1;
    curl_easy_getinfo(c, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced);
    if (announced > 0) t.total = std::uint64_t(announced);
    show(t);
    std::cerr << "\n";
    t.shown = false;
  }
  // The causes noted by on_data are tested before rc, which for both would be the same write error
  // and hide the reason.
  if (t.too_large || rc == CURLE_FILESIZE_EXCEEDED)
    throw DownloadError("the download is larger than " + size_text(double(limits.max_bytes)));
  if (t.write_errno)
    throw DownloadError(std::string("cannot write the download (") + std::strerror(t.write_errno) + ")");
  if (rc == CURLE_PARTIAL_FILE) {
    curl_off_t announced = -1;
    curl_easy_getinfo(c, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced);
    throw DownloadError("the download was cut off after " + size_text(double(t.written)) +
                        (announced > 0 ? " of " + size_text(double(announced)) : ""));
  }
  // The buffer starts empty, so text in it is libcurl's own detail; otherwise the general message
  // for the code serves.
  if (rc != CURLE_OK) throw DownloadError(*error ? error : curl_easy_strerror(rc));
  Answer a;
  curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &a.status);
  char* location = nullptr;
  // The string belongs to the curl handle and goes with it on return, so it is copied here.
  if (curl_easy_getinfo(c, CURLINFO_REDIRECT_URL, &location) == CURLE_OK && location) a.redirect = location;
  return a;
}

}  // namespace

bool is_download_address(const std::string& text) {
  std::string scheme = scheme_of(text);
  return (scheme == "http" || scheme == "https") && platform::is_web_address(text);
}

void download(const std::string& url, const std::string& file, const DownloadLimits& limits, bool show_progress) {
  // Tested before the file is opened, so a refused address leaves an existing file untouched.
  if (!is_download_address(url)) throw DownloadError("not an http or https address: " + url);
  ensure_curl();
  // O_NOFOLLOW makes the call fail if the file name is a symbolic link. The mode 0600 applies only
  // to a file created here.
  int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) throw DownloadError("cannot write " + file + " (" + std::strerror(errno) + ")");
  // Closes the file on every way out, exceptions included.
  std::unique_ptr<int, void (*)(int*)> closing(&fd, [](int* f) { ::close(*f); });
  Transfer t;
  t.fd = fd;
  t.max_bytes = limits.max_bytes;
  t.show_progress = show_progress;
  const std::string scheme = scheme_of(url);
  std::string at = url;
  for (int hops = 0;; ++hops) {
    Answer a = fetch_once(at, t, limits);
    if (a.status >= 300 && a.status < 400 && !a.redirect.empty()) {
      // With a limit of 3, three redirects are followed and the fourth throws; with 0 the first
      // one does.
      if (hops == limits.max_redirects)
        throw DownloadError("more than " + std::to_string(limits.max_redirects) + " redirects");
      // Compared with the first address, in both directions: https to http is refused, and so is
      // http to https.
      if (scheme_of(a.redirect) != scheme)
        throw DownloadError("redirected from " + scheme + " to another scheme (" + a.redirect.substr(0, 200) +
                            "), which is refused");
      if (std::string why = platform::web_address_problem(a.redirect); !why.empty())
        throw DownloadError("redirected to " + a.redirect.substr(0, 200) + (a.redirect.size() > 200 ? "..." : "") +
                            ", which is refused: " + why);
      at = a.redirect;
      continue;
    }
    // Other 2xx answers are errors too, as is a 3xx that gives no address to go to.
    if (a.status != 200)
      throw DownloadError("the server answered " + std::to_string(a.status) + (at == url ? "" : " for " + at));
    // Returning means the data was flushed to the storage device, and a write error that shows up
    // only then still fails the download.
    if (::fsync(fd) != 0) throw DownloadError(std::string("cannot write the download (") + std::strerror(errno) + ")");
    return;
  }
}

// Units are decimal: 999 gives "999 B", 1234567 gives "1.2 MB" and 2500000000 gives "2.50 GB".
std::string size_text(double bytes) {
  char text[32];
  if (bytes < 1000)
    std::snprintf(text, sizeof text, "%.0f B", bytes);
  else if (bytes < 1e6)
    std::snprintf(text, sizeof text, "%.0f kB", bytes / 1e3);
  else if (bytes < 1e9)
    std::snprintf(text, sizeof text, "%.1f MB", bytes / 1e6);
  else
    std::snprintf(text, sizeof text, "%.2f GB", bytes / 1e9);
  return text;
}

std::string progress_text(std::uint64_t done, std::uint64_t total, double bytes_per_second) {
  std::string text = size_text(double(done));
  if (total > 0) {
    text += " of " + size_text(double(total));
    // Rounding down keeps 100% for a complete download: 999 of 1000 bytes is 99%. The cap holds it
    // at 100 if more arrives than was announced.
    text += " (" + std::to_string(int(std::floor(100.0 * double(std::min(done, total)) / double(total)))) + "%)";
  }
  return text + ", " + size_text(bytes_per_second) + "/s";
}

}  // namespace packs
