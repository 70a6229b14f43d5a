/*
 * Translates scroll bar, wheel and zoom messages into a new visible range or vertical zoom, and
 * shows the result in the scroll bars. The range is held as fractions of the file, from 0 to 1,
 * while the bars count in pixels of the view. `ApplyZoomMessage` changes the shared view state and
 * reports whether a redraw is needed; its caller then refreshes once. Messages for missing or
 * extremely short media are dropped before they get that far, which the code behind them relies
 * on.
 */
#include "preview/peaks/peaks_zoom.h"

#include "host_api/host_functions.h"
#include "host_api/messages.h"
#include "library/library_options.h"
#include "preview/engine/preview_records.h"
#include "preview/host_config.h"
#include "preview/peaks/peaks_view.h"
#include "preview/peaks/scroll_thumbs.h"
#include "preview/peaks/view_geometry.h"
#include "preview/peaks/view_input.h"

namespace {

constexpr double kShortestMedia = 0.001;  // Seconds.
constexpr double kAssumedSampleRate = 48000.0;
constexpr int kScrollBarTheme = 2;

// Divisors of the visible range for scrolling; the line and page factors after them multiply or
// divide the vertical zoom.
constexpr double kLinesPerView = 24.0;
constexpr double kPagesPerView = 2.0;
constexpr double kZoomPerLine = 1.125;
constexpr double kZoomPerPage = 1.25;
constexpr double kZoomPerNotch = 0.125;
constexpr double kScrollPerWheelZoom = 0.5;
constexpr double kZoomPerStep = 0.04;
constexpr double kZoomPerFineStep = 0.005;

// What moving an edge leaves visible: so many samples, or failing those this share of the file.
constexpr double kNarrowestSamples = 16.0;
// Used when the length or sample rate is unknown.
constexpr double kNarrowestShare = 0.001;

constexpr WPARAM kResetRange = 0;
constexpr WPARAM kResetVerticalZoom = 1;

// The length of the source in the current record, or 0 without one, so it also serves as the test
// for a source.
double HeadLength() {
  return Preview_HasSource() ? gCurrentPreview->source->LengthSeconds() : 0.0;
}

struct ScrollMetrics {
  int minimumThumb;
  int extent;
};

ScrollMetrics Peaks_ScrollMetrics(HWND view, int bar) {
  const SIZE size = Peaks_ClientSize(view);
  if (bar == SB_VERT) return {kVerticalThumb, size.cy};
  return {kMinHorizontalThumb, size.cx};
}

void SetBar(HWND view, int bar, int extent, ScrollThumb thumb, bool redraw) {
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  // The range equals the view's size in pixels, so thumb size and position are pixels too.
  info.nMax = extent;
  info.nPage = thumb.size;
  info.nPos = thumb.position;
  CoolSB_SetScrollInfo(view, bar, &info, redraw);
}

// The bar's state, with `nPos` where the thumb is now.
SCROLLINFO ReadBar(HWND view, int bar, int request) {
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_ALL;
  CoolSB_GetScrollInfo(view, bar, &info);
  // While the thumb is dragged, `nPos` still has the old place and `nTrackPos` the live one. Both
  // are full integers, unlike the 16 bits that the scroll message carries.
  if (request == SB_THUMBTRACK) info.nPos = info.nTrackPos;
  return info;
}

void ScrollBy(double distance) {
  Peaks_SetVisibleRange(Peaks_VisibleRange().MovedBy(distance));
}

double ScrollDistance(HWND view, int request) {
  const double visible = Peaks_VisibleRange().Width();
  switch (request) {
    case SB_LINELEFT:
      return -visible / kLinesPerView;
    case SB_LINERIGHT:
      return visible / kLinesPerView;
    case SB_PAGELEFT:
      return -visible / kPagesPerView;
    case SB_PAGERIGHT:
      return visible / kPagesPerView;
    case SB_LEFT:
      return -gViewStart;
    case SB_RIGHT:
      return 1.0 - gViewEnd;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: {
      const SCROLLINFO bar = ReadBar(view, SB_HORZ, request);
      // The thumb gives an absolute place, made relative here: position 100 of 400 with a view
      // start of 0.2 moves by 0.05. An empty range moves nothing.
      return bar.nMax > 0 ? static_cast<double>(bar.nPos) / bar.nMax - gViewStart : 0.0;
    }
    default:
      return 0.0;
  }
}

// Up enlarges and down reduces by the same factor, so a step each way returns to the old zoom,
// apart from rounding and limits.
double RequestedVerticalZoom(HWND view, int request) {
  const double zoom = gViewVerticalZoom;
  switch (request) {
    case SB_LINEUP:
      return zoom * kZoomPerLine;
    case SB_LINEDOWN:
      return zoom / kZoomPerLine;
    case SB_PAGEUP:
      return zoom * kZoomPerPage;
    case SB_PAGEDOWN:
      return zoom / kZoomPerPage;
    case SB_TOP:
      return kMaxVerticalZoom;
    case SB_BOTTOM:
      return kMinVerticalZoom;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: {
      const SCROLLINFO bar = ReadBar(view, SB_VERT, request);
      // The thumb can travel only the range less its own size. Where that yields no zoom, the
      // present one stays.
      return Peaks_ZoomAtThumb(bar.nPos, bar.nMax - static_cast<int>(bar.nPage)).value_or(zoom);
    }
    default:
      return zoom;
  }
}

void ZoomAtMiddle(HWND view, double amount) {
  Peaks_ZoomAt(view, Peaks_ClientSize(view).cx / 2, amount);
}

// Needs a loaded source. For 10 s at 48000 Hz it is 16 / 480000, about 0.000033 of the file.
double NarrowestWidth() {
  const double length = Preview_FileLength();
  const double sampleRate = Preview_FileSource()->SampleRateHz();
  if (length > 0.0 && sampleRate > 0.0) return kNarrowestSamples / (length * sampleRate);
  return kNarrowestShare;
}

// True when the view has to be drawn anew.
bool ApplyZoomMessage(HWND view, UINT message, WPARAM wParam, LPARAM lParam) {
  // The parameter is unsigned but carries a signed number; the cast to 32 bits brings the sign
  // back, so 0xFFFFFFFF becomes -1.
  const double amount = static_cast<int32_t>(wParam);
  switch (message) {
    case WM_HSCROLL:
      ScrollBy(ScrollDistance(view, LOWORD(wParam)));
      return true;
    case WM_VSCROLL:
      Peaks_SetVerticalZoom(RequestedVerticalZoom(view, LOWORD(wParam)));
      return true;
    case kMsgPeaksZoomStep:
      if (lParam != 0) return false;
      ZoomAtMiddle(view, wParam ? -kZoomPerStep : kZoomPerStep);
      return true;
    case kMsgPeaksZoomBy:
      if (lParam != 0 || amount == 0) return false;
      // The sign is turned round: an amount of 10 zooms by -0.05.
      ZoomAtMiddle(view, -amount * kZoomPerFineStep);
      return true;
    case kMsgPeaksMoveStart:
    case kMsgPeaksMoveEnd: {
      // The low word is the divisor that makes the amount a fraction of the file, so 5 over 500
      // moves the edge by 0.01. Zero is refused before the division.
      if (LOWORD(lParam) == 0) return false;
      const auto move = message == kMsgPeaksMoveStart ? Peaks_MoveStartEdge : Peaks_MoveEndEdge;
      move(amount / LOWORD(lParam), NarrowestWidth());
      return true;
    }
    case kMsgPeaksSaveRange:
      Peaks_AnchorEdges();
      // Moves nothing on screen, so no refresh is asked for.
      return false;
    case kMsgPeaksResetZoom:
      if (wParam == kResetRange) Peaks_SetVisibleRange(kWholeFile);
      if (wParam == kResetVerticalZoom) Peaks_SetVerticalZoom(1.0);
      return true;
    default:
      return false;
  }
}

}  // namespace

