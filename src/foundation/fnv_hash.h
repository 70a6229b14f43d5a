// The 64-bit FNV-1 hash of bytes, for hash tables and for keys that stand for a text.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

// Each byte goes through `fold` first, so that texts that differ only as `fold` ignores hash alike.
// The order is FNV-1's: multiply by the prime, then mix in the byte.
template <class Fold = std::identity>
constexpr std::uint64_t YVK_Fnv1Hash64(std::string_view bytes, Fold fold = {}) {
  constexpr std::uint64_t kOffsetBasis = 0xcbf29ce484222325;
  constexpr std::uint64_t kPrime = 0x100000001b3;
  std::uint64_t hash = kOffsetBasis;
  for (const char byte : bytes) hash = (hash * kPrime) ^ static_cast<unsigned char>(fold(byte));
  return hash;
}
