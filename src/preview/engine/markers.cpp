/*
 * Lists the beat points of a source and then its cues as markers, with each position turned into a
 * fraction of the length. Both readers ask for one index after another until the source has no
 * more, and append to gPreviewMarkers. Their counts include points that were left out for lying
 * outside the file.
 */
#include "preview/engine/markers.h"

#include <algorithm>
#include <optional>
#include <string>

#include "preview/sources/source_chain.h"

namespace {

constexpr double kSecondsPerMinute = 60.0;
constexpr char kRegionStartPrefix[] = ">";
// Of the buffer that the source writes the length in beats into.
constexpr size_t kBeatLengthTextSize = 256;

bool IsInFile(double position) {
  return position >= 0.0 && position < 1.0;
}

void AddMarker(double position, std::string_view label) {
  PreviewMarker& marker = gPreviewMarkers.emplace_back();
  marker.position = position;
  marker.label = label;
}

int ReadBeatPoints(PCM_source& source, double length) {
  BeatPointRecord point;
  double tempo = 0.0;
  int32_t index = 0;
  // A tempo of 1 or less ends the list as well, which keeps the division below sound.
  for (; source.Request(SourceRequest::GetBeatPoint, &index, &point, &tempo) && tempo > 1.0;
       ++index) {
    // Beat 8 at a tempo of 120 is at 4 seconds, which is 0.25 of a file of 16 seconds.
    const double position = point.beats / tempo * kSecondsPerMinute / length;
    if (IsInFile(position)) AddMarker(position, "");
  }
  return index;
}

// `length` is that of the file, in the unit that the cue counts in.
void AddCue(const CueRecord& cue, double length) {
  if (!(length > 0.0)) return;
  const double position = cue.position / length;
  if (!IsInFile(position)) return;

  const std::string name = cue.name ? cue.name : "";
  // A region that does not end after its start becomes a plain marker. An end beyond the file is
  // moved to 1.0, a position that no start may have.
  if (cue.isRegion && cue.end > cue.position) {
    AddMarker(position, kRegionStartPrefix + name);
    AddMarker(std::min(cue.end / length, 1.0), kRegionEndLabel);
  } else {
    AddMarker(position, name);
  }
}

int ReadCues(PCM_source& source, double length) {
  // Asked for at the first cue that counts in beats, and kept for the rest.
  std::optional<double> beatLength;
  int count = 0;
  for (intptr_t index = 0;;) {
    CueRecord cue;
    const int step = source.Request(SourceRequest::EnumCues, RequestValue(index), &cue);
    if (step <= 0) return count;

    const bool inBeats = (cue.flags & CueRecord::kInBeats) != 0;
    if (inBeats && !beatLength) {
      beatLength = Preview_MetadataNumber(source, kMidiBeatLengthKey, kBeatLengthTextSize);
    }
    AddCue(cue, inBeats ? *beatLength : length);
    count += cue.isRegion ? 2 : 1;
    // The source's answer is also the distance to the next index, which need not be 1.
    index += step;
  }
}

}  // namespace

int Preview_ReadMarkers(PCM_source* source) {
  const double length = source ? source->LengthSeconds() : 0.0;
  if (!(length > 0.0)) return 0;
  const int beatPoints = ReadBeatPoints(*source, length);
  return beatPoints + ReadCues(*source, length);
}
