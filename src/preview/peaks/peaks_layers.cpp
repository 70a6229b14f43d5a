/*
 * Paints the layers that lie over the waveform: markers, ruler, selection and play cursor, and the
 * picture of an automation item that stands in the waveform's place. Positions come in as
 * fractions of the file or as seconds and are turned into pixel columns against the canvas width.
 * The layers go onto the canvas bitmap one after another, so a later one covers an earlier one.
 * Painting also changes shared state: drawing the play cursor stores its fraction in
 * `gPlayCursorFraction` and can clear `gPreviewLoaded`.
 */
#include "preview/peaks/peaks_layers.h"

#include <algorithm>
#include <cmath>
#include <ranges>

#include "library/file_kind.h"
#include "library/library_options.h"
#include "preview/engine/markers.h"
#include "preview/engine/preview_records.h"
#include "preview/engine/preview_state.h"
#include "preview/engine/tempo.h"
#include "preview/host_config.h"
#include "preview/peaks/peaks_paint.h"
#include "preview/peaks/view_geometry.h"

namespace {

constexpr int kMarkerDash = 2;
constexpr int kMarkerGap = 6;
constexpr int kLabelMargin = 6;
constexpr int kRegionEndRoom = 20;
constexpr UINT kLabelFormat = DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;

constexpr int kRulerRise = 2;  // The ruler's ticks reach into the waveform area.
constexpr int kBeatsPerMeasure = 4;
constexpr int kBeatUnit = 4;
constexpr int kFirstMeasure = 1;

// From right to left, so that each label ends where the next begins.
void DrawMarkers(const PeaksCanvas& canvas) {
  // Between the lanes of a stereo file, and above the axis of a mono one.
  const int centre = canvas.waveHeight / (Preview_FileSource()->ChannelCount() == 1 ? 4 : 2);
  const auto drawLabel = [&](const PreviewMarker& marker, int left, int right, UINT alignment) {
    RECT box{left, centre - canvas.height / 2, right, centre + canvas.height / 2};
    canvas.smallFont->DrawTextScaled(canvas.bitmap, marker.label.Get(), -1, &box,
                                     kLabelFormat | alignment);
  };

  // Each label ends at the nearest labelled marker to its right, which relies on `gPreviewMarkers`
  // being in ascending order. With a width of 400 and labelled markers at columns 100 and 250, the
  // boxes run from 256 to 400 and from 106 to 250.
  int rightLimit = canvas.width;
  for (const PreviewMarker& marker : std::views::reverse(gPreviewMarkers)) {
    const int x = Peaks_FractionToPixel(marker.position, canvas.width);
    // A marker beyond the right edge draws nothing and leaves the limit alone. One beyond the left
    // edge loses its line but still goes through the label code, so that the tail of a long label
    // stays visible.
    if (x >= canvas.width) continue;
    if (x >= 0) {
      PAVO_DashedLine(canvas.bitmap, x, 0, x, canvas.waveHeight, kMarkerDash, kMarkerGap,
                      canvas.colours.text, 1.0f, kRasterCopy, false);
    }
    if (marker.label == kRegionEndLabel) {
      // A region's end has its label on the left of its line, right-aligned. The labels further
      // left must then stop earlier, 20 pixels before the line, to leave room for it.
      drawLabel(marker, 0, x - kLabelMargin, DT_RIGHT);
      rightLimit = x - kRegionEndRoom;
    } else if (!marker.label.IsEmpty()) {
      drawLabel(marker, x + kLabelMargin, rightLimit, DT_LEFT);
      rightLimit = x;
    }
  }
}

void DrawBeatRuler(const PeaksCanvas& canvas, double start, double end, double tempo, int flags) {
  // The division needs `end > start`; both callers check that or pass a range that starts at 0 and
  // has a positive number of beats.
  const double pixelsPerSecond = canvas.width / (end - start);
  // The column of the view's start, counted from the start of the file at this scale. A view from
  // 2 s to 4 s on 500 pixels has 250 pixels per second, so it starts at pixel 500.
  const auto firstPixel = std::llround(start * pixelsPerSecond);
  DrawItemRulerBeats(canvas.bitmap, canvas.smallFont, canvas.colours.text, flags, 0, canvas.width,
                     canvas.waveHeight - kRulerRise, canvas.height - kRulerRise, 0.0, start, end,
                     tempo, kBeatsPerMeasure, kBeatUnit, kFirstMeasure, firstPixel, pixelsPerSecond,
                     0);
}

void DrawRuler(const PeaksCanvas& canvas, double length) {
  const double start = gViewStart * length;
  const double end = gViewEnd * length;
  // Written as a negation so that a NaN in the range is turned away too.
  if (!canvas.HasRuler() || !(end > start)) return;

  if (Preview_IsBeatBased()) {
    const bool wholeBeats = gDisplayFlags.Has(Display::WholePositionUnits);
    // A tempo of zero or less means that none is known, and the default takes its place.
    DrawBeatRuler(canvas, start, end, gPreviewTempo > 0.0 ? gPreviewTempo : kDefaultTempo,
                  kRulerLabels | (wholeBeats ? kRulerWholeBeats : 0));
  } else {
    DrawItemRuler(canvas.bitmap, canvas.smallFont, canvas.colours.text, 0, 0, canvas.width,
                  canvas.waveHeight - kRulerRise, canvas.height - kRulerRise, start, end,
                  canvas.width / (end - start), gViewStart == 0.0, gViewEnd == 1.0, 0.0);
  }
}

void DrawSelection(const PeaksCanvas& canvas, bool fillsLastColumn) {
  // The fill function is a host pointer that may be null; then the edge lines are left out as
  // well.
  if (!ColorTheme_FillRect || !Preview_SelectionIsNonEmpty(Preview_ViewSelection())) return;
  const int left = Peaks_FractionToClampedPixel(gViewSelStart, canvas.width);
  const int right = Peaks_FractionToClampedPixel(gViewSelEnd, canvas.width);
  // The extra column makes the fill include the one at `right`: from 100 to 150 it is 51 pixels
  // wide, otherwise 50.
  ColorTheme_FillRect(canvas.bitmap, left, 0, right - left + (fillsLastColumn ? 1 : 0),
                      canvas.waveHeight - 1, canvas.colours.selectionFill,
                      canvas.colours.selectionMode);
  if (!HostConfig_HasBit(gCfgTimeSelEdge, kTimeSelEdgeLines)) return;
  for (const int x : {left, right}) {
    canvas.LineFromTop(x, canvas.waveHeight + 1, canvas.colours.selectionEdge);
  }
}

// What is heard lags behind the record's position by the delay of the track it plays through.
double HeardPosition(double length) {
  double position = std::clamp(gCurrentPreview->position, 0.0, length);
  const double delay = Preview_IsActive() ? Preview_TrackDelay() : 0.0;
  // A delay as long as the source or longer could not be undone by the single wrap below, so it is
  // ignored.
  if (delay >= length) return position;

  // With a length of 10 s and a delay of 0.3 s, position 0.1 becomes -0.2, which is shown as 0
  // just after a start and as 9.8 in a later turn.
  position -= delay;
  // Right after a start nothing is heard yet; later it is the end of the loop's previous turn.
  if (position < 0.0) position = gPreviewLoaded ? 0.0 : position + length;
  // A negative delay can carry the position past the end: 9.9 with a delay of -0.3 gives 10.2,
  // which wraps to 0.2.
  return position > length ? position - length : position;
}

void DrawPlayCursor(const PeaksCanvas& canvas) {
  int x = 0;
  if (const double length = gCurrentPreview->source->LengthSeconds(); length > 0.0) {
    const double position = HeardPosition(length);
    // The first audible position ends the phase in which `HeardPosition` holds the cursor at 0. It
    // must come after that call, which still reads the flag.
    if (position > 0.0) gPreviewLoaded = false;
    const FractionRange played = Preview_PlayedRange();
    // The position counts within the played range and is mapped back onto the file. Half-way
    // through a range from 0.25 to 0.75 gives 0.5.
    gPlayCursorFraction = played.start + position / length * played.Width();
    x = Peaks_FractionToPixel(gPlayCursorFraction, canvas.width);
  }
  canvas.LineFromTop(x, canvas.waveHeight - 1, canvas.colours.text);
}

}  // namespace

void Peaks_DrawOverlays(const PeaksCanvas& canvas) {
  // Without a length, seconds cannot be mapped to columns, so only the selection and the cursor
  // are drawn.
  if (const double length = Preview_FileLength(); length > 0.0) {
    DrawMarkers(canvas);
    DrawRuler(canvas, length);
  }
  DrawSelection(canvas, true);
  DrawPlayCursor(canvas);
}

bool Peaks_DrawAutomationItem(const PeaksCanvas& canvas) {
  if (!DrawPooledEnv || !MediaInfo_IsAutomationItemFile(gFocusedEntryPath)) return false;
  // Stays 0 if the host reports no length, and then the ruler is left out.
  double beats = 0.0;
  if (!DrawPooledEnv(gFocusedEntryPath.Get(), 0, 0, canvas.width, canvas.waveHeight, canvas.bitmap,
                     &beats)) {
    return false;
  }
  if (canvas.HasRuler() && beats > 0.0) {
    DrawBeatRuler(canvas, 0.0, Preview_AutomationItemSeconds(beats), kDefaultTempo, kRulerLabels);
  }
  DrawSelection(canvas, false);
  return true;
}
