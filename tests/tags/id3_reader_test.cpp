/*
 * Assembles ID3v2 tags from literal bytes, reads them and compares the resulting keys and values.
 * The cases cover the decoding of each kind of frame, the framing rules of versions 2 to 4, the
 * cutting of long keys, and the file offsets reported for pictures. The last tests check the genre
 * and event names that the reader's records use.
 */
#include "tags/id3_reader.h"

#include <gtest/gtest.h>

#include "tags/id3_names.h"
#include "tests/tags/tag_samples.h"

namespace {

// The first byte is the text encoding, 0 for Latin-1. The s suffix keeps that zero, where a plain
// literal would convert to an empty string.
const std::string kTitle = "\0Song"s;
const Records kTitleRecord = {{"ID3:TIT2", "Song"}};

TEST(Id3Reader, TurnsEachKindOfFrameIntoItsRecords) {
  // Start and end in milliseconds, then two byte offsets whose 0xFF bytes mark them as unused.
  const std::string times = BigEndian(12000) + BigEndian(45000) + std::string(8, '\xFF');
  // Text frames begin with an encoding byte: 0 Latin-1, 1 UTF-16 with a byte order mark, 2
  // big-endian UTF-16, 3 UTF-8. UTF-8 bytes under encoding 0 are still read as UTF-8. A missing
  // mark or an unknown encoding gives the binary placeholder, and empty text gives no record. In a
  // picture's MIME type, spaces, colons, backslashes and a second slash are dropped, so it cannot
  // pass for another part of the record's value.
  const struct {
    std::string id;
    std::string data;
    Records records;
  } cases[] = {
      {"TIT2", "\0\xE9"s, {{"ID3:TIT2", "é"}}},
      {"TIT2", "\0é"s, {{"ID3:TIT2", "é"}}},
      {"TIT2",
       "\1\xFF\xFE"
       "A\0\x3D\xD8\0\xDE"
       "B"s,
       {{"ID3:TIT2", "A😀B"}}},
      {"TIT2", "\1\xFE\xFF\0A"s, {{"ID3:TIT2", "A"}}},
      {"TIT2", "\2\0A\0\0\0B"s, {{"ID3:TIT2", "A"}}},
      {"TIT2", "\1A\0"s, {{"ID3:TIT2", kBinary}}},
      {"TIT2", "\7text", {{"ID3:TIT2", kBinary}}},
      {"TIT2", "\3", {}},
      {"TPE1", "\3one\0two"s, {{"ID3:TPE1", "one"}}},
      {"TCON", "\3(13)", {{"ID3:TCON", "Pop"}}},
      {"COMM", "\3eng\0Hello"s, {{"ID3:COMM:eng", "Hello"}}},
      {"COMM", "\1ENG\0\0\xFF\xFEx\0"s, {{"ID3:COMM", "x"}}},
      {"USLT", "\3deuNotes\0la"s, {{"ID3:USLT:deu:Notes", "la"}}},
      {"TXXX", "\3MOOD\0"s, {}},
      {"WXXX", "\2\0a\0\0url"s, {{"ID3:WXXX:a", "url"}}},
      {"WOAR", "url", {{"ID3:WOAR", "url"}}},
      {"UFID", "owner\0id"s, {{"ID3:UFID:owner", kBinary}}},
      {"PRIV", "XMP\0<rdf:Description dc:a='b'/>"s, {{"ID3:PRIV:XMP", kBinary}, {"XMP:dc/a", "b"}}},
      {"PRIV", "iXML\0<BWFXML><A>b</A></BWFXML>"s, {{"ID3:PRIV:iXML", kBinary}, {"IXML:A", "b"}}},
      {"CTOC", "toc\0\3\xC8"s, {{"ID3:CTOC", "200 chapters"}}},
      {"CTOC", "toc", {{"ID3:CTOC", "[table of contents data]"}}},
      {"CHAP",
       "c\0"s + times + Id3Frame(3, "TIT2", "\3Verse 1"),
       {{"ID3:CHAP001", "12000:45000:Verse 1"}}},
      {"CHAP",
       "c\0"
       "1234567"s,
       {{"ID3:CHAP001", kBinary}}},
      {"ETCO",
       "\2\2" + BigEndian(1000) + "\x1E" + BigEndian(2000),
       {{"ID3:ETCO", "1000:intro start,2000:unknown"}}},
      {"POPM", "x", {{"ID3:POPM", kBinary}}},
      {"APIC",
       "\0image/png\0\x11"
       "Back\0PNG"s,
       {{"ID3:APIC", "mime:image/png offset:37 length:3"},
        {"ID3:APIC_TYPE", "17"},
        {"ID3:APIC_DESC", "Back"}}},
      {"APIC", "\0image/../a\\ offset:1\0\x80\0PNG"s, {{"ID3:APIC", "mime:image/..aoffset1"}}},
  };
  // The first picture's offset is 37: 10 bytes of tag header, 10 of frame header, and 17 for the
  // encoding, MIME type, picture type and description with their terminators.
  for (const auto& [id, data, records] : cases) {
    EXPECT_EQ(ReadId3(Id3Tag(3, Id3Frame(3, id, data))), records) << testing::PrintToString(data);
  }
}

// Each formatted piece fills at most 512 bytes with its terminator, keys too, and keeps whole
// characters.
TEST(Id3Reader, CutsLongKeys) {
  // Of 511 usable bytes "ID3:TXXX:" takes 9, which leaves 502, and "ID3:COMM:eng:" takes 13, which
  // leaves 498.
  const std::string longText(600, 'd');
  std::string accents;
  for (int i = 0; i < 300; ++i) accents += "\u00E9";
  // After the 10 bytes of "ID3:TXXX:x" 501 are left: 250 characters of two bytes fit, and the odd
  // byte stays unused.
  std::string cutAccents;
  for (int i = 0; i < 250; ++i) cutAccents += "\u00E9";
  const struct {
    std::string id;
    std::string data;
    Records records;
  } cases[] = {
      {"TXXX", "\3" + longText + "\0v"s, {{"ID3:TXXX:" + longText.substr(0, 502), "v"}}},
      {"COMM", "\3eng" + longText + "\0c"s, {{"ID3:COMM:eng:" + longText.substr(0, 498), "c"}}},
      {"PRIV", longText + "\0x"s, {{"ID3:PRIV:" + longText.substr(0, 502), kBinary}}},
      {"TXXX", "\3x" + accents + "\0v"s, {{"ID3:TXXX:x" + cutAccents, "v"}}},
  };
  for (const auto& [id, data, records] : cases) {
    EXPECT_EQ(ReadId3(Id3Tag(3, Id3Frame(3, id, data))), records) << id;
  }
}

TEST(Id3Reader, FindsTheFramesInEveryFraming) {
  const std::string v3 = Id3Frame(3, "TIT2", kTitle);
  const std::string v4 = Id3Frame(4, "TIT2", kTitle);
  const std::string other = Id3Frame(3, "TALB", kTitle);
  // Each tag must yield the title alone. A version 3 extended header leaves its own size field out
  // of its size, while version 4 counts it, so both say 6 here. The "g" is the group byte that the
  // frame flag announces. A compressed frame and one with a malformed name are skipped; padding,
  // an empty frame or a size beyond the tag ends the reading, so TALB is not reached.
  const std::string tags[] = {
      Id3Tag(3, BigEndian(6) + std::string(6, '\0') + v3, 0x40),
      Id3Tag(4, ID3_Synchsafe(6) + "\1\0"s + v4, 0x40),
      Id3Tag(3, Id3Frame(3, "TIT2", "g" + kTitle, 0x20)),
      Id3Tag(4, Id3Frame(4, "TIT2", "g" + kTitle, 0x40)),
      Id3Tag(4, Id3Frame(4, "TALB", std::string(300, 'x'), 0x08) + v4),
      Id3Tag(3, Id3Frame(3, "TP1\0"s, kTitle) + v3),
      Id3Tag(3, v3 + std::string(10, '\0') + other),
      Id3Tag(3, v3 + Id3Frame(3, "TPE1", "") + other),
      Id3Tag(3, v3 + "TALB\x7F\xFF\xFF\xFF\0\0\3x"s),
  };
  for (const std::string& tag : tags)
    EXPECT_EQ(ReadId3(tag), kTitleRecord) << testing::PrintToString(tag);
  // Adding the 4 bytes of the size field to this size would wrap to 0 in 32 bits; the reader must
  // find no frame rather than start over at the header.
  EXPECT_EQ(ReadId3(Id3Tag(3, "\xFF\xFF\xFF\xFC" + v3, 0x40)), Records{});
  // Version 2 frame headers have 6 bytes: 10 + 11 for the title frame + 6 + 6 before the pixels
  // make offset 33.
  EXPECT_EQ(
      ReadId3(Id3Tag(2, Id3Frame(2, "TT2", kTitle) + Id3Frame(2, "PIC", "\0JPG\3\0ab"s))),
      (Records{
          {"ID3:TT2", "Song"}, {"ID3:PIC", "ext:JPG offset:33 length:2"}, {"ID3:APIC_TYPE", "3"}}));
}

TEST(Id3Reader, GivesAPicturesRangeOnlyWhileItMatchesTheFile) {
  const std::string picture = Id3Frame(3, "APIC", "\0i/p\0\3\0ab"s);
  // Unsynchronisation puts a zero after 0xFF in the file, which the reader takes out again; the
  // frame's size does not count it.
  std::string text = Id3Frame(3, "TIT2", "\0\xFF\xE0"s);
  text.insert(text.size() - 1, 1, '\0');

  TagList list;
  // The base is beyond 32 bits; the picture's data begins 27 bytes after it.
  ID3_ReadFrames(AsBytes(Id3Tag(3, picture + text, 0x80)), list, ID3Frames::All, 5'000'000'000);
  EXPECT_EQ(list.Get("ID3:APIC"), "mime:i/p offset:5000000027 length:2");
  EXPECT_EQ(list.Get("ID3:TIT2"), "ÿà");
  // With the text first, its inserted zero shifts the picture in the file, so no range is given.
  EXPECT_EQ(ReadId3(Id3Tag(3, text + picture, 0x80))["ID3:APIC"], "mime:i/p");
}

TEST(Id3Reader, CanKeepToFramesWithText) {
  // TALB holds an empty text and POPM holds none, so neither gives a record.
  const std::string tag =
      Id3Tag(4, Id3Frame(4, "TIT2", kTitle) + Id3Frame(4, "TALB", "\3\0"s) +
                    Id3Frame(4, "COMM", "\3eng\0c"s) + Id3Frame(4, "POPM", "x"));
  TagList list;
  EXPECT_TRUE(ID3_ReadFrames(AsBytes(tag), list, ID3Frames::TextOnly));
  EXPECT_EQ(RecordsOf(list), (Records{{"ID3:TIT2", "Song"}, {"ID3:COMM:eng", "c"}}));
}

TEST(Id3Names, OnlyAWholeNumberIsAGenre) {
  // 147 is the highest number here with a name. A number in brackets wins over the text after it,
  // but digits that merely begin a word do not count.
  const Records cases = {{"17", "Rock"},         {"(17)Disco", "Rock"},
                         {"0", "Blues"},         {"(0)", "Blues"},
                         {"147", "SynthPop"},    {"148", "148"},
                         {"80s Pop", "80s Pop"}, {"(2 Step)", "(2 Step)"},
                         {"-1", "-1"},           {"99999999999", "99999999999"}};
  for (const auto& [text, genre] : cases) EXPECT_EQ(ID3_GenreName(text), genre);
}

TEST(Id3Names, EventTypesAreFoundByPrefix) {
  // The second argument limits how many characters are compared: over 5, "INTRO" matches the
  // beginning of "intro start"; over 99 the whole name must match, so "intro" finds nothing.
  EXPECT_EQ(ID3_FindEventType("INTRO,more", 5), 2);
  EXPECT_EQ(ID3_FindEventType("profanity end", 99), 22);
  EXPECT_EQ(ID3_FindEventType("intro", 99), -1);
}

}  // namespace
