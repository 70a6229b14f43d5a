// The host's bitmap: pixels that both the canvas and GDI can draw on.
#pragma once

#include <windows.h>

#include "foundation/windows_handle.h"
#include "host_api/raster.h"

namespace host {

class Bitmap final : public PAVO_IBitmap {
 public:
  Bitmap(BitmapKind kind, int width, int height);

  void DeletingDestructor(int32_t flags) override { DestroyHostObject(this, flags); }
  Argb* Pixels() override;
  int Width() override { return width_; }
  int Height() override { return height_; }
  int RowSpan() override { return width_; }
  bool Resize(int width, int height) override;
  HDC DeviceContext() override { return dc_.get(); }
  // Bitmaps here are always in device pixels, so they have no scale of their own.
  intptr_t Query(int code, void* /*data*/) override { return code == kQueryScale ? kUnitScale : 0; }

 private:
  // Declared before the context, which must let go of it first.
  UniqueGdiObject<HBITMAP> section_;
  UniqueResource<HDC, DeleteDC> dc_;
  Argb* pixels_ = nullptr;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace host
