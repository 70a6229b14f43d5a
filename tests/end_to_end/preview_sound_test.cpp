// The module's previews played by the reference host's own engine on its audio thread: what is
// heard is the test, not the calls.

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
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
#include "preview/preview_needs.h"
#include "preview/preview_options.h"
#include "tests/host/audio/sounds.h"
#include "tests/support/temp_folder.h"

// There is no window.
const MediaListEntry* Explorer_FocusedListEntry() {
  return nullptr;
}
void Explorer_ShowPlayPosition(HWND) {}
void Explorer_ShowTransportState(HWND, bool, bool) {}
void Explorer_BuildPeaksMenu(HMENU, MediaFileKind, const std::string&) {}

namespace {

using host::ThePreviewEngine;

// The module's pointers to the host's functions, filled as its entry would fill them.
void BindHost() {
  static const host::FunctionTable table = [] {
    host::FunctionTable functions;
    host::AddAudioFunctions(functions);
    host::AddProjectFunctions(functions);
    return functions;
  }();
#define BIND_HOST_FUNCTION(need, result, name, parameters) name = table.name;
  HOST_FUNCTIONS(BIND_HOST_FUNCTION)
#undef BIND_HOST_FUNCTION
}

class PreviewSound : public testing::Test {
 protected:
  PreviewSound() {
    BindHost();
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
               for (size_t i = 0; i < block.size(); i += 2) left_.push_back(block[i]);
             },
         .onMidi = [this](auto*, const MidiEventRecord&) { ++midiEvents_; }});
  }

  ~PreviewSound() override {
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
      const std::lock_guard lock(ThePreviewEngine().TrackLock());
      if (holds()) return true;
    }
    return false;
  }

  static bool CurrentRecordIsAtItsEnd() {
    const PreviewRecord& record = *gCurrentPreview;
    return record.source && record.position > record.source->LengthSeconds() - 1e-6;
  }

  // The left channel from the first sound on; the output may have run silent before the preview.
  std::vector<double> Heard() {
    const std::lock_guard lock(ThePreviewEngine().TrackLock());
    const auto first = std::ranges::find_if(left_, [](double sample) { return sample != 0.0; });
    return {first, left_.end()};
  }

  void ForgetHeard() {
    const std::lock_guard lock(ThePreviewEngine().TrackLock());
    left_.clear();
  }

  int MidiEventCount() {
    const std::lock_guard lock(ThePreviewEngine().TrackLock());
    return midiEvents_;
  }

  TempFolder folder;

 private:
  std::vector<double> left_;
  int midiEvents_ = 0;
};

// Every sample differs from its neighbours and from silence, and survives 16 bits exactly.
std::vector<double> Ramp(int frames) {
  std::vector<double> samples(frames);
  for (int i = 0; i < frames; ++i) samples[i] = (i + 1) / 32768.0;
  return samples;
}

std::vector<double> WithoutTrailingSilence(std::vector<double> samples) {
  const auto last = std::ranges::find_if(samples.rbegin(), samples.rend(),
                                         [](double sample) { return sample != 0.0; });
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

TEST_F(PreviewSound, TwelveSemitonesUpDoubleTheFrequencyAndKeepTheLength) {
  const std::string path = Write("a440.wav", Sine(440, kRate));
  gPreviewPitch = 12.0;
  Play(path);
  ASSERT_TRUE(WaitUntil(CurrentRecordIsAtItsEnd));
  const std::vector<double> heard = WithoutTrailingSilence(Heard());
  EXPECT_NEAR(1.0 * heard.size() / kRate, 1.0, 0.05);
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
  ASSERT_TRUE(WaitUntil(isPast(0.4)));
  Play(loud);
  ASSERT_TRUE(WaitUntil(isPast(0.5)));

  // From the end of the first file's fade-in to the end of the crossfade.
  const std::vector<double> heard = Heard();
  const auto faded = std::ranges::find_if(heard, [](double sample) { return sample > 0.74; });
  const auto steady = std::ranges::find(heard, 0.25);
  ASSERT_LT(steady, faded);
  ASSERT_NE(faded, heard.end());
  // The fade-out may start a block before the fade-in.
  EXPECT_GT(*std::min_element(steady, faded), 0.2);
  EXPECT_NEAR(1.0 * (faded - steady) / kRate, 0.25 + 0.3, 0.3);
  EXPECT_EQ(host::LiveSourceCount(), 4);  // Each file and its section.
  Preview_ReleaseIdleRecord();
  EXPECT_EQ(host::LiveSourceCount(), 2);
}

// What a user does with a fast finger, against the running audio thread.
TEST_F(PreviewSound, AThousandQuickChangesLeaveNothingBehind) {
  const MediaTrack& track = host::CurrentProject().AddTrack("Vuvor Uzedorur Preview");
  const std::string files[] = {Write("a.wav", Sine(440, kRate / 2)), Write("b.wav", Ramp(9600)),
                               folder.Write("c.mid", TwoNoteMidiFile())};
  gAutoplayFlags = {Autoplay::Play, Autoplay::FadeOut, Autoplay::FadeIn};
  gFadeLength = 0.01;

  std::mt19937 random(20261229);
  const auto pick = [&](int count) { return std::uniform_int_distribution(0, count - 1)(random); };
  const std::function<void()> moves[] = {
      [&] { Play(files[pick(3)]); },
      [&] { Preview_Seek(pick(100) / 200.0); },
      [&] { Preview_StopAll(pick(2) != 0); },
      [&] { Preview_ReleaseIdleRecord(); },
      [&] {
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
    if (move % 8 == 0) Sleep(1);
  }

  Preview_StopAll(true);
  EXPECT_FALSE(Heard().empty());
  EXPECT_GT(MidiEventCount(), 0);
  EXPECT_EQ(ThePreviewEngine().SoundingNotes(&track), 0);
  EXPECT_EQ(ThePreviewEngine().SoundingNotes(nullptr), 0);
  EXPECT_EQ(host::LiveSourceCount(), 0);
}

}  // namespace
