// The pitch last heard in the preview. The audio thread publishes it and the peaks view shows it.
#pragma once

#include <atomic>
#include <chrono>
#include <optional>

class DetectedPitch {
 public:
  using Clock = std::chrono::steady_clock;

  // How long a result stays on display.
  static constexpr std::chrono::milliseconds kLifetime{750};

  struct Reading {
    double pitch;      // A MIDI note number with a fraction: 69.0 is 440 Hz.
    double freshness;  // Falls from 1 to 0 over the lifetime.
  };

  void Publish(double pitch, Clock::time_point now = Clock::now());
  void Clear();

  // True from a publication until Read finds it expired: the view has something to draw or erase.
  bool HasResult() const { return publishedAt_.load() != kNever; }

  // Forgets a result that has expired.
  std::optional<Reading> Read(Clock::time_point now = Clock::now());

 private:
  static constexpr Clock::time_point kNever{};

  // A reader may pair the pitch of one publication with the time of the next, which does not show.
  std::atomic<double> pitch_ = 0.0;
  std::atomic<Clock::time_point> publishedAt_ = kNever;
};

inline constinit DetectedPitch gDetectedPitch;
