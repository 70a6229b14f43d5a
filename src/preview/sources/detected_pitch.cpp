/*
 * Keeps the last pitch and its time in two atomics, so publishing and reading need no mutex.
 */
#include "preview/sources/detected_pitch.h"

#include <algorithm>

void DetectedPitch::Publish(double pitch, Clock::time_point now) {
  pitch_ = pitch;
  publishedAt_ = now;
}

void DetectedPitch::Clear() {
  publishedAt_ = kNever;
}

std::optional<DetectedPitch::Reading> DetectedPitch::Read(Clock::time_point now) {
  Clock::time_point publishedAt = publishedAt_;
  if (publishedAt == kNever) return std::nullopt;

  const std::chrono::duration<double> age = now - publishedAt;
  if (age >= kLifetime) {
    publishedAt_.compare_exchange_strong(publishedAt, kNever);  // Unless a new one just came.
    return std::nullopt;
  }
  // At an age of 250 ms this is 1 - 250 / 750, about 0.67; the min covers a publication later than
  // `now`.
  return Reading{pitch_, std::min(1.0 - age / kLifetime, 1.0)};
}
