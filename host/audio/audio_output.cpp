/*
 * Plays blocks of samples on the default wave device, or just keeps their time when no device
 * opens. The caller sees only Play, which blocks until the next block is due and so sets the pace
 * of the whole engine. The device output uses its buffers as a ring: it fills and submits one,
 * then waits for the oldest to come free, which leaves at most five blocks queued when Play
 * returns.
 */
#include "host/audio/audio_output.h"

#include <windows.h>

#include <mmsystem.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

#include "analysis/sample_block.h"
#include "foundation/windows_handle.h"

namespace host {
namespace {

// 1000 * 480 / 48000 gives 10 ms for a block, so the queue of six lasts 60 ms.
constexpr std::chrono::milliseconds kBlockTime{1000 * kOutputFrames / kOutputRate};
constexpr int kQueuedBlocks = 6;
constexpr auto kQueueTime = kQueuedBlocks * kBlockTime;

class SilentOutput final : public AudioOutput {
 public:
  // After a stall of 200 ms, due_ is moved up to 60 ms before now, so about six calls return at
  // once before the pace is back to one block every 10 ms.
  void Play(const OutputBlock&) override {
    // Like a device, it makes up for a delay no longer than its queue.
    due_ = std::max(due_, Clock::now() - kQueueTime) + kBlockTime;
    std::this_thread::sleep_until(due_);
  }

 private:
  using Clock = std::chrono::steady_clock;
  Clock::time_point due_ = Clock::now();
};

class DeviceOutput final : public AudioOutput {
 public:
  DeviceOutput() {
    constexpr WORD kFrameBytes = kOutputChannels * sizeof(int16_t);
    const WAVEFORMATEX format{WAVE_FORMAT_PCM,
                              kOutputChannels,
                              kOutputRate,
                              kOutputRate * kFrameBytes,
                              kFrameBytes,
                              16,
                              0};
    if (waveOutOpen(&device_, WAVE_MAPPER, &format, reinterpret_cast<DWORD_PTR>(blockDone_.get()),
                    0, CALLBACK_EVENT) != MMSYSERR_NOERROR) {
      device_ = nullptr;
      return;
    }
    for (Buffer& buffer : buffers_) {
      // The driver works on these headers and samples in place, so the object must stay at its
      // address while the device is open.
      buffer.header.lpData = reinterpret_cast<char*>(buffer.samples.data());
      buffer.header.dwBufferLength = sizeof buffer.samples;
      waveOutPrepareHeader(device_, &buffer.header, sizeof(WAVEHDR));
    }
  }

  // The order matters: the queued sound plays out, the reset hands back whatever is still queued,
  // and only then can the headers be unprepared and the device closed.
  ~DeviceOutput() override {
    if (!device_) return;
    for (const Buffer& buffer : buffers_) WaitUntilPlayed(buffer);
    waveOutReset(device_);
    for (Buffer& buffer : buffers_)
      waveOutUnprepareHeader(device_, &buffer.header, sizeof(WAVEHDR));
    waveOutClose(device_);
  }

  bool IsOpen() const { return device_ != nullptr; }

  void Play(const OutputBlock& block) override {
    Buffer& buffer = buffers_[next_];
    std::ranges::transform(block, buffer.samples.begin(), [](double sample) {
      return std::lround(std::clamp(UsableSample(sample), -1.0, 1.0) * INT16_MAX);
    });
    // A device that was unplugged no longer keeps time.
    if (waveOutWrite(device_, &buffer.header, sizeof(WAVEHDR)) != MMSYSERR_NOERROR) {
      std::this_thread::sleep_for(kBlockTime);
    }
    next_ = (next_ + 1) % kQueuedBlocks;
    WaitUntilPlayed(buffers_[next_]);
  }

 private:
  struct Buffer {
    WAVEHDR header{};
    std::array<int16_t, std::tuple_size_v<OutputBlock>> samples{};
  };

  // All buffers share one event, so a wake may be for another block, and only the header's flag
  // decides. Without a signal for 500 ms the wait ends, so a dead device cannot hang the caller.
  void WaitUntilPlayed(const Buffer& buffer) const {
    constexpr DWORD kGiveUpMs = 500;
    while ((buffer.header.dwFlags & WHDR_INQUEUE) &&
           WaitForSingleObject(blockDone_.get(), kGiveUpMs) == WAIT_OBJECT_0) {
    }
  }

  UniqueHandle blockDone_{CreateEventW(nullptr, FALSE, FALSE, nullptr)};
  HWAVEOUT device_ = nullptr;
  std::array<Buffer, kQueuedBlocks> buffers_;
  int next_ = 0;
};

}  // namespace

std::unique_ptr<AudioOutput> OpenAudioOutput() {
  auto device = std::make_unique<DeviceOutput>();
  if (device->IsOpen()) return device;
  return std::make_unique<SilentOutput>();
}

}  // namespace host
