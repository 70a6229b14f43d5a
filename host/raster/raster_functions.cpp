// The PAVO_ functions, in terms of the canvas.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "host/function_table.h"
#include "host/raster/bitmap.h"
#include "host/raster/canvas.h"
#include "host/raster/font.h"

namespace host {
namespace {

// The colour's top byte counts as opacity only if the mode asks for it. An alpha of 0x80 at
// opacity 1 then gives 128 / 255, about a half; without the flag the result is 1.
Ink InkFor(Argb colour, float opacity, int mode) {
  return {colour, mode & kRasterUseSourceAlpha ? opacity * (colour >> 24) / 255 : opacity};
}

// The functions name a pixel where the canvas takes a point.
Point MiddleOf(float x, float y) {
  return {x + 0.5f, y + 0.5f};
}

// Walks the longer axis one pixel at a time, both ends included, so no pixel is plotted twice and
// translucent ink stays even. Plain lines come here too, as dashes of 1 with gaps of 0.
void DashedLine(PAVO_IBitmap* bitmap, int x1, int y1, int x2, int y2, int dash, int gap,
                Argb colour, float opacity, int mode, bool /*smooth*/) {
  const Canvas canvas(bitmap);
  // Subtracting as double keeps far apart ends from overflowing an int.
  const double dx = static_cast<double>(x2) - x1;
  const double dy = static_cast<double>(y2) - y1;
  const auto steps = static_cast<int64_t>(std::max(std::abs(dx), std::abs(dy)));
  // At least 1, because the loop takes the remainder by it.
  const int period = std::max(dash + gap, 1);
  for (int64_t step = 0; step <= steps; ++step) {
    // With a dash of 3 and a gap of 2, steps 0 to 2 are drawn and 3 and 4 skipped. A dash of 0
    // draws nothing.
    if (step % period >= dash) continue;
    // Equal ends give zero steps: the loop then runs once and plots a single pixel, without
    // dividing 0 by 0.
    const double along = steps ? static_cast<double>(step) / steps : 0.0;
    canvas.Plot(std::lround(x1 + along * dx), std::lround(y1 + along * dy),
                InkFor(colour, opacity, mode));
  }
}

// A smooth line runs between the middles of its end pixels; a plain one is first rounded to whole
// pixels.
void Line(PAVO_IBitmap* bitmap, float x1, float y1, float x2, float y2, Argb colour, float opacity,
          int mode, bool smooth) {
  if (smooth) {
    Canvas(bitmap).Stroke(MiddleOf(x1, y1), MiddleOf(x2, y2), 1, InkFor(colour, opacity, mode));
    return;
  }
  DashedLine(bitmap, std::lround(x1), std::lround(y1), std::lround(x2), std::lround(y2), 1, 0,
             colour, opacity, mode, false);
}

// Plain lines skip the float version, since a float cannot hold every int beyond 2^24 exactly.
void LineInt(PAVO_IBitmap* bitmap, int x1, int y1, int x2, int y2, Argb colour, float opacity,
             int mode, bool smooth) {
  if (smooth) return Line(bitmap, x1, y1, x2, y2, colour, opacity, mode, true);
  DashedLine(bitmap, x1, y1, x2, y2, 1, 0, colour, opacity, mode, false);
}

void Arc(PAVO_IBitmap* bitmap, float x, float y, float radius, float from, float to, Argb colour,
         float opacity, int mode) {
  Canvas(bitmap).StrokeArc(MiddleOf(x, y), radius, from, to, 1, InkFor(colour, opacity, mode));
}

// The corners must go round a convex outline in order. A count of zero or less reads neither
// array.
void FillConvexPolygon(PAVO_IBitmap* bitmap, const int* x, const int* y, int count, Argb colour,
                       float opacity, int mode) {
  std::vector<Point> corners;
  for (int i = 0; i < count; ++i) corners.push_back(MiddleOf(x[i], y[i]));
  Canvas(bitmap).FillConvex(corners, InkFor(colour, opacity, mode));
}

// Fills `box` of the target from the source pixels that `locate` names for each of its pixels.
template <typename Locate>
void Transfer(PAVO_IBitmap* target, PAVO_IBitmap* source, Box box, float opacity, int mode,
              Locate locate) {
  const Canvas to(target);
  const Canvas from(source);
  // Clipping to the target comes first, but `locate` still receives target coordinates, so a
  // picture that starts off the edge is cut and not shifted.
  box = to.Clip(box);
  for (int y = box.y; y < box.Bottom(); ++y) {
    for (int x = box.x; x < box.Right(); ++x) {
      const auto [sourceX, sourceY] = locate(x, y);
      // Places outside the source leave the target pixel as it was. RotatedBlit relies on this, as
      // it offers the whole target.
      if (!from.Bounds().Contains(sourceX, sourceY)) continue;
      to.Plot(x, y, InkFor(from.At(sourceX, sourceY), opacity, mode));
    }
  }
}

// Rounds down, where a plain cast would round towards zero: -0.3 must become -1, which lies
// outside the source, and not a second helping of pixel 0.
std::pair<int, int> PixelAt(float x, float y) {
  return {static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y))};
}

