// The host's engine for shifting pitch and stretching time, made by TervoxGetPitchShiftAPI. It is
// called by slot, so the order of the operations is fixed. Samples are interleaved doubles.
#pragma once

#include "host_api/host_object.h"

inline constexpr int kPitchShiftApiVersion = 20;

class HostPitchShifter : public HostObject {
 public:
  // A code of Control: the first argument points to the tempo aimed at, a double in bpm.
  static constexpr int kSetTargetTempo = 0x200;

  virtual void SetSampleRate(double hertz) = 0;
  virtual void SetChannelCount(int channels) = 0;
  // 2.0 is an octave up.
  virtual void SetPitchFactor(double factor) = 0;
  virtual void ReservedSlot4() {}
  // Input frames consumed for each output frame.
  virtual void SetTempoFactor(double factor) = 0;
  // Forgets the buffered audio, after a jump in the stream.
  virtual void Reset() = 0;
  // Room for at least `frames` frames, valid until CommitInput.
  virtual double* GetInputBuffer(int frames) = 0;
  virtual void CommitInput(int frames) = 0;
  // No more input follows, so what is buffered may be given out.
  virtual void EndInput() = 0;
  virtual void ReservedSlot10() {}
  // Writes at most `frames` frames and returns how many.
  virtual int TakeOutput(int frames, double* output) = 0;
  virtual void ReservedSlot12() {}
  virtual int Control(int code, void* first, void* second, void* third) = 0;

 protected:
  ~HostPitchShifter() = default;
};

using PitchShifterPtr = HostPtr<HostPitchShifter>;
