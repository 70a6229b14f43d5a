#include "tags/id3_reader.h"

#include <algorithm>
#include <new>
#include <utility>

#include "foundation/ascii.h"
#include "foundation/format.h"
#include "foundation/utf8.h"
#include "tags/id3_layout.h"
#include "tags/id3_names.h"
#include "tags/id3_text.h"
#include "tags/ixml.h"
#include "tags/pictures.h"
#include "tags/xmp.h"

namespace {

constexpr std::size_t kImageFormatBytes = 3;
constexpr std::uint8_t kMaxPictureType = 127;
// Of each piece formatted here, the key of a record included, with its terminator; a cut keeps
// whole characters.
constexpr std::size_t kMaxFormattedBytes = 512;
constexpr std::size_t kMaxChapterTitleBytes = kMaxFormattedBytes - 1;

enum class FrameKind {
  Text,
  Genre,
  Comment,
  Lyrics,
  UserText,
  UserLink,
  Link,
  Owned,
  Picture,
  Contents,
  Chapter,
  Events,
  Other,
};

// Ids of three letters are those of version 2.
constexpr std::pair<std::string_view, FrameKind> kFrameKinds[] = {
    {"TCON", FrameKind::Genre},    {"TCO", FrameKind::Genre},    {"COMM", FrameKind::Comment},
    {"COM", FrameKind::Comment},   {"USLT", FrameKind::Lyrics},  {"ULT", FrameKind::Lyrics},
    {"TXXX", FrameKind::UserText}, {"TXX", FrameKind::UserText}, {"WXXX", FrameKind::UserLink},
    {"WXX", FrameKind::UserLink},  {"UFID", FrameKind::Owned},   {"UFI", FrameKind::Owned},
    {"APIC", FrameKind::Picture},  {"PIC", FrameKind::Picture},  {"PRIV", FrameKind::Owned},
    {"CTOC", FrameKind::Contents}, {"CHAP", FrameKind::Chapter}, {"ETCO", FrameKind::Events},
};

FrameKind KindOf(std::string_view id) {
  for (const auto& [known, kind] : kFrameKinds) {
    if (id == known) return kind;
  }
  if (id.starts_with('T')) return FrameKind::Text;
  return id.starts_with('W') ? FrameKind::Link : FrameKind::Other;
}

bool IsText(FrameKind kind) {
  return kind == FrameKind::Text || kind == FrameKind::Genre || kind == FrameKind::Comment;
}

void AppendSubkey(std::string& key, std::string_view subkey) {
  if (!subkey.empty()) key.append(":").append(subkey);
}

std::string DecodeRest(ByteReader in) {
  const ID3Encoding encoding = ID3_TakeEncoding(in);
  return ID3_DecodeText(encoding, in.Rest());
}

std::string ContentsValue(ByteReader in) {
  const bool reachesCount = in.TakeTerminatedText() && in.Skip(1);
  const int count = reachesCount ? in.ReadU8().value_or(0) : 0;
  return count > 0 ? Format("%d chapters", count) : "[table of contents data]";
}

// From the frame that is embedded in a chapter.
std::string ChapterTitle(ByteReader in, ID3Int sizeForm) {
  constexpr std::size_t kMinFrameBytes = 13;
  if (in.Remaining() < kMinFrameBytes || !in.TakeText(4)->starts_with("TIT")) return {};
  const std::size_t size = ID3_ReadInt(sizeForm, in).value_or(0);
  in.Skip(2);  // Flags.
  return DecodeRest(ByteReader(*in.Take(std::min(size, in.Remaining()))));
}

std::string ChapterValue(ByteReader in, ID3Int sizeForm) {
  constexpr std::size_t kByteRangeSize = 8;
  if (!in.TakeTerminatedText()) return {};
  const auto start = in.ReadU32BE();
  const auto end = in.ReadU32BE();
  if (!start || !end) return {};

  std::string value = Format("%u:%u", *start, *end);
  if (in.Skip(kByteRangeSize)) {
    AppendSubkey(value, CutUTF8(ChapterTitle(in, sizeForm), kMaxChapterTitleBytes));
  }
  return value;
}

std::string EventsValue(ByteReader in) {
  constexpr std::uint8_t kInMilliseconds = 2;
  constexpr std::size_t kEventBytes = 5;
  if (in.ReadU8() != kInMilliseconds || in.Remaining() % kEventBytes != 0) return {};

  std::string value;
  while (const auto type = in.ReadU8()) {
    value += Format("%s%u:", value.empty() ? "" : ",", *in.ReadU32BE());
    value += ID3_EventTypeName(*type);
  }
  return value;
}

// Turns the frames of one tag into records.
class FrameReader {
 public:
  FrameReader(const ID3Header& header, TagList& list, ID3Frames wanted)
      : header_(header), list_(list), wanted_(wanted) {}

