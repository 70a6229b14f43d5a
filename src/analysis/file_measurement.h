// Measures the peak, and on request the loudness, of one source in short steps.
#pragma once

#include <optional>
#include <vector>

#include "analysis/loudness_meter.h"
#include "host_api/pcm_source.h"

class FileMeasurement {
 public:
  enum class Progress {
    Working,
    Waiting,  // For the host to prepare its peaks: let it rest before the next step.
    Done,
    OutOfMemory,
  };

  // False for a source without audio, or whose format makes no sense.
  static bool CanMeasure(PCM_source& source);

  // `buffer` is scratch space that outlives the measurement, to be used again by the next.
  FileMeasurement(SourcePtr source, bool measureLoudness, std::vector<double>& buffer);

  // Reads at most one block.
  Progress Step();

  PCM_source& Source() const { return *source_; }
  // The largest absolute sample; nothing when the source delivered no data.
  std::optional<double> Peak() const { return peak_; }
  // In LUFS; nothing when it was not asked for, or when all was below the gates.
  std::optional<double> Loudness();

 private:
  enum class State { PreparingPeaks, ReadingPeaks, ReadingSamples };

  Progress PreparePeaks();
  Progress ReadPeaks();
  Progress ReadSamples();
  bool SizeBuffers();
  double Remaining(double itemsPerSecond) const;
  Progress TakeBlock(int delivered, double remaining, double itemsPerSecond);

  SourcePtr source_;
  int channels_;
  State state_;
  bool preparationBegun_ = false;
  double position_ = 0.0;
  std::optional<double> peak_;
  std::optional<LoudnessMeter> meter_;
  std::vector<double>& buffer_;
  std::vector<const double*> channelStarts_;
};
