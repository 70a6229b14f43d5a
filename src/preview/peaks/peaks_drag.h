// What a press and drag of a mouse button does to the selection and the visible range. Coordinates
// are pixels of the peaks view.
#pragma once

enum class PeaksDragMode {
  None,
  StartEdge,
  EndEdge,
  Inside,   // In the selection: a click seeks, a drag takes the file out of the window.
  Outside,  // Elsewhere: a click seeks, a drag selects.
  HandScroll,
  Slide,
  Zoom,
};

struct ModifierKeys {
  bool shift = false;
  bool control = false;
  bool alt = false;

  friend bool operator==(const ModifierKeys&, const ModifierKeys&) = default;
};

// What the arithmetic needs to know of the view and of the file it shows.
struct PeaksExtent {
  int width = 0;
  double seconds = 0.0;  // 0 without a source.
  double samples = 0.0;  // 0 when there is nothing to zoom into.
};

// The drag that a press of the left button at column `x` would begin.
PeaksDragMode Peaks_HitTest(int x, const PeaksExtent& extent, ModifierKeys keys);

class PeaksDragState {
 public:
  // What the preview has to do once the left button is up.
  enum class Outcome { Nothing, SeekToPointer, RestartSelection };

  PeaksDragMode Mode() const { return mode_; }
  // Whether the pointer has moved too much for a click. It keeps its answer until the next press.
  bool WasDragged() const;

  void Begin(PeaksDragMode mode, int x, int y, const PeaksExtent& extent);
  // False while the pointer has only jittered, which changes nothing.
  bool Move(int x, int y, const PeaksExtent& extent);
  // Makes the view selection the play selection, or takes it back.
  Outcome Finish(const PeaksExtent& extent);
  // Ends the drag and leaves the selections alone.
  void Abandon() { mode_ = PeaksDragMode::None; }

 private:
  struct Point {
    int x = 0;
    int y = 0;

    friend bool operator==(const Point&, const Point&) = default;
  };

  bool MovesEdge() const;
  bool CountsAsMove(Point to, const PeaksExtent& extent) const;
  void MoveEdge(double position);

  PeaksDragMode mode_ = PeaksDragMode::None;
  int countedMoves_ = 0;
  bool selectionChanged_ = false;
  Point down_;
  Point last_;
};
