/*
 * Checks the arithmetic between columns of the peaks view and places in a file, and the drags
 * built on it. Places are fractions from 0 to 1, so with the whole file in 400 columns one column
 * is 0.0025. The visible range, the selection and the markers are globals: the fixture resets them
 * before each test, and within a test each step starts from what the last one left. A drag goes
 * from the hit test, which picks its mode, through the moves to an outcome that tells what
 * playback should do.
 */
#include <gtest/gtest.h>

#include <initializer_list>

#include "preview/engine/markers.h"
#include "preview/engine/selection.h"
#include "preview/peaks/marker_snap.h"
#include "preview/peaks/peaks_colours.h"
#include "preview/peaks/peaks_drag.h"
#include "preview/peaks/scroll_thumbs.h"
#include "preview/peaks/view_geometry.h"

namespace {

using enum PeaksDragMode;
using enum PeaksDragState::Outcome;

// Ten seconds at 48 kHz in a view of 400 pixels.
constexpr int kWidth = 400;
constexpr double kSamples = 480000.0;
constexpr PeaksExtent kExtent{kWidth, 10.0, kSamples};

// Returns a result with a message instead of a bool, so that a failure prints the range that was
// found.
testing::AssertionResult Spans(FractionRange range, double start, double end) {
  constexpr double kTolerance = 3e-6;  // Just over a sample.
  if (std::abs(range.start - start) < kTolerance && std::abs(range.end - end) < kTolerance) {
    return testing::AssertionSuccess();
  }
  return testing::AssertionFailure() << range.start << " to " << range.end;
}

class PeaksTest : public testing::Test {
 protected:
  PeaksTest() {
    Peaks_ResetView();
    Preview_SetSelection(kNoSelection);
    gPreviewMarkers.clear();
  }

  static void Mark(std::initializer_list<double> positions) {
    // Positions are fractions of the file and are stored in the order given.
    for (const double position : positions) gPreviewMarkers.push_back({position, ""});
  }