void Blit(PAVO_IBitmap* target, PAVO_IBitmap* source, int left, int top, int sourceX, int sourceY,
          int width, int height, float opacity, int mode) {
  // With left at 10 and sourceX at 4, target column 12 reads source column 6.
  Transfer(target, source, {left, top, width, height}, opacity, mode,
           [&](int x, int y) { return std::pair(x - left + sourceX, y - top + sourceY); });
}

void ScaledBlit(PAVO_IBitmap* target, PAVO_IBitmap* source, int left, int top, int width,
                int height, float sourceX, float sourceY, float sourceWidth, float sourceHeight,
                float opacity, int mode) {
  // A negative size mirrors the picture, with `left` and `top` still naming the pixel where it
  // begins. Left 10 and width -4 cover columns 7 to 10; column 10 reads the start of the source
  // and column 7 its end.
  const Box box = {width < 0 ? left + width + 1 : left, height < 0 ? top + height + 1 : top,
                   std::abs(width), std::abs(height)};
  Transfer(target, source, box, opacity, mode, [&](int x, int y) {
    // Sampling at the middle of the target pixel: 4 source columns stretched over 8 put column 3
    // at 3.5 * 4 / 8 = 1.75, so source column 1. Transfer clips its own copy of the box, so the
    // scale here still uses the full size.
    return PixelAt(sourceX + (std::abs(x - left) + 0.5f) * sourceWidth / box.width,
                   sourceY + (std::abs(y - top) + 0.5f) * sourceHeight / box.height);
  });
}

// Goes over the target and turns each pixel back into the source. Going the other way, from source
// to target, would leave holes where rounding skips a pixel.
void RotatedBlit(PAVO_IBitmap* target, PAVO_IBitmap* source, int middleX, int middleY,
                 float radians, float opacity, int mode) {
  const Point middle = Canvas(source).Bounds().Middle();
  const float cosine = std::cos(radians);
  const float sine = std::sin(radians);
  Transfer(target, source, Canvas(target).Bounds(), opacity, mode, [&](int x, int y) {
    const Point offset = MiddleOf(x - middleX, y - middleY);
    // This is the inverse of a clockwise turn, as y grows downwards. After a quarter turn, the
    // target offset (0.5, 3.5) below the middle reads the source at (3.5, -0.5), right of its
    // middle.
    return PixelAt(middle.x + offset.x * cosine + offset.y * sine,
                   middle.y - offset.x * sine + offset.y * cosine);
  });
}

void Copy(PAVO_IBitmap* target, PAVO_IBitmap* source) {
  // Needed here because both bitmaps are called directly; elsewhere a null one simply becomes an
  // empty canvas.
  if (!target || !source) return;
  // Must come before Blit makes its canvases, which borrow the pixels.
  target->Resize(source->Width(), source->Height());
  Blit(target, source, 0, 0, 0, 0, source->Width(), source->Height(), 1, kRasterCopy);
}

// `coverage` holds one byte per pixel, width * height of them, with no padding between rows.
void DrawGlyph(PAVO_IBitmap* bitmap, int left, int top, const uint8_t* coverage, int width,
               int height, Argb colour, float opacity, int mode) {
  const Canvas canvas(bitmap);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // The pointer moves on for pixels off the canvas too; otherwise the rest of the glyph would
      // slip out of step.
      canvas.Plot(left + x, top + y, InkFor(colour, opacity * *coverage++ / 255, mode));
    }
  }
}

// One font, and so one mask and one ink, serves all small text. Adopting null selects the stock
// interface font, which is not owned.
Font& SmallFont() {
  static Font font;
  font.AdoptGdiFont(nullptr, 0);
  return font;
}

// Measures without painting, so no bitmap is needed. The rectangle starts at zero, which makes its
// right and bottom edges the width and height; for null text both stay 0. Either result may be
// left out by passing null.
void MeasureText(const char* text, int* width, int* height) {
  RECT rect = {};
  SmallFont().DrawTextScaled(nullptr, text, -1, &rect, DT_CALCRECT | DT_NOPREFIX);
  if (width) *width = rect.right;
  if (height) *height = rect.bottom;
}

void DrawSmallText(PAVO_IBitmap* bitmap, int x, int y, const char* text, Argb colour, float opacity,
                   int mode) {
  const Box bounds = Canvas(bitmap).Bounds();
  // The last two values are edges, not sizes: text at x = 30 on a bitmap 100 wide has 70 pixels
  // left.
  RECT rect = {x, y, bounds.width, bounds.height};
  Font& font = SmallFont();
  // The shared font remembers the last caller's ink, so colour and opacity are both set anew.
  font.ChangeTextColour(colour);
  font.SetModeAndOpacity(mode, opacity);
  font.DrawTextScaled(bitmap, text, -1, &rect, DT_NOPREFIX);
}

