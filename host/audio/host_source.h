// What the host's own sources share. A source overrides the operations that mean something to it.
#pragma once

#include "host_api/pcm_source.h"

namespace host {

// How many of the host's sources exist, so that a test can find a leak.
int LiveSourceCount();

class HostSource : public PCM_source {
 public:
  HostSource(const HostSource&) = delete;
  HostSource& operator=(const HostSource&) = delete;

  void DeletingDestructor(int32_t flags) final { DestroyHostObject(this, flags); }
  int IsReady() override { return 1; }
  int AuxSetter(void*) final { return 0; }
  int ChannelCount() override { return 0; }
  double SampleRateHz() override { return 0.0; }
  // Shows the information text.
  int ShowSourceProperties(void* parentWindow) override;
  void ReadBlock(SourceBlockRequest* request) override { request->framesDelivered = 0; }
  void ReadPeaks(PeakBlockRequest* request) override { request->peaksDelivered = 0; }
  void AuxInput(int32_t) final {}
  int AuxExchange(int32_t, int32_t) final { return -1; }
  void PeakPrepReset(bool) override {}
  int PeakPrepStart() override { return 0; }
  int PeakPrepStep() override { return 0; }
  void PeakPrepFinish() override {}

  virtual ~HostSource();

 protected:
  HostSource();
};

// How many of the frames that `request` wants lie before `endTime`.
int FramesBefore(double endTime, const SourceBlockRequest& request);

// Fills the first `frames` frames of the request's buffer with silence.
void Silence(const SourceBlockRequest& request, int frames);

}  // namespace host
