#include "tags/id3_text.h"

#include "foundation/utf8.h"

namespace {

enum class ByteOrder { Little, Big };

// Missing bytes read as zero, so the end of the field reads as a terminator.
int TakeUnit(ByteReader& in, ByteOrder order) {
  const int first = in.ReadU8().value_or(0);
  const int second = in.ReadU8().value_or(0);
  return order == ByteOrder::Big ? first << 8 | second : second << 8 | first;
}

int TakeCodePoint(ByteReader& in, ByteOrder order) {
  const int high = TakeUnit(in, order);
  if (!IsHighSurrogate(high)) return high;
  ByteReader ahead = in;
  const int low = TakeUnit(ahead, order);
  if (!IsLowSurrogate(low)) return high;
  in = ahead;
  return static_cast<int>(CombineSurrogates(high, low));
}

std::size_t DecodeUtf16(ByteReader in, ByteOrder order, std::string& text) {
  std::size_t end = in.Position();
  while (const int codePoint = TakeCodePoint(in, order)) {
    AppendUTF8Char(text, codePoint);
    end = in.Position();
  }
  return end;
}

std::size_t DecodeSingleBytes(ID3Encoding encoding, std::string_view field, std::string& text) {
  const std::string_view bytes = field.substr(0, field.find('\0'));
  if (encoding == ID3Encoding::Utf8 || YVK_HasUTF8(bytes) != kNotUTF8) {
    text += bytes;
  } else {
    for (const std::uint8_t codePoint : AsBytes(bytes)) AppendUTF8Char(text, codePoint);
  }
  return bytes.size();
}

}  // namespace

std::size_t ID3_DecodeText(ID3Encoding encoding, ByteSpan field, std::string& text) {
  ByteReader in(field);
  switch (encoding) {
    case ID3Encoding::Latin1:
    case ID3Encoding::Utf8:
      return DecodeSingleBytes(encoding, AsText(field), text);
    case ID3Encoding::Utf16BigEndian:
      return DecodeUtf16(in, ByteOrder::Big, text);
    case ID3Encoding::Utf16WithMark:
      if (in.SkipIf("\xFF\xFE")) return DecodeUtf16(in, ByteOrder::Little, text);
      if (in.SkipIf("\xFE\xFF")) return DecodeUtf16(in, ByteOrder::Big, text);
      break;
  }
  return 0;
}

std::string ID3_DecodeText(ID3Encoding encoding, ByteSpan field) {
  std::string text;
  ID3_DecodeText(encoding, field, text);
  return text;
}

std::optional<std::string> ID3_TakeTerminatedText(ID3Encoding encoding, ByteReader& in) {
  const bool wide =
      encoding == ID3Encoding::Utf16WithMark || encoding == ID3Encoding::Utf16BigEndian;
  std::string text;
  if (!in.Skip(ID3_DecodeText(encoding, in.Rest(), text) + (wide ? 2 : 1))) return std::nullopt;
  return text;
}

ID3Encoding ID3_TakeEncoding(ByteReader& in) {
  return static_cast<ID3Encoding>(in.ReadU8().value_or(0));
}