  // Presses the left button at the first column and releases it at the last.
  static PeaksDragState::Outcome Drag(std::initializer_list<int> columns, ModifierKeys keys = {},
                                      const PeaksExtent& extent = kExtent) {
    PeaksDragState drag;
    // Needs at least one column. The first one decides the mode and is also the first move, so a
    // list of one column is a click without movement.
    drag.Begin(Peaks_HitTest(*columns.begin(), extent, keys), *columns.begin(), 0, extent);
    for (const int x : columns) drag.Move(x, 0, extent);
    return drag.Finish(extent);
  }
};

TEST(SelectionTest, MendsTypedTimes) {
  // Times in the wrong order are swapped, an end of 0 means the end of the file, and times beyond
  // the length are cut to it: 20 and 5 in ten seconds become 10 and 5, then 0.5 to 1. The whole
  // file counts as no selection, even when the end is half a millisecond short.
  const struct {
    double start, end, length;
    FractionRange expected;
  } cases[] = {
      {2.5, 5, 10, {0.25, 0.5}}, {4, 1, 10, {0.1, 0.4}},         {3, 0, 10, {0.3, 1}},
      {2, 99, 10, {0.2, 1}},     {20, 5, 10, {0.5, 1}},          {20, 0, 10, {1, 1}},
      {0, 10, 10, kNoSelection}, {0, 10, 10.0005, kNoSelection}, {1, 2, 0, kNoSelection},
  };
  for (const auto& [start, end, length, expected] : cases) {
    EXPECT_TRUE(Spans(Selection_FromTimes(start, end, length), expected.start, expected.end))
        << start << " to " << end;
  }
}

TEST(SelectionTest, TakesAMillisecondOrAThousandthOfAVeryShortFile) {
  // In ten seconds 0.00011 is 1.1 ms and passes, while 0.00009 is 0.9 ms and does not. In a file
  // of 5 ms the limit is 5 microseconds, so 10 are enough.
  EXPECT_TRUE(Selection_IsNonEmpty({0.5, 0.50011}, 10.0));
  EXPECT_FALSE(Selection_IsNonEmpty({0.5, 0.50009}, 10.0));
  EXPECT_TRUE(Selection_IsNonEmpty({0.5, 0.502}, 0.005));
  EXPECT_FALSE(Selection_IsNonEmpty(kNoSelection, 0.0));
}

TEST_F(PeaksTest, ZoomKeepsThePointUnderThePointerWithinLimits) {
  // Column 100 shows 0.25 and must go on doing so: half the width puts the start at 0.25 - 0.25 *
  // 0.5 = 0.125.
  Peaks_ZoomAround(100, kWidth, 0.5, kSamples);
  EXPECT_TRUE(Spans(Peaks_VisibleRange(), 0.125, 0.625));
  // The width grows by half to 0.75. Around the right edge the view would start at -0.125, so it
  // is shifted to 0 with its width kept.
  Peaks_ZoomAround(kWidth, kWidth, -0.5, kSamples);
  EXPECT_TRUE(Spans(Peaks_VisibleRange(), 0.0, 0.75));

  // An amount of 3 would turn the width negative; it stops at eight samples instead.
  Peaks_ZoomAround(200, kWidth, 3.0, kSamples);
  EXPECT_NEAR(Peaks_VisibleRange().Width() * kSamples, 8.0, 1e-6);
  Peaks_ZoomAround(200, kWidth, -1e6, kSamples);
  EXPECT_EQ(Peaks_VisibleRange(), kWholeFile);
}

TEST_F(PeaksTest, ColumnsSurviveADeepZoomAndAViewWithoutWidth) {
  Peaks_SetVisibleRange({0.1, 0.1 + 1e-9});
  // The column works out at about 3.2e11, more than a 32-bit integer holds, and must still compare
  // as right of the view.
  EXPECT_GT(Peaks_FractionToPixel(0.9, kWidth), kWidth);
  EXPECT_EQ(Peaks_FractionToClampedPixel(0.9, kWidth), kWidth);
  EXPECT_EQ(Peaks_FractionToClampedPixel(0.0, kWidth), 0);

  // A range or a view without width must not lead to a division by zero.
  Peaks_SetVisibleRange({0.0, 0.0});
  EXPECT_EQ(Peaks_FractionToPixel(0.0, kWidth), 0);
  Peaks_SetVisibleRange({0.2, 0.4});
  Peaks_ZoomAround(0, 0, 0.5, kSamples);
  EXPECT_EQ(Peaks_PixelToFraction(0, 0), 0.2);
  EXPECT_FALSE(Peaks_ZoomAtThumb(0, 0));
  EXPECT_EQ(Peaks_VerticalThumb(4).position, 0);
}

TEST_F(PeaksTest, PinchedEdgesNeitherCrossNorLeaveTheFile) {
  Peaks_AnchorEdges();
  // The first argument counts inwards from the anchored edge, the second is the least width. The
  // end would go to 1 - 0.7 = 0.3, across the start at 0.7, so it stays at 0.71. Negative
  // distances lead outwards and stop at the ends of the file.
  Peaks_MoveStartEdge(0.7, 0.01);
  Peaks_MoveEndEdge(0.7, 0.01);
  EXPECT_TRUE(Spans(Peaks_VisibleRange(), 0.7, 0.71));
  Peaks_MoveStartEdge(-3.0, 0.01);
  Peaks_MoveEndEdge(-3.0, 0.01);
  EXPECT_EQ(Peaks_VisibleRange(), kWholeFile);
}

TEST_F(PeaksTest, ThumbsStayOnTheirBarsAndAgreeWithTheZoom) {
  Peaks_SetVisibleRange({0.99, 1.0});
  // One percent of the bar would be 4 pixels at 396. The thumb is kept at 20 pixels, so it has to
  // start at 380 to stay on the bar.
  EXPECT_EQ(Peaks_HorizontalThumb(kWidth).position, 380);
  EXPECT_EQ(Peaks_HorizontalThumb(kWidth).size, 20);

  EXPECT_EQ(Peaks_ZoomAtThumb(0, 100), kMaxVerticalZoom);
  for (const int position : {0, 37, 100}) {
    Peaks_SetVerticalZoom(*Peaks_ZoomAtThumb(position, 100));
    EXPECT_NEAR(Peaks_VerticalThumb(110).position, position, 1);
  }
}

TEST_F(PeaksTest, MarkersAttractClicksAndBoundADoubleClick) {
  EXPECT_EQ(Peaks_RangeBetweenMarkers(160, kWidth), kNoSelection);
  // Out of order, so the results cannot depend on sorted markers.
  Mark({0.6, 0.1, 0.2});
  // The marker at 0.2 is in column 80. A click is caught from 3 columns away but not from 4, where
  // a dragged edge still is.
  EXPECT_EQ(Peaks_SnapClick(83, kWidth), 0.2);
  EXPECT_EQ(Peaks_SnapClick(84, kWidth), 0.21);
  EXPECT_EQ(Peaks_SnapEdge(84, kWidth).position, 0.2);

  EXPECT_TRUE(Spans(Peaks_RangeBetweenMarkers(160, kWidth), 0.2, 0.6));
  // Column 80 lies exactly on the marker at 0.2, which then bounds neither side.
  EXPECT_TRUE(Spans(Peaks_RangeBetweenMarkers(80, kWidth), 0.1, 0.6));
  EXPECT_TRUE(Spans(Peaks_RangeBetweenMarkers(300, kWidth), 0.6, 1.0));
}

TEST_F(PeaksTest, ThePlaceAndTheKeysChooseTheDrag) {
  EXPECT_EQ(Peaks_HitTest(0, kExtent, {}), Outside);
  Preview_SetSelection({0.25, 0.5});
  // The selection's edges are in columns 100 and 200 and can be grabbed from 3 columns away. Shift
  // and control win over the edge in column 100, and alt slides only without control.
  const struct {
    int x;
    ModifierKeys keys;
    PeaksDragMode mode;
  } cases[] = {
      {96, {}, Outside},
      {97, {}, StartEdge},
      {203, {}, EndEdge},
      {150, {}, Inside},
      {150, {.alt = true}, Slide},
      {150, {.control = true, .alt = true}, Inside},
      {100, {.shift = true}, HandScroll},
      {100, {.control = true}, Zoom},
  };
  for (const auto& [x, keys, mode] : cases) EXPECT_EQ(Peaks_HitTest(x, kExtent, keys), mode) << x;
}

TEST_F(PeaksTest, AJitteringClickSeeksAndADragSelects) {
  // Straying 6 columns to either side still counts as a click.
  EXPECT_EQ(Drag({200, 203, 206, 197, 194, 200}), SeekToPointer);
  EXPECT_EQ(Preview_PlaySelection().Width(), 0.0);

  Mark({0.25});
  // The drag crosses its starting point, so the start column 200 becomes the end. The release in
  // column 103 snaps to the marker in column 100.
  EXPECT_EQ(Drag({200, 220, 240, 150, 103}), RestartSelection);
  EXPECT_TRUE(Spans(Preview_PlaySelection(), 0.25, 0.5));

  // A click inside the selection keeps it; the one in column 300, outside, clears it.
  EXPECT_EQ(Drag({150}), SeekToPointer);
  EXPECT_TRUE(Spans(Preview_PlaySelection(), 0.25, 0.5));
  EXPECT_EQ(Drag({300}), SeekToPointer);
  EXPECT_EQ(Preview_PlaySelection().Width(), 0.0);
}

// There is no place in such a source to seek to.
TEST_F(PeaksTest, AClickOnASourceWithoutLengthRestartsOnlyAChangedSelection) {
  constexpr PeaksExtent kNoLength{kWidth, 0.0, 0.0};
  EXPECT_EQ(Drag({200, 203}, {}, kNoLength), Nothing);
  EXPECT_EQ(Drag({200, 210, 220}, {}, kNoLength), RestartSelection) << "an edge was moved";
  EXPECT_TRUE(Spans(Preview_PlaySelection(), 0.5, 0.55));
}

TEST_F(PeaksTest, SlidingAndScrollingStopAtTheEndsOfTheFile) {
  Preview_SetSelection({0.25, 0.5});
  // Sliding by 250 columns would put the start at 0.875; it stops at 0.75, where the end reaches 1
  // and the width is kept.
  EXPECT_EQ(Drag({150, 151, 200, 300, 400}, {.alt = true}), RestartSelection);
  EXPECT_TRUE(Spans(Preview_PlaySelection(), 0.75, 1.0));

  Peaks_SetVisibleRange({0.1, 0.5});
  // Here a column is 0.001 of the file. The step from 100 to 101 only starts the scroll, and the
  // 50 columns after it move the view by 0.05.
  EXPECT_EQ(Drag({100, 101, 151}, {.shift = true}), Nothing);
  EXPECT_TRUE(Spans(Peaks_VisibleRange(), 0.05, 0.45));
  Drag({100, 101, 390}, {.shift = true});
  EXPECT_TRUE(Spans(Peaks_VisibleRange(), 0.0, 0.4));
}

TEST(PeaksColoursTest, ReplacesATextColourThatWouldNotShow) {
  // The plain sum of the differences would be 765, so the channels are not simply added up.
  EXPECT_EQ(Peaks_ColourDistance(0xFF000000, 0xFFFFFFFF), 764);
  EXPECT_EQ(Peaks_ReadableTextColour(0xFF000000, 0xFF00C000), 0xFF00C000);
  // The background comes first. A text colour too close to it gives way to white on black and to
  // black on green.
  EXPECT_EQ(Peaks_ReadableTextColour(0xFF000000, 0xFF202020), 0xFFFFFFFF);
  EXPECT_EQ(Peaks_ReadableTextColour(0xFF00FF00, 0xFF20E020), 0xFF000000);
}

}  // namespace
