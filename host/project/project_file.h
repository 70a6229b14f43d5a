// Opening projects (".tvj") and track templates, which are text. Other lines are passed over.
//   TERVOX_PROJECT
//   TEMPO 96
//   TRACK "Drums"
//   ITEM 0 2.5 "loops\beat.wav"      position, length, and a path that may be relative
#pragma once

#include <string>

#include "host/project/project.h"

namespace host {

// A project replaces `project`, a template adds its tracks, and an effect chain or a preset goes
// onto the selected track. False, with nothing changed, when the file cannot be read as that.
bool OpenInProject(HostProject& project, const std::string& path);

}  // namespace host
