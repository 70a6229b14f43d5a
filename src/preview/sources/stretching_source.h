// Plays the source it wraps at a rate and with a pitch shift. Its time t is the wrapped source's
// time t x rate. When the pitch may follow the rate, as on tape, the host's resampling does the
// work; otherwise the audio runs through the host's pitch shifter.
#pragma once

#include "host_api/pitch_shifter.h"
#include "preview/sources/source_wrapper.h"

// What the wrapper needs from the preview engine.
struct StretchServices {
  PitchShifterPtr (*createShifter)();  // Null when the host lends none.
  bool (*isLooping)();                 // Called on the audio thread.
};

class StretchingSource final : public SourceWrapper {
 public:
  static constexpr char kKind[] = "STRETCHYSTRETCHY";

  // `source` must not be null. `pitch` is in semitones; `tempo` is the tempo aimed at.
  StretchingSource(SourcePtr source, double rate, double pitch, double tempo,
                   StretchServices services);
  ~StretchingSource() override;

  double Rate() const { return rate_; }

  // For a playing chain: call it with the host's track lock held. Returns old rate / new rate, by
  // which the caller scales the record's position so that play goes on at the same place.
  double ChangeRateAndPitch(double rate, double pitch);

  PCM_source* Clone() override;
  int IsReady() override { return 1; }
  const char* KindName() override { return kKind; }
  double LengthSeconds() override;
  void ReadBlock(SourceBlockRequest* request) override;
  int ControlRequest(SourceRequest code, void* first, void* second, void* third) override;

 private:
  bool Jumped(double startTime, double sampleRate) const;
  // `inner` is `request` on the wrapped source's time line; it receives the count of frames.
  void ReadThroughShifter(const SourceBlockRequest& request, SourceBlockRequest& inner,
                          bool shifting);
  void ConfigureShifter(const SourceBlockRequest& request, bool shifting);
  void FillFromShifter(SourceBlockRequest& output, int inputFrames);
  bool FeedShifter(SourceBlockRequest& input);

  double rate_;
  double pitch_;
  double tempo_;
  StretchServices services_;
  PitchShifterPtr shifter_;
  bool shifterActive_ = false;
  double expectedTime_ = 0.0;  // Where the next block starts unless play jumps.
  double readPosition_ = 0.0;  // Of the shifter's next input, on the wrapped source's time line.
};
