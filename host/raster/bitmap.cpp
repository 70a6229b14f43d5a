/*
 * Keeps 32-bit pixels in a GDI section, so that GDI and code that writes pixels directly share one
 * memory.
 */
#include "host/raster/bitmap.h"

#include <algorithm>

namespace host {

Bitmap::Bitmap(BitmapKind kind, int width, int height) {
  if (kind == BitmapKind::WithDeviceContext) dc_.reset(CreateCompatibleDC(nullptr));
  Resize(width, height);
}

Argb* Bitmap::Pixels() {
  // GDI may hold drawing back in a batch, which must land before the pixels are touched directly.
  if (dc_) GdiFlush();
  return pixels_;
}

bool Bitmap::Resize(int width, int height) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  if (width == width_ && height == height_) return false;

  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  // GDI makes no section of size zero, so an empty side gets one pixel while the stored size stays
  // 0.
  info.bmiHeader.biWidth = std::max(width, 1);
  info.bmiHeader.biHeight = -std::max(height, 1);  // Negative puts the top row first.
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  void* pixels = nullptr;
  UniqueGdiObject<HBITMAP> section(
      CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &pixels, nullptr, 0));
  if (!section) return false;

  // The old section must leave the context before the next line deletes it.
  if (dc_) SelectObject(dc_.get(), section.get());
  section_ = std::move(section);
  pixels_ = static_cast<Argb*>(pixels);
  width_ = width;
  height_ = height;
  return true;
}

}  // namespace host