  // True when a record was stored.
  bool ReadBody(ByteSpan body, std::uint64_t fileOffset);

 private:
  void ReadFrame(const ID3Frame& frame);
  void ReadText(std::string_view key, FrameKind kind, ByteReader in);
  void ReadDescribed(std::string key, FrameKind kind, ByteReader in);
  void ReadOwned(std::string key, ByteReader in);
  void ReadPicture(std::string_view key, ByteReader in);
  std::optional<std::string> TakePictureFormat(ByteReader& in) const;
  void Store(std::string_view key, std::string value);

  ID3Header header_;
  TagList& list_;
  ID3Frames wanted_;
  int chapters_ = 0;
  bool stored_ = false;
  // Where the current frame ends in the file; unknown once unsynchronisation has moved its bytes.
  std::optional<std::uint64_t> frameEnd_;
};

bool FrameReader::ReadBody(ByteSpan body, std::uint64_t fileOffset) {
  using namespace std::string_view_literals;
  std::string restored;
  std::size_t unmovedBytes = body.size();
  if (header_.IsUnsynchronised()) {
    unmovedBytes = std::min(AsText(body).find("\xFF\0"sv), body.size()) + 1;
    restored = ID3_UndoUnsynchronisation(AsText(body));
    body = AsBytes(restored);
  }

  ByteReader in(body);
  if (!ID3_SkipExtendedHeader(header_, in)) return false;
  while (const auto frame = ID3_TakeFrame(header_, in)) {
    if (frame->data.empty() || frame->id.starts_with("\0\0\0"sv)) break;  // Padding.
    frameEnd_.reset();
    if (in.Position() <= unmovedBytes) frameEnd_ = fileOffset + in.Position();
    ReadFrame(*frame);
  }
  return stored_;
}

void FrameReader::ReadFrame(const ID3Frame& frame) {
  const std::uint8_t grouped = header_.version == 4 ? kID3FrameGrouped : kID3v3FrameGrouped;
  if (frame.id.find('\0') != frame.id.npos || (frame.formatFlags & ~grouped)) return;
  ByteReader in(frame.data);
  if (frame.formatFlags & grouped) in.Skip(1);
  const FrameKind kind = KindOf(frame.id);
  if (in.AtEnd() || (wanted_ == ID3Frames::TextOnly && !IsText(kind))) return;

  const std::string key = std::string("ID3:").append(frame.id);
  switch (kind) {
    case FrameKind::Text:
    case FrameKind::Genre:
      return ReadText(key, kind, in);
    case FrameKind::Comment:
    case FrameKind::Lyrics:
    case FrameKind::UserText:
    case FrameKind::UserLink:
      return ReadDescribed(key, kind, in);
    case FrameKind::Link:
      return Store(key, ID3_DecodeText(ID3Encoding::Latin1, in.Rest()));
    case FrameKind::Owned:
      return ReadOwned(key, in);
    case FrameKind::Picture:
      return ReadPicture(key, in);
    case FrameKind::Contents:
      return Store(key, ContentsValue(in));
    case FrameKind::Chapter:
      return Store(key + Format("%03d", ++chapters_), ChapterValue(in, header_.SizeForm()));
    case FrameKind::Events:
      return Store(key, EventsValue(in));
    case FrameKind::Other:
      return Store(key, {});
  }
}

void FrameReader::ReadText(std::string_view key, FrameKind kind, ByteReader in) {
  if (in.Remaining() < 2) return;
  Store(key, kind == FrameKind::Genre ? ID3_GenreName(DecodeRest(in)) : DecodeRest(in));
}

void FrameReader::ReadDescribed(std::string key, FrameKind kind, ByteReader in) {
  const ID3Encoding encoding = ID3_TakeEncoding(in);
  if (kind == FrameKind::Comment || kind == FrameKind::Lyrics) {
    const auto language = in.TakeText(kID3LanguageBytes);
    if (!language) return;
    if (IsAsciiLower(language->front())) AppendSubkey(key, Tag_DupBounded(*language));
  }
  const auto description = ID3_TakeTerminatedText(encoding, in);
  if (!description || in.AtEnd()) return;
  AppendSubkey(key, *description);
  Store(key,
        ID3_DecodeText(kind == FrameKind::UserLink ? ID3Encoding::Latin1 : encoding, in.Rest()));
}

void FrameReader::ReadOwned(std::string key, ByteReader in) {
  const auto owner = ID3_TakeTerminatedText(ID3Encoding::Latin1, in);
  if (!owner || in.AtEnd()) return;
  AppendSubkey(key, *owner);
  Store(key, {});
  if (EqualsNoCase(key, "ID3:PRIV:XMP")) XMP_Read(in.Rest(), list_);
  if (EqualsNoCase(key, "ID3:PRIV:IXML")) IXML_Read(in.Rest(), list_);
}

std::optional<std::string> FrameReader::TakePictureFormat(ByteReader& in) const {
  const bool isExtension = header_.version == 2;
  const auto text = isExtension ? in.TakeText(kImageFormatBytes) : in.TakeTerminatedText();
  if (!text) return std::nullopt;
  return isExtension ? Tag_DescribePictureExtension(*text) : Tag_DescribePictureMime(*text);
}

void FrameReader::ReadPicture(std::string_view key, ByteReader in) {
  const ID3Encoding encoding = ID3_TakeEncoding(in);
  auto descriptor = TakePictureFormat(in);
  const auto type = in.ReadU8();
  if (!descriptor || !type) return;
  if (*type <= kMaxPictureType) Store(kID3PictureKeys.type, std::to_string(*type));

  const auto description = ID3_TakeTerminatedText(encoding, in);
  if (!description) return;
  if (!description->empty()) Store(kID3PictureKeys.description, *description);
  if (in.AtEnd()) return;

  if (*type <= kMaxPictureType && frameEnd_) {
    *descriptor += Tag_DescribePictureRange(*frameEnd_ - in.Remaining(), in.Remaining());
  }
  Store(key, *descriptor);
}

void FrameReader::Store(std::string_view key, std::string value) {
  if (value.empty() && wanted_ == ID3Frames::TextOnly) return;
  if (value.empty()) value = kTagBinaryPlaceholder;
  stored_ |= list_.Insert(CutUTF8(key, kMaxFormattedBytes - 1), std::move(value)) >= 0;
}

}  // namespace

bool ID3_ReadFrames(ByteSpan tag, TagList& list, ID3Frames wanted, std::uint64_t baseOffset) try {
  const auto header = ID3_ParseHeader(tag);
  if (!header) return false;
  const ByteSpan rest = tag.subspan(kID3HeaderSize);
  const ByteSpan body = rest.first(std::min<std::size_t>(rest.size(), header->bodySize));
  return FrameReader(*header, list, wanted).ReadBody(body, baseOffset + kID3HeaderSize);
} catch (const std::bad_alloc&) {
  return false;
}
