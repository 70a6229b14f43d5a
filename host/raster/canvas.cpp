/*
 * Draws boxes, circles, lines, arcs and convex shapes by blending ink into a bitmap's pixels.
 * Boxes are clipped and filled pixel by pixel. The other shapes pass FillShape a function that
 * gives a distance to the shape for a point, which becomes the coverage that softens the edge. The
 * pixel pointer and the size are read once when a canvas is made, so a canvas must not be used
 * after its bitmap has been resized.
 */
#include "host/raster/canvas.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>

namespace host {
namespace {

constexpr float kFullTurn = 2 * std::numbers::pi_v<float>;

Argb Mix(Argb under, Ink ink) {
  if (ink.opacity >= 1.0f) return ink.colour;
  // The negated test also sends a NaN opacity this way, before it could reach the conversion
  // below.
  if (!(ink.opacity > 0.0f)) return under;
  // Two channels at a time, each with eight bits of room above it.
  constexpr uint32_t kPair = 0x00FF00FF;
  // The two weights add up to 256, so a channel's sum is at most 255 * 256 = 65280 and cannot
  // spill into its neighbour. At opacity 0.5, a channel of 255 over 0 gives 255 * 128 / 256, cut
  // down to 127.
  const auto weight = static_cast<uint32_t>(ink.opacity * 256);
  const auto mixPair = [&](int shift) {
    const uint32_t sum =
        (under >> shift & kPair) * (256 - weight) + (ink.colour >> shift & kPair) * weight;
    return (sum >> 8 & kPair) << shift;
  };
  return mixPair(0) | mixPair(8);
}

float Between(Point a, Point b) {
  return std::hypot(a.x - b.x, a.y - b.y);
}

float ToSegment(Point point, Point from, Point to) {
  const float dx = to.x - from.x;
  const float dy = to.y - from.y;
  const float squared = dx * dx + dy * dy;
  // A segment without length would divide by zero below. FillCircle relies on this case.
  if (squared == 0) return Between(point, from);
  const float along =
      std::clamp(((point.x - from.x) * dx + (point.y - from.y) * dy) / squared, 0.0f, 1.0f);
  return Between(point, {from.x + along * dx, from.y + along * dy});
}

// A point inside lies on the same side of the edges all the way round, so corners may run in
// either direction. Such a point gets a negative distance. There must be at least one corner,
// which FillShape sees to by returning early.
float ToConvex(Point point, std::span<const Point> corners) {
  float nearest = std::numeric_limits<float>::max();
  bool leftOfAnEdge = false;
  bool rightOfAnEdge = false;
  // Starting from the last corner closes the shape.
  Point from = corners.back();
  for (const Point to : corners) {
    nearest = std::min(nearest, ToSegment(point, from, to));
    const float side = (to.x - from.x) * (point.y - from.y) - (to.y - from.y) * (point.x - from.x);
    leftOfAnEdge |= side < 0;
    rightOfAnEdge |= side > 0;
    from = to;
  }
  return leftOfAnEdge != rightOfAnEdge ? -nearest : nearest;
}

}  // namespace

// Angle 0 points up and angles grow clockwise: a quarter turn at radius 10 lands 10 to the right
// of the centre.
Point OnCircle(Point centre, float radius, float angle) {
  return {centre.x + radius * std::sin(angle), centre.y - radius * std::cos(angle)};
}

Canvas::Canvas(PAVO_IBitmap* bitmap) {
  if (!bitmap) return;
  pixels_ = bitmap->Pixels();
  width_ = bitmap->Width();
  height_ = bitmap->Height();
  rowSpan_ = bitmap->RowSpan();
}

Box Canvas::Clip(Box box) const {
  // The sum is made in 64 bits, since a start plus a huge length could overflow an int. On a
  // canvas 100 wide, a box at -10 with width 30 becomes one at 0 with width 20.
  const auto end = [](int start, int64_t length, int limit) {
    return static_cast<int>(std::clamp<int64_t>(start + length, 0, limit));
  };
  const int x = std::clamp(box.x, 0, width_);
  const int y = std::clamp(box.y, 0, height_);
  return {x, y, std::max(0, end(box.x, box.width, width_) - x),
          std::max(0, end(box.y, box.height, height_) - y)};
}

void Canvas::Plot(int x, int y, Ink ink) const {
  if (Bounds().Contains(x, y)) At(x, y) = Mix(At(x, y), ink);
}

void Canvas::Fill(Box box, Ink ink) const {
  box = Clip(box);
  for (int y = box.y; y < box.Bottom(); ++y) {
    for (int x = box.x; x < box.Right(); ++x) At(x, y) = Mix(At(x, y), ink);
  }
}

void Canvas::Frame(Box box, Ink ink) const {
  Fill({box.x, box.y, box.width, 1}, ink);
  Fill({box.x, box.Bottom() - 1, box.width, 1}, ink);
  // The sides leave out the first and last row, because translucent ink would otherwise cover the
  // corners twice.
  Fill({box.x, box.y + 1, 1, box.height - 2}, ink);
  Fill({box.Right() - 1, box.y + 1, 1, box.height - 2}, ink);
}

template <typename Distance>
void Canvas::FillShape(std::span<const Point> hull, float margin, Ink ink,
                       Distance distance) const {
  if (hull.empty()) return;
  const auto [left, right] = std::ranges::minmax(hull, {}, &Point::x);
  const auto [top, bottom] = std::ranges::minmax(hull, {}, &Point::y);
  // Limits the value before the conversion, which is undefined for floats beyond the range of int.
  // A NaN becomes 0.
  const auto within = [](float value, int limit) {
    return static_cast<int>(std::fmin(std::fmax(value, 0.0f), static_cast<float>(limit)));
  };
  const int endX = within(right.x + margin + 1, width_);
  const int endY = within(bottom.y + margin + 1, height_);
  for (int y = within(top.y - margin, height_); y < endY; ++y) {
    for (int x = within(left.x - margin, width_); x < endX; ++x) {
      // Measured from the pixel's centre. A distance of -0.5 or less covers the pixel fully, 0
      // covers half of it, and 0.5 or more leaves it alone.
      const float coverage = std::clamp(0.5f - distance(Point{x + 0.5f, y + 0.5f}), 0.0f, 1.0f);
      At(x, y) = Mix(At(x, y), {ink.colour, ink.opacity * coverage});
    }
  }
}

void Canvas::FillRounded(Box box, float radius, Ink ink) const {
  if (box.width <= 0 || box.height <= 0) return;
  // Half the shorter side is the most that fits: a box of 10 by 4 with radius 5 gets radius 2. A
  // larger one would put `low` past `high`, which std::clamp does not allow.
  radius = std::min(radius, std::min(box.width, box.height) / 2.0f);
  const Point low = {box.x + radius, box.y + radius};
  const Point high = {box.Right() - radius, box.Bottom() - radius};
  FillShape(std::array{low, high}, radius, ink, [&](Point point) {
    const Point core = {std::clamp(point.x, low.x, high.x), std::clamp(point.y, low.y, high.y)};
    return Between(point, core) - radius;
  });
}

void Canvas::FillCircle(Point centre, float radius, Ink ink) const {
  // A stroke from a point to itself is a round dot as wide as its thickness.
  Stroke(centre, centre, 2 * radius, ink);
}

void Canvas::FillConvex(std::span<const Point> corners, Ink ink) const {
  FillShape(corners, 0, ink, [&](Point point) { return ToConvex(point, corners); });
}

void Canvas::Stroke(Point from, Point to, float thickness, Ink ink) const {
  FillShape(std::array{from, to}, thickness, ink,
            [&](Point point) { return ToSegment(point, from, to) - thickness / 2; });
}

void Canvas::StrokeArc(Point centre, float radius, float from, float to, float thickness,
                       Ink ink) const {
  // The sweep, `to - from`, must not be negative for the comparison below.
  if (from > to) std::swap(from, to);
  const Point start = OnCircle(centre, radius, from);
  const Point end = OnCircle(centre, radius, to);
  FillShape(std::array{centre}, radius + thickness, ink, [&](Point point) {
    float turned = std::atan2(point.x - centre.x, centre.y - point.y) - from;
    // Brings the angle into one turn from the arc's start. With `from` at 3, a point at -3 gives
    // -6, which becomes about 0.28, so an arc across the bottom, where atan2 jumps, stays in one
    // piece.
    turned -= kFullTurn * std::floor(turned / kFullTurn);
    // Beyond the sweep, the distance to the nearer end point counts, which rounds the ends of the
    // arc.
    const float toLine = turned <= to - from ? std::abs(Between(point, centre) - radius)
                                             : std::min(Between(point, start), Between(point, end));
    return toLine - thickness / 2;
  });
}

}  // namespace host
