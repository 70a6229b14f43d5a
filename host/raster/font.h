// The host's font. GDI shapes the text; it is then blended in, so that it can be translucent.
#pragma once

#include <windows.h>

#include <string>
#include <utility>

#include "host/raster/bitmap.h"
#include "host/raster/canvas.h"

namespace host {

class Font final : public PAVO_IFont {
 public:
  void DeletingDestructor(int32_t flags) override { DestroyHostObject(this, flags); }
  void AdoptGdiFont(HFONT font, int flags) override;
  Argb ChangeTextColour(Argb colour) override { return std::exchange(ink_.colour, colour); }
  int ChangeSetting3(int value) override { return std::exchange(background_, value); }
  int ChangeSetting4(int value) override { return std::exchange(effectColour_, value); }
  int ChangeSetting5(int value) override { return std::exchange(backgroundMode_, value); }
  void SetModeAndOpacity(int /*mode*/, float opacity) override { ink_.opacity = opacity; }
  int DrawTextScaled(PAVO_IBitmap* bitmap, const char* text, int length, RECT* rect,
                     uint32_t flags) override;
  Argb CurrentTextColour() override { return ink_.colour; }
  int StubZero() override { return 0; }
  int QueryMetric() override;
  void ChangeSetting11(int value) override { lineSpacing_ = value; }

 private:
  int Blend(const Canvas& canvas, const std::wstring& text, RECT rect, uint32_t flags);

  // Declared before the mask, whose context must let go of it first.
  UniqueGdiObject<HFONT> ownedFont_;
  Bitmap mask_{BitmapKind::WithDeviceContext, 1, 1};
  Ink ink_;
  int background_ = 0;
  int effectColour_ = 0;
  int backgroundMode_ = TRANSPARENT;
  int lineSpacing_ = 0;
};

}  // namespace host
