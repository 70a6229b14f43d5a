// Files that other programs made, read as those programs read them.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "foundation/format.h"
#include "host/media/media_file.h"
#include "tags/pictures.h"
#include "tests/support/run_tool.h"
#include "tests/support/temp_folder.h"

namespace host {
namespace {

using Options = std::vector<std::string>;

// Probe is asked for three values, read back as whitespace-separated words in the order rate,
// channels, duration. A word that is not a number leaves 0 in its variable and stops the reading,
// so a failed probe shows up as a mismatch below.
void ExpectFormatAsProbed(const std::string& path, double tolerance) {
  std::istringstream probed(Probe(path, "stream=sample_rate,channels,duration"));
  int sampleRate = 0;
  int channels = 0;
  double seconds = 0;
  probed >> sampleRate >> channels >> seconds;
  const auto file = ReadMediaFile(path);
  // ASSERT leaves this helper and not the calling test, so a file that cannot be read is reported
  // by its path and the caller's loop goes on to the next one. It also guards the dereferences
  // below.
  ASSERT_TRUE(file) << path;
  EXPECT_EQ(file->format.sampleRate, sampleRate) << path;
  EXPECT_EQ(file->format.channels, channels) << path;
  EXPECT_NEAR(file->format.Seconds(), seconds, tolerance) << path;
}

// In shares, which run side by side: starting ffprobe for each file takes a while.
class SamplePack : public testing::TestWithParam<int> {};
// Both the number of test instances and the stride through the list. The two must be the same
// number, or some files would be skipped or checked twice.
constexpr int kShares = 5;

TEST_P(SamplePack, HasTheFormatsThatFfprobeFinds) {
  std::vector<std::string> paths;
  for (const auto& entry : std::filesystem::directory_iterator("/usr/share/sonic-pi/samples")) {
    if (entry.path().extension() == ".flac") paths.push_back(entry.path());
  }
  // With an empty or shorter list the loop below would check little or nothing and still pass.
  ASSERT_EQ(paths.size(), 165u);
  // Share 2 takes paths 2, 7, 12 and so on up to 162, which makes 33 of the 165. Each share lists
  // the folder for itself, so together they cover every file as long as the listing order stays
  // the same.
  for (std::size_t i = GetParam(); i < paths.size(); i += kShares)
    ExpectFormatAsProbed(paths[i], 1e-6);
}

// Range leaves out its end, so the shares are 0 to 4.
INSTANTIATE_TEST_SUITE_P(MediaReading, SamplePack, testing::Range(0, kShares));

TEST(MediaReading, CompressedFilesHaveTheFormatsThatFfprobeFinds) {
  const TempFolder folder;
  // The rows differ in what a reader can rely on: without the Xing header, unmarked.mp3 states no
  // frame count of its own. The 70,000-byte title in a.ogg is larger than an Ogg page, which holds
  // at most 255 * 255 = 65,025 bytes, so the comments run over several pages.
  const std::pair<std::string, Options> cases[] = {
      {"constant.mp3", {"-ac", "2", "-b:a", "192k"}},
      {"variable.mp3", {"-ar", "22050", "-q:a", "4"}},
      {"unmarked.mp3", {"-ar", "8000", "-write_xing", "0"}},
      {"layer2.mp2", {"-ar", "48000"}},
      {"a.ogg", {"-ac", "2", "-ar", "32000", "-metadata", "title=" + std::string(70'000, 'x')}},
      {"a.flac", {"-ac", "6", "-ar", "96000"}},
  };
  for (const auto& [name, options] : cases)
    ExpectFormatAsProbed(MakeToneFile(folder.Path(name), options), 1e-4);
  // The bitrate is in bits per second, not kilobits. This and the next line read files that the
  // loop above made in the same folder.
  EXPECT_NEAR(ReadMediaFile(folder.Path("constant.mp3"))->format.bitrate, 192'000, 400);
  EXPECT_EQ(FindTag(*ReadMediaFile(folder.Path("a.ogg")), "TITLE").size(), 70'000u);
  // A WAV container around MP3 data gives no MediaFile, though its name and header are those of a
  // WAV file.
  EXPECT_FALSE(ReadMediaFile(MakeToneFile(folder.Path("a.wav"), {"-c:a", "libmp3lame"})));
  EXPECT_FALSE(ReadMediaFile(folder.Path("missing.wav")));
}

TEST(MediaReading, TheSampleRangeHoldsWhatFfmpegDecodes) {
  using enum SampleEncoding;
  // Options come last and have a default, so that rows without extra ffmpeg arguments can leave
  // them out. The s16le row in an AIFF file shows that byte order does not follow from the
  // extension.
  const struct {
    std::string extension;
    std::string codec;
    SampleEncoding encoding;
    int bits;
    Options options{};
  } cases[] = {
      {"wav", "u8", Unsigned, 8},   {"wav", "s24le", Signed, 24, {"-ac", "6"}},
      {"wav", "f64le", Float, 64},  {"wav", "s16le", Signed, 16, {"-rf64", "always"}},
      {"aif", "s24be", Signed, 24}, {"aif", "s16le", Signed, 16},
      {"aif", "f32be", Float, 32},
  };
  for (auto [extension, codec, encoding, bits, options] : cases) {
    SCOPED_TRACE(extension + ' ' + codec);
    const TempFolder folder;
    // The short name serves twice: with "pcm_" before it as the encoder, and bare as the raw
    // output format further down. The loop variables are copies, which is why options can grow
    // here.
    options.insert(options.end(), {"-c:a", "pcm_" + codec});
    const std::string path = MakeToneFile(folder.Path("a." + extension), options);
    const AudioFormat format = ReadMediaFile(path).value().format;
    const SampleData samples = format.samples.value();
    EXPECT_EQ(format.Seconds(), 1.5);
    // For s24be this expects Signed, big-endian, 24 bits and 3 bytes. The name u8 has no byte
    // order and so counts as little-endian.
    EXPECT_EQ(std::tuple(samples.encoding, samples.bigEndian, format.bitsPerSample,
                         samples.bytesPerSample),
              std::tuple(encoding, codec.ends_with("be"), bits, bits / 8));
    // The bytes from offset on, size long, must be the audio alone: a header byte too many or a
    // chunk after the samples would differ from ffmpeg's raw output.
    EXPECT_TRUE(ReadWholeFile(path).substr(samples.offset, samples.size) ==
                RunTool({"ffmpeg", "-nostdin", "-v", "error", "-i", path, "-f", codec, "-"}));
  }
}

TEST(MediaReading, FindsTheTagsThatFfmpegWrites) {
  const TempFolder folder;
  for (const std::string name : {"a.wav", "a.aif", "a.flac", "a.mp3", "a.ogg"}) {
    const MediaFile file =
        ReadMediaFile(
            MakeToneFile(folder.Path(name), {"-metadata", "title=Sóng", "-metadata", "artist=Band",
                                             "-metadata", "track=7", "-metadata", "date=2020",
                                             "-metadata", "comment=note", "-write_id3v2", "1"}))
            .value();
    // In Vorbis comments ffmpeg calls its comment DESCRIPTION.
    const bool isVorbis = name == "a.flac" || name == "a.ogg";
    const std::string comment = FindTag(file, isVorbis ? "DESC" : "COMMENT");
    // The five values are joined without separators, so one that is missing, cut short or found
    // under another key changes the whole string. The date is looked up as YEAR and the track as
    // TRACKNUMBER.
    EXPECT_EQ(FindTag(file, "TITLE") + FindTag(file, "ARTIST") + FindTag(file, "TRACKNUMBER") +
                  FindTag(file, "YEAR") + comment,
              "SóngBand72020note")
        << DescribeMediaFile(file);
  }
  const MediaFile broadcast =
      ReadMediaFile(
          MakeToneFile(folder.Path("b.wav"), {"-write_bext", "1", "-metadata", "description=Rain",
                                              "-metadata", "time_reference=88200"}))
          .value();
  EXPECT_EQ(FindTag(broadcast, "DESC"), "Rain");
  // The time reference counts samples: 88,200 of them at 44,100 a second are 2.0 seconds.
  EXPECT_EQ(PreferredPosition(broadcast), 2.0);
}

TEST(MediaReading, FindsThePicturesCommentsAndChaptersThatMutagenWrites) {
  const TempFolder folder;
  const std::string image = "these bytes are the picture";
  for (const std::string name : {"a.wav", "a.aif", "a.flac", "a.mp3"}) {
    const std::string path = MakeToneFile(folder.Path(name));
    RunPython(R"(
import mutagen, mutagen.flac
from mutagen.id3 import APIC, CHAP, COMM, TIT2, TXXX
f = mutagen.File(args[0])
if f.tags is None: f.add_tags()
if args[0].endswith('flac'):
    p = mutagen.flac.Picture()
    p.mime, p.desc, p.data = 'image/png', 'Front', args[1].encode()
    f.add_picture(p)
    f.update({'Comment': 'Notiz', 'mood': 'calm', 'CHAPTER001': '00:00:00.500', 'CHAPTER001NAME': 'Drop'})
else:
    for frame in [APIC(1, 'image/png', 3, 'Front', args[1].encode()), COMM(1, 'deu', '', 'Notiz'),
                  COMM(0, 'aar', 'private', 'x'), TXXX(3, 'mood', 'calm'),
                  CHAP('c', 500, 900, sub_frames=[TIT2(3, 'Drop')])]:
        f.tags.add(frame)
f.save())",
              {path, image});

    const MediaFile file = ReadMediaFile(path).value();
    SCOPED_TRACE(DescribeMediaFile(file));
    // WAV, AIFF and MP3 files carry their pictures in ID3 frames, FLAC in a metadata block of its
    // own, hence two sets of keys.
    const TagPictureKeys& keys = name == "a.flac" ? kFlacPictureKeys : kID3PictureKeys;
    // The descriptor points into the file instead of holding the picture. Its offset is checked by
    // searching for the image's text, which must therefore occur nowhere earlier in the file.
    EXPECT_EQ(file.tags.Get(keys.descriptor),
              Format("mime:image/png offset:%zu length:%zu", ReadWholeFile(path).find(image),
                     image.size()));
    EXPECT_EQ(file.tags.Get(keys.description), "Front");
    // The comment without a description wins whatever its language; the one described as private,
    // with the value x, must not be taken for it.
    EXPECT_EQ(FindTag(file, "COMMENT"), "Notiz");
    EXPECT_EQ(FindTag(file, "MOOD"), "calm");
    // The 500 milliseconds of the ID3 chapter and the 00:00:00.500 of the FLAC one both become 0.5
    // seconds. With no cue at all, at() throws and the test fails.
    EXPECT_EQ(std::pair(file.cues.at(0).start, file.cues.at(0).name),
              std::pair(0.5, std::string("Drop")));
  }
}

}  // namespace
}  // namespace host
