// Takes the place of a MIDI preview's source for a moment before it stops, so that the track's
// instruments fall silent. Its first block that can carry MIDI ends the notes of every channel.
#pragma once

#include <atomic>

#include "preview/sources/source_wrapper.h"

class AllNoteOffSource final : public SourceWrapper {
 public:
  static constexpr char kKind[] = "ALLNOTEOFFS";

  AllNoteOffSource() : SourceWrapper(nullptr) {}

  // May be asked while the audio thread reads.
  bool WasSent() const { return sent_; }

  PCM_source* Clone() override { return new AllNoteOffSource; }
  int IsReady() override { return 1; }
  const char* KindName() override { return kKind; }
  void SetWrappedSource(PCM_source*) override {}
  int ChannelCount() override { return 1; }
  // So long that no play position lies beyond it.
  double LengthSeconds() override { return 1.0e13; }
  int ShowSourceProperties(void*) override { return -1; }
  void ReadBlock(SourceBlockRequest* request) override;

 private:
  std::atomic<bool> sent_ = false;
};
