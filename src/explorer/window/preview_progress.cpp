/*
 * Follows the loaded preview: builds its peaks step by step, shows the play position and reacts
 * when the end is reached. Each call of Explorer_FollowPreview does one step of the peak build and
 * then refreshes the position, so a long build is spread over many calls. The build state, the
 * shown position and the dirty flag for the peaks are globals, and the first two are reset once no
 * source is loaded.
 */
#include "explorer/window/preview_progress.h"

#include <cmath>

#include "explorer/list/selection_tick.h"
#include "explorer/window/controls.h"
#include "explorer/window/window_options.h"
#include "host_api/host_functions.h"
#include "library/library_options.h"
#include "library/media_source.h"
#include "library/time_text.h"
#include "preview/engine/preview_records.h"
#include "preview/engine/preview_state.h"
#include "preview/engine/preview_stop.h"
#include "preview/engine/tempo.h"
#include "preview/host_config.h"
#include "preview/peaks/peaks_view.h"
#include "preview/sources/detected_pitch.h"

namespace {

constexpr double kEndTolerance = 1e-6;       // Seconds.
constexpr double kMinShownMovement = 0.01;   // Seconds.
constexpr DWORD kPeaksRedrawInterval = 750;  // Milliseconds, while peaks are being built.
// A bit of the host's "showpeaks" that turns rebuilding for the spectral display off.
constexpr int32_t kShowPeaksKeepStored = 0x80;

DWORD gPeaksProgressTick = 0;

// Whether the host shows spectral peaks, but has only plain ones stored for this source.
bool LacksSpectralPeaks(PCM_source& source) {
  // Without spectral display, with rebuilding turned off or with an empty source, there is no
  // point in probing.
  if (!HostConfig_HasBit(gCfgShowPeaks, kShowPeaksSpectral) ||
      HostConfig_HasBit(gCfgShowPeaks, kShowPeaksKeepStored) || source.LengthSeconds() <= 0) {
    return false;
  }
  // Any rate will do: only whether the extensions come back counts.
  constexpr double kProbeRate = 10.0;
  constexpr int kProbedPeaks = 2;
  double maxima[kProbedPeaks] = {};
  double minima[kProbedPeaks] = {};
  double extensions[kProbedPeaks] = {};
  PeakBlockRequest probe{.peaksPerSecond = kProbeRate,
                         .peaksWanted = kProbedPeaks,
                         .channels = 1,
                         .maxima = maxima,
                         .minima = minima,
                         .extensionKind = PeakBlockRequest::kSpectralExtension,
                         .extensions = extensions};
  // The source fills the local arrays and reports how many values it delivered. Peaks without
  // extensions mean that the stored ones are plain.
  source.ReadPeaks(&probe);
  return probe.peaksDelivered > 0 && probe.extensionsDelivered <= 0;
}

// True when there is something to build.
bool StartPeakBuild(PCM_source& source) {
  if (source.PeakPrepStart()) return true;
  if (!LacksSpectralPeaks(source)) return false;
  // The stored peaks must be discarded first, since the source has just reported that it has
  // nothing to build.
  source.PeakPrepReset(/*discardStored=*/true);
  return source.PeakPrepStart() != 0;
}

// Does a single step. The state becomes Done before the inserted media get their turn, so a nested
// call does not step this source again.
void ContinuePeakBuild(PCM_source& source) {
  const bool done = !source.PeakPrepStep();
  if (done) {
    source.PeakPrepFinish();
    gPreviewPeakPrepState = PeakPrep::Done;
    Preview_BuildPeaksOfInsertedMedia();
  }
  const DWORD now = GetTickCount();
  // Redraws at most about every 750 milliseconds during the build, and once more at its end. The
  // unsigned difference stays right when the tick count wraps around.
  if (done || now - gPeaksProgressTick > kPeaksRedrawInterval) {
    gPeaksProgressTick = now;
    gShownPlayPosition = kRedrawPosition;
    gPeaksDirty = true;
  }
}

// The first call starts the build and also does its first step. If there is nothing to build, the
// state goes straight to Done and the view is still marked for drawing.
void BuildPeaks(PCM_source& source) {
  if (gPreviewPeakPrepState == PeakPrep::NotStarted) {
    gPreviewPeakPrepState = PeakPrep::Running;
    if (!StartPeakBuild(source)) {
      gPreviewPeakPrepState = PeakPrep::Done;
      gPeaksDirty = true;
    }
  }
  if (gPreviewPeakPrepState == PeakPrep::Running) ContinuePeakBuild(source);
}

std::string PositionText(double position, double length) {
  const TimeMode mode = Preview_IsBeatBased() ? TimeMode::Beats : TimeMode::Time;
  std::string text = MediaInfo_FormatLength(position, mode);
  // Cuts the fraction off the position only; the length keeps its own. A text without a dot stays
  // whole, as substr then takes everything.
  if (gDisplayFlags.Has(Display::WholePositionUnits)) text = text.substr(0, text.rfind('.'));
  return text + "  /  " + MediaInfo_FormatLength(length, mode);
}

void ShowPosition(const PreviewRecord& record) {
  // Position and length are divided by the same speed, so both times in the text share one scale.
  const double speed =
      MediaInfo_IsMidiSource(record.source) ? gPreviewRate * Preview_TempoMultiplier() : 1.0;
  const double position = record.position / speed;
  const bool moved = std::abs(gShownPlayPosition - position) > kMinShownMovement;
  // A detected pitch keeps the view refreshing even while the position stands still.
  if (!moved && !gDetectedPitch.HasResult()) return;

  gShownPlayPosition = position;
  Peaks_Invalidate(MainControl(Control::Peaks));
  SetControlText(Control::PositionText,
                 PositionText(position, record.source->LengthSeconds() / speed));
}

// A looping preview has no end. Otherwise a source of 10 seconds has ended once the position
// passes 9.999999, and one without length has ended at once.
bool HasEnded(const PreviewRecord& record) {
  if (record.loop) return false;
  const double length = record.source->LengthSeconds();
  return length <= 0 || record.position > length - kEndTolerance;
}

}  // namespace

