// What every preview start holds to: the file's source is told what will play, the audio device is
// held once, and the file is wrapped for pitch detection, stretching and routing.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/format.h"
#include "host/function_table.h"
#include "host_api/pcm_source.h"
#include "tests/end_to_end/media_folder_session.h"
#include "tests/host/audio/sounds.h"

namespace {

constexpr int kFileRate = 8000;

// The host's source of a file, with the requests that the module sends it noted. It stands where
// the host's source would, so that the module cannot tell the two apart.
class WatchedSource final : public PCM_source {
 public:
  explicit WatchedSource(PCM_source* file) : file_(file) {}

  void DeletingDestructor(int32_t flags) override { DestroyHostObject(this, flags); }
  PCM_source* Clone() override { return new WatchedSource(file_->Clone()); }
  int IsReady() override { return file_->IsReady(); }
  void SetReadyState(int ready) override { file_->SetReadyState(ready); }
  const char* KindName() override { return file_->KindName(); }
  const char* MediaPath() override { return file_->MediaPath(); }
  int AuxSetter(void* argument) override { return file_->AuxSetter(argument); }
  int ChannelCount() override { return file_->ChannelCount(); }
  double SampleRateHz() override { return file_->SampleRateHz(); }
  double LengthSeconds() override { return file_->LengthSeconds(); }
  double BeatLength() override { return file_->BeatLength(); }
  int SampleBits() override { return file_->SampleBits(); }
  double AuxValue() override { return file_->AuxValue(); }
  int ShowSourceProperties(void* parent) override { return file_->ShowSourceProperties(parent); }
  void ReadBlock(SourceBlockRequest* request) override { file_->ReadBlock(request); }
  void ReadPeaks(PeakBlockRequest* request) override { file_->ReadPeaks(request); }
  void AuxInput(int32_t argument) override { file_->AuxInput(argument); }
  int AuxExchange(int32_t first, int32_t second) override {
    return file_->AuxExchange(first, second);
  }
  void PeakPrepReset(bool discardStored) override { file_->PeakPrepReset(discardStored); }
  int PeakPrepStart() override { return file_->PeakPrepStart(); }
  int PeakPrepStep() override { return file_->PeakPrepStep(); }
  void PeakPrepFinish() override { file_->PeakPrepFinish(); }

  // A range that is about to play shows as "{start, end}" in seconds, other pointers as "set".
  int ControlRequest(SourceRequest code, void* first, void* second, void* third) override {
    std::string firstText = first ? "set" : "null";
    if (code == SourceRequest::PlaybackHint && first && RequestValueOf(third) == kPlayRangeHint) {
      const auto& range = *static_cast<const PlayRange*>(first);
      firstText = Format("{%g, %g}", range.start, range.end);
    }
    requests.push_back(Format("0x%X(%s, %s, 0x%X)", static_cast<unsigned>(code), firstText.c_str(),
                              second ? "set" : "null",
                              static_cast<unsigned>(RequestValueOf(third))));
    return file_->ControlRequest(code, first, second, third);
  }

  std::vector<std::string> requests;

 private:
  SourcePtr file_;
};

// The sources that the host made for previews, not for reading metadata.
std::vector<WatchedSource*> gPreviewSources;

PCM_source* OpenWatched(const char* path, int flags) {
  PCM_source* const file = host::Functions().PCM_Source_CreateForPreview(path, flags);
  if (!file || (flags & kSourceMetadataOnly)) return file;
  return gPreviewSources.emplace_back(new WatchedSource(file));
}

std::vector<std::string> KindsOfChain(PCM_source* head) {
  std::vector<std::string> kinds;
  for (PCM_source* source = head; source; source = source->WrappedSource()) {
    kinds.push_back(source->KindName());
  }
  return kinds;
}

PCM_source* Innermost(PCM_source* head) {
  while (head && head->WrappedSource()) head = head->WrappedSource();
  return head;
}

TEST(PreviewStart, TellsTheFileWhatPlaysHoldsTheDeviceOnceAndWrapsTheFile) {
  gPreviewSources.clear();
  MediaFolderSession session(
      {.replaced = {{"PCM_Source_CreateForPreview", reinterpret_cast<void*>(&OpenWatched)}}});
  const std::string path =
      session.Media().Write("ten.wav", WaveFile(Sine(440, 10 * kFileRate, kFileRate), kFileRate));
  session.Host().ClearCalls();
  ASSERT_TRUE(session.Preview(path));

  ASSERT_FALSE(gPreviewSources.empty());
  WatchedSource* const file = gPreviewSources.back();
  EXPECT_EQ(file->requests.front(), "0x9000B({0, 10}, null, 0xF00)");
  PCM_source* const head = session.LastPlayed()->source;
  EXPECT_EQ(KindsOfChain(head),
            (std::vector<std::string>{"SECTION", "PITCHDETECT", "STRETCHYSTRETCHY", "CHANMAP",
                                      file->KindName()}));
  EXPECT_EQ(Innermost(head), file);

  // A selection plays only its part; the device stays held.
  session.TypeSelection("0:02.000", "0:05.000");
  ASSERT_GT(gPreviewSources.size(), 1u);
  EXPECT_EQ(gPreviewSources.back()->requests.front(), "0x9000B({2, 5}, null, 0xF00)");
  EXPECT_EQ(session.Host().CallsOf("Audio_NoTouch"),
            (std::vector<test::HostCall>{{"Audio_NoTouch", {"1"}}}));
}

}  // namespace
