/*
 * Composes the whole view in a back buffer and copies it to the window on each paint. A paint
 * prepares the canvas with current size, colours and fonts, draws the waveform, its overlays and
 * the detected note, or else an automation item or an empty area, and puts the frame on top. The
 * note travels back up as a return value and is announced once the painting is over. The bitmap
 * and fonts are kept between paints and are created on demand, so releasing them at any time only
 * costs the next paint some work.
 */
#include "preview/peaks/peaks_paint.h"

#include <utility>

#include "foundation/dpi_aware_font.h"
#include "foundation/format.h"
#include "host_api/window_ids.h"
#include "preview/engine/preview_records.h"
#include "preview/insert/sampler_notes.h"
#include "preview/peaks/peaks_canvas.h"
#include "preview/peaks/peaks_layers.h"
#include "preview/peaks/pitch_overlay.h"
#include "preview/peaks/view_input.h"
#include "preview/peaks/waveform.h"

namespace {

constexpr int kRulerHeight = 20;
constexpr int kSmallFontHeight = 14;
constexpr int kBigFontHeight = 28;
// About half opaque, so that the waveform shows through the selection.
constexpr uint32_t kSelectionAlpha = 0x80;

// Everything is drawn here first and reaches the window in one copy, so that nothing flickers.
BitmapPtr gPeaksBackBuffer;
// Empty until the first paint and again after a release; `ReadyFont` fills them.
struct {
  FontPtr labels;
  FontPtr note;
} gPeaksFonts;

// Stands in when the host offers no theme. The selection mode keeps the default of `ColorTheme`.
ColorTheme ThemeFromSystemColours() {
  ColorTheme theme;
  theme.peaksText = theme.peaksNote = GSC_mainwnd(COLOR_BTNTEXT);
  theme.selectionEdge = theme.selectionFill = GSC_mainwnd(COLOR_HIGHLIGHT);
  theme.peaksEmpty = GSC_mainwnd(COLOR_WINDOW);
  return theme;
}

// Theme colours are in COLORREF order and the bitmap wants ARGB, so each one is converted. The
// background comes from the host's window colours even when there is a theme.
PeaksPalette PaletteOf(const ColorTheme& theme) {
  return {
      .background = ArgbFromColorRef(GSC_mainwnd(COLOR_BTNFACE)),
      .text = ArgbFromColorRef(theme.peaksText),
      .note = ArgbFromColorRef(theme.peaksNote),
      .empty = ArgbFromColorRef(theme.peaksEmpty),
      .selectionEdge = ArgbFromColorRef(theme.selectionEdge),
      .selectionFill = ArgbFromColorRef(theme.selectionFill, kSelectionAlpha),
      .selectionMode = theme.selectionMode,
  };
}

PeaksPalette CurrentPalette() {
  // The function pointer and its result can each be null. Asking on every paint lets a changed
  // theme show without any notification.
  const ColorTheme* theme = GetColorThemeStruct ? GetColorThemeStruct(nullptr) : nullptr;
  return theme ? PaletteOf(*theme) : PaletteOf(ThemeFromSystemColours());
}

FontPtr MakeFont(int height) {
  LOGFONTA description{};
  description.lfHeight = height;
  description.lfWeight = FW_NORMAL;
  YVK_CopyStringBounded(description.lfFaceName, "Arial", LF_FACESIZE);
  HostPtr<dpiAwareFont> font(new dpiAwareFont);
  font->SetDescription(description);
  return font;
}

PAVO_IFont* ReadyFont(FontPtr& font, int height, Argb colour) {
  if (!font) font = MakeFont(height);
  // Set on every call, because the kept font may still have the colour of an earlier theme.
  font->ChangeTextColour(colour);
  return font.get();
}

// Its bitmap is null when the host has none to give.
PeaksCanvas PrepareCanvas(HWND view) {
  const auto [width, height] = Peaks_ClientSize(view);
  // A failed creation leaves the pointer null, so the next paint tries again.
  if (!gPeaksBackBuffer) {
    gPeaksBackBuffer.reset(PAVO_CreateBitmap(BitmapKind::WithDeviceContext, width, height));
  }
  // The kept bitmap follows the view's size here; no size message has to touch it.
  if (gPeaksBackBuffer) gPeaksBackBuffer->Resize(width, height);

  const PeaksPalette colours = CurrentPalette();
  PeaksCanvas canvas{
      .bitmap = gPeaksBackBuffer.get(),
      .smallFont = ReadyFont(gPeaksFonts.labels, kSmallFontHeight, colours.text),
      .bigFont = ReadyFont(gPeaksFonts.note, kBigFontHeight, colours.note),
      .colours = colours,
      .scale = GetWindowDPIScalingForDialog(view),
      .width = width,
      .height = height,
      .waveHeight = height,
  };
  // The strip for the ruler is given up only when both ruler functions exist. A view 120 pixels
  // high at normal scaling then keeps 100 for the waveform; otherwise the waveform has the full
  // height.
  if (DrawItemRuler && DrawItemRulerBeats) canvas.waveHeight -= canvas.Scaled(kRulerHeight);
  return canvas;
}

void DrawFrame(const PeaksCanvas& canvas) {
  const int width = canvas.width;
  const int height = canvas.waveHeight;
  canvas.Fill(0, 0, width, 1, canvas.colours.text);
  canvas.Fill(0, height - 1, width, 1, canvas.colours.text);
  // The corners belong to the horizontal lines, so the sides start at 1 and are two pixels
  // shorter.
  canvas.Fill(0, 1, 1, height - 2, canvas.colours.text);
  canvas.Fill(width - 1, 1, 1, height - 2, canvas.colours.text);
}

// Returns the detected note that it drew.
int Draw(const PeaksCanvas& canvas) {
  // Cleared first, because only a source with a length sets it again further down.
  gPlayCursorFraction = 0.0;
  canvas.Fill(0, canvas.waveHeight, canvas.width, canvas.height - canvas.waveHeight,
              canvas.colours.background);
  int note = kNoShownNote;
  if (Preview_HasSource()) {
    Peaks_DrawWaveform(canvas);
    Peaks_DrawOverlays(canvas);
    note = Peaks_DrawDetectedPitch(canvas);
  } else if (!Peaks_DrawAutomationItem(canvas)) {
    // The last column and row are left out; the frame covers them.
    canvas.Fill(0, 0, canvas.width - 1, canvas.waveHeight - 1, canvas.colours.empty);
  }
  DrawFrame(canvas);
  return note;
}

// The field has no width: it is there for screen readers.
void AnnounceNote(HWND view, int note) {
  // Paints come far more often than new notes, so the field is written only on a change.
  if (std::exchange(gPeaksShownNote, note) == note) return;
  // `kNoShownNote` has to be caught before the remainder is taken: -1 would stay -1, which is no
  // index. The octave is dropped, so notes an octave apart get the same name.
  SetDlgItemTextA(GetParent(view), Id(Control::DetectedPitch),
                  note == kNoShownNote ? "" : gNoteNames[note % kNotesPerOctave]);
}

}  // namespace

void Peaks_Paint(HWND view) {
  PAINTSTRUCT paint;
  const HDC window = BeginPaint(view, &paint);
  if (!window) return;

  int note = kNoShownNote;
  if (const PeaksCanvas canvas = PrepareCanvas(view); canvas.bitmap) {
    note = Draw(canvas);
    BitBlt(window, 0, 0, canvas.width, canvas.height, canvas.bitmap->DeviceContext(), 0, 0,
           SRCCOPY);
  }
  // Every successful `BeginPaint` needs this call, even when there was no bitmap to copy.
  EndPaint(view, &paint);
  AnnounceNote(view, note);
}

void Peaks_ReleaseDrawingResources() {
  gPeaksFonts = {};
  gPeaksBackBuffer.reset();
  Peaks_ReleaseWaveform();
}
