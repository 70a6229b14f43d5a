// Builds the chain of sources that a record plays. From its head inward it is
//
//   audio:  host section, PitchDetectSource, StretchingSource, ChanMapSource, host file source
//   MIDI:   host section, ChanMapSource, host file source
#pragma once

#include <string>

#include "host_api/pcm_source.h"

// Wraps `file`, the source for `path`, as the preview's state and options say, and cuts it to the
// play selection. On the way it finds the tempos and restores the file's routing. Null when the
// host cannot cut it.
SourcePtr Preview_BuildChain(SourcePtr file, const std::string& path);
