/*
 * Puts a recording font behind the host's factory and checks when dpiAwareFont makes, keeps and
 * replaces its host fonts. A draw onto a ScaledBitmap lets the wrapper ask for a scale and work
 * out a height, and a font made for that height leaves an entry in gLog. The fixture installs the
 * factory, counts the fonts still alive at the end and clears the globals, so tests do not see
 * each other's fonts.
 */
#include "foundation/dpi_aware_font.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "foundation/format.h"
#include "host_api/host_functions.h"

namespace {

// What the host's fonts were told.
std::string gLog;
int gLiveFonts = 0;

class RecordingFont final : public PAVO_IFont {
 public:
  RecordingFont() { ++gLiveFonts; }
  ~RecordingFont() { --gLiveFonts; }
  void DeletingDestructor(int32_t flags) override { DestroyHostObject(this, flags); }
  // Owns the GDI font it is given, so it must read the description before deleting it.
  void AdoptGdiFont(HFONT font, int flags) override {
    LOGFONTA description;
    GetObjectA(font, sizeof description, &description);
    DeleteObject(font);
    gLog += Format("[%ld q%d %x]", description.lfHeight, description.lfQuality, flags);
  }
  Argb ChangeTextColour(Argb colour) override { return std::exchange(colour_, colour); }
  int ChangeSetting3(int) override { return 0; }
  int ChangeSetting4(int) override { return 0; }
  int ChangeSetting5(int) override { return 0; }
  void SetModeAndOpacity(int, float) override {}
  // Answers the colour it would draw in.
  int DrawTextScaled(PAVO_IBitmap*, const char*, int, RECT*, uint32_t) override { return colour_; }
  Argb CurrentTextColour() override { return colour_; }
  int StubZero() override { return 0; }
  int QueryMetric() override { return 17; }
  void ChangeSetting11(int) override {}

 private:
  Argb colour_ = 0;
};

class ScaledBitmap final : public PAVO_IBitmap {
 public:
  explicit ScaledBitmap(int scale) : scale_(scale) {}
  // Empty because these bitmaps live on the stack and must not be freed.
  void DeletingDestructor(int32_t) override {}
  Argb* Pixels() override { return nullptr; }
  int Width() override { return 0; }
  int Height() override { return 0; }
  int RowSpan() override { return 0; }
  bool Resize(int, int) override { return false; }
  HDC DeviceContext() override { return nullptr; }
  intptr_t Query(int code, void*) override { return code == kQueryScale ? scale_ : 0; }

 private:
  int scale_;
};

class DpiAwareFont : public testing::Test {
 protected:
  DpiAwareFont() {
    PAVO_CreateFont = []() -> PAVO_IFont* { return new RecordingFont; };
    description_.lfHeight = -14;
    font_->SetDescription(description_);
  }
  // The font has to go before the count is read: as a member it would otherwise outlive this body
  // and be counted as still alive.
  ~DpiAwareFont() override {
    font_.reset();
    EXPECT_EQ(gLiveFonts, 0);
    PAVO_CreateFont = nullptr;
    gLog.clear();
  }

  // The GDI fonts that drawing at these scales makes.
  std::string FontsMadeFor(std::initializer_list<int> scales) {
    for (const int scale : scales) {
      ScaledBitmap bitmap(scale);
      font_->DrawTextScaled(&bitmap, "", -1, nullptr, 0);
    }
    return std::exchange(gLog, "");
  }

  LOGFONTA description_ = {};
  HostPtr<dpiAwareFont> font_{new dpiAwareFont};
};

TEST_F(DpiAwareFont, KeepsTheFontsOfTheLastFourHeights) {
  // Heights are 14 * scale / 256, so 300 gives 16, and 0 shares height 14 with 256. Drawing at 256
  // again leaves 16 the least recently used, which 768 (height 42) then pushes out, so 300 has to
  // make it anew.
  EXPECT_EQ(FontsMadeFor({0, 256, 300, 384, 512, 256}),
            "[-14 q3 200][-16 q0 600][-21 q0 600][-28 q0 600]");
  EXPECT_EQ(FontsMadeFor({768, 256, 384, 512}), "[-42 q0 600]");
  EXPECT_EQ(FontsMadeFor({300}), "[-16 q0 600]");
  EXPECT_EQ(gLiveFonts, 4);
}

TEST_F(DpiAwareFont, ChangedFlagsRenewTheFonts) {
  // Static so that the lambda, which captures nothing, can read it.
  static int flags = 0;
  font_->SetDescription(description_, [](int) { return flags; });
  FontsMadeFor({256});
  flags = 4;
  EXPECT_EQ(FontsMadeFor({256}), "");
  flags = PAVO_IFont::kSmoothAtAnySize;
  EXPECT_EQ(FontsMadeFor({256}), "[-14 q0 600]");
}

TEST_F(DpiAwareFont, PassesSettingsOnOnlyWhenItDraws) {
  font_->ChangeTextColour(7);
  // Measuring must not hand the colour on: the recording font still answers its initial 0.
  EXPECT_EQ(font_->DrawTextScaled(nullptr, "", -1, nullptr, DT_CALCRECT), 0);
  EXPECT_EQ(font_->DrawTextScaled(nullptr, "", -1, nullptr, 0), 7);
}

TEST_F(DpiAwareFont, TriesAgainWhenTheHostHadNoFont) {
  const auto create = std::exchange(PAVO_CreateFont, nullptr);
  EXPECT_EQ(font_->DrawTextScaled(nullptr, "", -1, nullptr, 0), 0);
  // 10 is the answer without a host font, 17 the recording font's own.
  EXPECT_EQ(font_->QueryMetric(), 10);
  PAVO_CreateFont = create;
  EXPECT_EQ(font_->QueryMetric(), 17);
  EXPECT_EQ(gLog, "[-14 q3 200]");
}

}  // namespace
