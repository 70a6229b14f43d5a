#include "explorer/window/layout_plan.h"

#include <array>
#include <span>

namespace {

using enum Control;
using Controls = std::span<const Control>;

constexpr std::array kNavigationButtons{BackButton, ForwardButton, ParentButton, RefreshButton};
constexpr std::array kComboBoxes{PathBox, SearchBox, ViewModeBox};
constexpr std::array kTransportRow{RewindButton, PlayButton,   PauseButton,
                                   StopButton,   RepeatButton, OutputsButton};
constexpr std::array kPitchRateGroup{PitchLabel, PitchKnob, PitchField, DetectedPitch,
                                     RateLabel,  RateKnob,  RateField};
constexpr std::array kVolumeGroup{VolumeLabel, VolumeFader, VolumeField, DecibelLabel,
                                  ChannelsButton};
constexpr std::array kPositionGroup{PositionText, SelectionStart, SelectionEnd};

// At 96 dots per inch.
constexpr int kRowMargin = 8;
constexpr int kRowHeight = 28;
constexpr int kMinWideWidth = 450;
constexpr int kMinInfoBoxHeight = 60;
// At any scale.
constexpr int kStatusGap = 8;
constexpr int kMinInfoLineWidth = 32;

class LayoutPlanner {
 public:
  LayoutPlanner(const ControlPlaces& templatePlaces, const LayoutInput& input)
      : template_(templatePlaces), input_(input), places_(templatePlaces) {}

  ControlPlaces Plan() && {
    if (input_.hasToolbar) MakeRoomForToolbar();
    if (input_.stacked) StackPanes();
    WrapControlRows();
    PlaceSearchBox();
    SizePeaks();
    PlaceStatusRow();
    if (input_.stacked) {
      SizeTreeAboveList();
    } else {
      SizeTreeBesideList();
    }
    return std::move(places_);
  }

 private:
  ControlBox& Box(Control control) { return places_.at(control).box; }
  const ControlBox& Template(Control control) const { return template_.at(control).box; }
  void Show(Control control, bool shown) { places_.at(control).shown = shown; }

  int ToItem(int pixels) const {
    return Explorer_Rescale(pixels, input_.scale.factor, input_.recordedScale.factor);
  }
  int ToPixels(int itemLength) const {
    return Explorer_Rescale(itemLength, input_.recordedScale.factor, input_.scale.factor);
  }
  bool IsWide() const { return input_.clientWidth >= input_.scale.ToPixels(kMinWideWidth); }

  void Move(Controls controls, int dx, int dy) {
    for (const Control control : controls) {
      ControlBox& box = Box(control);
      box = {box.left + dx, box.top + dy, box.right + dx, box.bottom + dy};
    }
  }

  void MoveToMargin(Controls row) {
    Move(row, input_.recordedScale.ToPixels(kRowMargin) - Box(row.front()).left, 0);
  }

  void MovePaneBottoms(int dy) {
    Box(FolderTree).bottom += dy;
    Box(FileList).bottom += dy;
    if (input_.stacked) Box(FileList).top += dy;
  }

  void MakeRoomForToolbar() {
    const int height = ToItem(input_.scale.ToPixels(kToolbarHeight));
    Move(kNavigationButtons, 0, height);
    Move(kComboBoxes, 0, height);
    Box(FolderTree).top += height;
    Box(FileList).top += height;
  }

  void StackPanes() {
    ControlBox& tree = Box(FolderTree);
    ControlBox& list = Box(FileList);
    const int gap = list.left - tree.right;
    tree.right = list.right;
    list.left = tree.left;
    tree.bottom = tree.top + (list.bottom - tree.top) / 2 - gap;
    list.top = tree.bottom + gap;
    places_.at(FolderTree).anchors = {.right = 1};
  }

  bool RowFitsUpTo(Control last) const {
    return ToItem(input_.clientWidth) >=
           input_.recordedScale.ToPixels(kRowMargin) + Template(last).right;
  }

  // The groups that do not fit beside the transport buttons go to rows of their own below them.
  void WrapControlRows() {
    const bool threeRows = !RowFitsUpTo(RateField);
    Show(ChannelsButton, !threeRows);
    if (!threeRows && RowFitsUpTo(ChannelsButton)) return;

    const int rowHeight = input_.recordedScale.ToPixels(kRowHeight);
    const int addedHeight = threeRows ? 2 * rowHeight : rowHeight;
    MoveToMargin(kVolumeGroup);
    if (threeRows) MoveToMargin(kPitchRateGroup);
    Move(kPitchRateGroup, 0, -rowHeight);
    Move(kTransportRow, 0, -addedHeight);
    MovePaneBottoms(-addedHeight);
  }

