// APE and ID3v1, and finding the tags around a file's audio.
#include <gtest/gtest.h>

#include <tuple>

#include "tags/ape.h"
#include "tags/id3v1.h"
#include "tags/tag_detection.h"
#include "tests/tags/tag_samples.h"

namespace {

const std::string kAudio(200, 'a');

// 128 bytes: TAG, 124 zeros and the genre FF for none. Text replaces as many bytes as it has, so
// the offsets stay those of the format: title 3, artist 33, album 63, year 93, comment 97, track
// 126, genre 127.
std::string Id3v1Block(const std::map<std::size_t, std::string>& textAtOffset) {
  std::string block = "TAG" + std::string(124, '\0') + '\xFF';
  for (const auto& [offset, text] : textAtOffset) block.replace(offset, text.size(), text);
  return block;
}

Records ReadFile(const std::string& file) {
  MemorySource source(file);
  TagList list;
  Tag_ReadAllTags(source, list);
  return RecordsOf(list);
}

TEST(Ape, WritesExactlyTheseBytesForATitle) {
  // The size 0x32 = 50 covers the item (4 + 4 + 6 + 4 = 18) and the footer (32) but not the
  // header, so the whole tag has 82 bytes. The string stops before the top byte of the flags,
  // where header and footer differ.
  const std::string boundary = "APETAGEX\xD0\7\0\0\x32\0\0\0\1\0\0\0\0\0\0"s;
  const std::string reserved(8, '\0');
  EXPECT_EQ(
      Written(APE_BuildTag, {{"APE:Title", "Song"}}),
      boundary + '\xE0' + reserved + "\4\0\0\0\0\0\0\0Title\0Song"s + boundary + '\xD0' + reserved);
}

TEST(Ape, WritesOnlyKeysAndValuesThatTheFormatAllows) {
  // The name may follow User Defined in the key or stand before the = in the value. A longer word
  // group is an ordinary key. Each of the two bytes of é becomes a space.
  const Records records = {{"APE:User Defined:Label", "1"},
                           {"APE:User Defined", "Key=2"},
                           {"APE:User Defined Too", "3"},
                           {"APE:aéb", "4"}};
  EXPECT_EQ(
      ReadFile(kAudio + Written(APE_BuildTag, records)),
      (Records{
          {"APE:Label", "1"}, {"APE:Key", "2"}, {"APE:User Defined Too", "3"}, {"APE:a  b", "4"}}));
  // A key of one character, a reserved key, one of 256 characters, a binary and an empty value: no
  // item is left, so not even a header is written.
  EXPECT_EQ(Written(APE_BuildTag, {{"APE:x", "1"},
                                   {"APE:TAG", "1"},
                                   {"APE:" + std::string(256, 'k'), "1"},
                                   {"APE:Cover", kBinary},
                                   {"APE:Empty", ""}}),
            "");
}

TEST(Ape, ReadsTheFirstValueAndMarksBinaryItems) {
  const std::string several = "one\0two"s;
  // The 2 marks a binary item. Of two equal keys the later one counts, and an empty value gives no
  // record.
  const APEItem items[] = {
      {"Artist", several}, {"Cover", "abc", 2}, {"Title", "a"}, {"Title", "b"}, {"None", ""}};
  EXPECT_EQ(ReadFile(kAudio + APE_JoinItems(items)),
            (Records{{"APE:Artist", "one"}, {"APE:Cover", kBinary}, {"APE:Title", "b"}}));
}

TEST(Id3v1, FillsOnlyWhatId3v2LeftOpen) {
  // The zero at 125 makes byte 126 a track number; a comment of 30 bytes covers both, so the
  // second block has no track. Genre 17 has a name, while 200 stays a number. Blank fields and the
  // year 0000 give nothing.
  const std::string block = Id3v1Block({{3, "old title"},
                                        {33, "  Caf\xE9 \t"},
                                        {63, "    "},
                                        {93, "1999"},
                                        {97, std::string(28, 'c')},
                                        {126, "\7\x11"}});
  EXPECT_EQ(ReadFile(Id3Tag(4, Id3Frame(4, "TIT2", "\3new")) + kAudio + block),
            (Records{{"ID3:TIT2", "new"},
                     {"ID3:TPE1", "Café"},
                     {"ID3:TYER", "1999"},
                     {"ID3:COMM", std::string(28, 'c')},
                     {"ID3:TRCK", "7"},
                     {"ID3:TCON", "Rock"}}));
  EXPECT_EQ(
      ReadFile(kAudio + Id3v1Block({{93, "0000"}, {97, std::string(30, 'c')}, {127, "\xC8"}})),
      (Records{{"ID3:COMM", std::string(30, 'c')}, {"ID3:TCON", "200"}}));

  TagList list;
  EXPECT_FALSE(ID3_ReadV1(AsBytes(Id3v1Block({{126, "\7"}})), list, ID3v1Track::Ignore));
}

TEST(TagDetection, KeepsTheAudioRangeInsideTheFile) {
  const std::string id3 = Id3Tag(3, std::string(90, '\0'));
  const std::string ape = Written(APE_BuildTag, {{"APE:Title", "Song"}});
  // Offset 41 = item 18 + 23 is the top flag byte of the footer. Once cleared, it no longer
  // announces a header.
  const std::string footerOnly = ape.substr(32).replace(41, 1, 1, '\0');
  const auto apeOfSize = [&](std::uint32_t size) {
    return std::string(ape).replace(62, 4, LittleEndian(size));
  };

  // ID3v2 has 10 + 90 = 100 bytes, the audio 200, APE 82. An APE size that is too large stops at
  // the end of the ID3v2 tag; size 0 still takes off the footer, 282 - 32 = 250. Flag 0x10
  // announces an ID3v2.4 footer, 10 + 10 = 20. An APE tag in front of an ID3v1 block stays in the
  // audio range, which ends at 282.
  const struct {
    std::string file;
    std::tuple<int, std::uint64_t, std::uint64_t> countBeginEnd;
    bool readsApe;
  } cases[] = {
      {kAudio, {0, 0, 200}, false},
      {id3 + kAudio + ape, {2, 100, 300}, true},
      {kAudio + footerOnly, {1, 0, 200}, true},
      {kAudio + ape + Id3v1Block({}), {1, 0, 282}, false},
      {ape, {1, 0, 0}, false},
      {id3 + kAudio + apeOfSize(0xFFFFFFFF), {2, 100, 100}, false},
      {kAudio + apeOfSize(0), {1, 0, 250}, false},
      {Id3Tag(4, "", 0x10) + kAudio, {1, 20, 210}, false},
      {id3.substr(0, 50), {1, 50, 50}, false},
      {Id3Tag(5, "") + kAudio, {0, 0, 210}, false},
      {Id3Tag(3, "", 0x100) + kAudio, {0, 0, 210}, false},
  };
  for (const auto& [file, countBeginEnd, readsApe] : cases) {
    MemorySource source(file);
    TagList list;
    const FoundTags found = Tag_ReadAllTags(source, list);
    EXPECT_EQ(std::tuple(found.count, found.id3v2End, found.audioEnd), countBeginEnd);
    EXPECT_EQ(list.Contains("APE:Title"), readsApe) << testing::PrintToString(countBeginEnd);
  }
}

TEST(TagDetection, TakesATagThatCannotBeReadForAbsent) {
  // Fails every read that touches one byte, as a disk might.
  struct DamagedSource final : ByteSource {
    DamagedSource(std::string_view bytes, std::uint64_t badByte) : bytes(bytes), badByte(badByte) {}
    std::uint64_t Size() const override { return bytes.size(); }
    // Copies the bytes even when it then reports failure, so the result alone tells the caller
    // about the damage.
    bool Fill(std::uint64_t offset, std::span<char> buffer) override {
      bytes.copy(buffer.data(), buffer.size(), offset);
      return badByte < offset || badByte >= offset + buffer.size();
    }
    std::string_view bytes;
    std::uint64_t badByte;
  };
  const std::string id3 = Id3Tag(3, Id3Frame(3, "TIT2", "\0Song"s));
  const std::string ape = Written(APE_BuildTag, {{"APE:Title", "Song"}});
  const std::string file = id3 + kAudio + ape;
  const std::uint64_t apeStart = file.size() - ape.size();

  // One bad byte in a tag's header, body or footer makes the whole tag count as absent. Its bytes
  // fall into the audio range, and the one record left comes from the other tag.
  const std::pair<std::uint64_t, std::tuple<int, std::uint64_t, std::uint64_t>> cases[] = {
      {3, {1, 0, apeStart}},
      {id3.size() - 1, {1, 0, apeStart}},
      {apeStart + 40, {1, id3.size(), file.size()}},
      {file.size() - 1, {1, id3.size(), file.size()}},
  };
  for (const auto& [badByte, countBeginEnd] : cases) {
    DamagedSource source(file, badByte);
    TagList list;
    const FoundTags found = Tag_ReadAllTags(source, list);
    EXPECT_EQ(std::tuple(found.count, found.id3v2End, found.audioEnd), countBeginEnd) << badByte;
    EXPECT_EQ(list.GetSize(), 1) << badByte;
  }
}

}  // namespace
