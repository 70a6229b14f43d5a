/*
 * Packs up to three bytes into a 24-bit group and reads it back as four 6-bit indexes into the
 * alphabet.
 */
#include "tags/base64.h"

#include <algorithm>

std::string Base64_Encode(ByteSpan bytes) {
  constexpr std::string_view kAlphabet =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  constexpr std::size_t kGroupBytes = 3;
  constexpr std::size_t kGroupCharacters = 4;
  constexpr std::size_t kBitsPerCharacter = 6;
  constexpr std::uint32_t kCharacterMask = (1 << kBitsPerCharacter) - 1;
  constexpr std::size_t kFirstShift = (kGroupCharacters - 1) * kBitsPerCharacter;

  std::string text;
  for (ByteReader in(bytes); !in.AtEnd();) {
    const std::size_t present = std::min(in.Remaining(), kGroupBytes);
    std::uint32_t group = 0;
    // Missing bytes count as zero, which keeps the shifts the same for a short last group.
    for (std::size_t i = 0; i < kGroupBytes; ++i) group = group << 8 | in.ReadU8().value_or(0);
    for (std::size_t i = 0; i < kGroupCharacters; ++i) {
      const std::size_t shift = kFirstShift - kBitsPerCharacter * i;
      // A group of n bytes fills n + 1 characters: the single byte 0x4D gives indexes 19 and 16,
      // hence "TQ==".
      text += i <= present ? kAlphabet[group >> shift & kCharacterMask] : '=';
    }
  }
  return text;
}
