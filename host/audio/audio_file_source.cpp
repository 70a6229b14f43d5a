/*
 * Presents an audio file to the module as a PCM_source. Facts such as length, tags and cues come
 * from the MediaFile that was read on opening, while samples and peaks come from an AudioData
 * shared with other sources of the path. Peaks are prepared in short timed steps, which the caller
 * repeats until the answer is zero.
 */
#include <chrono>

#include "host/audio/audio_data.h"
#include "host/audio/file_source.h"
#include "host/audio/media_sources.h"

namespace host {
namespace {

constexpr std::chrono::milliseconds kPeakStepTime{15};

class AudioFileSource final : public FileSource {
 public:
  // The base takes the path first and file_ is declared before data_, so both are ready when Share
  // uses them.
  AudioFileSource(std::string path, MediaFile file)
      : FileSource(std::move(path)),
        file_(std::move(file)),
        data_(AudioData::Share(path_, file_.format)) {}

  PCM_source* Clone() override { return new AudioFileSource(path_, file_); }
  const char* KindName() override { return "AUDIO"; }
  int ChannelCount() override { return file_.format.channels; }
  double SampleRateHz() override { return file_.format.sampleRate; }
  double LengthSeconds() override { return file_.format.Seconds(); }
  int SampleBits() override { return file_.format.bitsPerSample; }
  double AuxValue() override { return PreferredPosition(file_); }

  void ReadBlock(SourceBlockRequest* request) override { data_->ReadBlock(*request); }
  void ReadPeaks(PeakBlockRequest* request) override { data_->ReadPeaks(*request); }
  // The data is shared, so the peaks are gone for the file's other sources too.
  void PeakPrepReset(bool) override { data_->ForgetPeaks(); }
  int PeakPrepStart() override { return data_->NeedsPeaks(); }

  int PeakPrepStep() override {
    const auto deadline = std::chrono::steady_clock::now() + kPeakStepTime;
    // The time is checked between stretches, so a stretch that has begun is finished even past the
    // deadline.
    while (data_->NeedsPeaks() && std::chrono::steady_clock::now() < deadline) {
      data_->PreparePeaks();
    }
    return data_->NeedsPeaks();
  }

  int ControlRequest(SourceRequest code, void* first, void* second, void* third) override {
    if (code != SourceRequest::GetBitrate) {
      return FileSource::ControlRequest(code, first, second, third);
    }
    *static_cast<double*>(first) = file_.format.bitrate;
    // The bitrate is written in either case; the result tells whether it is above zero.
    return file_.format.bitrate > 0.0;
  }

 private:
  const TagList& Tags() const override { return file_.tags; }
  std::string Tag(std::string_view key) const override { return FindTag(file_, key); }
  std::string InfoText() override { return DescribeMediaFile(file_); }
  std::span<const Cue> Cues() const override { return file_.cues; }
  TagWriteResult WriteTags(const std::string& newPath, std::span<const TagPair> edits) override {
    return WriteMediaTags(path_, newPath, edits);
  }

  const MediaFile file_;
  const std::shared_ptr<AudioData> data_;
};

}  // namespace

SourcePtr OpenAudioFile(const std::string& path) {
  std::optional<MediaFile> file = ReadMediaFile(path);
  // A null pointer tells the caller that no media file could be read from the path.
  return SourcePtr(file ? new AudioFileSource(path, std::move(*file)) : nullptr);
}

}  // namespace host
