// Files that are laid out byte by byte, for what the usual tools do not write.
#include <gtest/gtest.h>

#include <bit>
#include <sstream>

#include "host/media/containers.h"
#include "host/media/media_file.h"
#include "tags/ape.h"
#include "tags/vorbis_comments.h"
#include "tests/support/damaged_bytes.h"
#include "tests/support/temp_folder.h"
#include "tests/tags/tag_samples.h"

namespace host {
namespace {

// A RIFF or AIFF chunk: id, size, data and a zero byte after odd data. The size leaves the padding
// out. AIFF passes BigEndian for it.
std::string Chunk(const std::string& id, const std::string& data,
                  decltype(LittleEndian) size = LittleEndian) {
  return id + size(data.size(), 4) + data + std::string(data.size() % 2, '\0');
}

// Mono, 8 bits, 1000 Hz.
const std::string kFormat =
    Chunk("fmt ", "\1\0\1\0"s + LittleEndian(1000) + LittleEndian(1000) + "\1\0\x08\0"s);
// Nine bytes, so this chunk also exercises the padding.
const std::string kData = Chunk("data", "odd audio");

std::string Wave(const std::string& chunks) {
  return Chunk("RIFF", "WAVE" + kFormat + chunks);
}

// Cue 7 is a bare point at frame 500. Cue 3 at frame 1000 has a label and a length of 250 frames,
// which makes it a region. The tempo is in the acid chunk and the title in iXML.
std::string WaveWithCues() {
  const auto point = [](int id, int frame) {
    return LittleEndian(id) + std::string(16, '\0') + LittleEndian(frame);
  };
  return Wave(
      kData + Chunk("cue ", LittleEndian(2) + point(7, 500) + point(3, 1000)) +
      Chunk("LIST", "adtl" + Chunk("labl", LittleEndian(3) + "Caf\xE9\0"s) +
                        Chunk("ltxt", LittleEndian(3) + LittleEndian(250) + "rgn ")) +
      Chunk("acid", std::string(20, '\0') + LittleEndian(std::bit_cast<std::uint32_t>(97.5f))) +
      Chunk("iXML", "<BWFXML><PROJECT>Film</PROJECT><SCENE>12</SCENE></BWFXML>") +
      Chunk("LIST", "INFO" + Chunk("IENG", "kept\0"s)));
}

std::string AiffWithMarkers() {
  // An 80-bit extended float: exponent 0x4008 means 2 to the 9th, and the mantissa 0xFA is
  // 1.953125, which gives 1000 Hz.
  const std::string rate = "\x40\x08\xFA"s + std::string(7, '\0');
  // Names are preceded by their length and padded to an even total: "\2ab" gets a zero byte, "\1c"
  // needs none.
  const std::string markers = "\0\2\0\1"s + BigEndian(500) + "\2ab\0\0\2"s + BigEndian(750) + "\1c";
  return Chunk("FORM",
               "AIFF" + Chunk("COMM", "\0\1"s + BigEndian(2) + "\0\x10"s + rate, BigEndian) +
                   Chunk("MARK", markers, BigEndian) +
                   Chunk("SSND", BigEndian(2) + BigEndian(0) + "..abcd", BigEndian),
               BigEndian);
}

// The 34-byte stream info packs the rate, channels less one, bits less one and frame count into
// eight bytes: 1000 Hz, mono, 16 bits, 9 frames. 0x84 marks the comments as the last metadata
// block.
std::string Flac() {
  const std::string comments = Vorbis_JoinComments({"v", {"title=a"}});
  return "fLaC\0\0\0\x22"s + std::string(10, '\0') + BigEndian(1000ull << 44 | 15ull << 36 | 9, 8) +
         std::string(16, '\0') + '\x84' + BigEndian(comments.size(), 3) + comments + "audio";
}

// MPEG-2 Layer III at 8 kbit/s and 24000 Hz makes frames of 24 bytes: the four of the header and
// 20 of filler. Three in a row let a reader confirm the sync.
std::string Mp3Frames() {
  const std::string frame = "\xFF\xF3\x14\xC0" + std::string(20, 'a');
  return frame + frame + frame;
}

std::optional<MediaFile> Read(std::string_view bytes) {
  MemorySource source(bytes);
  return ReadMediaFile(source);
}

// Returns nullopt if the change is refused, otherwise the complete new file. The callback returns
// true to keep the blocks coming.
std::optional<std::string> Edited(std::string_view bytes, std::initializer_list<TagPair> edits) {
  MemorySource source(bytes);
  const auto rewrite = PlanTagChanges(source, edits);
  if (!rewrite) return std::nullopt;
  std::string result;
  EXPECT_TRUE(
      rewrite->Produce(source, [&](std::string_view block) { return result += block, true; }));
  return result;
}

std::string CuesOf(const MediaFile& file) {
  std::ostringstream text;
  for (const Cue& cue : file.cues)
    text << cue.id << ' ' << cue.start << '-' << cue.end << ' ' << cue.name << ';';
  return text.str();
}

TEST(HandmadeFiles, HaveMarkersAndRegions) {
  // Cues come in file order, not by id. At 1000 Hz frame 1000 is second 1, and 250 frames more end
  // the region at 1.25. A point ends where it starts.
  EXPECT_EQ(CuesOf(Read(WaveWithCues()).value()), "7 0.5-0.5 ;3 1-1.25 Café;");
  const MediaFile aiff = Read(AiffWithMarkers()).value();
  EXPECT_EQ(CuesOf(aiff), "1 0.5-0.5 ab;2 0.75-0.75 c;");
  // The SSND chunk declares an offset of 2, so the two dots are not part of the samples.
  EXPECT_EQ(AiffWithMarkers().substr(aiff.format.samples->offset, aiff.format.samples->size),
            "abcd");
}

TEST(HandmadeFiles, AnEditWinsOverEveryOldChunkAndKeepsTheRest) {
  const std::string old = WaveWithCues() + "trailer";
  EXPECT_EQ(FindTag(Read(old).value(), "BPM"), "97.5");
  EXPECT_EQ(FindTag(Read(old).value(), "TITLE"), "Film");

  const std::string description(300, 'd');
  // The old tempo and title sit in the acid and iXML chunks. If either still won, reading back
  // would give 97.5 or Film.
  const std::string edited =
      Edited(old, {{"BPM", "120"}, {"title", "New"}, {"DESC", description}}).value();
  const MediaFile file = Read(edited).value();
  const Records expected = {{"BPM", "120"},
                            {"TITLE", "New"},
                            {"DESC", description},
                            {"info:ieng", "kept"},
                            {"IXML:SCENE", "12"}};
  for (const auto& [key, value] : expected) EXPECT_EQ(FindTag(file, key), value);
  EXPECT_EQ(CuesOf(file), CuesOf(Read(old).value()));
  // The audio chunk and the bytes after the RIFF chunk must survive unchanged.
  EXPECT_TRUE(edited.find(kData) != edited.npos && edited.ends_with("trailer"));
}

TEST(HandmadeFiles, ARemovedFieldDoesNotLiveOnInATrailingTag) {
  const APEItem items[] = {{"TITLE", "ape"}, {"Cover", "binary", 2}};
  // An APE tag followed by an ID3v1 tag: TAG, old and 122 zeros make its 128 bytes.
  const std::string old = Mp3Frames() + APE_JoinItems(items) + "TAGold" + std::string(122, '\0');
  EXPECT_EQ(FindTag(Read(old).value(), "APE:Title"), "ape");
  // The title goes from both tags; removing it from the APE tag alone would let "old" show
  // through. The cover stays, and the ID3v1 tag remains as an empty one.
  EXPECT_EQ(Edited(old, {{"TITLE", ""}}),
            Mp3Frames() + APE_JoinItems({items + 1, 1}) + "TAG" + std::string(125, '\0'));
}

TEST(HandmadeFiles, AreReadButNotEditedWhenSomethingWouldBeLost) {
  const std::string title = "\0old"s;
  // In turn: an ID3v2.2 tag, a compressed frame, bytes that are no frame, a data chunk longer than
  // the file, and an empty data chunk with audio behind it. Their titles can be read, but an edit
  // is refused.
  const std::string files[] = {
      Id3Tag(2, Id3Frame(2, "TT2", title)) + Mp3Frames(),
      Id3Tag(3, Id3Frame(3, "TIT2", title) + Id3Frame(3, "USLT", "zipped", 0x80)) + Mp3Frames(),
      Id3Tag(3, Id3Frame(3, "TIT2", title) + "damaged frame") + Mp3Frames(),
      Wave(Chunk("LIST", "INFO" + Chunk("INAM", "old")) + "data\xFF\xFF\xFF\xFF"
                                                          "cut short"),
      Wave(Chunk("LIST", "INFO" + Chunk("INAM", "old")) + Chunk("data", "")) +
          "unfinished recording",
  };
  for (const std::string& file : files) {
    EXPECT_EQ(FindTag(Read(file).value(), "TITLE"), "old");
    EXPECT_EQ(Edited(file, {{"TITLE", "new"}}), std::nullopt);
  }
}

TEST(HandmadeFiles, EditsThatCannotBeCarriedOutAreRefused) {
  const TagPair edits[] = {{"VORBIS:MOOD", "x"},
                           {"ID3:POPM", "x"},
                           {"ID3:APIC_DESC", "x"},
                           {"ID3:APIC_FILE", "missing.png"}};
  // Edits are tried one at a time, so that one refusal cannot hide another being accepted.
  for (const TagPair& edit : edits)
    EXPECT_EQ(Edited(Wave(kData), {edit}), std::nullopt) << edit.key;
  EXPECT_EQ(Edited(AiffWithMarkers(), {{"TITLE", "x"}}), std::nullopt);
}

TEST(HandmadeFiles, AreWrittenToANewFileOrInPlace) {
  const TempFolder folder;
  const std::string path = folder.Write("sóund.flac", Flac());
  const std::string newPath = path + "-new";
  const TagPair first[] = {{"TITLE", "first"}};
  const TagPair second[] = {{"TITLE", "the second"}};

  // The target's folder does not exist.
  EXPECT_EQ(WriteMediaTags(path, folder.Path("missing/a"), first), TagWriteResult::Failed);
  ASSERT_EQ(WriteMediaTags(path, newPath, first), TagWriteResult::WroteNewFile);
  // The target exists from the previous step and must not be overwritten; the checks below confirm
  // that it and the original are intact.
  EXPECT_EQ(WriteMediaTags(path, newPath, second), TagWriteResult::Failed);
  EXPECT_EQ(ReadWholeFile(path), Flac());
  EXPECT_EQ(FindTag(ReadMediaFile(newPath).value(), "TITLE"), "first");

  // The copy takes the longer title in place, so the path offered for a new file stays unused and
  // the folder still holds two files.
  EXPECT_EQ(WriteMediaTags(newPath, folder.Path("unused"), second), TagWriteResult::WroteInPlace);
  EXPECT_EQ(FindTag(ReadMediaFile(newPath).value(), "TITLE"), "the second");
  EXPECT_TRUE(ReadWholeFile(newPath).ends_with("audio"));
  EXPECT_EQ(folder.List().size(), 2u);
}

// For damaged input either outcome, read or refused, is acceptable. What must hold is that
// reported samples lie within the bytes, and that an accepted edit keeps the frame count and can
// be read back.
TEST(HandmadeFiles, DamageNeverPutsTheSamplesOutsideTheFileOrSpoilsAnEdit) {
  for (const std::string& whole : {WaveWithCues(), AiffWithMarkers(), Flac(),
                                   Id3Tag(3, Id3Frame(3, "TALB", "\0a"s)) + Mp3Frames()}) {
    ForEachDamagedCopy(whole, [](std::string_view bytes) {
      const auto file = Read(bytes);
      if (const auto samples = file ? file->format.samples : std::nullopt) {
        EXPECT_LE(samples->offset + samples->size, bytes.size());
      }
      if (const auto edited = Edited(bytes, {{"TITLE", "new"}})) {
        EXPECT_EQ(Read(*edited).value().format.frames, file->format.frames);
        EXPECT_EQ(FindTag(Read(*edited).value(), "TITLE"), "new") << testing::PrintToString(bytes);
      }
    });
  }
}

}  // namespace
}  // namespace host
