// What the headers of an audio file tell (format, cues and tags), and rewriting its tags.
//
// Nothing here decodes a sample or keeps a file open. Paths are UTF-8. The container is recognised
// by the file's contents, not by its extension.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "host_api/source_requests.h"
#include "tags/tag_list.h"

class ByteSource;

namespace host {

enum class Container { Wave, Aiff, Flac, Mp3, OggVorbis };

enum class SampleEncoding { Unsigned, Signed, Float };

// Where the interleaved samples of an uncompressed file lie. The range is inside the file and
// holds exactly AudioFormat::frames frames of channels * bytesPerSample bytes.
struct SampleData {
  SampleEncoding encoding = SampleEncoding::Signed;
  bool bigEndian = false;
  int bytesPerSample = 0;  // Unsigned: 1. Signed: 1 to 4, left-justified. Float: 4 or 8.
  std::uint64_t offset = 0;
  std::uint64_t size = 0;
};

struct AudioFormat {
  Container container = Container::Wave;
  int sampleRate = 0;     // Above 0.
  int channels = 0;       // Above 0.
  int bitsPerSample = 0;  // 0 for MP3 and Ogg Vorbis.
  double bitrate = 0.0;   // Bits per second; 0 for WAV, AIFF and FLAC.
  std::uint64_t frames = 0;
  std::optional<SampleData> samples;  // For WAV and AIFF; the others need a decoder.

  double Seconds() const { return static_cast<double>(frames) / sampleRate; }
};

// A marker, or a region when it ends after it starts. In seconds.
struct Cue {
  int id = 0;
  double start = 0.0;
  double end = 0.0;
  std::string name;

  bool IsRegion() const { return end > start; }
};

struct MediaFile {
  AudioFormat format;
  std::vector<Cue> cues;
  // Under scheme keys. A picture is "ID3:APIC" or "FLACPIC:APIC" with its range in the file.
  TagList tags{KeyCase::Ignored};
};

// Nothing for a file that cannot be opened or is not WAV, AIFF, FLAC, MP3 or Ogg Vorbis. Damaged
// tags or cues cost only themselves.
std::optional<MediaFile> ReadMediaFile(const std::string& path);
std::optional<MediaFile> ReadMediaFile(ByteSource& source);

// The value of a plain key (TITLE), a custom name (MOOD) or a scheme key (ID3:TPE2), or "".
std::string FindTag(const MediaFile& file, std::string_view key);

// Where on a time line the file's first sample belongs, in seconds; 0 when it does not say.
double PreferredPosition(const MediaFile& file);

// "WAV", "AIFF", "FLAC", "MP3" or "Ogg Vorbis".
std::string_view ContainerName(Container container);

// The format and all tags as a text for people, lines ended by CR LF.
std::string DescribeMediaFile(const MediaFile& file);

// Changes the tags of a WAV, MP3 or FLAC file, keeping its other tags and every audio byte.
//
// `edits` holds the keys that FindTag takes, PREFPOS in milliseconds, and the picture keys
// ID3:APIC_FILE, ID3:APIC_DESC and ID3:APIC_TYPE; an empty value removes its tag. The result is a
// complete file at `newPath`, unless the change is small enough to be made in place. A scheme key
// that the container cannot hold is left out, and the write fails when no other remains. On failure
// the file is unchanged and nothing is left at `newPath`.
TagWriteResult WriteMediaTags(const std::string& path, const std::string& newPath,
                              std::span<const TagPair> edits);

}  // namespace host