  void PlaceSearchBox() {
    const bool showPathBox = IsWide() && input_.wantsPathBox;
    Show(PathBox, showPathBox);
    Show(ViewModeBox, showPathBox);
    if (showPathBox) return;
    Box(SearchBox).left = Template(PathBox).left;
    Box(SearchBox).right = Template(ViewModeBox).right;
    places_.at(SearchBox).anchors.left = 0;
  }

  void SizePeaks() {
    const int height = Explorer_LimitPeaksHeight(input_.scale.ToPixels(input_.peaksHeight),
                                                 input_.clientHeight, input_.scale);
    const int dy = Template(Peaks).Height() - ToItem(height);
    MovePaneBottoms(dy);
    Move(kTransportRow, 0, dy);
    Move(kPitchRateGroup, 0, dy);
    Move(kVolumeGroup, 0, dy);
    Box(Peaks).top += dy;
    Box(InfoBox).top += dy;

    const bool showInfoBox =
        input_.wantsInfoBox && IsWide() && height >= input_.scale.ToPixels(kMinInfoBoxHeight);
    Show(InfoBox, showInfoBox);
    if (!showInfoBox) Box(Peaks).right = Template(InfoBox).right;
  }

  void PlaceStatusRow() {
    Show(TempoText, IsWide());
    Box(InfoLine).right = (IsWide() ? Template(TempoText).left : input_.recordedWidth) - kStatusGap;

    const int width = ToItem(input_.clientWidth);
    const int growth = width - input_.recordedWidth;
    Show(InfoLine, Box(InfoLine).Width() + growth > kMinInfoLineWidth);
    const bool fieldsFit = width - kStatusGap > Box(SelectionEnd).right;
    Show(SelectionStart, fieldsFit);
    Show(SelectionEnd, fieldsFit);
  }

  int WantedTreePixels(int templateSize) const {
    return input_.treeSize < 0 ? ToPixels(templateSize) : input_.scale.ToPixels(input_.treeSize);
  }

  void SizeTreeBesideList() {
    const int width = Explorer_LimitTreeWidth(WantedTreePixels(Template(FolderTree).Width()),
                                              input_.clientWidth, input_.scale);
    SizeTree(&ControlBox::left, &ControlBox::right, ToItem(width));
  }

  void SizeTreeAboveList() {
    const int height = Explorer_LimitTreeHeight(WantedTreePixels(Template(FolderTree).Height() / 2),
                                                input_.clientHeight, input_.scale);
    const int belowList = input_.recordedHeight - Box(FileList).bottom;
    const int room = ToItem(input_.clientHeight) - belowList - Box(FolderTree).top;
    SizeTree(&ControlBox::top, &ControlBox::bottom,
             Explorer_LimitTreeHeight(ToItem(height), room, input_.scale));
  }

  // Along one axis, on which the list follows the tree.
  void SizeTree(int ControlBox::*begin, int ControlBox::*end, int size) {
    ControlBox& tree = Box(FolderTree);
    ControlBox& list = Box(FileList);
    Show(FolderTree, size > 0);
    if (size <= 0) {
      list.*begin = tree.*begin;
      return;
    }
    const int change = tree.*begin + size - tree.*end;
    tree.*end += change;
    list.*begin += change;
  }

  const ControlPlaces& template_;
  const LayoutInput& input_;
  ControlPlaces places_;
};

}  // namespace

ControlPlaces Explorer_AnchoredControls() {
  ControlPlaces places;
  const auto anchor = [&](const auto& controls, ControlAnchors anchors) {
    for (const Control control : controls) places[control].anchors = anchors;
  };
  constexpr ControlAnchors kBottomLeft{0, 1, 0, 1};
  anchor(std::array{FolderTree}, {0, 0, 0, 1});
  anchor(std::array{FileList}, {0, 0, 1, 1});
  anchor(kNavigationButtons, {0, 0, 0, 0});
  anchor(std::array{PathBox}, {0, 0, 1, 0});
  anchor(std::array{SearchBox, ViewModeBox}, {1, 0, 1, 0});
  anchor(kTransportRow, kBottomLeft);
  anchor(kPitchRateGroup, kBottomLeft);
  anchor(kVolumeGroup, kBottomLeft);
  anchor(kPositionGroup, kBottomLeft);
  anchor(std::array{InfoLine, Peaks}, {0, 1, 1, 1});
  anchor(std::array{TempoText, InfoBox}, {1, 1, 1, 1});
  return places;
}

ControlPlaces Explorer_PlanLayout(const ControlPlaces& templatePlaces, const LayoutInput& input) {
  return LayoutPlanner(templatePlaces, input).Plan();
}
