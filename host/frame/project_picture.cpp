/*
 * Draws a project as tabs, a ruler and rows of tracks, and translates pointer positions back into
 * times and tracks. The constructor derives the geometry and the time scale from the client box
 * and the project's length, and painting and hit testing both use them, so a click lands on what
 * was drawn. The project is referred to, not copied, and has to outlive the picture. The scale is
 * fixed at construction, so a longer project needs a new picture.
 */
#include "host/frame/project_picture.h"

#include <algorithm>
#include <cmath>

#include "foundation/format.h"
#include "foundation/path.h"
#include "host/controls/volume_scale.h"
#include "host/theme/palette.h"
#include "host/theme/theme.h"

namespace host {
namespace {

// For 96 dots per inch.
constexpr int kTopBarHeight = 26;
constexpr int kRulerHeight = 18;
constexpr int kRowHeight = 38;
constexpr int kNameWidth = 190;
constexpr int kTabWidth = 130;
constexpr int kLeastMeasureWidth = 40;
constexpr int kPadding = 8;
constexpr int kTabsLeft = 4;
constexpr int kTabsTop = 3;
constexpr int kTabGap = 2;
constexpr int kItemTextInset = 2;  // Above and below the text of an item.

constexpr int kLeastMeasuresShown = 8;

// Doubles as the project grows, so that the scale seldom changes.
double ShownLength(const HostProject& project) {
  double end = 0.0;
  for (const auto& track : project.tracks) {
    for (const auto& item : track->items) end = std::max(end, item.position + item.length);
    for (const auto& item : track->automation) end = std::max(end, item.position + item.length);
  }
  const double least = kLeastMeasuresShown * project.SecondsPerMeasure();
  // Leaves a tenth free after the last item and rounds up to a power of two times the least
  // length. With measures of 2 s the least is 16 s: an end at 20 s gives 22 / 16 = 1.375, rounded
  // up to 2, so 32 s are shown. An end at 10 s stays at 16 s.
  return least * std::exp2(std::ceil(std::log2(std::max(1.0, end * 1.1 / least))));
}

// Names only what differs from an unchanged take, so a plain one gives an empty text and its title
// gets the full height.
std::string DescribeChanges(const Take& take) {
  std::string text;
  if (take.sourceStart > 0) text += Format("from %.2f s  ", take.sourceStart);
  if (take.rate != 1) text += Format("rate %.3g  ", take.rate);
  if (take.pitch != 0) text += Format("pitch %+.3g  ", take.pitch);
  if (take.volume != 1) text += VolumeText(take.volume) + "  ";
  if (take.reversed) text += "reversed  ";
  return text;
}

std::string DescribeDevices(const MediaTrack& track) {
  std::string text;
  if (const auto& sampler = track.sampler) {
    text = "Sampler";
    if (sampler->pitchNote >= 0) text += Format(", pitch %d", sampler->pitchNote);
    if (sampler->midiNote >= 0) text += Format(", note %d", sampler->midiNote);
    // Negative values mean that nothing is set and are left out. Channels are stored from 0 but
    // shown from 1.
    if (sampler->midiChannel >= 0) text += Format(", channel %d", sampler->midiChannel + 1);
    text.append(": ").append(FilePart(sampler->sample.path)).append("  ");
  }
  for (const std::string& effect : track.effects) text += effect + "  ";
  return text;
}

void PaintTwoLines(const Painter& painter, Box box, std::string_view title,
                   std::string_view detail) {
  box = box.Inset(Scaled(kPadding) / 2, Scaled(kItemTextInset));
  // Without a detail the title has the whole box. Otherwise each line gets half: a track header 37
  // high at 96 dots per inch loses 4 to the insets, and 33 / 2 leaves 16 for each.
  if (detail.empty()) return painter.Text(title, box, kInkColour);
  box.height /= 2;
  painter.Text(title, box, kInkColour);
  box.y += box.height;
  painter.Text(detail, box, kInkColour);
}

void PaintItem(const Painter& painter, Box box, Ink ink, std::string_view path,
               std::string_view detail) {
  painter.Fill(box, ink);
  // Takes the colour without the fill's opacity, so that the outline stands out from a faint fill.
  painter.Frame(box, {ink.colour});
  PaintTwoLines(painter, box, FilePart(path), detail);
}

}  // namespace

// The time line is at least one pixel wide even in a narrow window, which keeps the scale above
// zero for the division in TimeAt. The row top and the scale are computed from timeLine_, so the
// class has to declare that member before them.
ProjectPicture::ProjectPicture(const HostProject& project, Box client, int firstTrack)
    : project_(project),
      client_(client),
      timeLine_{Scaled(kNameWidth), Scaled(kTopBarHeight),
                std::max(client.width - Scaled(kNameWidth), 1),
                client.height - Scaled(kTopBarHeight)},
      rowsTop_(timeLine_.y + Scaled(kRulerHeight)),
      firstTrack_(firstTrack),
      pixelsPerSecond_(timeLine_.width / ShownLength(project)) {}

Box ProjectPicture::TabBox(int index) const {
  // At 96 dots per inch the tab with index 2 starts at 4 + 2 * 130 = 264 and is 128 wide, which
  // leaves the gap of 2.
  return {Scaled(kTabsLeft + index * kTabWidth), Scaled(kTabsTop), Scaled(kTabWidth - kTabGap),
          Scaled(kTopBarHeight - kTabsTop)};
}

// Counts whole rows only. A client height of 600 at 96 dots per inch leaves 556 below the ruler,
// and 556 / 38 gives 14. A tiny window still counts as one row.
int ProjectPicture::VisibleRows() const {
  return std::max((client_.height - rowsTop_) / Scaled(kRowHeight), 1);
}

MediaTrack* ProjectPicture::TrackAt(int y) const {
  const int index = firstTrack_ + (y - rowsTop_) / Scaled(kRowHeight);
  // The test of y is needed because division rounds towards zero: with rows starting at 44, y = 40
  // gives -4 / 38 = 0 and would hit the first visible track. Below the last track the result is
  // null.
  return y >= rowsTop_ && index < std::ssize(project_.tracks) ? project_.tracks[index].get()
                                                              : nullptr;
}

double ProjectPicture::TimeAt(int x, bool snap) const {
  // Positions over the track names count as time 0.
  const double time = std::max(x - timeLine_.x, 0) / pixelsPerSecond_;
  // Snaps to the nearest beat. With beats of 0.5 s, 1.3 s is 2.6 beats, rounded to 3, so 1.5 s.
  return snap ? std::round(time / project_.SecondsPerBeat()) * project_.SecondsPerBeat() : time;
}

int ProjectPicture::ColumnOf(double time) const {
  // The limit is applied before the conversion, so a far time ends at the right edge and cannot
  // overflow the integer.
  return timeLine_.x + static_cast<int>(std::fmin(time * pixelsPerSecond_, timeLine_.width));
}

Box ProjectPicture::Span(double from, double length, Box row) const {
  // The width is the difference of two columns, so items that touch in time also touch on screen.
  // Very short ones still get 2 pixels.
  return {ColumnOf(from), row.y, std::max(ColumnOf(from + length) - ColumnOf(from), 2), row.height};
}

// Goes from back to front: the grid first, then the tracks, and the cursor and play lines on top
// of them.
void ProjectPicture::Paint(const Painter& painter) const {
  PaintTopBar(painter);
  PaintGrid(painter);
  // One row more than fits whole, for the one cut off at the bottom.
  const int end = std::min<int>(std::ssize(project_.tracks), firstTrack_ + VisibleRows() + 1);
  for (int index = firstTrack_; index < end; ++index) PaintTrack(painter, index);
  if (project_.tracks.empty()) {
    painter.Text("Insert or drag files here. Ctrl+Alt+X shows and hides Vuvor Uzedorur.", timeLine_,
                 kFaintColour, DT_CENTER);
  }
  painter.Fill({ColumnOf(project_.cursor), timeLine_.y, 1, timeLine_.height}, {kInkColour});
  if (!project_.transport.IsPlaying()) return;
  painter.Fill({ColumnOf(project_.transport.Position()), timeLine_.y, 2, timeLine_.height},
               {kWarmColour});
}

void ProjectPicture::PaintTopBar(const Painter& painter) const {
  const Box bar = {0, 0, client_.width, timeLine_.y};
  painter.Fill(bar, {kPanelColour});
  for (int index = 0; const auto& tab : ProjectTabs()) {
    const Box box = TabBox(index++);
    // Compares addresses, so two projects with the same path remain distinct tabs.
    const bool inFront = tab.get() == &project_;
    if (inFront) painter.Fill(box, {FaceColour()});
    painter.Text(tab->path.empty() ? "New project" : FilePart(tab->path),
                 box.Inset(Scaled(kPadding), 0), inFront ? kInkColour : kFaintColour);
  }
  const bool playing = project_.transport.IsPlaying();
  std::string text =
      Format("%g BPM     %s %.2f s", project_.tempo, playing ? "Playing" : "Stopped at",
             playing ? project_.transport.Position() : project_.cursor);
  // The newest edit is at the back of the history.
  if (!project_.undoHistory.empty())
    text = "Last edit: " + project_.undoHistory.back() + "     " + text;
  painter.Text(text, bar.Inset(Scaled(kPadding), 0), kInkColour, DT_RIGHT);
}

void ProjectPicture::PaintGrid(const Painter& painter) const {
  painter.Fill({timeLine_.x, rowsTop_, timeLine_.width, client_.height}, {kPaperColour});
  // Drawn before the grid lines, so that they stay visible across the selection. An empty
  // selection is skipped.
  if (const double length = project_.selectionEnd - project_.selectionStart; length > 0) {
    painter.Fill(Span(project_.selectionStart, length, timeLine_), {kSelectionColour, 0.4f});
  }
  painter.Fill({0, rowsTop_ - 1, client_.width, 1}, {kLineColour});

  const double measureWidth = project_.SecondsPerMeasure() * pixelsPerSecond_;
  // Doubles the distance between lines until a number fits. With 1090 pixels for 256 s and
  // measures of 2 s, a measure is about 8.5 pixels wide; 40 / 8.5 is about 4.7, rounded up to 8,
  // so measures 1, 9 and 17 are marked.
  const double step =
      std::exp2(std::ceil(std::log2(std::max(1.0, Scaled(kLeastMeasureWidth) / measureWidth))));
  for (double measure = 0; measure * measureWidth < timeLine_.width; measure += step) {
    const int x = ColumnOf(measure * project_.SecondsPerMeasure());
    painter.Fill({x, timeLine_.y, 1, timeLine_.height}, {kLineColour, 0.6f});
    painter.Text(Format("%.0f", measure + 1),
                 {x + Scaled(4), timeLine_.y, Scaled(kLeastMeasureWidth), Scaled(kRulerHeight)},
                 kFaintColour);
  }
}

void ProjectPicture::PaintTrack(const Painter& painter, int index) const {
  const MediaTrack& track = *project_.tracks[index];
  // The row is one pixel short to leave room for the line below it.
  const Box row = {0, rowsTop_ + (index - firstTrack_) * Scaled(kRowHeight), client_.width,
                   Scaled(kRowHeight) - 1};
  const Box header = {0, row.y, timeLine_.x, row.height};
  if (track.selected) painter.Fill(header, {kAccentColour, 0.15f});
  painter.Fill({0, row.Bottom(), row.width, 1}, {kLineColour});
  PaintTwoLines(painter, header.Inset(Scaled(kPadding) / 2, 0),
                Format("%d   %s", index + 1, track.name.c_str()), DescribeDevices(track));

  for (const MediaItem& item : track.items) {
    // The last take stands for the item, so an item has to hold at least one. The label gives the
    // number of takes, and only when there are several.
    const Take& take = item.takes.back();
    const std::string takes = item.takes.size() > 1 ? Format("take %zu  ", item.takes.size()) : "";
    PaintItem(painter, Span(item.position, item.length, row.Inset(0, 1)),
              {kWaveColour, item.selected ? 0.5f : 0.2f}, take.path, takes + DescribeChanges(take));
  }
  // Comes after the media items, so automation lies on top where the two overlap.
  for (const AutomationItem& item : track.automation) {
    PaintItem(painter, Span(item.position, item.length, row.Inset(0, 1)), {kWarmColour, 0.2f},
              item.path, "");
  }
}

}  // namespace host
