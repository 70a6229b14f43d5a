/*
 * Decodes compressed audio through Media Foundation into one growing store of float samples and
 * copies every read from there. The first Read opens the file; each Read then decodes forward
 * until the store covers the frames asked for. At the end of the stream, on an error or at the
 * size limit the decoder is let go, and later reads get what is already stored. The reader holds
 * no lock, so calls on one reader must not overlap.
 */
#include <windows.h>

#include <mfapi.h>
#include <mfidl.h>
#include <mfreadwrite.h>

#include <algorithm>
#include <deque>
#include <utility>

#include "foundation/scope_guard.h"
#include "foundation/windows_handle.h"
#include "host/audio/frame_reader.h"
#include "host/native_path.h"

namespace host {
namespace {

constexpr auto kAudioStream = static_cast<DWORD>(MF_SOURCE_READER_FIRST_AUDIO_STREAM);

// The decoder's memory is cut off here, about 45 minutes into a stereo file at 48 kHz.
constexpr size_t kMostSamples = size_t{1} << 28;

bool StartMediaFoundation() {
  // Reads come from the user-interface thread and from the audio thread; either may be the first.
  [[maybe_unused]] thread_local const HRESULT com = CoInitialize(nullptr);
  // This runs once for the process and its result is kept, so after a failed start no file can be
  // opened here.
  static const HRESULT started = MFStartup(MF_VERSION, MFSTARTUP_LITE);
  return SUCCEEDED(started);
}

ComPtr<IMFSourceReader> OpenAsFloat(const std::string& path, const AudioFormat& format) {
  ComPtr<IMFByteStream> file;
  ComPtr<IMFSourceReader> reader;
  ComPtr<IMFMediaType> type;
  const bool opened =
      StartMediaFoundation() &&
      SUCCEEDED(MFCreateFile(MF_ACCESSMODE_READ, MF_OPENMODE_FAIL_IF_NOT_EXIST, MF_FILEFLAGS_NONE,
                             NativePath(path).c_str(), file.Put())) &&
      SUCCEEDED(MFCreateSourceReaderFromByteStream(file.Get(), nullptr, reader.Put())) &&
      SUCCEEDED(MFCreateMediaType(type.Put()));
  if (!opened) return {};

  type->SetGUID(MF_MT_MAJOR_TYPE, MFMediaType_Audio);
  type->SetGUID(MF_MT_SUBTYPE, MFAudioFormat_Float);
  UINT32 channels = 0;
  if (SUCCEEDED(reader->SetCurrentMediaType(kAudioStream, nullptr, type.Get())) &&
      SUCCEEDED(reader->GetCurrentMediaType(kAudioStream, type.Put()))) {
    type->GetUINT32(MF_MT_AUDIO_NUM_CHANNELS, &channels);
  }
  // The type asked for leaves the channel count to the decoder. Read turns frames into sample
  // indexes by format_.channels, so a decoder with another count would mix up the channels. If a
  // call above failed, the count is still 0.
  if (std::cmp_not_equal(channels, format.channels)) return {};
  return reader;
}

class DecodingReader final : public FrameReader {
 public:
  DecodingReader(std::string path, const AudioFormat& format)
      : path_(std::move(path)), format_(format) {}

  // With two channels, frame 100 and room for 960 samples, `first` is 200 and `end` 1160. If
  // decoding stops at 1000 samples, the result is (1000 - 200) / 2 = 400 frames.
  size_t Read(uint64_t firstFrame, std::span<double> samples) override {
    // Opening is tried once; after a failure decoder_ stays null and reads return 0.
    if (!std::exchange(opened_, true)) decoder_ = OpenAsFloat(path_, format_);
    const uint64_t first = firstFrame * format_.channels;
    const uint64_t end = std::min(first + samples.size(), format_.frames * format_.channels);
    while (decoder_ && decoded_.size() < end) {
      if (!DecodeMore()) decoder_.Reset();
    }

    const uint64_t available = std::min<uint64_t>(end, decoded_.size());
    // Without this, a read past the stored samples would make the subtraction below wrap around
    // and the copy start beyond the end.
    if (available <= first) return 0;
    std::copy(decoded_.begin() + first, decoded_.begin() + available, samples.begin());
    return (available - first) / format_.channels;
  }

 private:
  bool DecodeMore() {
    DWORD flags = 0;
    ComPtr<IMFSample> sample;
    if (FAILED(decoder_->ReadSample(kAudioStream, 0, nullptr, &flags, nullptr, sample.Put()))) {
      return false;
    }
    // A successful call may bring no sample, which is not the end. Samples are stored before the
    // flags are checked, so those that arrive with the end flag are kept.
    if (sample && !Append(*sample.Get())) return false;
    return (flags & (MF_SOURCE_READERF_ENDOFSTREAM | MF_SOURCE_READERF_ERROR)) == 0;
  }

  bool Append(IMFSample& sample) {
    ComPtr<IMFMediaBuffer> buffer;
    BYTE* bytes = nullptr;
    DWORD size = 0;
    if (FAILED(sample.ConvertToContiguousBuffer(buffer.Put()))) return false;
    if (FAILED(buffer->Lock(&bytes, nullptr, &size))) return false;
    const ScopeExit unlock([&] { buffer->Unlock(); });
    const auto* samples = reinterpret_cast<const float*>(bytes);
    decoded_.insert(decoded_.end(), samples, samples + size / sizeof(float));
    return decoded_.size() < kMostSamples;
  }

  std::string path_;
  AudioFormat format_;
  bool opened_ = false;
  ComPtr<IMFSourceReader> decoder_;  // Let go at the end, which closes the file.
  // A deque grows in pieces, so adding to a long file never copies the whole store.
  std::deque<float> decoded_;
};

}  // namespace

std::unique_ptr<FrameReader> MakeDecodingReader(std::string path, const AudioFormat& format) {
  return std::make_unique<DecodingReader>(std::move(path), format);
}

}  // namespace host
