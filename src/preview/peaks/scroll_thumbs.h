// Where the thumbs of the peaks view's scroll bars stand. A bar has one unit for each pixel of the
// view. The horizontal thumb is the visible range; the vertical one is the zoom, highest on top.
#pragma once

#include <optional>

inline constexpr int kMinHorizontalThumb = 20;
inline constexpr int kVerticalThumb = 10;

struct ScrollThumb {
  int position = 0;
  int size = 0;
};

ScrollThumb Peaks_HorizontalThumb(int width);
ScrollThumb Peaks_VerticalThumb(int height);

// `travel` is how far the vertical thumb can move; none when it cannot.
std::optional<double> Peaks_ZoomAtThumb(int position, int travel);
