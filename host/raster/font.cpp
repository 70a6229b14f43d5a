/*
 * GDI draws white letters into a private mask bitmap, and the brightness of its pixels then
 * decides how strongly the ink is plotted on the target. Adopting a font selects it into the
 * mask's device context, which measuring and drawing both use afterwards. Colours and opacity last
 * from call to call, so they must be set before the text is drawn.
 */
#include "host/raster/font.h"

#include <algorithm>

#include "foundation/wide_text.h"

namespace host {

void Font::AdoptGdiFont(HFONT font, int flags) {
  // The new font is selected before the old one is released, since GDI cannot delete a font that a
  // context still holds.
  SelectObject(mask_.DeviceContext(), font ? font : GetStockObject(DEFAULT_GUI_FONT));
  // Adopting the owned font again must not reset it, or the selected handle itself would be
  // deleted.
  if (font != ownedFont_.get()) ownedFont_.reset(flags & kOwnsGdiFont ? font : nullptr);
}

int Font::QueryMetric() {
  TEXTMETRICW metrics = {};
  GetTextMetricsW(mask_.DeviceContext(), &metrics);
  return metrics.tmHeight + lineSpacing_;
}

int Font::DrawTextScaled(PAVO_IBitmap* bitmap, const char* text, int length, RECT* rect,
                         uint32_t flags) {
  if (!text || !rect) return 0;
  const std::wstring wide =
      Widen(length < 0 ? std::string_view(text) : std::string_view(text, length));
  if (flags & DT_CALCRECT) return DrawTextW(mask_.DeviceContext(), wide.c_str(), -1, rect, flags);
  return Blend(Canvas(bitmap), wide, *rect, flags);
}

// White text on a black mask tells how much of each pixel the letters cover.
int Font::Blend(const Canvas& canvas, const std::wstring& text, RECT rect, uint32_t flags) {
  const Box box =
      canvas.Clip({rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top});
  if (box.width == 0 || box.height == 0) return 0;
  mask_.Resize(std::max(box.width, mask_.Width()), std::max(box.height, mask_.Height()));

  const HDC dc = mask_.DeviceContext();
  PatBlt(dc, 0, 0, box.width, box.height, BLACKNESS);
  SetTextColor(dc, RGB(255, 255, 255));
  SetBkMode(dc, TRANSPARENT);
  // The text keeps its full rectangle when clipped: with left at -5 the box starts at 0, and the
  // letters start 5 pixels outside the mask.
  OffsetRect(&rect, -box.x, -box.y);
  const int height = DrawTextW(dc, text.c_str(), -1, &rect, flags);

  if (backgroundMode_ == OPAQUE) canvas.Fill(box, {static_cast<Argb>(background_), ink_.opacity});
  const Canvas mask(&mask_);
  const Box drawn = mask.Clip({0, 0, box.width, box.height});
  for (int y = 0; y < drawn.height; ++y) {
    for (int x = 0; x < drawn.width; ++x) {
      const Argb green = mask.At(x, y) >> 8 & 0xFF;
      if (green) canvas.Plot(box.x + x, box.y + y, {ink_.colour, ink_.opacity * green / 255});
    }
  }
  return height;
}

}  // namespace host
