// The host functions for the transport, the time map, tracks, undo and insertion.
#include <algorithm>
#include <cmath>

#include "foundation/ascii.h"
#include "foundation/format.h"
#include "host/frame/main_window.h"
#include "host/frame/project_view.h"
#include "host/function_table.h"
#include "host/project/insertion.h"
#include "host/project/project.h"
#include "host/project/project_file.h"

namespace host {
namespace {

// Null stands for the project of the tab in front.
HostProject& Resolve(HostProject* project) {
  return project ? *project : CurrentProject();
}

// Compares addresses without reading through the pointer, so one to a track that is gone can be
// asked about. Tracks of tabs in the background count as well.
bool IsTrack(const void* track) {
  return std::ranges::any_of(ProjectTabs(), [&](const auto& tab) { return tab->HasTrack(track); });
}

// Hands the outcome back so that a table entry can return it directly.
bool ShowOutcome(bool succeeded, const char* verb, const char* path) {
  if (!succeeded) ShowStatus(Format("Could not %s %s", verb, path));
  RefreshProjectView();
  return succeeded;
}

double TimeToBeats(HostProject* which, double time, int* measure, int* beatsPerMeasure,
                   double* totalBeats, int* beatUnit) {
  const HostProject& project = Resolve(which);
  const double beats = time / project.SecondsPerBeat();
  if (beatsPerMeasure) *beatsPerMeasure = project.beatsPerMeasure;
  if (totalBeats) *totalBeats = beats;
  if (beatUnit) *beatUnit = 4;
  if (!measure) return beats;
  *measure = static_cast<int>(std::floor(beats / project.beatsPerMeasure));
  return beats - *measure * project.beatsPerMeasure;
}

// The way back: measure 2 and beat 2 at tempo 120 give 2 * 0.5 + 2 * 2 = 5 seconds. Without a
// measure, the beats count from time zero.
double BeatsToTime(HostProject* which, double beats, const int* measure) {
  const HostProject& project = Resolve(which);
  return beats * project.SecondsPerBeat() + (measure ? *measure * project.SecondsPerMeasure() : 0);
}

// The loop points follow the time selection.
void AccessTimeSelection(bool set, bool /*loop*/, double* start, double* end, bool /*seek*/) {
  HostProject& project = CurrentProject();
  if (set) {
    // Ends in the wrong order are swapped: 8 and 3 are stored as 3 and 8. The caller's variables
    // are written after this, so they come back in order too.
    std::tie(project.selectionStart, project.selectionEnd) = std::minmax(*start, *end);
    RefreshProjectView();
  }
  *start = project.selectionStart;
  *end = project.selectionEnd;
}

void AddTimeFunctions(FunctionTable& table) {
  table.GetPlayState = []() -> int { return CurrentProject().transport.IsPlaying(); };
  table.GetPlayPosition2 = [] { return CurrentProject().transport.Position(); };
  table.GetCursorPosition = [] { return CurrentProject().cursor; };
  table.GetSet_LoopTimeRange = AccessTimeSelection;
  // A project has a single tempo, so the time makes no difference.
  table.TimeMap2_GetDividedBpmAtTime = [](HostProject* project, double) {
    return Resolve(project).tempo;
  };
  table.TimeMap2_timeToBeats = TimeToBeats;
  table.TimeMap2_beatsToTime = BeatsToTime;
}

void AddTrackFunctions(FunctionTable& table) {
  table.GetNumTracks = [] { return static_cast<int>(CurrentProject().tracks.size()); };
  table.CSurf_TrackFromID = [](int number, int /*mixerView*/) {
    const auto& tracks = CurrentProject().tracks;
    // Track numbers count from 1, so 1 is the first element, and 0 or a number past the last track
    // gives null.
    return number >= 1 && number <= std::ssize(tracks) ? tracks[number - 1].get() : nullptr;
  };
  table.GetTrackInfo = [](MediaTrack* track, int* flags) {
    // This has to come before anything is read from the track. For an unknown one the flags become
    // 0 and the name null.
    const bool exists = IsTrack(track);
    if (flags) *flags = exists && track->selected ? kTrackSelected : 0;
    // The text belongs to the track, so it lasts until the track is renamed or removed.
    return exists ? track->name.c_str() : nullptr;
  };
  table.GetSetMediaTrackInfo = [](MediaTrack* track, const char* name, void*) -> intptr_t {
    return IsTrack(track) && TextOrEmpty(name) == "IP_ESTANTFXMS" ? track->delayMilliseconds : 0;
  };
  table.ValidatePtr = [](const void* pointer, const char* typeName) {
    return TextOrEmpty(typeName) == "MediaTrack*" && IsTrack(pointer);
  };
}

void AddEditFunctions(FunctionTable& table) {
  table.InsertMediaSection = [](const char* path, int mode, double start, double end,
                                double pitch) -> int {
    // The request's drop and rendered marks stay false, so the tempo options come from this mode
    // and not from the module's report.
    return ShowOutcome(InsertMedia({path, Flags<Insert>::FromBits(mode), start, end, pitch}),
                       "insert", path);
  };
  table.LoadPooledEnv = [](const char* path, int mode) -> int {
    return ShowOutcome(InsertAutomation(path, Flags<Insert>::FromBits(mode)), "insert", path);
  };
  table.Main_openProject = [](const char* path) {
    // Nothing is returned here, so a failure shows in the status line alone.
    ShowOutcome(OpenInProject(CurrentProject(), path), "open", path);
  };
  table.SelectAllMediaItems = [](HostProject* project, int selected) {
    Resolve(project).SelectAllItems(selected);
    RefreshProjectView();
  };
  table.Undo_BeginBlock2 = [](HostProject* project) { Resolve(project).BeginUndoBlock(); };
  table.Undo_EndBlock2 = [](HostProject* project, const char* description, int /*flags*/) {
    Resolve(project).EndUndoBlock(std::string(TextOrEmpty(description)));
    RefreshProjectView();
  };
}

}  // namespace

void AddProjectFunctions(FunctionTable& table) {
  AddTimeFunctions(table);
  AddTrackFunctions(table);
  AddEditFunctions(table);
}

}  // namespace host
