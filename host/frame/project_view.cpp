#include "host/frame/project_view.h"

#include <shellapi.h>

#include <algorithm>
#include <cmath>

#include "foundation/utf8_files.h"
#include "host/actions/registrations.h"
#include "host/frame/host_commands.h"
#include "host/frame/main_window.h"
#include "host/frame/project_picture.h"
#include "host/project/insertion.h"
#include "host/resources/resource_ids.h"
#include "host_api/messages.h"

namespace host {
namespace {

constexpr char kViewClass[] = "TERVOXproject";
constexpr UINT_PTR kPlayCursorTimer = 1;
constexpr UINT kPlayCursorPeriodMs = 40;

HWND gView = nullptr;
int gFirstTrack = 0;

ProjectPicture CurrentPicture() {
  RECT client = {};
  GetClientRect(gView, &client);
  return {CurrentProject(), {0, 0, client.right, client.bottom}, gFirstTrack};
}

void ScrollTo(int firstTrack) {
  const int hidden = std::ssize(CurrentProject().tracks) - CurrentPicture().VisibleRows();
  gFirstTrack = std::clamp(firstTrack, 0, std::max(hidden, 0));
}

void ShowSelectedTrack() {
  const auto& tracks = CurrentProject().tracks;
  const int index = std::ranges::find_if(tracks, &MediaTrack::selected) - tracks.begin();
  ScrollTo(std::clamp(gFirstTrack, index - CurrentPicture().VisibleRows() + 1, index));
}

MediaItem* ItemAt(POINT point) {
  const ProjectPicture picture = CurrentPicture();
  MediaTrack* track = picture.TrackAt(point.y);
  if (!track || !picture.TimeLine().Contains(point.x, point.y)) return nullptr;
  const double time = picture.TimeAt(point.x, false);
  for (MediaItem& item : track->items) {
    if (time >= item.position && time < item.position + item.length) return &item;
  }
  return nullptr;
}

class View final : public DrawnWindow {
  void Paint(const Painter& painter) override {
    CurrentPicture().Paint(painter);
    if (CurrentProject().transport.IsPlaying()) {
      SetTimer(Window(), kPlayCursorTimer, kPlayCursorPeriodMs, nullptr);
    }
  }

  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_TIMER) {
      KillTimer(Window(), kPlayCursorTimer);
      Repaint();
    } else if (message == WM_KEYDOWN && wParam == VK_SPACE) {
      RunHostCommand(ID_PLAY_STOP);
    } else if (message == WM_KEYDOWN && wParam == VK_HOME) {
      RunHostCommand(ID_REWIND);
    } else if (message == WM_DROPFILES) {
      const auto drop = reinterpret_cast<HDROP>(wParam);
      POINT point;
      GetCursorPos(&point);
      DropOnProject(DroppedFiles(drop), point, false);
      DragFinish(drop);
    }
    return DrawnWindow::Handle(message, wParam, lParam);
  }

  void OnPress(POINT point) override {
    SetFocus(Window());
    const ProjectPicture picture = CurrentPicture();
    HostProject& project = CurrentProject();
    if (const MediaTrack* track = picture.TrackAt(point.y)) project.SelectOnly(*track);
    if (!picture.TimeLine().Contains(point.x, point.y)) {
      ReleaseCapture();
      return SelectTabAt(point);
    }
    project.SelectAllItems(false);
    if (MediaItem* item = ItemAt(point)) item->selected = true;
    project.cursor = project.selectionStart = project.selectionEnd = picture.TimeAt(point.x, true);
  }

  void OnDrag(POINT point, POINT /*previous*/) override {
    HostProject& project = CurrentProject();
    const double time = CurrentPicture().TimeAt(point.x, true);
    std::tie(project.selectionStart, project.selectionEnd) = std::minmax(project.cursor, time);
  }

  void OnDoubleClick(POINT point) override {
    ReleaseCapture();
    const MediaItem* item = ItemAt(point);
    if (item)
      TellExplorer(kMsgPreviewFile, 1, reinterpret_cast<LPARAM>(item->takes.back().path.c_str()));
  }

  void OnWheel(double notches) override { ScrollTo(gFirstTrack - std::lround(notches)); }

  static void SelectTabAt(POINT point) {
    for (int index = 0; index < std::ssize(ProjectTabs()); ++index) {
      if (!CurrentPicture().TabBox(index).Contains(point.x, point.y)) continue;
      SelectProjectTab(index);
      RefreshProjectView();
    }
  }
};

}  // namespace

void CreateProjectView(HWND parent) {
  DrawnWindow::RegisterAs<View>(kViewClass);
  gView = CreateWindowExA(WS_EX_ACCEPTFILES, kViewClass, "Project",
                          WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 0, 0, 0, 0, parent, nullptr,
                          nullptr, nullptr);
}

HWND ProjectView() {
  return gView;
}

void RefreshProjectView() {
  ShowSelectedTrack();
  InvalidateRect(gView, nullptr, FALSE);
}

void DropOnProject(const std::vector<std::string>& paths, POINT onScreen, bool isRendered) {
  POINT point = onScreen;
  ScreenToClient(gView, &point);
  HostProject& project = CurrentProject();
  const ProjectPicture picture = CurrentPicture();
  const MediaTrack* track = picture.TrackAt(point.y);
  if (track) project.SelectOnly(*track);
  project.cursor = picture.TimeAt(point.x, true);

  Flags<Insert> mode = Insert::FromExplorer;
  mode.SetField(track ? InsertTarget::SelectedTrack : InsertTarget::NewTrack);
  project.BeginUndoBlock();
  project.SelectAllItems(false);
  for (const std::string& path : paths) {
    const bool inserted =
        InsertMedia({.path = path, .mode = mode, .isDrop = true, .isRendered = isRendered}) ||
        InsertAutomation(path, mode);
    if (!inserted) ShowStatus("Could not insert " + path);
  }
  project.EndUndoBlock("Drop media");
  RefreshProjectView();
}

}  // namespace host
