// Downloading a pack over http or https with libcurl: bounded in time and
// size, following redirects only to the scheme it started with, with a
// one-line progress display for a terminal.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

#include "packs/pack_format.hpp"

namespace packs {

struct DownloadLimits {
  std::uint64_t max_bytes = kMaxPackBytes;
  long connect_seconds = 30;
  long stall_seconds = 60;  // slower than 1 kB/s for this long: given up
  long total_seconds = 4 * 60 * 60;
  int max_redirects = 5;
};

struct DownloadError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Whether the text is an address a pack may come from: http:// or https://
// with a host, no blanks or control characters.
bool is_download_address(const std::string& text);

// Downloads `url` into `file`, which is made or emptied; nothing else is
// written. With `show_progress`, a line on standard error keeps the size
// so far, the whole size when known, and the rate. Throws DownloadError
// with the reason: an answer other than 200, a redirect to another scheme,
// a cut-off transfer, a time or size bound passed.
void download(const std::string& url, const std::string& file, const DownloadLimits& limits, bool show_progress);

// "12.5 MB", "830 kB", "97 B".
std::string size_text(double bytes);
// The progress line's text: "3.1 MB of 12.0 MB (25%), 850 kB/s"; the whole
// size is left out when it is not known (0).
std::string progress_text(std::uint64_t done, std::uint64_t total, double bytes_per_second);

}  // namespace packs
