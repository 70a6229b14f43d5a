// What the module's own sources share. A wrapper owns the source it wraps and passes on whatever it
// does not answer itself; without a wrapped source every answer is zero.
#pragma once

#include "host_api/pcm_source.h"

class SourceWrapper : public PCM_source {
 public:
  SourceWrapper(const SourceWrapper&) = delete;
  SourceWrapper& operator=(const SourceWrapper&) = delete;

  void DeletingDestructor(int32_t flags) final { DestroyHostObject(this, flags); }
  int IsReady() override;
  const char* MediaPath() override;
  int AuxSetter(void*) override { return 0; }
  PCM_source* WrappedSource() override { return wrapped_.get(); }
  void SetWrappedSource(PCM_source* source) override;
  int ChannelCount() override;
  double SampleRateHz() override;
  double LengthSeconds() override;
  int ShowSourceProperties(void* parentWindow) override;
  void ReadPeaks(PeakBlockRequest* request) override;
  void AuxInput(int32_t) override {}
  int AuxExchange(int32_t, int32_t) override { return -1; }
  void PeakPrepReset(bool discardStored) override;
  int PeakPrepStart() override;
  int PeakPrepStep() override;
  void PeakPrepFinish() override;
  int ControlRequest(SourceRequest code, void* first, void* second, void* third) override;

  // Its slots follow the 25 that the host knows.
  virtual ~SourceWrapper() = default;

 protected:
  explicit SourceWrapper(SourcePtr wrapped) : wrapped_(std::move(wrapped)) {}

  SourcePtr CloneWrapped() const;

  SourcePtr wrapped_;
};
