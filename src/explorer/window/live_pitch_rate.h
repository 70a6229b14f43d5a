// Brings a change of pitch or rate to the loaded preview, where possible without interrupting it.
#pragma once

struct PitchRate {
  friend bool operator==(const PitchRate&, const PitchRate&) = default;

  double pitch = 0.0;
  double rate = 1.0;
};

// `gPreviewPitch` and `gPreviewRate` already hold the new values.
void Explorer_ApplyPitchRateToPreview(PitchRate old);
