// The makers of the host's sources. Each gives null for a file that is not of its kind.
#pragma once

#include <optional>
#include <string>

#include "host_api/pcm_source.h"

namespace host {

// WAV, AIFF, FLAC, MP3 or Ogg Vorbis.
SourcePtr OpenAudioFile(const std::string& path);

// A standard MIDI file, played at `tempo`, or else at its own mean tempo.
SourcePtr OpenMidiFile(const std::string& path, std::optional<double> tempo = std::nullopt);

// The length and the tags of a project, which makes no sound. They are lines of their own beside
// those of host/project/project_file.h, which are kept when tags are written:
//   LENGTH 12.5
//   TAG TITLE=Any text up to the end of the line
SourcePtr OpenProjectFile(const std::string& path);

// Any of these, chosen by the extension, for playing in the current project. `flags` are those of
// PCM_Source_CreateForPreview.
SourcePtr OpenMediaFile(const std::string& path, int flags = 0);

// A stretch of `source`, in its seconds.
SourcePtr MakeSection(SourcePtr source, double start, double length, bool reverse);

}  // namespace host
