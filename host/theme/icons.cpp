/*
 * Looks up a small picture by name and paints it with a few strokes and filled shapes. Each
 * picture is a function that draws through a Pen, which turns grid coordinates into canvas pixels.
 * A table built at the first search ties the names to these functions; callers hold a pointer to
 * an entry and hand it back for drawing.
 */
#include "host/theme/icons.h"

#include <algorithm>
#include <numbers>
#include <string>
#include <string_view>
#include <vector>

#include "host_api/theme_icons.h"

namespace host {
namespace {

// Draws on a grid of 16 by 16.
class Pen {
 public:
  Pen(const Canvas& canvas, Box box, Argb colour)
      : canvas_(canvas), unit_(std::min(box.width, box.height) / 16.0f), ink_{colour} {
    // Centres the square grid in the box. A box of 32 by 16 has a unit of 1 and an origin 8 pixels
    // in from the left.
    origin_ = {box.Middle().x - 8 * unit_, box.Middle().y - 8 * unit_};
  }

  // Strokes each pair of neighbouring points, and does not close the outline: a closed shape
  // repeats its first point. The list must hold at least one point.
  void Line(std::initializer_list<Point> points) const {
    for (auto to = points.begin() + 1; to != points.end(); ++to) {
      canvas_.Stroke(Place(to[-1]), Place(*to), kThickness * unit_, ink_);
    }
  }
  // Takes its own copy of the corners, because they are moved to canvas positions in place. The
  // shape must be convex, so pictures with notches are put together from several parts.
  void Solid(std::vector<Point> corners) const {
    for (Point& corner : corners) corner = Place(corner);
    canvas_.FillConvex(corners, ink_);
  }
  void Bar(float left, float top, float right, float bottom) const {
    Solid({{left, top}, {right, top}, {right, bottom}, {left, bottom}});
  }
  void Dot(Point centre, float radius) const {
    canvas_.FillCircle(Place(centre), radius * unit_, ink_);
  }
  // From and to count whole turns, clockwise from the top.
  void Arc(Point centre, float radius, float from = 0, float to = 1) const {
    // A quarter turn points right, so 0.25 to 0.75 is the lower half of a circle.
    constexpr float kTurn = 2 * std::numbers::pi_v<float>;
    canvas_.StrokeArc(Place(centre), radius * unit_, from * kTurn, to * kTurn, kThickness * unit_,
                      ink_);
  }

 private:
  // In grid units, so lines grow with the icon: 3 pixels thick in a box of 32.
  static constexpr float kThickness = 1.5f;

  Point Place(Point point) const {
    return {origin_.x + point.x * unit_, origin_.y + point.y * unit_};
  }

