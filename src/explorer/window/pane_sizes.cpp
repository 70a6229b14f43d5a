#include "explorer/window/pane_sizes.h"

#include "preview/preview_options.h"

namespace {

constexpr int kMinPeaksHeight = 40;
// Even a collapsed tree keeps a strip, so that its splitter can be grabbed again.
constexpr int kMinTreeSize = 2;
// A tree dragged to no more than this many strips snaps shut.
constexpr int kSnapShutStrips = 4;

// The most of the room that a pane may take.
struct Share {
  int parts;
  int whole;

  int Of(int room) const { return room * parts / whole; }
};
constexpr Share kMostPeaksHeight{7, 16};
constexpr Share kMostTreeWidth{1, 2};
constexpr Share kMostTreeHeight{5, 8};

int Limit(int length, int least, int most) {
  return std::clamp(length, least, std::max(least, most));
}

bool SnapsShut(int treeSize, WindowScale scale) {
  return treeSize <= kSnapShutStrips * scale.ToPixels(kMinTreeSize);
}

}  // namespace

int32_t& Explorer_TreeSize() {
  return gLayoutFlags.Has(Layout::Vertical) ? gShortcutHeight : gShortcutWidth;
}

int Explorer_LimitPeaksHeight(int height, int room, WindowScale scale) {
  return Limit(height, scale.ToPixels(kMinPeaksHeight), kMostPeaksHeight.Of(room));
}

int Explorer_LimitTreeWidth(int width, int room, WindowScale scale) {
  return Limit(width, scale.ToPixels(kMinTreeSize), kMostTreeWidth.Of(room));
}

int Explorer_LimitTreeHeight(int height, int room, WindowScale scale) {
  return Limit(height, scale.ToPixels(kMinTreeSize), kMostTreeHeight.Of(room));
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
