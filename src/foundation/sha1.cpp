#include "foundation/sha1.h"

#include <algorithm>
#include <bit>

namespace {

constexpr std::size_t kSteps = 80;
constexpr std::size_t kStepsPerRound = 20;

// The standard's function f(t) plus its constant K(t).
std::uint32_t Mix(std::size_t step, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
  switch (step / kStepsPerRound) {
    case 0:
      return ((b & c) | (~b & d)) + 0x5A827999;
    case 1:
      return (b ^ c ^ d) + 0x6ED9EBA1;
    case 2:
      return ((b & c) | (b & d) | (c & d)) + 0x8F1BBCDC;
    default:
      return (b ^ c ^ d) + 0xCA62C1D6;
  }
}

}  // namespace

void YVK_SHA1Hasher::Add(const void* bytes, int length) {
  if (length > 0) Add({static_cast<const char*>(bytes), static_cast<std::size_t>(length)});
}

void YVK_SHA1Hasher::Add(std::string_view bytes) {
  for (char byte : bytes) AddByte(static_cast<std::uint8_t>(byte));
}

YVK_SHA1Hasher::Digest YVK_SHA1Hasher::Result() {
  const std::uint64_t bitCount = byteCount_ * 8;
  AddByte(0x80);
  while (byteCount_ % kBlockSize != kBlockSize - sizeof bitCount) AddByte(0);
  for (int shift = 56; shift >= 0; shift -= 8)
    AddByte(static_cast<std::uint8_t>(bitCount >> shift));

  Digest digest;
  for (std::size_t i = 0; i < digest.size(); ++i) {
    digest[i] = static_cast<std::uint8_t>(state_[i / 4] >> (24 - 8 * (i % 4)));
  }
  Reset();
  return digest;
}

void YVK_SHA1Hasher::AddByte(std::uint8_t byte) {
  std::uint32_t& word = block_[byteCount_ % kBlockSize / 4];
  word = word << 8 | byte;
  if (++byteCount_ % kBlockSize == 0) CompressBlock();
}

void YVK_SHA1Hasher::CompressBlock() {
  std::array<std::uint32_t, kSteps> w;
  std::ranges::copy(block_, w.begin());
  for (std::size_t t = block_.size(); t < kSteps; ++t) {
    w[t] = std::rotl(w[t - 3] ^ w[t - 8] ^ w[t - 14] ^ w[t - 16], 1);
  }

  auto working = state_;
  for (std::size_t t = 0; t < kSteps; ++t) {
    const auto [a, b, c, d, e] = working;
    working = {std::rotl(a, 5) + Mix(t, b, c, d) + e + w[t], a, std::rotl(b, 30), c, d};
  }
  for (std::size_t i = 0; i < state_.size(); ++i) state_[i] += working[i];
}
