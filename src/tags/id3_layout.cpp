/*
 * Parses and builds the framing of ID3v2 tags. A reader parses the header, moves past any extended
 * header and then takes frame after frame from the same body reader, which each step advances. The
 * header goes along to each step because its version sets the field widths and the form of the
 * sizes.
 */
#include "tags/id3_layout.h"

namespace {

constexpr int kSynchsafeBits = 7;
constexpr std::uint8_t kSynchsafeMask = 0x7F;

}  // namespace

std::optional<std::uint32_t> ID3_ReadInt(ID3Int form, ByteReader& in, std::size_t count) {
  if (count < 1 || count > sizeof(std::uint32_t)) return std::nullopt;
  const auto bytes = in.Take(count);
  if (!bytes) return std::nullopt;

  const bool synchsafe = form == ID3Int::Synchsafe;
  std::uint32_t value = 0;
  for (const std::uint8_t byte : *bytes) {
    if (synchsafe && byte > kSynchsafeMask) return std::nullopt;
    // The bytes 00 00 02 01 give 2 * 128 + 1 = 257 as synchsafe, but 513 as a plain number.
    value = value << (synchsafe ? kSynchsafeBits : 8) | byte;
  }
  return value;
}

// Bits above the 28th are dropped, so the value must not exceed kID3MaxSize.
std::string ID3_Synchsafe(std::size_t value) {
  std::string bytes;
  for (int shift = 3 * kSynchsafeBits; shift >= 0; shift -= kSynchsafeBits) {
    bytes += static_cast<char>(value >> shift & kSynchsafeMask);
  }
  return bytes;
}

std::optional<ID3Header> ID3_ParseHeader(ByteSpan tag) {
  ByteReader in(tag);
  if (tag.size() < kID3HeaderSize || !in.SkipIf("ID3")) return std::nullopt;
  // Braced initialisers run from left to right, which matches the order of these bytes in the tag.
  ID3Header header{.version = *in.ReadU8(), .revision = *in.ReadU8(), .flags = *in.ReadU8()};
  const auto bodySize = ID3_ReadInt(ID3Int::Synchsafe, in);
  if (!bodySize || header.version < 2 || header.version > 4) return std::nullopt;
  header.bodySize = *bodySize;
  return header;
}

std::string ID3_BuildHeader(std::size_t bodySize) {
  using namespace std::string_literals;
  // The s suffix keeps the two zero bytes, which a plain C string would end at.
  return "ID3\4\0\0"s + ID3_Synchsafe(bodySize);
}

std::string ID3_UndoUnsynchronisation(std::string_view bytes) {
  std::string kept;
  kept.reserve(bytes.size());
  char previous = '\0';
  for (const char byte : bytes) {
    // Compares with the previous input byte, not the last one kept, so FF 00 00 loses only its
    // first zero.
    if (previous != '\xFF' || byte != '\0') kept += byte;
    previous = byte;
  }
  return kept;
}

bool ID3_SkipExtendedHeader(const ID3Header& header, ByteReader& body) {
  if (!header.HasExtendedHeader()) return true;
  const auto size = ID3_ReadInt(header.SizeForm(), body);
  // Only in version 4 does the size count its own bytes.
  return size && (header.version == 4 ? body.Seek(*size) : body.Skip(*size));
}

std::optional<ID3Frame> ID3_TakeFrame(const ID3Header& header, ByteReader& body) {
  const std::size_t fieldWidth = header.version == 2 ? 3 : 4;
  const auto id = body.TakeText(fieldWidth);
  const auto size = ID3_ReadInt(header.SizeForm(), body, fieldWidth);
  // Version 2 frames have no flags; the zero lets them pass the check below.
  const auto flags = header.version == 2 ? std::optional<std::uint16_t>(0) : body.ReadU16BE();
  if (!id || !size || !flags) return std::nullopt;
  const auto data = body.Take(*size);
  if (!data) return std::nullopt;
  return ID3Frame{*id, static_cast<std::uint8_t>(*flags >> 8), static_cast<std::uint8_t>(*flags),
                  *data};
}
