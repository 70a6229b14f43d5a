/*
 * Recognises the container of an audio file and brings what its reader found into one form.
 * ReadMediaFile tries the readers, fills in cues from the tags when the container gave none, and
 * renames an old picture key. The other functions work on the finished MediaFile and do not go
 * back to the source.
 */
#include "host/media/media_file.h"

#include <algorithm>

#include "foundation/format.h"
#include "foundation/number_text.h"
#include "foundation/string.h"
#include "host/media/containers.h"
#include "host/media/tag_keys.h"
#include "tags/pictures.h"
#include "tags/properties_text.h"
#include "tags/time_reference.h"
#include "tags/timed_span.h"
#include "tags/vorbis_comments.h"
#include "tags/xmp.h"

namespace host {
namespace {

// Bounds the loop over chapter numbers, whatever the tags hold.
constexpr int kMaxChapters = 1000;

// MP3 has no signature, so a file that begins with one of these is not searched for its frames.
bool HasOtherSignature(ByteSource& source) {
  const std::string head = source.ReadAtMost(0, 4);
  return head == "RIFF" || head == "RF64" || head == "FORM" || head == "fLaC" || head == "OggS";
}

// The MP3 reader comes last because it searches for frames: a damaged WAV file could otherwise
// pass as MP3 through bytes in its samples that look like some.
std::optional<MediaFile> ReadContainer(ByteSource& source) {
  for (const auto read : {ReadWave, ReadAiff, ReadFlac, ReadOggVorbis}) {
    if (auto file = read(source)) return file;
  }
  return HasOtherSignature(source) ? std::nullopt : ReadMp3(source);
}

// Stops at the first number without a chapter, so later ones behind a gap are not seen. Start and
// end are equal, which makes these cues markers and not regions.
std::vector<Cue> VorbisChapters(const TagList& tags) {
  std::vector<Cue> cues;
  for (int index = 0; index < kMaxChapters; ++index) {
    const auto chapter = Vorbis_GetChapter(tags, index);
    if (!chapter) break;
    cues.push_back({index + 1, chapter->seconds, chapter->seconds, std::string(chapter->name)});
  }
  return cues;
}

// Converts with the scheme's own unit: at 1000 units per second a start of 1500 becomes 1.5 s.
std::vector<Cue> TimedSpans(const TagList& tags, std::string_view prefix, double unitsPerSecond) {
  std::vector<Cue> cues;
  for (const auto& [key, value] : tags) {
    const auto span = key.starts_with(prefix) ? Tag_SplitTimedSpan(value) : std::nullopt;
    // A value that does not split uses up no id, so the ids stay 1, 2, 3 without gaps.
    if (!span) continue;
    cues.push_back({static_cast<int>(cues.size()) + 1, ParseDouble(span->start) / unitsPerSecond,
                    ParseDouble(span->end) / unitsPerSecond, std::string(span->name)});
  }
  return cues;
}

// The first scheme that gives a cue wins. They are not merged, as the same chapters noted in two
// schemes would appear twice.
std::vector<Cue> CuesInTags(const TagList& tags) {
  auto cues = TimedSpans(tags, "ID3:CHAP", kMillisecondsPerSecond);
  if (cues.empty()) cues = VorbisChapters(tags);
  if (cues.empty()) cues = TimedSpans(tags, "XMP:MARK", kXmpMarkerUnitsPerSecond);
  return cues;
}

// The plug-in does not know the name that ID3v2.2 gives its picture.
void RenameOldPictureKey(TagList& tags) {
  constexpr std::string_view kOldKey = "ID3:PIC";
  if (!tags.Contains(kOldKey)) return;
  tags.Insert(kID3PictureKeys.descriptor, tags.Get(kOldKey));
  tags.Delete(kOldKey);
}

}  // namespace

std::optional<MediaFile> ReadMediaFile(const std::string& path) {
  FileSource source(path);
  return ReadMediaFile(source);
}

std::optional<MediaFile> ReadMediaFile(ByteSource& source) {
  auto file = ReadContainer(source);
  if (!file) return std::nullopt;
  // Cues from the container itself take precedence over those in tags.
  if (file->cues.empty()) file->cues = CuesInTags(file->tags);
  RenameOldPictureKey(file->tags);
  return file;
}

// The order of SchemeKeysOf decides between several tags. An empty value counts as missing, so the
// search goes on to the next key.
std::string FindTag(const MediaFile& file, std::string_view key) {
  for (const std::string& schemeKey : SchemeKeysOf(key)) {
    const std::string_view value = FindSchemeKey(file.tags, schemeKey);
    if (!value.empty()) return std::string(value);
  }
  return {};
}

double PreferredPosition(const MediaFile& file) {
  return std::max(Tag_GetTimeReference(file.tags, file.format.sampleRate), 0.0);
}

std::string_view ContainerName(Container container) {
  // In the order of the Container enumerators, whose values are the indexes; a new container needs
  // its name at the same place.
  constexpr std::string_view kNames[] = {"WAV", "AIFF", "FLAC", "MP3", "Ogg Vorbis"};
  return kNames[static_cast<int>(container)];
}

std::string DescribeMediaFile(const MediaFile& file) {
  const AudioFormat& format = file.format;
  const bool isFloat = format.samples && format.samples->encoding == SampleEncoding::Float;
  // Formats without a sample size show their bitrate instead: 192000 gives "192 kbps".
  const std::string resolution =
      format.bitsPerSample > 0 ? Format("%d-bit%s", format.bitsPerSample, isFloat ? " float" : "")
                               : Format("%.0f kbps", format.bitrate / 1000);

  YVK_String text(ContainerName(format.container));
  text.Append(Format(", %d Hz, %d ch, %s\r\nLength: %.3f s\r\n", format.sampleRate, format.channels,
                     resolution.c_str(), format.Seconds()));
  Tag_FormatPropertiesText(text, file.tags);
  return text.Get();
}

}  // namespace host
