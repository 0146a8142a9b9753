// SHA-256, fed in pieces: the hash a pack's manifest gives for each file.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace packs {

class Sha256 {
 public:
  Sha256();
  void update(const void* data, std::size_t size);
  void update(std::string_view text) { update(text.data(), text.size()); }
  // The hash of everything fed so far, as 64 lower-case hex digits; the
  // object is spent afterwards.
  std::string hex_digest();

 private:
  void block(const std::uint8_t* p);

  std::array<std::uint32_t, 8> state_;
  std::array<std::uint8_t, 64> pending_{};
  std::size_t pending_size_ = 0;
  std::uint64_t total_bytes_ = 0;
};

// The SHA-256 of a whole text, as hex.
std::string sha256_hex(std::string_view text);

}  // namespace packs