// Returns true when nothing is loaded, and callers must then leave the current preview alone. The
// reset lets the next source start its own peak build.
bool Explorer_ResetProgressIfUnloaded() {
  if (Preview_HasSource()) return false;
  gShownPlayPosition = kRedrawPosition;
  gPreviewPeakPrepState = PeakPrep::NotStarted;
  return true;
}

void Explorer_FollowPreview() {
  if (Explorer_ResetProgressIfUnloaded()) return;
  BuildPeaks(*gCurrentPreview->source);
  // The host may have run messages while it was told of the finished peaks.
  if (Preview_HasSource()) ShowPosition(*gCurrentPreview);
}

void Explorer_CheckPreviewEnd() {
  // Cleared on each check, so a pending advance lasts no longer than until the next one.
  gAutoAdvancePending = false;
  if (Explorer_ResetProgressIfUnloaded()) return;

  // A hidden window stops its preview whether or not the end was reached.
  if (!IsWindowVisible(gMainWindow)) {
    Explorer_Run(Command::PreviewStop);
    Preview_StopAll(/*full=*/true);
  } else if (HasEnded(*gCurrentPreview)) {
    // Advancing needs both the option and a remembered path; otherwise the end simply stops the
    // preview. The flag is set before the command runs, so code called by it can see it.
    gAutoAdvancePending = gAutoAdvance != 0 && !gLastPreviewPath.IsEmpty();
    Explorer_Run(gAutoAdvancePending ? Command::SelectNext : Command::PreviewStop);
  }
}

// Invalidating alone is not enough to mark the peaks as outdated, so the dirty flag is set as
// well.
void Explorer_RedrawPeaks() {
  gPeaksDirty = true;
  Peaks_Invalidate(MainControl(Control::Peaks));
}

void Explorer_SyncPeaksScrollBars() {
  const HWND view = MainControl(Control::Peaks);
  const bool shown = !gDisplayFlags.Has(Display::HidePeaksScrollBars);
  if (shown) Peaks_UpdateScroll(view);
  // The function is a pointer that may be null, in which case the bars are left as they are and
  // only the peaks are redrawn.
  if (CoolSB_ShowScrollBar) CoolSB_ShowScrollBar(view, SB_BOTH, shown);
  Explorer_RedrawPeaks();
}
