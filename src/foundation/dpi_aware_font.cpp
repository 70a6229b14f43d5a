#include "foundation/dpi_aware_font.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "host_api/host_functions.h"

namespace {

// The one flag of the callback's answer that is never passed on.
constexpr int kIgnoredFlag = 4;
// Up to this height text is sharper without smoothing.
constexpr int kLargestUnsmoothedHeight = 14;
constexpr int kMetricWithoutFont = 10;

}  // namespace

void __PAVO_dpiAwareFont::SetDescription(const LOGFONTA& description, FlagsCallback flagsCallback) {
  description_ = description;
  flagsCallback_ = flagsCallback;
  flags_ = 0;
  Unconfigure();
}

Argb __PAVO_dpiAwareFont::ChangeTextColour(Argb colour) {
  return std::exchange(textColour_, colour);
}

int __PAVO_dpiAwareFont::ChangeSetting3(int value) {
  return std::exchange(setting3_, value);
}

int __PAVO_dpiAwareFont::ChangeSetting4(int value) {
  return std::exchange(setting4_, value);
}

int __PAVO_dpiAwareFont::ChangeSetting5(int value) {
  return std::exchange(setting5_, value);
}

void __PAVO_dpiAwareFont::SetModeAndOpacity(int mode, float opacity) {
  mode_ = mode;
  opacity_ = opacity;
}

int __PAVO_dpiAwareFont::DrawTextScaled(PAVO_IBitmap* bitmap, const char* text, int length,
                                        RECT* rect, uint32_t flags) {
  const int scale =
      bitmap ? static_cast<int>(bitmap->Query(PAVO_IBitmap::kQueryScale, nullptr)) : 0;
  RefreshFlags();
  PAVO_IFont* const font =
      scale == 0 || scale == kUnitScale
          ? InnerFontFor(description_.lfHeight, description_.lfWidth, flags_)
          : InnerFontFor(description_.lfHeight * scale / kUnitScale,
                         description_.lfWidth * scale / kUnitScale, flags_ | kSmoothAtAnySize);
  if (!font) return 0;
  if (!(flags & DT_CALCRECT)) PassSettingsTo(*font);
  return font->DrawTextScaled(bitmap, text, length, rect, flags);
}

int __PAVO_dpiAwareFont::QueryMetric() {
  RefreshFlags();
  PAVO_IFont* const font = InnerFontFor(description_.lfHeight, description_.lfWidth, flags_);
  return font ? font->QueryMetric() : kMetricWithoutFont;
}

void __PAVO_dpiAwareFont::RefreshFlags() {
  const int flags = flagsCallback_ ? flagsCallback_(0) & ~kIgnoredFlag : 0;
  if (std::exchange(flags_, flags) != flags) Unconfigure();
}

void __PAVO_dpiAwareFont::Unconfigure() {
  for (Slot& slot : cache_) slot.height = 0;
}

// The slot for a height, else a free one, else the least recently used; now the most recent.
__PAVO_dpiAwareFont::Slot& __PAVO_dpiAwareFont::TakeSlot(int height) {
  const auto found = std::find_if(cache_.rbegin(), cache_.rend(), [height](const Slot& slot) {
    return slot.height == height || slot.height == 0;
  });
  const auto taken = found == cache_.rend() ? cache_.begin() : std::prev(found.base());
  if (taken->height != height) taken->height = 0;
  std::rotate(taken, std::next(taken), cache_.end());
  return cache_.back();
}

PAVO_IFont* __PAVO_dpiAwareFont::InnerFontFor(int height, int width, int flags) {
  Slot& slot = TakeSlot(height);
  if (!slot.font) slot.font.reset(CreateInnerFont());
  if (!slot.font || slot.height != 0) return slot.font.get();

  LOGFONTA sized = description_;
  sized.lfHeight = height;
  sized.lfWidth = width;
  if (!(flags_ & kSmoothAtAnySize) && std::abs(height) <= kLargestUnsmoothedHeight) {
    sized.lfQuality = NONANTIALIASED_QUALITY;
  }
  slot.height = height;
  slot.font->AdoptGdiFont(CreateFontIndirectA(&sized), flags | kOwnsGdiFont);
  return slot.font.get();
}

void __PAVO_dpiAwareFont::PassSettingsTo(PAVO_IFont& font) const {
  font.ChangeTextColour(textColour_);
  font.ChangeSetting3(setting3_);
  font.ChangeSetting4(setting4_);
  font.ChangeSetting5(setting5_);
  font.SetModeAndOpacity(mode_, opacity_);
  font.ChangeSetting11(setting11_);
}

PAVO_IFont* dpiAwareFont::CreateInnerFont() {
  return PAVO_CreateFont ? PAVO_CreateFont() : nullptr;
}
