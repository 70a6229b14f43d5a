// The host's bitmaps and fonts, which the PAVO_ functions draw with, and its theme colours. Both
// interfaces are called by slot, so the order of their operations is fixed.
#pragma once

#include <cstddef>
#include <cstdint>

#include "host_api/host_object.h"
#include "host_api/windows_types.h"

// 0xAARRGGBB.
using Argb = uint32_t;
// Windows' COLORREF, 0x00BBGGRR.
using ColorRef = uint32_t;

constexpr Argb ArgbFromColorRef(ColorRef colour, uint32_t alpha = 0xFF) {
  return alpha << 24 | (colour & 0xFF) << 16 | (colour & 0xFF00) | (colour >> 16 & 0xFF);
}

// The scale of a window or bitmap at 96 dots per inch.
inline constexpr int kUnitScale = 256;

// The kind argument of PAVO_CreateBitmap.
enum class BitmapKind : int32_t { Memory = 0, WithDeviceContext = 1 };

// Bits of the mode argument of the drawing functions. Opacity applies in every mode.
inline constexpr int kRasterCopy = 0;
inline constexpr int kRasterUseSourceAlpha = 0x10000;  // The source's alpha scales the opacity.
inline constexpr int kRasterUnfiltered = 0x20000;      // Scaling takes the nearest pixel.

// Bits of the flags argument of DrawItemRulerBeats.
inline constexpr int kRulerLabels = 2;
inline constexpr int kRulerWholeBeats = 4;  // Count beats from the start, not measures.

// Slots 1 to 7 are this project's: the workstation's interface gives only slot 8.
class PAVO_IBitmap : public HostObject {
 public:
  // A code of Query: answers the drawing scale (see kUnitScale), or 0 when there is none.
  static constexpr int kQueryScale = 0x2004;

  // Top row first.
  virtual Argb* Pixels() = 0;
  virtual int Width() = 0;
  virtual int Height() = 0;
  // Pixels from one row to the next.
  virtual int RowSpan() = 0;
  virtual void ReservedSlot5() {}
  // True when the size changed; the pixels are then undefined.
  virtual bool Resize(int width, int height) = 0;
  // Null unless made as BitmapKind::WithDeviceContext.
  virtual HDC DeviceContext() = 0;
  virtual intptr_t Query(int code, void* data) = 0;

 protected:
  ~PAVO_IBitmap() = default;
};

class PAVO_IFont : public HostObject {
 public:
  // Flags of AdoptGdiFont.
  static constexpr int kOwnsGdiFont = 0x200;
  static constexpr int kSmoothAtAnySize = 0x400;

  // Draws with `font` from now on. A font adopted with kOwnsGdiFont is deleted when replaced.
  virtual void AdoptGdiFont(HFONT font, int flags) = 0;
  // This and the next three return the previous value.
  virtual Argb ChangeTextColour(Argb colour) = 0;
  // The background colour, as Argb.
  virtual int ChangeSetting3(int value) = 0;
  // The colour of effects such as shadows, as Argb.
  virtual int ChangeSetting4(int value) = 0;
  // The background mode: 1 is transparent, 2 opaque.
  virtual int ChangeSetting5(int value) = 0;
  virtual void SetModeAndOpacity(int mode, float opacity) = 0;
  // Like DrawText, for UTF-8; a length of -1 means terminated. With DT_CALCRECT it only measures,
  // and `bitmap` may be null. Returns the text's height.
  virtual int DrawTextScaled(PAVO_IBitmap* bitmap, const char* text, int length, RECT* rect,
                             uint32_t flags) = 0;
  virtual Argb CurrentTextColour() = 0;
  virtual int StubZero() = 0;
  // The height of a line.
  virtual int QueryMetric() = 0;
  // Extra pixels between lines.
  virtual void ChangeSetting11(int value) = 0;

 protected:
  ~PAVO_IFont() = default;
};

using BitmapPtr = HostPtr<PAVO_IBitmap>;
using FontPtr = HostPtr<PAVO_IFont>;

// What GetColorThemeStruct points to. The unnamed stretches are the host's.
struct ColorTheme {
  uint32_t reserved0[62] = {};
  ColorRef peaksEmpty = 0;  // The waveform area when there is nothing to show.
  ColorRef selectionEdge = 0;
  uint32_t reserved1[22] = {};
  ColorRef selectionFill = 0;
  int32_t selectionMode = 0;  // For ColorTheme_FillRect.
  uint32_t reserved2[70] = {};
  ColorRef editedText = 0;  // List cells whose edit is not yet in the file.
  ColorRef editedTextSelected = 0;
  uint32_t reserved3[517] = {};
  ColorRef peaksText = 0;  // Also the frame, markers, play cursor and rulers.
  ColorRef peaksNote = 0;  // The name of the detected note.
};

static_assert(offsetof(ColorTheme, peaksEmpty) == 0xF8 &&
              offsetof(ColorTheme, selectionEdge) == 0xFC &&
              offsetof(ColorTheme, selectionFill) == 0x158 &&
              offsetof(ColorTheme, selectionMode) == 0x15C &&
              offsetof(ColorTheme, editedText) == 632 &&
              offsetof(ColorTheme, editedTextSelected) == 636 &&
              offsetof(ColorTheme, peaksText) == 0xA94 && offsetof(ColorTheme, peaksNote) == 0xA98);
