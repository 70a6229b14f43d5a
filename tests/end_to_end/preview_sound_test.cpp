// The module's previews played by the reference host's own engine on its audio thread: what is
// heard is the test, not the calls.

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <functional>
#include <mutex>
#include <random>
#include <string>
#include <vector>

#include "host/audio/host_source.h"
#include "host/audio/preview_engine.h"
#include "host/function_table.h"
#include "host/project/project.h"
#include "host_api/host_functions.h"
#include "preview/engine/preview_records.h"
#include "preview/engine/preview_start.h"
#include "preview/engine/preview_state.h"
#include "preview/engine/preview_stop.h"
#include "preview/engine/selection.h"
#include "preview/preview_options.h"
#include "preview/sources/channel_map.h"
#include "preview/sources/detected_pitch.h"
#include "tests/host/audio/sounds.h"
#include "tests/support/temp_folder.h"

namespace {

using host::ThePreviewEngine;

// The module's pointers to the host's functions, filled as its entry would fill them.
void BindHost() {
  // Every fixture constructor calls BindHost, but the lambda runs on the first call alone; later
  // calls only assign the same pointers again.
  static const host::FunctionTable table = [] {
    host::FunctionTable functions;
    host::AddAudioFunctions(functions);
    host::AddProjectFunctions(functions);
    return functions;
  }();
// HOST_FUNCTIONS expands this once per listed function, so each global pointer takes the table's
// member of the same name. The other macro parameters go unused here.
#define BIND_HOST_FUNCTION(need, result, name, parameters) name = table.name;
  HOST_FUNCTIONS(BIND_HOST_FUNCTION)
#undef BIND_HOST_FUNCTION
}

// Fixture that records what the engine puts out while a test drives the module's real preview
// functions. The module's state is global, so the constructor sets it to known values and the
// destructor stops playback and checks that no source is left alive.
class PreviewSound : public testing::Test {
 protected:
  PreviewSound() {
    BindHost();
    // The static makes the initialisation run once per process, though a fixture is built for each
    // test; the comma expression only supplies a value to store.
    static const bool initialised = (Preview_InitRecords(), true);
    std::ignore = initialised;
    gAutoplayFlags = {};
    gTempoSyncFlags = {};
    gBeatSyncFlags = {};
    gLayoutFlags = Layout::PitchDetection;
    gPitchShiftFlags = PitchShift::KeepOnMediaChange;
    gPreviewRate = 1.0;
    gPreviewPitch = 0.0;
    gPreviewReverse = Reverse::Off;
    gOutputIndex = 0;
    gFadeLength = 0.0;
    gCurrentPreview = &gPreviewRecordA;
    ThePreviewEngine().SetListener(
        {.onAudio =
             [this](const host::OutputBlock& block) {
               // Samples are interleaved, left then right, so the loop takes two at a time and
               // relies on a block of even size.
               for (size_t i = 0; i < block.size(); i += 2) {
                 left_.push_back(block[i]);
                 right_.push_back(block[i + 1]);
               }
             },
         .onMidi =
             [this](auto*, const MidiEventRecord& event) {
               midi_.push_back({event.message[0], event.message[1], event.message[2]});
             }});
  }

  ~PreviewSound() override {
    // The order matters. Previews stop before the project's tracks are cleared, the listener goes
    // before the vectors it writes to are destroyed, and sources are counted last, when nothing
    // should hold one. The temporary folder is removed after this body, so no preview still plays
    // from it.
    Preview_StopAll(true);
    Preview_SetAudioNoTouch(false);
    ThePreviewEngine().SetListener({});
    host::CurrentProject().Clear();
    EXPECT_EQ(host::LiveSourceCount(), 0);
  }

  std::string Write(const char* name, const std::vector<double>& samples) {
    return folder.Write(name, WaveFile(samples));
  }

  static void Play(const std::string& path, double start = 0.0) {
    Preview_Start(nullptr, start, true, StartMode::Fresh, path.c_str());
  }

  // Under the lock that keeps the audio thread out.
  static bool WaitUntil(const std::function<bool()>& holds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    for (; std::chrono::steady_clock::now() < deadline; Sleep(1)) {
      // The lock lives for one pass of the body, so it is released before the loop's Sleep and the
      // audio thread can go on. Conditions run with it held, and some call MidiHeard, which takes
      // it again, so it has to be a lock that one thread can enter twice.
      const std::lock_guard lock(ThePreviewEngine().TrackLock());
      if (holds()) return true;
    }
    return false;
  }

