/*
 * Reads uncompressed samples straight from a file and turns them into doubles. Read seeks to the
 * wanted frame by arithmetic, fetches the raw bytes in one go and passes each sample through
 * DecodeSample, which lines up the bytes, and ToSample, which interprets them. Each call states
 * its own first frame, so calls may come in any order.
 */
#include <algorithm>
#include <bit>
#include <fstream>
#include <vector>

#include "host/audio/frame_reader.h"
#include "host/native_path.h"

namespace host {
namespace {

// `bits` holds the sample in its highest bytes.
double ToSample(uint64_t bits, const SampleData& layout) {
  constexpr uint64_t kSignBit = uint64_t{1} << 63;
  if (layout.encoding == SampleEncoding::Float) {
    if (layout.bytesPerSample == sizeof(double)) return std::bit_cast<double>(bits);
    return std::bit_cast<float>(static_cast<uint32_t>(bits >> 32));
  }
  // Flipping the top bit moves the middle of the unsigned range to zero: the 8-bit value 0x80
  // gives 0.0 and 0x00 gives -1.0.
  if (layout.encoding == SampleEncoding::Unsigned) bits ^= kSignBit;
  return static_cast<int32_t>(bits >> 32) * 0x1p-31;
}

double DecodeSample(std::span<const char> bytes, const SampleData& layout) {
  uint64_t bits = 0;
  for (size_t i = 0; i < bytes.size(); ++i) {
    const auto byte = static_cast<uint8_t>(bytes[layout.bigEndian ? bytes.size() - 1 - i : i]);
    // The byte fed in last ends up highest, so bytes go in from least to most significant. The
    // little-endian pair 00 40 becomes 0x4000 at the top, which is 0.5.
    bits = bits >> 8 | uint64_t{byte} << 56;
  }
  return ToSample(bits, layout);
}

class PcmReader final : public FrameReader {
 public:
  PcmReader(std::string path, const AudioFormat& format)
      : path_(std::move(path)), format_(format) {}

  size_t Read(uint64_t firstFrame, std::span<double> samples) override {
    // This also keeps the subtraction below from wrapping around.
    if (firstFrame >= format_.frames) return 0;
    if (!file_.is_open()) file_.open(NativePath(path_), std::ios::binary);

    const SampleData& layout = *format_.samples;
    const size_t width = layout.bytesPerSample;
    const size_t frameBytes = width * format_.channels;
    const auto wanted =
        std::min<uint64_t>(samples.size() / format_.channels, format_.frames - firstFrame);
    bytes_.resize(wanted * frameBytes);
    // A read that hit the end of the file leaves the stream failed, and seeking would then do
    // nothing.
    file_.clear();
    file_.seekg(layout.offset + firstFrame * frameBytes);
    file_.read(bytes_.data(), bytes_.size());

    // A frame cut off by the end of the file is dropped: 10 bytes of 4-byte frames give 2.
    const size_t frames = file_.gcount() / frameBytes;
    for (size_t i = 0; i < frames * format_.channels; ++i) {
      samples[i] = DecodeSample(std::span(bytes_).subspan(i * width, width), layout);
    }
    return frames;
  }

 private:
  std::string path_;
  AudioFormat format_;
  std::ifstream file_;
  std::vector<char> bytes_;
};

}  // namespace

std::unique_ptr<FrameReader> MakePcmReader(std::string path, const AudioFormat& format) {
  return std::make_unique<PcmReader>(std::move(path), format);
}

}  // namespace host
