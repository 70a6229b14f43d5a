/*
 * Runs media sources through the host's function table: resampling, sections, peaks, rendering,
 * tempo guesses, project tags and decoding. Most tests write a small file into the fixture's
 * folder, open it as a source and compare what is read back with computed samples. The numbers
 * follow from kRate, which is 48000, so 0.1 seconds are 4800 frames.
 */
#include <algorithm>

#include "analysis/sample_block.h"
#include "tests/host/audio/audio_fixture.h"

namespace {

using MediaSources = AudioFixture;

// The text starts empty, so a request that writes nothing yields an empty string.
std::string Tag(PCM_source& source, const char* key) {
  char text[64] = "";
  source.Request(SourceRequest::GetMetadata, RequestInput(key), text, RequestValue(sizeof text));
  return text;
}

TEST_F(MediaSources, ResampleWithoutChangingPitchOrLength) {
  const std::vector<double> samples =
      ReadAll(*Open(WriteWave("a.wav", Sine(440, 22050, 22050), 22050)));
  const std::vector<double> expected = Sine(440, kRate);
  ASSERT_EQ(samples.size(), expected.size());
  // A few samples at both ends are left out, where the resampler lacks neighbours on one side.
  for (int i = 5; i < kRate - 5; ++i) ASSERT_NEAR(samples[i], expected[i], 0.001) << i;
  EXPECT_EQ(Open(folder.Write("bad.wav", "RIFF")), nullptr);
}

TEST_F(MediaSources, SectionsCutReverseAndRescale) {
  const std::vector<double> ramp = Ramp(32000);
  const std::string path = WriteWave("ramp.wav", ramp);
  const auto section = [&](bool reverse) {
    // The section takes over the source, hence release(). It starts at 0.1 and lasts 0.55 seconds,
    // so it covers frames 4800 up to 31200.
    return SourcePtr(api.PCM_Source_CreateSection(Open(path).release(), 0.1, 0.55, reverse));
  };
  EXPECT_EQ(ReadAll(*section(false)), std::vector(ramp.begin() + 4800, ramp.begin() + 31200));
  EXPECT_EQ(ReadAll(*section(true)), std::vector(ramp.rend() - 31200, ramp.rend() - 4800));

  const SourcePtr scaled = section(false);
  // The factor scales both the start and the length: 4800 to 31200 becomes 2400 to 15600.
  double factor = 0.5;
  scaled->Request(SourceRequest::PlaybackHint, nullptr, &factor);
  EXPECT_EQ(ReadAll(*scaled), std::vector(ramp.begin() + 2400, ramp.begin() + 15600));
}

TEST_F(MediaSources, PreparedPeaksServeEverySourceOfTheFile) {
  std::vector<double> samples(kRate / 2 + 1, 0.25);
  samples.back() = -0.75;
  const std::string path = WriteWave("peaks.wav", samples);
  const SourcePtr first = Open(path);
  // Steps until the preparation reports that nothing is left.
  while (first->PeakPrepStep()) {
  }

  double maxima[4];
  double minima[4];
  // Without minima, maxima receives the largest magnitude, so the lone last sample of -0.75 shows
  // as 0.75. Half a second and one frame at four peaks a second makes three peaks.
  PeakBlockRequest request{.peaksPerSecond = 4, .peaksWanted = 4, .channels = 1, .maxima = maxima};
  Open(path)->ReadPeaks(&request);
  ASSERT_EQ(request.peaksDelivered, 3);
  EXPECT_EQ(maxima[0], 0.25);
  EXPECT_EQ(maxima[2], 0.75);

  // One peak per frame now, from frame 23998; the file ends after three of the four wanted. With
  // minima given, maxima keeps its sign.
  request.startTime = 0.5 - 2.0 / kRate;
  request.peaksPerSecond = kRate;
  request.minima = minima;
  first->ReadPeaks(&request);
  ASSERT_EQ(request.peaksDelivered, 3);
  EXPECT_EQ(minima[1], 0.25);
  EXPECT_EQ(maxima[2], -0.75);
}

TEST_F(MediaSources, RenderASectionAtARate) {
  const std::string path = WriteWave("tone.wav", Sine(440, kRate));
  char target[1024];
  api.GetMediaCopyName(path.c_str(), "render", target, sizeof target);
  ASSERT_TRUE(api.RenderFileSection(path.c_str(), target, 0.25, 0.75, 2.0));
  const std::vector<double> rendered = ReadAll(*Open(target));
  // Half a second at double rate leaves a quarter of a second, and the pitch rises with the rate
  // from 440 to 880 Hz.
  EXPECT_EQ(rendered.size(), kRate / 4u);
  EXPECT_NEAR(Frequency(rendered), 880, 5);

  // The first copy exists by now, so the same request must give the next number.
  api.GetMediaCopyName(path.c_str(), "render", target, sizeof target);
  EXPECT_EQ(target, folder.Path("tone render 002.wav"));
}

TEST_F(MediaSources, GuessTheTempoFromTheNameBeforeTheLength) {
  const std::vector<double> twoSeconds(2000);
  const auto guess = [&](const char* name) {
    double tempo = 0.0;
    const SourcePtr source = Open(WriteWave(name, twoSeconds, 1000));
    const int answer = api.GetTempoMatchPlayRateEx(source.get(), 1, 0, 1, nullptr, nullptr, &tempo);
    return std::pair(answer, tempo);
  };
  EXPECT_EQ(guess("drums_96.5 BPM.wav"), std::pair(2, 96.5));
  // The name has no number, so the length decides: at 120 bpm two seconds are four beats.
  EXPECT_EQ(guess("bpm.wav"), std::pair(3, 120.0));
}

TEST_F(MediaSources, ProjectsKeepTheirOtherLinesWhenTagged) {
  const std::string path =
      folder.Write("song.tvj", "TERVOX_PROJECT\nTAG TITLE=a=b\nLENGTH 8\nTAG GENRE=Dub\n");
  const SourcePtr project(api.tvj__createMetadataSource(path.c_str()));
  EXPECT_EQ(project->LengthSeconds(), 8.0);
  EXPECT_EQ(Tag(*project, "title"), "a=b");

  // Pairs of key and value up to a null key. An empty value removes the tag, and a line break
  // becomes a space because a tag occupies one line.
  const char* edits[] = {"ARTIST", "Two\nlines", "GENRE", "", nullptr};
  EXPECT_EQ(
      project->Request(SourceRequest::WriteTags, RequestInput((path + "-new").c_str()), edits),
      static_cast<int>(TagWriteResult::WroteNewFile));
  EXPECT_EQ(folder.Read("song.tvj-new"),
            "TERVOX_PROJECT\r\nLENGTH 8\r\nTAG ARTIST=Two lines\r\nTAG TITLE=a=b\r\n");
}

TEST_F(MediaSources, DecodeARecording) {
  const SourcePtr source = Open("Z:/usr/share/sonic-pi/samples/loop_amen.flac");
  ASSERT_NE(source, nullptr);
  const std::vector<double> samples = ReadAll(*source, 44100);
  // As ffmpeg decodes it.
  EXPECT_EQ(samples.size(), 2u * 77321);
  EXPECT_NEAR(LargestMagnitude(samples), 0.96994, 1e-4);
}

}  // namespace
