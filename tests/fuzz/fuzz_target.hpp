// What every fuzz target shares: its entry point, and a check that stops
// the run with a message when an input breaks a rule the reader keeps.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace fuzz {

inline std::string_view text_of(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// A broken rule is a finding: abort, so that libFuzzer keeps the input.
inline void check(bool rule, const char* what) {
  if (rule) return;
  std::fprintf(stderr, "fuzz rule broken: %s\n", what);
  std::abort();
}

}  // namespace fuzz
