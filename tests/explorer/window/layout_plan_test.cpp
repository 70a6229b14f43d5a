/*
 * Checks the arithmetic of the window's layout without opening a window. The dialog's boxes are
 * turned into pixels, handed to the planner together with a window size, and then moved by their
 * anchors as a resize would move them; the tests look at the boxes that result. One test sweeps
 * many sizes for overlaps, others pin the widths at which rows wrap or controls vanish, and the
 * last ones cover dragged pane sizes and the conversion between pixels and unscaled lengths.
 */
#include "explorer/window/layout_plan.h"

#include <gtest/gtest.h>

#include <array>

namespace {

using enum Control;

// The main dialog: x, y, width and height in dialog units.
const std::map<Control, std::array<int, 4>> kDialog = {
    {FileList, {92, 19, 436, 123}},       {FolderTree, {3, 19, 85, 123}},
    {BackButton, {3, 3, 13, 13}},         {ForwardButton, {16, 3, 13, 13}},
    {ParentButton, {30, 3, 13, 13}},      {RefreshButton, {44, 3, 13, 13}},
    {PathBox, {59, 3, 322, 13}},          {SearchBox, {385, 3, 103, 13}},
    {ViewModeBox, {490, 3, 38, 13}},      {RewindButton, {3, 144, 16, 16}},
    {PlayButton, {19, 144, 16, 16}},      {PauseButton, {35, 144, 16, 16}},
    {StopButton, {51, 144, 16, 16}},      {RepeatButton, {67, 144, 16, 16}},
    {OutputsButton, {86, 145, 14, 14}},   {PitchLabel, {112, 148, 17, 8}},
    {PitchKnob, {130, 144, 14, 14}},      {PitchField, {147, 145, 22, 13}},
    {DetectedPitch, {169, 145, 0, 13}},   {RateLabel, {175, 148, 17, 8}},
    {RateKnob, {193, 144, 14, 14}},       {RateField, {212, 145, 24, 13}},
    {VolumeLabel, {245, 148, 26, 8}},     {VolumeFader, {274, 146, 100, 11}},
    {VolumeField, {378, 145, 24, 13}},    {DecibelLabel, {404, 148, 12, 8}},
    {ChannelsButton, {427, 146, 42, 12}}, {PositionText, {4, 217, 86, 8}},
    {SelectionStart, {96, 216, 48, 10}},  {SelectionEnd, {152, 216, 48, 10}},
    {InfoLine, {208, 217, 220, 8}},       {TempoText, {434, 217, 90, 8}},
    {Peaks, {3, 161, 395, 52}},           {InfoBox, {402, 163, 123, 48}},
};

// Four horizontal units make one character width, here 6 pixels, and eight vertical units one
// character height, here 13. Both divisions truncate: X(531) is 3186 / 4 = 796, and Y(230) is 2990
// / 8 = 373.
int X(int units) {
  return units * 6 / 4;
}
int Y(int units) {
  return units * 13 / 8;
}

// The recorded size is the one at which the boxes of kDialog hold, 796 by 373 pixels; the client
// size is what the test varies. Fields not set here keep their defaults unless a test changes
// them.
LayoutInput Window(int width, int height) {
  LayoutInput input;
  input.clientWidth = width;
  input.clientHeight = height;
  input.recordedWidth = X(531);
  input.recordedHeight = Y(230);
  input.peaksHeight = 80;
  return input;
}

// Where the controls that are shown end up, in pixels of the recorded scale.
std::map<Control, ControlBox> LayOut(const LayoutInput& input) {
  ControlPlaces places = Explorer_AnchoredControls();
  for (auto& [control, place] : places) {
    // An anchored control that kDialog lacks makes at() throw, so a new control needs its entry
    // there.
    const auto [x, y, width, height] = kDialog.at(control);
    // The far edges are converted as a sum, so that neighbours which touch in dialog units touch
    // in pixels too. BackButton ends at X(3 + 13) = 24, where ForwardButton begins; X(3) + X(13)
    // would give 23.
    place.box = {X(x), Y(y), X(x + width), Y(y + height)};
  }
  // Growth since the recorded size, negative for a smaller window: at unit scale a width of 711
  // gives 711 - 796 = -85.
  const int dx = input.scale.FromPixels(input.clientWidth) - input.recordedWidth;
  const int dy = input.scale.FromPixels(input.clientHeight) - input.recordedHeight;
  // An edge either stays or moves by the whole growth; the size of a nonzero anchor makes no
  // difference.
  const auto follow = [](int edge, float anchor, int growth) {
    return edge + (anchor ? growth : 0);
  };

  std::map<Control, ControlBox> shown;
  // The planner answers in places at the recorded size, so its boxes still have to follow their
  // anchors before they can be compared with the client area.
  for (const auto& [control, place] : Explorer_PlanLayout(places, input)) {
    if (place.shown == false) continue;
    const auto& [box, anchors, _] = place;
    shown[control] = {follow(box.left, anchors.left, dx), follow(box.top, anchors.top, dy),
                      follow(box.right, anchors.right, dx), follow(box.bottom, anchors.bottom, dy)};
  }
  return shown;
}

// Right and bottom edges are exclusive: a box that ends at 24 does not overlap one that begins at
// 24.
bool Overlap(const ControlBox& a, const ControlBox& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

void ExpectTidy(const LayoutInput& input) {
  const auto boxes = LayOut(input);
  for (const auto& [control, box] : boxes) {
    SCOPED_TRACE(Id(control));
    EXPECT_GE(box.top, input.hasToolbar ? kToolbarHeight : 0);
    EXPECT_LE(box.right, input.scale.FromPixels(input.clientWidth));
    EXPECT_LE(box.bottom, input.scale.FromPixels(input.clientHeight));
    // The width is not held to this, since DetectedPitch has a width of 0 in the dialog.
    EXPECT_GT(box.Height(), 0);
    for (const auto& [other, otherBox] : boxes) {
      EXPECT_FALSE(other != control && Overlap(box, otherBox)) << Id(other);
    }
  }
}

TEST(LayoutPlan, NothingOverlapsOrSticksOut) {
  // Several of these widths lie right at the limits where the layout changes, such as 361 and the
  // pair 449 and 450, which the tests below pin down.
  for (const int width : {280, 361, 375, 449, 450, 711, 1600}) {
    for (const bool stacked : {false, true}) {
      // The same value goes to the tree and to the waveform. INT32_MAX stands for a stored size
      // far beyond the window, which has to be cut down without overflowing.
      for (const int32_t paneSize : {kTemplatePaneSize, kCollapsedPaneSize, INT32_MAX}) {
        for (const int zoom : {1, 2}) {
          SCOPED_TRACE(testing::Message()
                       << width << " " << stacked << " " << paneSize << " x" << zoom);
          // Pixel size and scale double together, so the unscaled room is the same at both zooms.
          LayoutInput input = Window(width * zoom, 500 * zoom);
          input.scale = {kUnitScale * zoom};
          input.stacked = stacked;
          input.hasToolbar = true;
          input.treeSize = paneSize;
          input.peaksHeight = paneSize;
          ExpectTidy(input);
        }
      }
    }
  }
}

TEST(LayoutPlan, ControlRowsWrapAsTheWindowNarrows) {
  const auto rowsAbove = [](int width, Control control) {
    const auto boxes = LayOut(Window(width, 400));
    // Rows lie 28 pixels apart, and VolumeLabel marks the row to count from. The division drops
    // the small offsets within a row: PlayButton starts at 234 and VolumeLabel at 240, so one row
    // apart gives 34 / 28 = 1.
    return (boxes.at(VolumeLabel).top - boxes.at(control).top) / 28;
  };
  EXPECT_EQ(rowsAbove(711, PlayButton), 0);
  EXPECT_EQ(rowsAbove(710, PlayButton), 1);
  EXPECT_EQ(rowsAbove(362, PlayButton), 1);
  EXPECT_EQ(rowsAbove(361, PlayButton), 2);
  EXPECT_EQ(rowsAbove(361, PitchLabel), 1);
  EXPECT_TRUE(LayOut(Window(362, 400)).contains(ChannelsButton));
  EXPECT_FALSE(LayOut(Window(361, 400)).contains(ChannelsButton));
}

TEST(LayoutPlan, ANarrowWindowGivesTheRoomToSearchAndWaveform) {
  const auto wide = LayOut(Window(450, 400));
  const auto narrow = LayOut(Window(449, 400));
  for (const Control control : {PathBox, ViewModeBox, InfoBox, TempoText}) {
    EXPECT_TRUE(wide.contains(control)) << Id(control);
    EXPECT_FALSE(narrow.contains(control)) << Id(control);
  }
  EXPECT_EQ(narrow.at(SearchBox).left, wide.at(PathBox).left);
  // Without InfoBox the waveform reaches as far right as that box did; the 1 is the difference
  // between the two window widths.
  EXPECT_EQ(narrow.at(Peaks).right, wide.at(InfoBox).right - 1);
  EXPECT_EQ(narrow.at(InfoLine).right, 449 - 8);
}

TEST(LayoutPlan, PanesTakeTheirStoredSizesWithinLimits) {
  LayoutInput input = Window(800, 480);
  input.treeSize = 200;
  input.peaksHeight = 59;
  auto boxes = LayOut(input);
  EXPECT_EQ(boxes.at(FolderTree).Width(), 200);
  EXPECT_EQ(boxes.at(Peaks).Height(), 59);
  EXPECT_FALSE(boxes.contains(InfoBox)) << "too low to be read";

  input.treeSize = kCollapsedPaneSize;
  input.peaksHeight = 1000;
  boxes = LayOut(input);
  EXPECT_EQ(boxes.at(FolderTree).Width(), 2);
  // The limit is 7/16 of the client height: 480 * 7 / 16 = 210.
  EXPECT_EQ(boxes.at(Peaks).Height(), 210);
}

TEST(Splitters, DraggedSizesSnapShutAndAreStoredUnscaled) {
  constexpr WindowScale kDouble{512};
  // At double scale 16 pixels are a length of 8, which snaps shut, while 18 pixels are 9 and stay.
  // 900 pixels would be 450 and are cut to 250; a drag past the other end stops at 40.
  EXPECT_EQ(Explorer_DraggedTreeWidth(16, 1000, kDouble), kCollapsedPaneSize);
  EXPECT_EQ(Explorer_DraggedTreeWidth(18, 1000, kDouble), 9);
  EXPECT_EQ(Explorer_DraggedTreeWidth(900, 1000, kDouble), 250);
  EXPECT_EQ(Explorer_DraggedTreeHeight(900, 800, kDouble), 250);
  EXPECT_EQ(Explorer_DraggedPeaksHeight(-5, 800, kDouble), 40);
}

TEST(WindowScale, ALengthReadBackFromItsPixelsIsTheSame) {
  for (const int dpi : {96, 120, 144, 168, 192, 288}) {
    // 96 dpi is unit scale. A size that is stored and read back on each run must not drift,
    // whichever way the fractions round.
    const WindowScale scale{dpi * kUnitScale / 96};
    for (int length = 0; length <= 400; ++length) {
      ASSERT_EQ(scale.LengthOf(scale.ToPixels(length)), length) << dpi << " dpi";
    }
    // At 288 dpi one pixel is a third of a length, which plain truncation would turn into 0.
    EXPECT_GT(scale.LengthOf(1), 0) << "a column dragged narrow is not hidden";
  }
}

}  // namespace
