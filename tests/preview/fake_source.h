// A stand-in for the host's source of a file. Its samples are a function of time.
#pragma once

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "preview/sources/source_wrapper.h"

// The base gets a null source, so the answers come from the overrides and public fields here. The
// fields are read on each call, so a test may change them between two blocks.
class FakeSource final : public SourceWrapper {
 public:
  FakeSource() : SourceWrapper(nullptr) {}
  ~FakeSource() override {
    if (onDestroy) onDestroy();
  }

  // The copy starts with the default fields; a changed length, signal or callback does not carry
  // over.
  PCM_source* Clone() override { return new FakeSource; }
  const char* KindName() override { return kind; }
  const char* MediaPath() override { return path.c_str(); }
  int ChannelCount() override { return channels; }
  double SampleRateHz() override { return 48000.0; }
  double LengthSeconds() override { return length; }

  void ReadBlock(SourceBlockRequest* request) override {
    // Rounding saves a frame that binary fractions would lose: (1.0 - 0.9) * 1000 is a little
    // under 100 and would be cut to 99.
    const double left = std::round((length - request->startTime) * request->sampleRate);
    // A start beyond the end makes `left` negative and delivers 0 frames.
    request->framesDelivered = static_cast<int>(std::clamp<double>(left, 0, request->framesWanted));
    for (int frame = 0; frame < request->framesDelivered; ++frame) {
      for (int channel = 0; channel < request->channels; ++channel) {
        // Frames are interleaved, with as many channels as the request asks for, even if
        // `channels` says fewer.
        request->samples[frame * request->channels + channel] =
            signal(request->startTime + frame / request->sampleRate, channel);
      }
    }
    // With no events the sink is not touched, so `midiEvents` may be null then.
    for (const MidiEventRecord& event : events) request->midiEvents->AddEvent(&event);
  }

  int ControlRequest(SourceRequest code, void* first, void* second, void* third) override {
    return onRequest ? onRequest(code, first, second, third) : 0;
  }

  const char* kind = "WAVE";
  std::string path;
  int channels = 2;
  double length = 10.0;
  // By default a sample tells where it comes from: its time plus 100 for each channel.
  std::function<double(double time, int channel)> signal = [](double time, int channel) {
    return time + 100 * channel;
  };
  std::vector<MidiEventRecord> events;  // Delivered with every block.
  std::function<int(SourceRequest, void*, void*, void*)> onRequest;
  std::function<void()> onDestroy;
};

class FakeSink final : public MidiEventSink {
 public:
  void AddEvent(const MidiEventRecord* event) override { events.push_back(*event); }
  MidiEventRecord* NextEvent(int32_t* position) override {
    // The caller starts with a position of 0. The pointer leads into `events`, so a later AddEvent
    // may invalidate it.
    return *position < std::ssize(events) ? &events[(*position)++] : nullptr;
  }

  // Each message as 0xSSDDDD.
  std::vector<int> Messages() const {
    std::vector<int> messages;
    for (const auto& event : events) {
      // The message 0x99, 36, 100 becomes 0x992464.
      messages.push_back(event.message[0] << 16 | event.message[1] << 8 | event.message[2]);
    }
    return messages;
  }

  std::vector<MidiEventRecord> events;
};

inline double Sine(double hertz, double time) {
  return std::sin(2 * std::numbers::pi * hertz * time);
}

// At the default rate one frame is one millisecond.
struct BlockShape {
  double sampleRate = 1000.0;
  int channels = 1;
  MidiEventSink* sink = nullptr;
};

// The samples that `source` delivers.
inline std::vector<double> Read(PCM_source& source, double start, int frames,
                                BlockShape shape = {}) {
  // Samples that a source counts as delivered but does not write show up as -1.
  std::vector<double> samples(frames * shape.channels, -1.0);
  SourceBlockRequest request{.startTime = start,
                             .sampleRate = shape.sampleRate,
                             .channels = shape.channels,
                             .framesWanted = frames,
                             .samples = samples.data(),
                             .midiEvents = shape.sink};
  source.ReadBlock(&request);
  samples.resize(request.framesDelivered * shape.channels);
  return samples;
}
