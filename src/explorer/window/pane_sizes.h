// The sizes that the splitters set, and their limits. They are kept in pixels at 96 dots per inch.
#pragma once

#include <cstdint>

#include "explorer/window/window_scale.h"

// Sizes of the tree that are no length. Any negative size counts as `kTemplatePaneSize`.
inline constexpr int32_t kTemplatePaneSize = -1;
inline constexpr int32_t kCollapsedPaneSize = 0;

inline constinit int32_t gPeakHeight = 80;                     // "peak_height"
inline constinit int32_t gShortcutWidth = kTemplatePaneSize;   // "shortcut_width"
inline constinit int32_t gShortcutHeight = kTemplatePaneSize;  // "shortcut_height"

// The tree's height while it stands above the list, else its width.
int32_t& Explorer_TreeSize();

// Each keeps a length in window pixels within the limits that `room` sets.
int Explorer_LimitPeaksHeight(int height, int room, WindowScale scale);
int Explorer_LimitTreeWidth(int width, int room, WindowScale scale);
int Explorer_LimitTreeHeight(int height, int room, WindowScale scale);

// The size to keep when a splitter is dragged to make its pane that many pixels large.
int32_t Explorer_DraggedPeaksHeight(int height, int room, WindowScale scale);
int32_t Explorer_DraggedTreeWidth(int width, int room, WindowScale scale);
int32_t Explorer_DraggedTreeHeight(int height, int room, WindowScale scale);
