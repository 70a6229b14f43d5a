// The framing of an ID3v2 tag, common to its readers and its writer: header, frames and sizes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/byte_reader.h"

inline constexpr std::size_t kID3HeaderSize = 10;
// What the four bytes of a synchsafe number can hold.
inline constexpr std::size_t kID3MaxSize = (1 << 28) - 1;
// A frame's id in versions 3 and 4, and the language code of comments and lyrics.
inline constexpr std::size_t kID3FrameIdBytes = 4;
inline constexpr std::size_t kID3LanguageBytes = 3;

// The bits of the tag header's flag byte.
inline constexpr std::uint8_t kID3TagUnsynchronised = 0x80;
inline constexpr std::uint8_t kID3TagHasExtendedHeader = 0x40;  // From version 3.
inline constexpr std::uint8_t kID3TagHasFooter = 0x10;          // From version 4.

// The bits of a frame's second flag byte in version 4; version 3 has others.
inline constexpr std::uint8_t kID3FrameGrouped = 0x40;
inline constexpr std::uint8_t kID3FrameCompressed = 0x08;
inline constexpr std::uint8_t kID3FrameEncrypted = 0x04;
inline constexpr std::uint8_t kID3FrameUnsynchronised = 0x02;
inline constexpr std::uint8_t kID3FrameHasDataLength = 0x01;
inline constexpr std::uint8_t kID3v3FrameGrouped = 0x20;

enum class ID3Int { Plain, Synchsafe };

// 1 to 4 bytes, most significant first. Nothing when a synchsafe byte has its top bit set.
std::optional<std::uint32_t> ID3_ReadInt(ID3Int form, ByteReader& in, std::size_t count = 4);

std::string ID3_Synchsafe(std::size_t value);

// For a file writer; returns the number of bytes that it accepted.
template <class Writer>
int ID3_WriteSynchsafe(Writer& writer, std::uint32_t value) {
  const std::string bytes = ID3_Synchsafe(value);
  return writer.Write(bytes.data(), static_cast<int>(bytes.size()));
}

struct ID3Header {
  int version = 0;  // 2, 3 or 4.
  int revision = 0;
  std::uint8_t flags = 0;
  std::uint32_t bodySize = 0;

  bool IsUnsynchronised() const { return flags & kID3TagUnsynchronised; }
  bool HasExtendedHeader() const { return version >= 3 && (flags & kID3TagHasExtendedHeader); }
  bool HasFooter() const { return version == 4 && (flags & kID3TagHasFooter); }
  ID3Int SizeForm() const { return version == 4 ? ID3Int::Synchsafe : ID3Int::Plain; }
  std::size_t TagSize() const { return bodySize + kID3HeaderSize * (HasFooter() ? 2 : 1); }
};

std::optional<ID3Header> ID3_ParseHeader(ByteSpan tag);

// The header of a version 4 tag without flags.
std::string ID3_BuildHeader(std::size_t bodySize);

// Drops each zero byte that follows an FF.
std::string ID3_UndoUnsynchronisation(std::string_view bytes);

// Moves from the start of the body to the first frame.
bool ID3_SkipExtendedHeader(const ID3Header& header, ByteReader& body);

// Views into the tag's body.
struct ID3Frame {
  std::string_view id;  // 3 bytes in version 2, otherwise 4.
  std::uint8_t statusFlags = 0;
  std::uint8_t formatFlags = 0;
  ByteSpan data;
};

// Nothing when the frame is malformed or does not fit.
std::optional<ID3Frame> ID3_TakeFrame(const ID3Header& header, ByteReader& body);
