#include "tags/id3v1.h"

#include "foundation/number_text.h"
#include "tags/id3_names.h"
#include "tags/id3_text.h"

namespace {

std::string FieldText(ByteSpan block, const ID3v1Field& field) {
  return ID3_DecodeText(ID3Encoding::Latin1, block.subspan(field.offset, field.size));
}

bool StoreIfAbsent(std::string_view key, std::string_view value, TagList& list) {
  return !list.Contains(key) && list.Insert(key, std::string(value)) >= 0;
}

}  // namespace

bool ID3_IsV1Block(ByteSpan block) {
  return block.size() == kID3v1Size && AsText(block).starts_with("TAG");
}

bool ID3_HasV1Track(ByteSpan block) {
  return block[kID3v1Track.offset - 1] == 0 && block[kID3v1Track.offset] != 0;
}

bool ID3_ReadV1(ByteSpan block, TagList& list, ID3v1Track track) {
  if (block.size() < kID3v1Size) return false;
  const int sizeBefore = list.GetSize();

  for (const ID3v1Field& field : {kID3v1Title, kID3v1Artist, kID3v1Album, kID3v1Comment}) {
    ID3_SetV1Field(field.key, FieldText(block, field), list);
  }
  if (const std::string year = FieldText(block, kID3v1Year); ParseInt(year) != 0) {
    StoreIfAbsent(kID3v1Year.key, year, list);
  }
  if (const std::uint8_t genre = block[kID3v1Genre.offset]; genre != kID3v1NoGenre) {
    StoreIfAbsent(kID3v1Genre.key, ID3_GenreName(std::to_string(genre)), list);
  }
  if (track == ID3v1Track::Read && ID3_HasV1Track(block)) {
    StoreIfAbsent(kID3v1Track.key, std::to_string(block[kID3v1Track.offset]), list);
  }
  return list.GetSize() > sizeBefore;
}

bool ID3_SetV1Field(std::string_view key, std::string_view text, TagList& list) {
  constexpr std::string_view kBlanks = " \t\r\n";
  text = text.substr(0, text.find('\0'));
  const std::size_t first = text.find_first_not_of(kBlanks);
  if (first == text.npos) return false;
  return StoreIfAbsent(key, text.substr(first, text.find_last_not_of(kBlanks) + 1 - first), list);
}