  static bool CurrentRecordIsAtItsEnd() {
    const PreviewRecord& record = *gCurrentPreview;
    // A record without a source counts as not at its end. The microsecond of slack absorbs
    // rounding in the summed position.
    return record.source && record.position > record.source->LengthSeconds() - 1e-6;
  }

  // The left channel from the first sound on; the output may have run silent before the preview.
  std::vector<double> Heard() {
    const std::lock_guard lock(ThePreviewEngine().TrackLock());
    // When nothing but silence was recorded, the search ends at end() and the result is empty.
    const auto first = std::ranges::find_if(left_, [](double sample) { return sample != 0.0; });
    return {first, left_.end()};
  }

  // The last frame of both channels.
  std::pair<double, double> LastFrame() {
    const std::lock_guard lock(ThePreviewEngine().TrackLock());
    return left_.empty() ? std::pair(0.0, 0.0) : std::pair(left_.back(), right_.back());
  }

  // Recording runs on across previews, so a test that plays several in turn calls this in between;
  // otherwise Heard would still begin with the first one.
  void ForgetHeard() {
    const std::lock_guard lock(ThePreviewEngine().TrackLock());
    left_.clear();
    right_.clear();
    midi_.clear();
  }

  using MidiMessages = std::vector<std::array<uint8_t, 3>>;
  MidiMessages MidiHeard() {
    const std::lock_guard lock(ThePreviewEngine().TrackLock());
    return midi_;
  }

  TempFolder folder;

