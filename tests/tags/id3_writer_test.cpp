/*
 * Builds version 4 tags from records and checks them either byte for byte or by reading them back.
 * The raw frame tests load the frames of an existing tag, pass them to the builder beside new
 * records, and remove those that a key replaces. An empty string from the builder means that there
 * is no tag to write.
 */
#include "tags/id3_writer.h"

#include <gtest/gtest.h>

#include "tests/support/temp_folder.h"
#include "tests/tags/tag_samples.h"

namespace {

std::string Build(const Records& records, const ID3TagOptions& options = {}) {
  return Written(ID3_BuildTag, records, options);
}

// The loader's answer is the tag's length in the file, or 0 when it fails; the frames read before
// a failure are handed back all the same.
ID3RawFrames Load(const std::string& tag, std::size_t expectedLength) {
  MemorySource source(tag);
  ID3RawFrames frames;
  EXPECT_EQ(ID3_LoadRawFrames(source, frames), static_cast<int>(expectedLength));
  return frames;
}

TEST(Id3Writer, WritesExactlyTheseBytesForATitle) {
  // The tag's size 0x0F is 10 bytes of frame header and 5 of data: the UTF-8 encoding byte and
  // "Song".
  EXPECT_EQ(Build({{"ID3:TIT2", "Song"}}), "ID3\4\0\0\0\0\0\x0FTIT2\0\0\0\5\0\0\3Song"s);
}

TEST(Id3Writer, WritesTheFrameThatEachRecordStandsFor) {
  // On the left what is written, on the right what is read back. A TXXX value is split at "="
  // unless the key already has a description, and gets "User" when it has neither. A chapter
  // without times is dropped and the next one moves up, so CHAP003 returns as CHAP002. Its end,
  // 4000000000, needs an unsigned 32-bit field.
  const std::pair<Records, Records> cases[] = {
      {{{"ID3:TXXX:A", "b=c"}}, {{"ID3:TXXX:A", "b=c"}}},
      {{{"ID3:TXXX", "Mood=calm"}}, {{"ID3:TXXX:Mood", "calm"}}},
      {{{"ID3:TXXX", "calm"}}, {{"ID3:TXXX:User", "calm"}}},
      {{{"ID3:TIME", "12:30"}}, {{"ID3:TIME", "1230"}}},
      {{{"ID3:COMM", "c"}}, {{"ID3:COMM", "c"}}},
      {{{"ID3:COMM", "c"},
        {"ID3:USLT", "l"},
        {"ID3:COMM_LANG", "ENGLISH"},
        {"ID3:LYRIC_LANG", "deu"}},
       {{"ID3:COMM:eng", "c"}, {"ID3:USLT:deu", "l"}}},
      {{{"ID3:CHAP001", "0:5000:A:B"}, {"ID3:CHAP002", "none"}, {"ID3:CHAP003", "5000:4000000000"}},
       {{"ID3:CHAP001", "0:5000:A:B"},
        {"ID3:CHAP002", "5000:4000000000"},
        {"ID3:CTOC", "2 chapters"}}},
  };
  for (const auto& [given, readBack] : cases) EXPECT_EQ(ReadId3(Build(given)), readBack);
  // None of these makes a frame: a malformed time, an empty value, the reader's binary
  // placeholder, a version 2 name, a key with a language, a picture that is not there.
  EXPECT_EQ(Build({{"ID3:TIME", "12h30m"},
                   {"ID3:TALB", ""},
                   {"ID3:TPE1", kBinary},
                   {"ID3:TT2", "x"},
                   {"ID3:COMM:eng", "x"},
                   {"ID3:APIC_FILE", "missing.png"}}),
            "");
}

TEST(Id3Writer, EmbedsAPictureWithItsTypeAndWholeCharacters) {
  const TempFolder folder;
  // The last character would fill bytes 63 and 64 of the description; it is dropped whole instead
  // of being split.
  const std::string tag = Build({{"ID3:APIC_FILE", folder.Write("côver.PNG", "pixels")},
                                 {"ID3:APIC_TYPE", "20"},
                                 {"ID3:APIC_DESC", std::string(62, 'x') + "é"}});
  EXPECT_EQ(tag, Id3Tag(4, Id3Frame(4, "APIC",
                                    "\3image/png\0\x14"s + std::string(62, 'x') + "\0pixels"s)));
  // 20 is the last picture type of ID3, so 21 falls back to 3, the front cover.
  EXPECT_EQ(ReadId3(Build({{"ID3:APIC_FILE", folder.Write("a.jpeg", "x")},
                           {"ID3:APIC_TYPE", "21"}}))["ID3:APIC_TYPE"],
            "3");
  EXPECT_EQ(Build({{"ID3:APIC_FILE", folder.Write("a.gif", "x")}}), "");
}

TEST(Id3Writer, EmbedsXmlOnlyOnRequest) {
  const Records records = {{"IXML:NOTE", "n"}, {"XMP:dm/artist", "a"}};
  int length = 0;
  EXPECT_EQ(Build(records), "");
  EXPECT_EQ(
      ReadId3(Build(records, {.embedXml = true, .ixmlMinimumSize = 512, .ixmlLength = &length})),
      (Records{{"IXML:NOTE", "n"},
               {"XMP:dm/artist", "a"},
               {"ID3:PRIV:iXML", kBinary},
               {"ID3:PRIV:XMP", kBinary}}));
  // The length reported includes the padding up to the minimum size.
  EXPECT_EQ(length, 512);
}

TEST(Id3Writer, RefusesATagThatItsSizeFieldsCannotHold) {
  // The iXML block alone takes the largest size, so with frame headers and the title the tag
  // exceeds it.
  const ID3TagOptions options = {.embedXml = true, .ixmlMinimumSize = kID3MaxSize};
  EXPECT_EQ(Build({{"ID3:TIT2", "t"}, {"IXML:NOTE", "n"}}, options), "");
}

TEST(Id3RawFrames, CarryAVersion3TagIntoVersion4) {
  // The three status flags move one bit down between the versions, from 0xE000 to 0x7000.
  std::string unsynchronised = Id3Frame(3, "POPM", "\xFF\xE0", 0xE000);
  unsynchronised.insert(unsynchronised.size() - 1, 1, '\0');
  const std::string large(300, 'x');
  // The compressed and the empty frame are left out, yet the loader goes on past the empty one,
  // where ID3_ReadFrames stops. GEOB's 300 bytes need a size field written differently in version
  // 4, with 7 bits a byte, and its group flag changes from 0x20 to 0x40.
  const std::string old = Id3Tag(3,
                                 BigEndian(6) + std::string(6, '\0') + unsynchronised +
                                     Id3Frame(3, "TALB", "zipped", 0x80) + Id3Frame(3, "TPE1", "") +
                                     Id3Frame(3, "GEOB", large, 0x20) + '\0',
                                 0xC0);

  const ID3RawFrames frames = Load(old, old.size());
  EXPECT_EQ(Build({{"ID3:TIT2", "t"}}, {.rawFrames = frames}),
            Id3Tag(4, Id3Frame(4, "TIT2", "\3t") + Id3Frame(4, "POPM", "\xFF\xE0", 0x7000) +
                          Id3Frame(4, "GEOB", large, 0x40)));
  // Old frames alone do not call for a tag.
  EXPECT_EQ(Build({}, {.rawFrames = frames}), "");
}

TEST(Id3RawFrames, ADamagedTagFailsButYieldsItsFirstFrames) {
  const std::string good = Id3Frame(3, "TIT2", "\3t");
  // In turn: a size beyond the tag, a name in lower case, and a tag cut after its first frame, at
  // 10 + 12 bytes. Version 2 frames are not loaded at all.
  EXPECT_EQ(Load(Id3Tag(3, good + "TALB\xFF\xFF\xFF\xFF\0\0x"s), 0).size(), 1u);
  EXPECT_EQ(Load(Id3Tag(3, good + Id3Frame(3, "talb", "x")), 0).size(), 1u);
  EXPECT_EQ(Load(Id3Tag(3, good + good).substr(0, 22), 0).size(), 1u);
  EXPECT_EQ(Load(Id3Tag(2, Id3Frame(2, "TT2", "\3t")), 0).size(), 0u);
  // Flag 0x10 announces a footer: 10 + 12 + 10 bytes.
  EXPECT_EQ(Load(Id3Tag(4, good, 0x10), 32).size(), 1u);
}

TEST(Id3RawFrames, AKeyRemovesJustTheFramesThatItReplaces) {
  // The third TXXX carries a length field before its text, as flag 0x01 says, and has its
  // description in UTF-16; "ID3:TXXX:MOOD" must find it there but pass over MOODY.
  const ID3RawFrames all = {{"TXXX", 0, 0, "\3MOOD\0x"s},
                            {"TXXX", 0, 0, "\3MOODY\0x"s},
                            {"TXXX", 0, 0x01, "size\2\0M\0O\0O\0D\0\0"s},
                            {"PRIV", 0, 0, "XMP\0x"s},
                            {"COMM", 0, 0, "\3eng\0x"s},
                            {"APIC", 0, 0, "x"},
                            {"CHAP", 0, 0, "x"},
                            {"CTOC", 0, 0, "x"}};
  // A chapter key takes the table of contents along. "ID3:COMM:eng" removes nothing, just as the
  // builder writes nothing for it.
  const std::pair<std::string_view, std::size_t> cases[] = {
      {"ID3:TXXX:MOOD", 2}, {"ID3:TXXX:MOO", 0}, {"ID3:TXXX", 3},     {"ID3:TXXX:", 0},
      {"ID3:PRIV:XMP", 1},  {"ID3:COMM", 1},     {"ID3:COMM:eng", 0}, {"ID3:APIC_FILE", 1},
      {"ID3:CHAP001", 2},   {"id3:COMM", 0}};
  for (const auto& [key, removed] : cases) {
    ID3RawFrames frames = all;
    ID3_RemoveRawFrames(frames, key);
    EXPECT_EQ(all.size() - frames.size(), removed) << key;
  }
}

}  // namespace
