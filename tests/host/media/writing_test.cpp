// Other programs find the tags that the host wrote, the tags that it kept, and the same audio.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "host/media/media_file.h"
#include "tests/support/run_tool.h"
#include "tests/support/temp_folder.h"

namespace host {
namespace {

// Gives every format a picture, a field in the wrong case, and tags that a tag list cannot hold.
constexpr char kAddOldTags[] = R"(
import mutagen, mutagen.flac
from mutagen.id3 import APIC, COMM, POPM, TXXX
f = mutagen.File(args[0])
if f.tags is None: f.add_tags()
if args[0].endswith('flac'):
    p = mutagen.flac.Picture()
    p.data = b'old'
    f.add_picture(p)
    f.update({'mood': 'old', 'comment': 'old', 'performer': ['one', 'two']})
    f.save()
else:
    for frame in [APIC(1, 'image/png', 3, 'old', b'old'), TXXX(1, 'mood', 'old'), COMM(1, 'deu', '', 'old'),
                  COMM(0, 'eng', 'private', 'one'), POPM('two', 9)]:
        f.tags.add(frame)
    f.save(v2_version=3))";

// Prints title, mood, comments, the two kept values, and the pictures.
constexpr char kListTags[] = R"(
import mutagen
f = mutagen.File(args[0])
if args[0].endswith('flac'):
    print(*f['title'], *f['mood'], *f['comment'], *f['performer'], end='')
else:
    print(f['TIT2'], *[t for t in f.tags.getall('TXXX') if t.desc.lower() == 'mood'],
          *[c for c in f.tags.getall('COMM') if not c.desc], f['COMM:private:eng'], f['POPM:two'].email, end='')
for p in f.pictures if args[0].endswith('flac') else f.tags.getall('APIC'):
    print('', p.mime, int(p.type), p.desc, p.data.decode(), end=''))";

// The parameter is the file extension. Each test gets a folder and a tone file of its own, so
// edits do not carry over from one test to the next.
class MediaWriting : public testing::TestWithParam<std::string> {
 protected:
  // A write may leave its result in a second file, which then has to take the original's place;
  // after other results the rename is skipped, as path_ is already current. A failure ends this
  // helper but not the test that called it.
  void Write(std::initializer_list<TagPair> edits) {
    const TagWriteResult result = WriteMediaTags(path_, path_ + "-new", edits);
    ASSERT_NE(result, TagWriteResult::Failed);
    if (result == TagWriteResult::WroteNewFile) std::filesystem::rename(path_ + "-new", path_);
  }

  // Hashes the audio packets as stored, without decoding them. The map option leaves out the cover
  // picture, which ffmpeg treats as a video stream, so that changed tags and pictures do not alter
  // the digest.
  std::string AudioDigest() const {
    return RunTool({"ffmpeg", "-nostdin", "-v", "fatal", "-i", path_, "-map", "0:a", "-c", "copy",
                    "-f", "md5", "-"});
  }

  // Must stay declared before path_, whose initializer makes its file in this folder.
  TempFolder folder_;
  const std::string path_ = MakeToneFile(folder_.Path("sóund." + GetParam()),
                                         {"-metadata", "title=old", "-metadata", "artist=Band"});
};

TEST_P(MediaWriting, ChangesWhatIsAskedAndNothingElse) {
  RunPython(kAddOldTags, {path_});
  const std::string audio = AudioDigest();
  const std::string image = folder_.Write("cover.jpg", "new picture");

  // MOOD has to replace the field that was stored as mood, or the listing would show both values.
  // One picture takes three edits: its file, its description and its type.
  Write({{"TITLE", "Sóng"},
         {"MOOD", "calm"},
         {"COMMENT", "note"},
         {"ID3:APIC_FILE", image},
         {"ID3:APIC_DESC", "Côver"},
         {"ID3:APIC_TYPE", "4"}});
  EXPECT_EQ(RunPython(kListTags, {path_}), "Sóng calm note one two image/jpeg 4 Côver new picture");
  EXPECT_EQ(Probe(path_, "format_tags=title"), "Sóng");
  // ARTIST was in none of the edits, so it still has the value that the file was made with.
  EXPECT_EQ(FindTag(ReadMediaFile(path_).value(), "ARTIST"), "Band");

  // MOOD appears twice, and the edits count in their order: the removal comes first, so the value
  // ends as wild.
  Write({{"MOOD", ""}, {"COMMENT", "again"}, {"MOOD", "wild"}});
  EXPECT_EQ(RunPython(kListTags, {path_}),
            "Sóng wild again one two image/jpeg 4 Côver new picture");

  // Emptying all three picture keys removes the picture itself, and the listing ends after the
  // kept values.
  Write({{"ID3:APIC_FILE", ""}, {"ID3:APIC_DESC", ""}, {"ID3:APIC_TYPE", ""}});
  EXPECT_EQ(RunPython(kListTags, {path_}), "Sóng wild again one two");
  EXPECT_EQ(AudioDigest(), audio);
}

TEST_P(MediaWriting, EveryFieldReadsBackAndCanBeRemoved) {
  // Some values are awkward on purpose: a genre that begins with a digit could be taken for an ID3
  // genre number, and the comment holds a line break that must come back as it was.
  const TagPair fields[] = {{"TITLE", "t"},         {"ARTIST", "ä"},      {"ALBUM", "l"},
                            {"YEAR", "2020-05-01"}, {"GENRE", "2 Step"},  {"COMMENT", "a\r\nb"},
                            {"DESC", "d"},          {"BPM", "97.5"},      {"KEY", "F#m"},
                            {"DB_CUSTOM", "c"},     {"TRACKNUMBER", "7"}, {"My Column", "m"}};
  // One write per field, so each write must also keep what the earlier ones stored.
  for (const TagPair& field : fields) Write({field});
  Write({{"PREFPOS", "1001"}});
  const MediaFile written = ReadMediaFile(path_).value();
  for (const auto& [key, value] : fields) EXPECT_EQ(FindTag(written, key), value);
  // PREFPOS is given in milliseconds and read back in seconds. Because of the floor, a position
  // even slightly too small would give 1000 and fail.
  EXPECT_EQ(std::floor(PreferredPosition(written) * 1000), 1001);

  for (const TagPair& field : fields) Write({{field.key, ""}});
  Write({{"PREFPOS", ""}});
  const MediaFile emptied = ReadMediaFile(path_).value();
  for (const TagPair& field : fields) EXPECT_EQ(FindTag(emptied, field.key), "");
  EXPECT_EQ(PreferredPosition(emptied), 0);
  // Some two dozen rewrites later, the audio must still have the same length.
  EXPECT_EQ(emptied.format.frames, written.format.frames);
}

// The extension becomes the end of the test's name, where gtest accepts letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Formats, MediaWriting, testing::Values("wav", "mp3", "flac"),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace host