  // Only a reference, so the canvas must outlive the pen.
  const Canvas& canvas_;
  float unit_;
  Ink ink_;
  Point origin_;
};

void Play(const Pen& pen) {
  pen.Solid({{4, 2.5}, {13.5, 8}, {4, 13.5}});
}
void Pause(const Pen& pen) {
  pen.Bar(4, 3, 7, 13);
  pen.Bar(9, 3, 12, 13);
}
void Stop(const Pen& pen) {
  pen.Bar(3, 3, 13, 13);
}
void Rewind(const Pen& pen) {
  pen.Bar(3, 3, 5, 13);
  pen.Solid({{13, 3}, {13, 13}, {5, 8}});
}
// Two half loops, each ending in an arrowhead: the upper one runs right, the lower one left.
void Repeat(const Pen& pen) {
  pen.Line({{2.5, 8}, {2.5, 4.5}, {11, 4.5}});
  pen.Solid({{10.5, 1.5}, {14.5, 4.5}, {10.5, 7.5}});
  pen.Line({{13.5, 8.5}, {13.5, 11.5}, {5, 11.5}});
  pen.Solid({{5.5, 8.5}, {5.5, 14.5}, {1.5, 11.5}});
}
// The two sound waves share a centre at the mouth of the cone and spread about 0.25, straight to
// the right.
void Speaker(const Pen& pen) {
  pen.Bar(1, 6, 5, 10);
  pen.Solid({{4, 6}, {8, 2.5}, {8, 13.5}, {4, 10}});
  pen.Arc({8, 8}, 3, 0.15f, 0.35f);
  pen.Arc({8, 8}, 6, 0.13f, 0.37f);
}
void Back(const Pen& pen) {
  pen.Line({{13, 8}, {3, 8}});
  pen.Line({{7.5, 3.5}, {3, 8}, {7.5, 12.5}});
}
void Forward(const Pen& pen) {
  pen.Line({{3, 8}, {13, 8}});
  pen.Line({{8.5, 3.5}, {13, 8}, {8.5, 12.5}});
}
void Up(const Pen& pen) {
  pen.Line({{8, 13}, {8, 3}});
  pen.Line({{3.5, 7.5}, {8, 3}, {12.5, 7.5}});
}
// Ending at 1.12 carries the arc past the top. It leaves a gap between 0.12 and 0.3 of a turn, on
// the right, where the arrowhead points the way round.
void Refresh(const Pen& pen) {
  pen.Arc({8, 8}, 5, 0.3f, 1.12f);
  pen.Solid({{14, 2}, {14, 7.5}, {8.5, 7}});
}
void Close(const Pen& pen) {
  pen.Line({{4, 4}, {12, 12}});
  pen.Line({{12, 4}, {4, 12}});
}
void InsertArrow(const Pen& pen) {
  pen.Line({{8, 1.5}, {8, 9}});
  pen.Line({{4.5, 6}, {8, 9.5}, {11.5, 6}});
  pen.Line({{2, 10.5}, {2, 14}, {14, 14}, {14, 10.5}});
}
void Information(const Pen& pen) {
  pen.Arc({8, 8}, 6.5);
  pen.Dot({8, 5}, 1);
  pen.Line({{8, 7.8f}, {8, 11.3f}});
}
void Autoplay(const Pen& pen) {
  pen.Arc({8, 8}, 6.5);
  pen.Solid({{6, 4.5}, {11.8f, 8}, {6, 11.5}});
}
void StartOnBar(const Pen& pen) {
  pen.Bar(2, 1, 4, 15);
  pen.Bar(5, 1, 6, 15);
  pen.Solid({{8, 4}, {15, 8}, {8, 12}});
}
void Metronome(const Pen& pen) {
  pen.Line({{6.5, 1.5}, {9, 1.5}, {13, 14}, {2.5, 14}, {6.5, 1.5}});
  pen.Line({{7.8f, 11}, {13.5, 3.5}});
}
void Faster(const Pen& pen) {
  pen.Line({{3, 3.5}, {7.5, 8}, {3, 12.5}});
  pen.Line({{8.5, 3.5}, {13, 8}, {8.5, 12.5}});
}
void Slower(const Pen& pen) {
  pen.Line({{7.5, 3.5}, {3, 8}, {7.5, 12.5}});
  pen.Line({{13, 3.5}, {8.5, 8}, {13, 12.5}});
}
// The stem stands at 7.6 so that its right edge, half a thickness further out, meets that of the
// dot at 8.3.
void Note(const Pen& pen) {
  pen.Dot({5.5, 12}, 2.8f);
  pen.Line({{7.6f, 12}, {7.6f, 2}, {12.5, 5}});
}
// The arc has its ends at x = 5 and x = 11, level with the prongs' lower ends, and its lowest
// point at y = 10, where the handle starts.
void TuningFork(const Pen& pen) {
  pen.Line({{5, 1.5}, {5, 7}});
  pen.Line({{11, 1.5}, {11, 7}});
  pen.Arc({8, 7}, 3, 0.25f, 0.75f);
  pen.Line({{8, 10}, {8, 14.5}});
}
void Dock(const Pen& pen) {
  pen.Line({{2, 2.5}, {14, 2.5}, {14, 13.5}, {2, 13.5}, {2, 2.5}});
  pen.Bar(2, 9, 14, 14);
}

}  // namespace
}  // namespace host

// Defined outside the namespace to match the header's declaration. Users of the header see just
// the name, so the table's layout can change without touching them.
struct ThemeIcon {
  std::string name;
  void (*draw)(const host::Pen& pen);
};

namespace host {
namespace {

// Each picture goes by three names: plain, and with either ending.
std::vector<ThemeIcon> MakeIcons() {
  const ThemeIcon pictures[] = {
      {kPlayIcon, Play},
      {kPauseIcon, Pause},
      {kStopIcon, Stop},
      {kHomeIcon, Rewind},
      {kRepeatIcon, Repeat},
      {kOutputsIcon, Speaker},
      {kBackIcon, Back},
      {kForwardIcon, Forward},
      {kUpIcon, Up},
      {kRefreshIcon, Refresh},
      {kCloseIcon, Close},
      {kInsertIcon, InsertArrow},
      {kPropertiesIcon, Information},
      {kAutoplayIcon, Autoplay},
      {kStartOnBarIcon, StartOnBar},
      {kTempoMatchIcon, Metronome},
      {kTempoMatchDoubleIcon, Faster},
      {kTempoMatchHalfIcon, Slower},
      {kPreservePitchIcon, Note},
      {kPitchDetectIcon, TuningFork},
      {kDockIcon, Dock},
  };
  std::vector<ThemeIcon> icons;
  for (const auto& [name, draw] : pictures) {
    for (const std::string_view ending : {std::string_view(), kIconOffEnding, kIconOnEnding}) {
      // The picture is the same under all three names; how a lit icon differs is left to the
      // caller, who asks IsLit.
      icons.push_back({std::string(name).append(ending), draw});
    }
  }
  return icons;
}

}  // namespace

const ThemeIcon* FindIcon(std::string_view name) {
  // Built once and not changed afterwards, so the pointers handed out stay valid and the same name
  // gives the same pointer.
  static const std::vector<ThemeIcon> icons = MakeIcons();
  const auto found = std::ranges::find(icons, name, &ThemeIcon::name);
  return found != icons.end() ? &*found : nullptr;
}

// A plain name counts as not lit, just like one with the off ending.
bool IsLit(const ThemeIcon& icon) {
  return icon.name.ends_with(kIconOnEnding);
}

void DrawThemeIcon(const Canvas& canvas, const ThemeIcon& icon, Box box, Argb colour) {
  // The pen lives until the drawing function returns, which is as long as it is needed.
  icon.draw(Pen(canvas, box, colour));
}

}  // namespace host
