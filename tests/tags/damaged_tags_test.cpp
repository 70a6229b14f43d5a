/*
 * Runs the tag readers over damaged copies of well-formed tags. The first test puts an ID3v2 tag
 * before some audio and an APE or ID3v1 tag after it, and checks that the ranges found stay inside
 * the file. The second checks that the block readers refuse a block that has lost much of its end.
 */
#include <gtest/gtest.h>

#include "tags/ape.h"
#include "tags/id3_writer.h"
#include "tags/ixml.h"
#include "tags/tag_detection.h"
#include "tags/vorbis_comments.h"
#include "tags/xmp.h"
#include "tests/support/damaged_bytes.h"
#include "tests/tags/tag_samples.h"

namespace {

const Records kRecords = {{"APE:Title", "a"},
                          {"APE:Artist", "b"},
                          {"VORBIS:A", "c"},
                          {"VORBIS:B", "d"},
                          {"ID3:TIT2", "e"},
                          {"ID3:COMM", "f"},
                          {"ID3:CHAP001", "1:2:title"},
                          {"IXML:USER:A", "&"},
                          {"XMP:dc/title", "g"},
                          {"XMP:MARK000", "1:2:h"}};

TEST(DamagedTags, AFileStaysWithinItsBounds) {
  const ID3RawFrame picture{"APIC", 0, 0, "\1image/png\0\3\xFF\xFEx\0\0\0pixels"s};
  const std::string version4 =
      Written(ID3_BuildTag, kRecords, ID3TagOptions{.rawFrames = {&picture, 1}});
  // Flags 0xC0 announce unsynchronisation and an extended header, whose size field of 0 lets the
  // frame follow at once.
  const std::string version3 = Id3Tag(3, BigEndian(0) + Id3Frame(3, "APIC", picture.data), 0xC0);
  const std::string version2 = Id3Tag(2, Id3Frame(2, "PIC", "\0PNG\3\0pixels"s));

  // 3 + 124 + 1 bytes make the 128 of an ID3v1 tag.
  const std::string id3v1 = "TAG" + std::string(124, 'x') + '\x11';
  for (const std::string& id3 : {version4, version3, version2}) {
    for (const std::string& trailing : {Written(APE_BuildTag, kRecords), id3v1}) {
      ForEachDamagedCopy(id3 + "audio" + trailing, [](std::string_view file) {
        MemorySource source(file);
        TagList list;
        const FoundTags found = Tag_ReadAllTags(source, list);
        EXPECT_TRUE(found.id3v2End <= found.audioEnd && found.audioEnd <= file.size());
        ID3_ReadFrames(AsBytes(file), list);
        ID3RawFrames frames;
        ID3_LoadRawFrames(source, frames);
        // Strictly less, for the headers take room too.
        for (const ID3RawFrame& frame : frames) EXPECT_LT(frame.data.size(), file.size());
      });
    }
  }
}

TEST(DamagedTags, ABlockThatIsCutIsNotTakenForWhole) {
  // Going through c_str() ends the two XML samples at their first zero byte, so padding does not
  // count towards their length.
  const std::pair<bool (*)(ByteSpan, TagList&), std::string> cases[] = {
      {Vorbis_ReadComments, Written(Vorbis_BuildComments, kRecords, VorbisFraming::Flac)},
      {IXML_Read, Written(IXML_BuildChunk, kRecords, 0).c_str()},
      {XMP_Read, Written(XMP_BuildPacket, kRecords).c_str()},
  };
  for (const auto& sample : cases) {
    const std::string& whole = sample.second;
    ForEachDamagedCopy(whole, [&](std::string_view block) {
      TagList list;
      const bool accepted = sample.first(AsBytes(block), list);
      // A longer copy may be accepted or refused, as its damage may spare what the reader needs.
      if (block.size() < whole.size() / 2) {
        EXPECT_FALSE(accepted) << block;
      }
    });
  }
}

}  // namespace
