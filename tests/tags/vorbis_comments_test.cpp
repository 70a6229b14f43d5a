/*
 * Checks the Vorbis comment writer byte by byte and through the reader, then the reader on inexact
 * blocks and the chapter lookup on a finished list. Build uses FLAC framing unless told otherwise;
 * the Ogg form ends in an extra byte 1. A refused block shows as an empty string.
 */
#include "tags/vorbis_comments.h"

#include <gtest/gtest.h>

#include "tests/tags/tag_samples.h"

namespace {

std::string Build(const Records& records, VorbisFraming framing = VorbisFraming::Flac) {
  return Written(Vorbis_BuildComments, records, framing);
}

TEST(VorbisComments, WritesExactlyTheseBytes) {
  // The records are sorted, so ARTIST=Band (11 bytes, 0x0B) precedes TITLE=Song (10 bytes, 0x0A).
  // The empty field is not counted.
  EXPECT_EQ(Build({{"VORBIS:TITLE", "Song"}, {"VORBIS:ARTIST", "Band"}, {"VORBIS:EMPTY", ""}}),
            "\6\0\0\0TERVOX\2\0\0\0\x0B\0\0\0ARTIST=Band\x0A\0\0\0TITLE=Song"s);
  // Without comments FLAC gets no block, but Ogg still gets one with a count of 0.
  EXPECT_EQ(Build({}), "");
  EXPECT_EQ(Build({}, VorbisFraming::Ogg), "\6\0\0\0TERVOX\0\0\0\0\1"s);
}

TEST(VorbisComments, WritesUserFieldsAndCleansNames) {
  const Records records = {{"VORBIS:USER:MOOD", "calm"},
                           {"VORBIS:USER", "A=b"},
                           {"VORBIS:USERNAME", "x"},
                           {"VORBIS:MY~NAME=", "é"}};
  EXPECT_EQ(ReadWith(Vorbis_ReadComments, Build(records)), (Records{{"VORBIS:MOOD", "calm"},
                                                                    {"VORBIS:A", "b"},
                                                                    {"VORBIS:USERNAME", "x"},
                                                                    {"VORBIS:MY NAME ", "é"}}));
}

TEST(VorbisComments, RefusesABlockThatFlacCannotHold) {
  // The name alone pushes B over the limit. The whole block is refused, including A, which would
  // fit.
  EXPECT_EQ(Build({{"VORBIS:A", "x"}, {"VORBIS:B", std::string(kFlacMaxBlockSize, 'x')}}).size(),
            0u);
}

TEST(VorbisComments, ReportsAnInexactBlockButKeepsItsItems) {
  const std::string exact = Vorbis_JoinComments({"v", {"A=1", "a=2=2", "A=3", "B="}});
  const Records all = {{"VORBIS:A", "3"}, {"VORBIS:a", "2=2"}, {"VORBIS:B", ""}};
  // The vendor and the count take 9 bytes and A=1 seven more, so a cut at 20 leaves the second
  // comment's length without its text. A comment without = ends the reading, and C=3 is not
  // reached. Keys keep their case, and the last A wins.
  const struct {
    std::string block;
    bool result;
    Records records;
  } cases[] = {
      {exact, true, all},
      {exact + '\1', false, all},
      {exact.substr(0, 20), false, {{"VORBIS:A", "1"}}},
      {Vorbis_JoinComments({"v", {"A=1", "B", "C=3"}}), false, {{"VORBIS:A", "1"}}},
  };
  for (const auto& [block, result, records] : cases) {
    TagList list;
    EXPECT_EQ(Vorbis_ReadComments(AsBytes(block), list), result);
    EXPECT_EQ(RecordsOf(list), records);
  }
}

TEST(VorbisComments, ReadsChapters) {
  const TagList list = ListOf({{"VORBIS:ARTIST", "a"},
                               {"VORBIS:CHAPTER000", "00:00:02.5"},
                               {"VORBIS:CHAPTER000NAME", "Intro"},
                               {"VORBIS:CHAPTER001", "01:01:30"},
                               {"VORBIS:CHAPTER002", "soon"},
                               {"VORBIS:CHAPTER003NAME", "0:0:1"},
                               {"VORBIS:D", "0:0:1"}});
  EXPECT_EQ(Vorbis_GetChapter(list, 0).value().seconds, 2.5);
  EXPECT_EQ(Vorbis_GetChapter(list, 0).value().name, "Intro");
  EXPECT_EQ(Vorbis_GetChapter(list, 1).value().seconds, 3690);
  EXPECT_EQ(Vorbis_GetChapter(list, 1).value().name, "");
  // Chapter 2 has no readable time, 3 has only a name, and 4 does not exist.
  for (const int index : {-1, 2, 3, 4}) EXPECT_FALSE(Vorbis_GetChapter(list, index)) << index;
}

}  // namespace
