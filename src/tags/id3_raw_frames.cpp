/*
 * Carries the frames of an existing version 3 or 4 tag over in version 4 form. ID3_LoadRawFrames
 * reads the tag and converts its frames one by one; ID3_RemoveRawFrames then takes out those that
 * a record key replaces. Frame data stays encoded as its flags say, and is decoded only when a
 * description has to be compared.
 */
#include "tags/id3_raw_frames.h"

#include <new>

#include "foundation/ascii.h"
#include "tags/id3_layout.h"
#include "tags/id3_text.h"

namespace {

// Nothing for a frame that version 4 lays out differently.
std::optional<ID3RawFrame> AsVersion4(const ID3Frame& frame, const ID3Header& header) {
  constexpr std::uint8_t kV3StatusBits = 0xE0;
  constexpr std::uint8_t kV3CompressedOrEncrypted = 0xC0;

  ID3RawFrame raw{std::string(frame.id), frame.statusFlags, frame.formatFlags,
                  std::string(AsText(frame.data))};
  if (header.version == 4) {
    // The new tag's header will not say it for the frame.
    if (header.IsUnsynchronised()) raw.formatFlags |= kID3FrameUnsynchronised;
    return raw;
  }
  if (frame.formatFlags & kV3CompressedOrEncrypted) return std::nullopt;
  // The three status bits sit one place lower in version 4: 0x80 becomes 0x40.
  raw.statusFlags = (frame.statusFlags & kV3StatusBits) >> 1;
  raw.formatFlags = frame.formatFlags & kID3v3FrameGrouped ? kID3FrameGrouped : 0;
  return raw;
}

// Frames taken before a fault stay in the list even when the result is false.
bool LoadFrames(const ID3Header& header, ByteReader body, ID3RawFrames& frames, int* dropped) {
  if (!ID3_SkipExtendedHeader(header, body)) return false;
  while (!body.AtEnd()) {
    const char first = AsText(body.Rest()).front();
    if (first == '\0') break;  // Padding.
    const auto frame = ID3_TakeFrame(header, body);
    // A frame id starts with a capital or a digit; anything else means that the walk has lost its
    // place.
    if (!frame || !(IsAsciiUpper(first) || IsAsciiDigit(first))) return false;
    if (auto raw = AsVersion4(*frame, header)) {
      frames.push_back(std::move(*raw));
    } else if (dropped) {
      ++*dropped;
    }
  }
  return true;
}

bool IsReplacedBy(const ID3RawFrame& frame, std::string_view id, std::string_view subkey) {
  // A table of contents refers to chapters by their ids, so it goes with them.
  if (id == "CHAP") return frame.id == id || frame.id == "CTOC";
  if (frame.id != id) return false;
  if (subkey.empty() || id == "APIC") return true;
  // "ID3:TXXX:Mood" arrives with the subkey ":Mood" and replaces only the frame described as
  // "Mood". A subkey on other ids, APIC and CHAP aside, replaces nothing.
  const bool described = (id == "TXXX" || id == "PRIV") && subkey.size() > 1 && subkey[0] == ':';
  return described && frame.Description() == subkey.substr(1);
}

}  // namespace

std::optional<std::string> ID3RawFrame::Description() const {
  if (formatFlags & (kID3FrameCompressed | kID3FrameEncrypted)) return std::nullopt;
  const std::string bytes =
      formatFlags & kID3FrameUnsynchronised ? ID3_UndoUnsynchronisation(data) : data;
  ByteReader in(bytes);
  // The group byte comes before the four bytes of data length, and both precede the frame's own
  // fields.
  if (formatFlags & kID3FrameGrouped) in.Skip(1);
  if (formatFlags & kID3FrameHasDataLength) in.Skip(4);

  // PRIV starts directly with its owner's text; taking an encoding byte would swallow the first
  // character.
  const ID3Encoding encoding = id == "PRIV" ? ID3Encoding::Latin1 : ID3_TakeEncoding(in);
  if (id == "COMM" && !in.Skip(3)) return std::nullopt;  // The language.
  return ID3_DecodeText(encoding, in.Rest());
}

int ID3_LoadRawFrames(ByteSource& source, ID3RawFrames& frames, std::uint64_t offset,
                      int* dropped) try {
  const auto header = ID3_ParseHeader(AsBytes(source.ReadAtMost(offset, kID3HeaderSize)));
  if (!header || header->version < 3 || header->bodySize == 0) return 0;

  std::string body = source.ReadAtMost(offset + kID3HeaderSize, header->bodySize);
  // Must be measured before unsynchronisation is undone, as that can shorten the body.
  const bool whole = body.size() == header->bodySize;
  // In version 4 it is left in place and marked on each frame, because the frame sizes count the
  // stored bytes.
  if (header->version == 3 && header->IsUnsynchronised()) body = ID3_UndoUnsynchronisation(body);
  const bool sound = LoadFrames(*header, ByteReader(body), frames, dropped);
  return whole && sound ? static_cast<int>(header->TagSize()) : 0;
} catch (const std::bad_alloc&) {
  return 0;
}

void ID3_RemoveRawFrames(ID3RawFrames& frames, std::string_view key) {
  ByteReader in(key);
  const auto id = in.SkipIf("ID3:") ? in.TakeText(kID3FrameIdBytes) : std::nullopt;
  if (!id) return;
  std::erase_if(frames,
                [&](const auto& frame) { return IsReplacedBy(frame, *id, AsText(in.Rest())); });
}
