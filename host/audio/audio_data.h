// The samples and peaks of one audio file. All sources of the file share them, because the module
// makes a new source for every seek and expects the peaks to be there still. Safe on any thread.
#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "host/audio/frame_reader.h"
#include "host/audio/interpolation.h"
#include "host_api/source_blocks.h"

namespace host {

class AudioData {
 public:
  // The data that the file's other sources use, if there are any and the file has not changed.
  static std::shared_ptr<AudioData> Share(const std::string& path, const AudioFormat& format);
  // Later sources of the file get new data.
  static void StopSharing(const std::string& path);

  AudioData(const std::string& path, const AudioFormat& format);

  // Resamples as needed. A mono file sounds on every channel; other missing channels are silent.
  void ReadBlock(SourceBlockRequest& request);
  // Delivers as far as the peaks are prepared, unless they are fine enough to come from samples.
  void ReadPeaks(PeakBlockRequest& request);

  bool NeedsPeaks();
  // Prepares the next stretch of peaks.
  void PreparePeaks();
  void ForgetPeaks();

 private:
  struct Extremes {
    float minimum;
    float maximum;
  };

  static Extremes ExtremesOf(const InterleavedAudio& audio, ptrdiff_t first, ptrdiff_t end,
                             int channel);
  std::optional<int> FileChannel(int channel) const;
  InterleavedAudio ReadFrames(double firstFrame, double frames);
  Extremes PreparedExtremes(double firstFrame, double endFrame, int channel) const;

  const AudioFormat format_;
  std::mutex mutex_;
  std::unique_ptr<FrameReader> reader_;
  std::vector<double> samples_;
  std::vector<Extremes> peaks_;  // Interleaved, for groups of a fixed number of frames.
  uint64_t preparedFrames_ = 0;
  bool peaksComplete_ = false;
};

}  // namespace host