PeaksExtent Peaks_ExtentOf(HWND view) {
  PeaksExtent extent{.width = Peaks_ClientSize(view).cx, .seconds = Preview_FileLength()};
  // For media shorter than a millisecond, `samples` keeps its default. A rate below 1 Hz counts as
  // unknown, and 2 s then give 96000 samples.
  if (HeadLength() >= kShortestMedia) {
    const double sampleRate = Preview_FileSource()->SampleRateHz();
    extent.samples = extent.seconds * (sampleRate >= 1.0 ? sampleRate : kAssumedSampleRate);
  }
  return extent;
}

// Changes the range only; refreshing the view is left to the caller.
void Peaks_ZoomAt(HWND view, int x, double amount) {
  const PeaksExtent extent = Peaks_ExtentOf(view);
  Peaks_ZoomAround(x, extent.width, amount, extent.samples);
}

void Peaks_CreateScrollBars(HWND view) {
  // Has to come first, since the calls below act on the bars it sets up.
  InitializeCoolSB(view);
  CoolSB_SetResizingThumbEx(view, SB_HORZ, true);
  if (CoolSB_SetThemeIndex) CoolSB_SetThemeIndex(view, kScrollBarTheme);
  for (const int bar : {SB_HORZ, SB_VERT}) {
    const auto [minimumThumb, extent] = Peaks_ScrollMetrics(view, bar);
    CoolSB_SetMinThumbSize(view, bar, minimumThumb);
    // The horizontal thumb starts as wide as the bar, which stands for the whole file being
    // visible.
    SetBar(view, bar, extent, {0, bar == SB_HORZ ? extent : kVerticalThumb}, false);
  }
}