 private:
  std::vector<double> left_;
  std::vector<double> right_;
  MidiMessages midi_;
};

// Every sample differs from its neighbours and from silence, and survives 16 bits exactly.
std::vector<double> Ramp(int frames) {
  std::vector<double> samples(frames);
  // Counting from 1 keeps the first sample off zero, so trimming silence cannot eat into the ramp.
  // Values run from 1/32768 to frames/32768, which stays below full scale up to 32767 frames.
  for (int i = 0; i < frames; ++i) samples[i] = (i + 1) / 32768.0;
  return samples;
}

// Two channels, each one value all through.
std::string StereoWaveFile(double left, double right, int frames) {
  std::vector<double> samples;
  for (int frame = 0; frame < frames; ++frame) samples.insert(samples.end(), {left, right});
  return WaveFile(samples, kRate, 2);
}

std::vector<double> WithoutTrailingSilence(std::vector<double> samples) {
  const auto last = std::ranges::find_if(samples.rbegin(), samples.rend(),
                                         [](double sample) { return sample != 0.0; });
  // base() of the reverse iterator points just past the last sound. With nothing but silence it
  // equals begin(), and everything is erased.
  samples.erase(last.base(), samples.end());
  return samples;
}

TEST_F(PreviewSound, ForwardAndReversedTheFileIsHeardSampleForSample) {
  const std::vector<double> ramp = Ramp(4800);
  const std::string path = Write("ramp.wav", ramp);
  for (const bool reversed : {false, true}) {
    gPreviewReverse = reversed ? Reverse::Requested : Reverse::Off;
    Play(path);
    ASSERT_TRUE(WaitUntil(CurrentRecordIsAtItsEnd));
    std::vector<double> expected = ramp;
    if (reversed) std::ranges::reverse(expected);
    EXPECT_EQ(WithoutTrailingSilence(Heard()), expected) << reversed;
    Preview_StopAll(true);
    ForgetHeard();
  }
}

TEST_F(PreviewSound, ADamagedFilePlaysWhatItHoldsAndLeavesThePreviewUsable) {
  const std::string whole = WaveFile(Ramp(4800));
  const std::string unplayable[] = {folder.Write("empty.wav"),
                                    folder.Write("text.wav", "not a sound at all"),
                                    folder.Write("header.wav", whole.substr(0, 30))};
  for (const std::string& path : unplayable) {
    Play(path);
    // Checked straight after Play, without waiting: a failed start must leave no source and no
    // activity behind by the time it returns.
    EXPECT_FALSE(Preview_HasSource() || Preview_IsActive()) << path;
  }

  // Cut in the middle of its samples.
  Play(folder.Write("cut.wav", whole.substr(0, whole.size() - 4800)));
  ASSERT_TRUE(WaitUntil(CurrentRecordIsAtItsEnd));
  // The 4800 bytes cut off are 2400 frames of 16-bit mono, so 2400 of the 4800 remain, and the
  // start of a ramp is itself a shorter ramp.
  const std::vector<double> half = Ramp(2400);
  EXPECT_EQ(WithoutTrailingSilence(Heard()), half);
}

TEST_F(PreviewSound, TwelveSemitonesUpDoubleTheFrequencyAndKeepTheLength) {
  const std::string path = Write("a440.wav", Sine(440, kRate));
  gPreviewPitch = 12.0;
  Play(path);
  ASSERT_TRUE(WaitUntil(CurrentRecordIsAtItsEnd));
  const std::vector<double> heard = WithoutTrailingSilence(Heard());
  EXPECT_NEAR(1.0 * heard.size() / kRate, 1.0, 0.05);
  // Leaves out the first and last tenth, so that the edges of the shifted sound do not disturb the
  // measured frequency.
  const auto steady = std::span(heard).subspan(heard.size() / 10, heard.size() * 8 / 10);
  EXPECT_NEAR(Frequency(steady), 880.0, 8.0);
}

TEST_F(PreviewSound, ACrossfadeLeavesNoGap) {
  const std::string quiet = Write("quiet.wav", std::vector(2 * kRate, 0.25));
  const std::string loud = Write("loud.wav", std::vector(2 * kRate, 0.75));
  gAutoplayFlags = {Autoplay::Play, Autoplay::FadeOut, Autoplay::FadeIn};
  gFadeLength = 0.3;
  const auto isPast = [](double seconds) {
    return [seconds] { return gCurrentPreview->position > seconds; };
  };
  Play(quiet);
  // At 0.4 s the fade-in of 0.3 s is over and the first file sounds at its full 0.25. The
  // condition reads gCurrentPreview at each poll, so the later wait follows the second file's
  // record.
  ASSERT_TRUE(WaitUntil(isPast(0.4)));
  Play(loud);
  ASSERT_TRUE(WaitUntil(isPast(0.5)));

  // From the end of the first file's fade-in to the end of the crossfade.
  const std::vector<double> heard = Heard();
  const auto faded = std::ranges::find_if(heard, [](double sample) { return sample > 0.74; });
  const auto steady = std::ranges::find(heard, 0.25);
  // Both assertions guard the range given to min_element below: it must not be empty, and its end
  // must be a real sample above 0.74, not the end of the recording.
  ASSERT_LT(steady, faded);
  ASSERT_NE(faded, heard.end());
  // The fade-out may start a block before the fade-in.
  EXPECT_GT(*std::min_element(steady, faded), 0.2);
  // Ideally about 0.1 s of steady sound and nearly 0.3 s of crossfade, some 0.4 s; the accepted
  // 0.25 to 0.85 s leaves room for polling and block sizes.
  EXPECT_NEAR(1.0 * (faded - steady) / kRate, 0.25 + 0.3, 0.3);
  EXPECT_EQ(host::LiveSourceCount(), 4);  // Each file and its section.
  // The faded-out record keeps its file and section until it is released here, which takes the
  // count from 4 to 2.
  Preview_ReleaseIdleRecord();
  EXPECT_EQ(host::LiveSourceCount(), 2);
}

TEST_F(PreviewSound, ThePitchOfATuneIsHeardWithinAFewWindows) {
  // Notes are MIDI numbers, 69 + 12 * log2(hertz / 440), so 261.63 Hz is nine semitones below 69.
  for (const auto& [hertz, note] : {std::pair{440.0, 69.0}, {261.63, 60.0}}) {
    Play(Write("tone.wav", Sine(hertz, kRate)));
    ASSERT_TRUE(WaitUntil([] { return gDetectedPitch.HasResult(); })) << hertz;
    EXPECT_LT(gCurrentPreview->position, 0.5) << hertz;
    EXPECT_NEAR(gDetectedPitch.Read()->pitch, note, 0.05) << hertz;
    Preview_StopAll(true);
  }
}

TEST_F(PreviewSound, TheRoutingMixesBothChannelsIntoTheFirstOutput) {
  Play(folder.Write("stereo.wav", StereoWaveFile(0.25, 0.5, kRate)));
  gChannelMap.SetRouted(1, 1, false);
  gChannelMap.SetRouted(1, 0, true);
  ASSERT_TRUE(WaitUntil([&] { return gCurrentPreview->position > 0.1; }));
  // Drops the frames from before the routing took hold. The second channel now goes to the first
  // output, so a frame reads 0.25 + 0.5 = 0.75 on the left and 0 on the right.
  ForgetHeard();
  ASSERT_TRUE(WaitUntil([&] { return gCurrentPreview->position > 0.2; }));
  EXPECT_EQ(LastFrame(), std::pair(0.75, 0.0));
}

TEST_F(PreviewSound, AStoppedMidiFileReleasesEveryChannel) {
  MidiMessages released;
  for (int channel = 0; channel < 16; ++channel) {
    // Sustain pedal off, all sound off and all notes off, as control changes on each of the 16
    // channels: 48 messages, compared in this order.
    for (const uint8_t control : {0x40, 0x78, 0x7B}) {
      released.push_back({static_cast<uint8_t>(0xB0 + channel), control, 0});
    }
  }
  const std::string path = folder.Write("c.mid", TwoNoteMidiFile());
  // Looping keeps the MIDI file from ending by itself before it is stopped or replaced. Both
  // records are set because either may be the one that plays.
  gPreviewRecordA.loop = gPreviewRecordB.loop = true;
  for (const bool stop : {true, false}) {
    Play(path);
    ASSERT_TRUE(WaitUntil([&] { return !MidiHeard().empty(); }));
    // Stopped, or replaced by an audio file.
    if (stop) {
      Preview_StopAll(true);
    } else {
      Play(Write("a.wav", Sine(440, kRate)));
      Preview_ReleaseIdleRecord();
    }
    const MidiMessages heard = MidiHeard();
    ASSERT_GE(heard.size(), released.size());
    // Only the tail is compared, since the notes played before the stop vary with timing; the size
    // check above keeps the subtraction inside the vector.
    EXPECT_EQ(MidiMessages(heard.end() - released.size(), heard.end()), released) << stop;
    Preview_StopAll(true);
    ForgetHeard();
  }
  gPreviewRecordA.loop = gPreviewRecordB.loop = false;
}

// What a user does with a fast finger, against the running audio thread.
TEST_F(PreviewSound, AThousandQuickChangesLeaveNothingBehind) {
  const MediaTrack& track = host::CurrentProject().AddTrack("Vuvor Uzedorur Preview");
  const std::string files[] = {Write("a.wav", Sine(440, kRate / 2)), Write("b.wav", Ramp(9600)),
                               folder.Write("c.mid", TwoNoteMidiFile())};
  gAutoplayFlags = {Autoplay::Play, Autoplay::FadeOut, Autoplay::FadeIn};
  gFadeLength = 0.01;

  // A fixed seed repeats the same choices in each run, while their timing against the audio thread
  // still varies.
  std::mt19937 random(20261229);
  const auto pick = [&](int count) { return std::uniform_int_distribution(0, count - 1)(random); };
  const std::function<void()> moves[] = {
      [&] { Play(files[pick(3)]); },
      [&] { Preview_Seek(pick(100) / 200.0); },
      [&] { Preview_StopAll(pick(2) != 0); },
      [&] { Preview_ReleaseIdleRecord(); },
      [&] {
        // No move sets this back, so later starts may also be asked to play reversed.
        gPreviewReverse = Reverse::Requested;
        Preview_Restart(nullptr);
      },
      [&] {
        Preview_SetSelection({0.25, 0.5});
        Preview_Restart(nullptr);
      },
  };
  for (int move = 0; move < 1000; ++move) {
    moves[pick(std::size(moves))]();
    // One pause in eight moves lets the audio thread play something, while the moves between
    // follow each other without a wait.
    if (move % 8 == 0) Sleep(1);
  }

  Preview_StopAll(true);
  // Shows that audio and MIDI really sounded, without which the zero counts below would prove
  // nothing.
  EXPECT_FALSE(Heard().empty());
  EXPECT_FALSE(MidiHeard().empty());
  EXPECT_EQ(ThePreviewEngine().SoundingNotes(&track), 0);
  EXPECT_EQ(ThePreviewEngine().SoundingNotes(nullptr), 0);
  EXPECT_EQ(host::LiveSourceCount(), 0);
}

}  // namespace
