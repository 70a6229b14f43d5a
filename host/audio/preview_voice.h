// One preview record while it plays: its wait for the bar, its fade, and its way to the output.
#pragma once

#include <vector>

#include "host/audio/audio_output.h"
#include "host_api/pcm_source.h"
#include "host_api/preview_record.h"

namespace host {

class PreviewVoice final : private MidiEventSink {
 public:
  PreviewVoice(PreviewRecord& record, bool throughTrack, double delaySeconds);

  const PreviewRecord& Record() const { return *record_; }
  bool IsThroughTrack() const { return throughTrack_; }

  // A voice that has faded out goes on being read, in silence, until it is stopped.
  void StartFade(double seconds, bool fadeIn);

  // Adds the next block to `mix` and advances the record's position.
  void Render(OutputBlock& mix);
  // Of the block last rendered.
  const std::vector<MidiEventRecord>& MidiEvents() const { return events_; }

 private:
  void AddEvent(const MidiEventRecord* event) override;
  MidiEventRecord* NextEvent(int32_t* position) override;

  int Read(OutputBlock& samples);
  void Mix(const OutputBlock& samples, OutputBlock& mix);

  PreviewRecord* record_;
  bool throughTrack_;
  int64_t delayFrames_;
  double fadeGain_ = 1.0;
  double fadeStep_ = 0.0;
  int frame_ = 0;  // How far the block has been read.
  std::vector<MidiEventRecord> events_;
};

}  // namespace host
