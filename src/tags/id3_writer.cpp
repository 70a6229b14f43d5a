#include "tags/id3_writer.h"

#include <algorithm>
#include <new>
#include <vector>

#include "foundation/ascii.h"
#include "foundation/number_text.h"
#include "foundation/utf8.h"
#include "tags/byte_writer.h"
#include "tags/id3_layout.h"
#include "tags/id3_text.h"
#include "tags/ixml.h"
#include "tags/pictures.h"
#include "tags/timed_span.h"
#include "tags/xmp.h"

namespace {

constexpr std::string_view kScheme = "ID3:";
constexpr std::size_t kMaxChapters = 255;
constexpr std::size_t kMaxPictureDescriptionBytes = 63;
constexpr char kUtf8 = static_cast<char>(ID3Encoding::Utf8);

bool ID3_IsDigits(std::string_view text, std::size_t start, std::size_t count) {
  return std::ranges::all_of(text.substr(start, count), IsAsciiDigit);
}

std::string Terminated(std::string_view text) {
  return std::string(text) + '\0';
}

std::string Frame(std::string_view id, std::string_view data, std::uint8_t statusFlags = 0,
                  std::uint8_t formatFlags = 0) {
  std::string frame = std::string(id) + ID3_Synchsafe(data.size());
  return frame.append(BigEndian(statusFlags << 8 | formatFlags, 2)).append(data);
}

std::string TextFrame(std::string_view id, std::string_view text) {
  return Frame(id, kUtf8 + std::string(text));
}

std::string Language(std::string_view id, const TagList& list) {
  const std::string* chosen = id == "USLT" ? list.Find("ID3:LYRIC_LANG") : nullptr;
  if (!chosen) chosen = list.Find("ID3:COMM_LANG");
  if (!chosen) chosen = list.Find("ID3:COMMENT_LANG");
  if (!chosen || chosen->size() < kID3LanguageBytes || !IsAsciiLetter(chosen->front()))
    return "XXX";
  return AsciiLower(chosen->substr(0, kID3LanguageBytes));
}

// Empty for a record that is none of the frames with text.
std::string TextRecordFrame(std::string_view name, std::string_view value, const TagList& list) {
  if (Tag_IsUserKey(name, "TXXX")) {
    const TagUserField field = Tag_SplitUserKey(name, value);
    return TextFrame("TXXX", Terminated(field.name).append(field.value));
  }
  if (name.starts_with("TIME")) {
    if (ID3_TimeTextKind(value) == ID3TimeText::Invalid) return {};
    return TextFrame("TIME",
                     std::string(value.substr(0, 2)).append(value.substr(value.size() - 2)));
  }
  if (name.size() == kID3FrameIdBytes && name.starts_with('T')) return TextFrame(name, value);
  if (name == "COMM" || name == "USLT") {
    return TextFrame(name, Terminated(Language(name, list)).append(value));
  }
  return {};
}

std::string ChapterFrame(std::string_view elementId, const TagTimedSpan& span) {
  constexpr std::size_t kUnusedByteRange = 8;
  std::string data = Terminated(elementId) + BigEndian(ParseUInt32(span.start)) +
                     BigEndian(ParseUInt32(span.end)) + std::string(kUnusedByteRange, '\0');
  if (!span.name.empty()) data += TextFrame("TIT2", Terminated(span.name));
  return Frame("CHAP", data);
}

std::string ContentsFrame(const std::vector<std::string_view>& chapters) {
  constexpr char kTopLevelAndOrdered = 0x03;
  if (chapters.empty()) return {};
  std::string data = Terminated("TOC") + kTopLevelAndOrdered + static_cast<char>(chapters.size());
  for (const std::string_view elementId : chapters) data += Terminated(elementId);
  return Frame("CTOC", data);
}

std::string RecordFrames(const TagList& list) {
  std::string frames;
  std::vector<std::string_view> chapters;
  for (const auto& [key, value] : list) {
    if (!key.starts_with(kScheme) || !Tag_IsReadableValue(value)) continue;
    const std::string_view name = std::string_view(key).substr(kScheme.size());
    if (!name.starts_with("CHAP")) {
      frames += TextRecordFrame(name, value, list);
    } else if (const auto span = Tag_SplitTimedSpan(value);
               span && chapters.size() < kMaxChapters) {
      frames += ChapterFrame(name, *span);
      chapters.push_back(name);
    }
  }
  return frames + ContentsFrame(chapters);
}

// Empty when the list names no usable image; nothing when the image cannot be read or is too large.
std::optional<std::string> PictureFrame(const TagList& list) {
  const std::string path(TagList_Value(list, kID3PictureKeys.file));
  const auto mimeType = Tag_ImageMimeType(path);
  if (!mimeType) return "";
  FileSource file(path);
  if (file.Size() == 0) return "";
  const auto image = file.Size() <= kID3MaxSize ? file.Read(0, file.Size()) : std::nullopt;
  if (!image) return std::nullopt;

  const int type = Tag_ParsePictureType(TagList_Value(list, kID3PictureKeys.type));
  const std::string_view description =
      CutUTF8(TagList_Value(list, kID3PictureKeys.description), kMaxPictureDescriptionBytes);
  return Frame("APIC", kUtf8 + Terminated(*mimeType) + static_cast<char>(type) +
                           Terminated(description) + *image);
}

std::string PrivateFrame(std::string_view owner, const YVK_HeapBuffer& document) {
  if (document.GetSize() == 0) return {};
  return Frame("PRIV", Terminated(owner).append(AsText(document.Bytes())));
}

std::string XmlFrames(const TagList& list, const ID3TagOptions& options) {
  YVK_HeapBuffer ixml;
  YVK_HeapBuffer xmp;
  if (IXML_BuildChunk(ixml, list, options.ixmlMinimumSize) > 0 && options.ixmlLength) {
    *options.ixmlLength = ixml.GetSize();
  }
  XMP_BuildPacket(xmp, list);
  return PrivateFrame("iXML", ixml) + PrivateFrame("XMP", xmp);
}

// Nothing when an id could not be read back. A frame without data is left out, as readers stop at
// one.
std::optional<std::string> KeptFrames(std::span<const ID3RawFrame> rawFrames) {
  std::string frames;
  for (const auto& [id, statusFlags, formatFlags, data] : rawFrames) {
    if (id.empty() || data.empty()) continue;
    if (id.size() != kID3FrameIdBytes || id.find('\0') != id.npos) return std::nullopt;
    frames += Frame(id, data, statusFlags, formatFlags);
  }
  return frames;
}

}  // namespace

int ID3_BuildTag(YVK_HeapBuffer& output, const TagList& list, const ID3TagOptions& options) try {
  const bool embeds = options.embedXml && (IXML_HasKeys(list) || TagList_HasScheme("XMP", list));
  if (!embeds && !TagList_HasScheme("ID3", list)) return 0;

  const auto picture = PictureFrame(list);
  const auto kept = KeptFrames(options.rawFrames);
  if (!picture || !kept) return 0;
  const std::string body =
      RecordFrames(list) + *picture + (embeds ? XmlFrames(list, options) : "") + *kept;
  if (body.empty() || body.size() > kID3MaxSize) return 0;
  return Tag_AppendBlock(output, ID3_BuildHeader(body.size()) + body);
} catch (const std::bad_alloc&) {
  return 0;
}

ID3TimeText ID3_TimeTextKind(std::string_view text) {
  if (text.size() == 4 && ID3_IsDigits(text, 0, 4)) return ID3TimeText::FourDigits;
  if (text.size() == 5 && ID3_IsDigits(text, 0, 2) && ID3_IsDigits(text, 3, 2)) {
    return ID3TimeText::Separated;
  }
  return ID3TimeText::Invalid;
}