void Peaks_UpdateScroll(HWND view) {
  if (!view || gDisplayFlags.Has(Display::HidePeaksScrollBars)) return;
  const auto [width, height] = Peaks_ClientSize(view);
  SetBar(view, SB_HORZ, width, Peaks_HorizontalThumb(width), true);
  SetBar(view, SB_VERT, height, Peaks_VerticalThumb(height), true);
}

void Peaks_OnZoomMessage(HWND view, UINT message, WPARAM wParam, LPARAM lParam) {
  // The length test comes first because the handlers read the file source without checking for
  // one.
  if (HeadLength() > kShortestMedia && ApplyZoomMessage(view, message, wParam, lParam)) {
    Peaks_Refresh(view);
  }
}

bool Peaks_OnWheel(HWND view, UINT message, WPARAM wParam) {
  if (!Preview_HasSource()) return false;
  // Counts whole notches: a delta of 240 gives 2, and less than one `WHEEL_DELTA` gives 0.
  const int notches = GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA;
  const bool reversed = HostConfig_HasBit(gCfgMultiTouch, message == WM_MOUSEHWHEEL
                                                              ? kMultiTouchReverseHorizontalWheel
                                                              : kMultiTouchReverseWheel);
  const double amount = (reversed ? -notches : notches) * kZoomPerNotch;

  const ModifierKeys keys = Peaks_HeldKeys();
  // Shift wins over control. One notch is 0.125, so it scrolls by a sixteenth of the visible
  // width, or multiplies the vertical zoom by 1.125 upwards and 0.875 downwards.
  if (keys.shift) {
    ScrollBy(Peaks_VisibleRange().Width() * amount * kScrollPerWheelZoom);
  } else if (keys.control) {
    Peaks_SetVerticalZoom(gViewVerticalZoom * (1.0 + amount));
  } else {
    // Without a key, the zoom is centred on the column under the pointer.
    Peaks_ZoomAt(view, Peaks_PointerPosition(view).x, amount);
  }
  Peaks_Refresh(view);
  return true;
}
