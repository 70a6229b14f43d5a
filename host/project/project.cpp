/*
 * Holds the open project tabs and carries out the edits on their tracks, items, undo blocks and
 * transport. One list, made on first use, owns the projects, and an atomic pointer names the one
 * in front. The transport stores a start position and a clock time under a mutex, and works out
 * its position when asked.
 */
#include "host/project/project.h"

#include <algorithm>
#include <atomic>

namespace host {
namespace {

// Starting with one project means there is a current one from the first call on. The vector may
// move its pointers as it grows, but the projects stay where they are.
struct Tabs {
  Tabs() { Add(); }
  void Add() { current = all.emplace_back(std::make_unique<HostProject>()).get(); }

  std::vector<std::unique_ptr<HostProject>> all;
  std::atomic<HostProject*> current;  // The audio thread follows its transport.
};

Tabs& TheTabs() {
  static Tabs tabs;
  return tabs;
}

}  // namespace

void Transport::Play(double from) {
  const std::lock_guard lock(mutex_);
  from_ = from;
  since_ = std::chrono::steady_clock::now();
}

void Transport::Stop() {
  const std::lock_guard lock(mutex_);
  since_.reset();
}

bool Transport::IsPlaying() const {
  const std::lock_guard lock(mutex_);
  return since_.has_value();
}

double Transport::Position() const {
  const std::lock_guard lock(mutex_);
  // Stop leaves the start position alone, which is what makes it the answer here.
  if (!since_) return from_;
  return from_ + std::chrono::duration<double>(std::chrono::steady_clock::now() - *since_).count();
}

HostProject& CurrentProject() {
  return *TheTabs().current;
}

void OpenProjectTab() {
  CurrentProject().transport.Stop();
  TheTabs().Add();
}

void SelectProjectTab(size_t index) {
  if (index >= ProjectTabs().size()) return;
  // The old tab's position would otherwise run on by the clock in the background.
  CurrentProject().transport.Stop();
  TheTabs().current = ProjectTabs()[index].get();
}

const std::vector<std::unique_ptr<HostProject>>& ProjectTabs() {
  return TheTabs().all;
}

}  // namespace host

void HostProject::SetTempo(double beatsPerMinute) {
  // A tempo of 0 becomes 10, which keeps SecondsPerBeat from dividing by zero.
  tempo = std::clamp(beatsPerMinute, 10.0, 960.0);
}

MediaTrack& HostProject::TargetTrack() {
  MediaTrack* selected = SelectedTrack();
  return selected ? *selected : AddTrack();
}

MediaTrack& HostProject::AddTrack(std::string name) {
  MediaTrack& track = *tracks.emplace_back(std::make_unique<MediaTrack>());
  track.name = std::move(name);
  SelectOnly(track);
  return track;
}

void HostProject::SelectOnly(const MediaTrack& track) {
  for (const auto& each : tracks) each->selected = each.get() == &track;
}

MediaTrack* HostProject::SelectedTrack() {
  const auto found = std::ranges::find_if(tracks, &MediaTrack::selected);
  return found != tracks.end() ? found->get() : nullptr;
}

bool HostProject::HasTrack(const void* track) const {
  return std::ranges::any_of(tracks, [&](const auto& each) { return each.get() == track; });
}

std::vector<host::MediaItem*> HostProject::SelectedItems() {
  std::vector<host::MediaItem*> selected;
  for (const auto& track : tracks) {
    for (host::MediaItem& item : track->items) {
      // These pointers lead into the tracks' vectors, so adding or removing items can leave them
      // dangling.
      if (item.selected) selected.push_back(&item);
    }
  }
  return selected;
}

void HostProject::SelectAllItems(bool selected) {
  for (const auto& track : tracks) {
    for (host::MediaItem& item : track->items) item.selected = selected;
  }
}

void HostProject::EndUndoBlock(std::string description) {
  // An end without a begin is ignored. After two begins, the second end leaves the entry, under
  // its own description.
  if (undoDepth_ > 0 && --undoDepth_ == 0) undoHistory.push_back(std::move(description));
}

void HostProject::Clear() {
  // Supplies the default values, so that they are written down in the class alone.
  const HostProject fresh;
  transport.Stop();
  path.clear();
  tempo = fresh.tempo;
  beatsPerMeasure = fresh.beatsPerMeasure;
  cursor = selectionStart = selectionEnd = 0.0;
  tracks.clear();
  undoHistory.clear();
}
