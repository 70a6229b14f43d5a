// The outermost wrapper of an audio preview. It passes the audio on unchanged and, while pitch
// detection is shown, publishes the pitch of the first channel in gDetectedPitch.
#pragma once

#include <optional>
#include <vector>

#include "preview/sources/period_finder.h"
#include "preview/sources/source_wrapper.h"

class PitchDetectSource final : public SourceWrapper {
 public:
  static constexpr char kKind[] = "PITCHDETECT";

  explicit PitchDetectSource(SourcePtr source) : SourceWrapper(std::move(source)) {}

  PCM_source* Clone() override { return new PitchDetectSource(CloneWrapped()); }
  const char* KindName() override { return kKind; }
  void ReadBlock(SourceBlockRequest* request) override;

 private:
  void FollowTimeLine(const SourceBlockRequest& block);
  void Analyse(const SourceBlockRequest& block);
  void Hear(double frequency);

  std::vector<double> queue_;  // Samples that wait for the rest of their window.
  PeriodFinder periodFinder_;
  double expectedTime_ = -1.0;   // Where the next block starts unless play jumps.
  std::optional<int> lastNote_;  // Within the octave.
  int stableCount_ = 0;          // How often that note has come again.
};