void PutPixel(PAVO_IBitmap* bitmap, int x, int y, Argb colour, float opacity, int mode) {
  Canvas(bitmap).Plot(x, y, InkFor(colour, opacity, mode));
}

void Circle(PAVO_IBitmap* bitmap, float x, float y, float radius, Argb colour, float opacity,
            int mode) {
  Arc(bitmap, x, y, radius, 0, 2 * std::numbers::pi_v<float>, colour, opacity, mode);
}

void FillCircle(PAVO_IBitmap* bitmap, float x, float y, float radius, Argb colour, float opacity,
                int mode) {
  Canvas(bitmap).FillCircle(MiddleOf(x, y), radius, InkFor(colour, opacity, mode));
}

void FillTriangle(PAVO_IBitmap* bitmap, int x1, int y1, int x2, int y2, int x3, int y3, Argb colour,
                  float opacity, int mode) {
  const int x[] = {x1, x2, x3};
  const int y[] = {y1, y2, y3};
  FillConvexPolygon(bitmap, x, y, std::size(x), colour, opacity, mode);
}

void FillTrapezoid(PAVO_IBitmap* bitmap, int topLeft, int topRight, int top, int bottomLeft,
                   int bottomRight, int bottom, Argb colour, float opacity, int mode) {
  // The corners go round the outline, hence bottom right before bottom left. The other order would
  // cross the sides.
  const int x[] = {topLeft, topRight, bottomRight, bottomLeft};
  const int y[] = {top, top, bottom, bottom};
  FillConvexPolygon(bitmap, x, y, std::size(x), colour, opacity, mode);
}

void Clear(PAVO_IBitmap* bitmap, Argb colour) {
  const Canvas canvas(bitmap);
  // The ink's opacity is left at its default of 1, so the alpha byte of the colour does not weaken
  // the fill.
  canvas.Fill(canvas.Bounds(), {colour});
}

void FillRectangle(PAVO_IBitmap* bitmap, int x, int y, int width, int height, Argb colour,
                   float opacity, int mode) {
  Canvas(bitmap).Fill({x, y, width, height}, InkFor(colour, opacity, mode));
}

void DrawRectangle(PAVO_IBitmap* bitmap, int x, int y, int width, int height, Argb colour,
                   float opacity, int mode) {
  Canvas(bitmap).Frame({x, y, width, height}, InkFor(colour, opacity, mode));
}

void BorderedRectangle(PAVO_IBitmap* bitmap, int x, int y, int width, int height, Argb fill,
                       Argb border, float opacity, int mode) {
  const Box box = {x, y, width, height};
  // The fill stays one pixel inside, so a translucent border is not tinted by it: a box of 10 by 6
  // is filled over 8 by 4.
  Canvas(bitmap).Fill(box.Inset(1, 1), InkFor(fill, opacity, mode));
  Canvas(bitmap).Frame(box, InkFor(border, opacity, mode));
}

void FillThemeRectangle(PAVO_IBitmap* bitmap, int x, int y, int width, int height, Argb colour,
                        int mode) {
  // With no opacity to pass, the colour's alpha decides, whatever the mode says: 0x40 gives about
  // a quarter.
  Canvas(bitmap).Fill({x, y, width, height}, InkFor(colour, 1, mode | kRasterUseSourceAlpha));
}

PAVO_IBitmap* NewBitmap(BitmapKind kind, int width, int height) {
  return new Bitmap(kind, width, height);
}

// The caller owns the font and ends it through DeletingDestructor, not with its own delete.
PAVO_IFont* NewFont() {
  return new Font;
}

}  // namespace

// The functions above are local to this unit, so this table is how other code reaches them. Some
// go by a different name there, such as DrawSmallText.
void AddRasterFunctions(FunctionTable& table) {
  table.PAVO_CreateBitmap = NewBitmap;
  table.PAVO_CreateFont = NewFont;
  table.PAVO_PutPixel = PutPixel;
  table.PAVO_LineInt = LineInt;
  table.PAVO_Line = Line;
  table.PAVO_DashedLine = DashedLine;
  table.PAVO_Circle = Circle;
  table.PAVO_FillCircle = FillCircle;
  table.PAVO_Arc = Arc;
  table.PAVO_FillTriangle = FillTriangle;
  table.PAVO_FillTrapezoid = FillTrapezoid;
  table.PAVO_FillConvexPolygon = FillConvexPolygon;
  table.PAVO_Clear = Clear;
  table.PAVO_FillRect = FillRectangle;
  table.PAVO_DrawRect = DrawRectangle;
  table.PAVO_BorderedRect = BorderedRectangle;
  table.ColorTheme_FillRect = FillThemeRectangle;
  table.PAVO_Blit = Blit;
  table.PAVO_ScaledBlit = ScaledBlit;
  table.PAVO_RotatedBlit = RotatedBlit;
  table.PAVO_Copy = Copy;
  table.PAVO_DrawGlyph = DrawGlyph;
  table.PAVO_MeasureText = MeasureText;
  table.PAVO_DrawText = DrawSmallText;
}

}  // namespace host
