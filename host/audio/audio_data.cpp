/*
 * Serves resampled audio blocks and waveform peaks from one file to the sources that share it.
 * Sources find their common data through Share; a frame reader fills one reusable sample buffer,
 * from which blocks are interpolated. Fine peaks come straight from samples, coarse ones from
 * extremes of frame groups that PreparePeaks builds step by step. A mutex covers each request,
 * since the reader, the buffer and the peaks are shared.
 */
#include "host/audio/audio_data.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "analysis/sample_block.h"
#include "foundation/ascii.h"
#include "host/audio/host_source.h"
#include "host/native_path.h"

namespace host {
namespace {

constexpr int kFramesPerGroup = 256;
constexpr int kGroupsPerStep = 64;
// Bounds one read, whatever rate and channel count a file claims.
constexpr double kMostSamplesPerRead = 1 << 24;

struct SharedData {
  std::weak_ptr<AudioData> data;
  std::filesystem::file_time_type written;
};

// Sources are made on the user-interface thread only.
std::map<std::string, SharedData, NoCaseLess> gSharedData;

}  // namespace

std::shared_ptr<AudioData> AudioData::Share(const std::string& path, const AudioFormat& format) {
  std::erase_if(gSharedData, [](const auto& entry) { return entry.second.data.expired(); });
  std::error_code ignored;
  const auto written = std::filesystem::last_write_time(NativePath(path), ignored);

  SharedData& shared = gSharedData[path];
  std::shared_ptr<AudioData> data = shared.data.lock();
  // A changed write time or frame count gives new sources fresh data, while older sources hold on
  // to theirs.
  if (!data || shared.written != written || data->format_.frames != format.frames) {
    data = std::make_shared<AudioData>(path, format);
    shared = {data, written};
  }
  return data;
}

void AudioData::StopSharing(const std::string& path) {
  gSharedData.erase(path);
}

AudioData::AudioData(const std::string& path, const AudioFormat& format)
    : format_(format),
      reader_(format.samples ? MakePcmReader(path, format) : MakeDecodingReader(path, format)) {}

std::optional<int> AudioData::FileChannel(int channel) const {
  if (format_.channels == 1) return 0;
  return channel < format_.channels ? std::optional(channel) : std::nullopt;
}

// Both are whole numbers. The result lasts until the next call.
InterleavedAudio AudioData::ReadFrames(double firstFrame, double frames) {
  frames = std::min(frames, std::floor(kMostSamplesPerRead / format_.channels));
  // Written as a negation so that a NaN ends up here too.
  if (!(firstFrame >= 0.0 && firstFrame < format_.frames && frames > 0.0)) {
    return {{}, format_.channels};
  }
  samples_.resize(static_cast<size_t>(frames) * format_.channels);
  const size_t read = reader_->Read(static_cast<uint64_t>(firstFrame), samples_);
  return {std::span(samples_).first(read * format_.channels), format_.channels};
}

void AudioData::ReadBlock(SourceBlockRequest& request) {
  const std::lock_guard lock(mutex_);
  // File frames for each delivered frame: a 48000 Hz file that is asked for at 24000 Hz gives 2.
  const double step = format_.sampleRate / request.sampleRate;
  double start = request.startTime * format_.sampleRate;
  // Readers add up their times, so a start that is meant for a frame is only close to it.
  if (step == 1.0) start = std::round(start);

  const int wanted = FramesBefore(format_.Seconds(), request);
  // The read is widened on both sides by the reach of the interpolation and cut at the start of
  // the file. Positions in the loop below are relative to this frame.
  const double first = std::max(std::floor(start) - InterleavedAudio::kReach, 0.0);
  const double end = std::ceil(start + wanted * step) + InterleavedAudio::kReach;
  const InterleavedAudio audio = ReadFrames(first, end - first);

  double* output = request.samples;
  int frame = 0;
  for (; frame < wanted; ++frame) {
    const double position = start - first + frame * step;
    if (position >= audio.Frames()) break;
    for (int channel = 0; channel < request.channels; ++channel) {
      const std::optional<int> source = FileChannel(channel);
      *output++ = source ? audio.Between(position, *source) : 0.0;
    }
  }
  request.framesDelivered = frame;
}

AudioData::Extremes AudioData::ExtremesOf(const InterleavedAudio& audio, ptrdiff_t first,
                                          ptrdiff_t end, int channel) {
  // The infinities give way to the first sample; an empty range returns them unchanged.
  Extremes extremes{HUGE_VALF, -HUGE_VALF};
  for (ptrdiff_t frame = first; frame < std::min(end, audio.Frames()); ++frame) {
    const auto sample = static_cast<float>(UsableSample(audio.At(frame, channel)));
    extremes = {std::min(extremes.minimum, sample), std::max(extremes.maximum, sample)};
  }
  return extremes;
}

AudioData::Extremes AudioData::PreparedExtremes(double firstFrame, double endFrame,
                                                int channel) const {
  Extremes extremes{HUGE_VALF, -HUGE_VALF};
  const double endGroup = std::min<double>(endFrame, preparedFrames_) / kFramesPerGroup;
  // Whole groups are taken, even where the range covers part of one: frames 300 to 700 give an end
  // of 2.73, so groups 1 and 2 are used, which span frames 256 to 767.
  for (auto group = static_cast<size_t>(firstFrame / kFramesPerGroup); group < endGroup; ++group) {
    const Extremes& peak = peaks_[group * format_.channels + channel];
    extremes = {std::min(extremes.minimum, peak.minimum), std::max(extremes.maximum, peak.maximum)};
  }
  return extremes;
}

void AudioData::ReadPeaks(PeakBlockRequest& request) {
  const std::lock_guard lock(mutex_);
  request.peaksDelivered = 0;
  const double start = std::max(request.startTime, 0.0) * format_.sampleRate;
  const double step = format_.sampleRate / request.peaksPerSecond;
  // A peak rate that is zero, negative or NaN ends here, with no peaks delivered.
  if (!(step > 0.0) || !std::isfinite(start + step)) return;

  // At 44100 Hz, 1000 peaks a second take 44.1 frames each and are read from samples; 100 a second
  // take 441 and use the prepared groups.
  const bool fromSamples = step < kFramesPerGroup;
  const double origin = fromSamples ? std::floor(start) : 0.0;
  // The extra frame serves peaks narrower than a frame: with a start of 0.9, a step of 0.5 and two
  // peaks, the second covers frame 1, while rounding up alone would read just frame 0.
  const InterleavedAudio audio =
      ReadFrames(origin, fromSamples ? std::ceil(request.peaksWanted * step) + 1.0 : 0.0);
  const double available = fromSamples ? audio.Frames() : static_cast<double>(preparedFrames_);

  size_t index = 0;
  for (int& peak = request.peaksDelivered; peak < request.peaksWanted; ++peak) {
    const double first = std::floor(start + peak * step) - origin;
    const double end = std::max(std::floor(start + (peak + 1) * step) - origin, first + 1.0);
    // peaksDelivered is the loop counter itself, so it already holds the number of finished peaks.
    if (first >= available) return;
    for (int channel = 0; channel < request.channels; ++channel, ++index) {
      Extremes extremes{};
      if (const std::optional<int> source = FileChannel(channel)) {
        extremes = fromSamples ? ExtremesOf(audio, std::lround(first), std::lround(end), *source)
                               : PreparedExtremes(first, end, *source);
      }
      if (request.minima) request.minima[index] = extremes.minimum;
      // Without a buffer for minima the caller gets the larger magnitude: -0.8 and 0.5 give 0.8.
      request.maxima[index] =
          request.minima ? extremes.maximum : std::max(extremes.maximum, -extremes.minimum);
    }
  }
}

bool AudioData::NeedsPeaks() {
  const std::lock_guard lock(mutex_);
  return !peaksComplete_;
}

void AudioData::PreparePeaks() {
  const std::lock_guard lock(mutex_);
  if (peaksComplete_) return;
  const InterleavedAudio audio = ReadFrames(preparedFrames_, kGroupsPerStep * kFramesPerGroup);
  for (ptrdiff_t first = 0; first < audio.Frames(); first += kFramesPerGroup) {
    for (int channel = 0; channel < audio.channels; ++channel) {
      peaks_.push_back(ExtremesOf(audio, first, first + kFramesPerGroup, channel));
    }
  }
  preparedFrames_ += audio.Frames();
  // A step asks for 64 groups of 256 frames, 16384 together. A file of 40000 frames ends with a
  // step of 7232, which is no multiple of 256; one of 32768 needs a third step that reads nothing.
  peaksComplete_ = audio.Frames() == 0 || audio.Frames() % kFramesPerGroup != 0;
}

void AudioData::ForgetPeaks() {
  const std::lock_guard lock(mutex_);
  peaks_.clear();
  preparedFrames_ = 0;
  peaksComplete_ = false;
}

}  // namespace host
