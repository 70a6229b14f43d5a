#include "explorer/window/pane_sizes.h"

#include "preview/preview_options.h"

namespace {

constexpr int kMinPeaksHeight = 40;
// Even a collapsed tree keeps a strip, so that its splitter can be grabbed again.
constexpr int kMinTreeSize = 2;

int Limit(int length, int least, int most) {
  return std::clamp(length, least, std::max(least, most));
}

bool SnapsShut(int treeSize, WindowScale scale) {
  return treeSize <= 4 * scale.ToPixels(kMinTreeSize);
}

}  // namespace

int32_t& Explorer_TreeSize() {
  return gLayoutFlags.Has(Layout::Vertical) ? gShortcutHeight : gShortcutWidth;
}

int Explorer_LimitPeaksHeight(int height, int room, WindowScale scale) {
  return Limit(height, scale.ToPixels(kMinPeaksHeight), room * 7 / 16);
}

int Explorer_LimitTreeWidth(int width, int room, WindowScale scale) {
  return Limit(width, scale.ToPixels(kMinTreeSize), room / 2);
}

int Explorer_LimitTreeHeight(int height, int room, WindowScale scale) {
  return Limit(height, scale.ToPixels(kMinTreeSize), room * 5 / 8);
}

int32_t Explorer_DraggedPeaksHeight(int height, int room, WindowScale scale) {
  return scale.FromPixels(Explorer_LimitPeaksHeight(height, room, scale));
}

int32_t Explorer_DraggedTreeWidth(int width, int room, WindowScale scale) {
  if (SnapsShut(width, scale)) return kCollapsedPaneSize;
  return scale.FromPixels(Explorer_LimitTreeWidth(width, room, scale));
}

int32_t Explorer_DraggedTreeHeight(int height, int room, WindowScale scale) {
  if (SnapsShut(height, scale)) return kCollapsedPaneSize;
  return scale.FromPixels(Explorer_LimitTreeHeight(height, room, scale));
}
