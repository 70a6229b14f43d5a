// Drawing on a bitmap's pixels. Everything is clipped, and curved or slanted edges are smooth.
#pragma once

#include <span>

#include "host_api/raster.h"

namespace host {

// Whole numbers lie between pixels: the middle of the first pixel is (0.5, 0.5).
struct Point {
  float x = 0;
  float y = 0;
};

struct Box {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;

  int Right() const { return x + width; }
  int Bottom() const { return y + height; }
  Point Middle() const { return {x + width / 2.0f, y + height / 2.0f}; }
  bool Contains(int pointX, int pointY) const {
    return pointX >= x && pointX < Right() && pointY >= y && pointY < Bottom();
  }
  Box Inset(int sides, int ends) const {
    return {x + sides, y + ends, width - 2 * sides, height - 2 * ends};
  }
};

struct Ink {
  Argb colour = 0;
  float opacity = 1.0f;
};

// Borrows the pixels, so it must not outlive a resize. A null bitmap is an empty canvas.
class Canvas {
 public:
  explicit Canvas(PAVO_IBitmap* bitmap);

  Box Bounds() const { return {0, 0, width_, height_}; }
  Box Clip(Box box) const;
  // The pixel must lie within the bounds.
  Argb& At(int x, int y) const { return pixels_[static_cast<ptrdiff_t>(y) * rowSpan_ + x]; }

  void Plot(int x, int y, Ink ink) const;
  void Fill(Box box, Ink ink) const;
  void Frame(Box box, Ink ink) const;
  void FillRounded(Box box, float radius, Ink ink) const;
  void FillCircle(Point centre, float radius, Ink ink) const;
  void FillConvex(std::span<const Point> corners, Ink ink) const;
  void Stroke(Point from, Point to, float thickness, Ink ink) const;
  // Angles in radians, clockwise from the top.
  void StrokeArc(Point centre, float radius, float from, float to, float thickness, Ink ink) const;

 private:
  // `distance` tells how far a point lies outside the shape; it is negative inside.
  template <typename Distance>
  void FillShape(std::span<const Point> hull, float margin, Ink ink, Distance distance) const;

  Argb* pixels_ = nullptr;
  int width_ = 0;
  int height_ = 0;
  int rowSpan_ = 0;
};

// The point at this angle, clockwise from the top.
Point OnCircle(Point centre, float radius, float angle);

}  // namespace host
