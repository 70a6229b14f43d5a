// SHA-1 (FIPS 180-1). It names the metadata cache files; it protects nothing.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

class YVK_SHA1Hasher {
 public:
  using Digest = std::array<std::uint8_t, 20>;

  void Reset() { *this = YVK_SHA1Hasher(); }
  // A length below 1 adds nothing.
  void Add(const void* bytes, int length);
  void Add(std::string_view bytes);
  // Finishes the message and leaves the hasher ready for the next.
  Digest Result();

 private:
  static constexpr std::size_t kBlockSize = 64;

  void AddByte(std::uint8_t byte);
  void CompressBlock();

  std::array<std::uint32_t, 5> state_ = {0x67452301, 0xEFCDAB89, 0x98BADCFE, 0x10325476,
                                         0xC3D2E1F0};
  std::array<std::uint32_t, kBlockSize / 4> block_{};
  std::uint64_t byteCount_ = 0;
};
