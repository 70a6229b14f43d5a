// A font for the host's bitmaps that follows each bitmap's drawing scale.
//
// A host font has one pixel height. This one keeps a description and the drawing settings, and
// draws through host fonts for the last four heights it was asked for. The host accepts it
// wherever it accepts a font of its own.
#pragma once

#include <windows.h>

#include <array>

#include "host_api/raster.h"

class __PAVO_dpiAwareFont : public PAVO_IFont {
 public:
  // Called with 0 before each use; answers the flags for AdoptGdiFont.
  using FlagsCallback = int (*)(int);

  void SetDescription(const LOGFONTA& description, FlagsCallback flagsCallback = nullptr);

  void AdoptGdiFont(HFONT, int) override {}
  Argb ChangeTextColour(Argb colour) override;
  int ChangeSetting3(int value) override;
  int ChangeSetting4(int value) override;
  int ChangeSetting5(int value) override;
  void SetModeAndOpacity(int mode, float opacity) override;
  int DrawTextScaled(PAVO_IBitmap* bitmap, const char* text, int length, RECT* rect,
                     uint32_t flags) override;
  Argb CurrentTextColour() override { return textColour_; }
  int StubZero() override { return 0; }
  int QueryMetric() override;
  void ChangeSetting11(int value) override { setting11_ = value; }

 protected:
  ~__PAVO_dpiAwareFont() = default;

  // A new host font that the caller owns, or null.
  virtual PAVO_IFont* CreateInnerFont() = 0;

 private:
  struct Slot {
    FontPtr font;
    // The height of the GDI font it was last given; 0 when it needs a new one.
    int height = 0;
  };

  void RefreshFlags();
  void Unconfigure();
  Slot& TakeSlot(int height);
  PAVO_IFont* InnerFontFor(int height, int width, int flags);
  void PassSettingsTo(PAVO_IFont& font) const;

  // The most recently used comes last.
  std::array<Slot, 4> cache_;
  FlagsCallback flagsCallback_ = nullptr;
  int flags_ = 0;
  Argb textColour_ = 0;
  int setting3_ = 0;
  int setting4_ = 0;
  int setting5_ = TRANSPARENT;
  int mode_ = kRasterCopy;
  float opacity_ = 1.0f;
  int setting11_ = 0;
  LOGFONTA description_ = {};
};

class dpiAwareFont final : public __PAVO_dpiAwareFont {
 public:
  // Only for a font made with `new`.
  void DeletingDestructor(int32_t flags) override { DestroyHostObject(this, flags); }

 private:
  PAVO_IFont* CreateInnerFont() override;
};
