// Where the parts of the project view lie, and how they are painted.
#pragma once

#include "host/controls/drawn_window.h"
#include "host/project/project.h"

namespace host {

// The whole project always fits the width.
class ProjectPicture {
 public:
  // Rows start with the track of index `firstTrack`.
  ProjectPicture(const HostProject& project, Box client, int firstTrack);

  void Paint(const Painter& painter) const;

  Box TabBox(int index) const;
  Box TimeLine() const { return timeLine_; }
  int VisibleRows() const;
  // Null below the last track and above the first.
  MediaTrack* TrackAt(int y) const;
  // On the nearest beat, when `snap` is set.
  double TimeAt(int x, bool snap) const;

 private:
  int ColumnOf(double time) const;
  Box Span(double from, double length, Box row) const;
  void PaintTopBar(const Painter& painter) const;
  void PaintGrid(const Painter& painter) const;
  void PaintTrack(const Painter& painter, int index) const;

  const HostProject& project_;
  Box client_;
  Box timeLine_;  // The ruler and the rows, right of the track names.
  int rowsTop_;
  int firstTrack_;
  double pixelsPerSecond_;
};

}  // namespace host
