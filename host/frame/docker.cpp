/*
 * Keeps one docked window in a single record, which the frame reads to lay itself out. Adding a
 * window makes it a child of the main window, looks up the docker index stored for its identifier
 * and has the frame laid out again; removing it clears the record and gives the space back. The
 * side follows from the index.
 */
#include "host/frame/docker.h"

#include <algorithm>

#include "foundation/ascii.h"
#include "host/configuration.h"
#include "host/frame/main_window.h"
#include "host/function_table.h"

namespace host {
namespace {

constexpr int kSideCount = 4;

struct Docked {
  HWND window = nullptr;
  std::string title;
  int index = 0;
} gDocked;

std::string SettingKey(const char* identifier) {
  return std::string("docker_").append(TextOrEmpty(identifier));
}

int WantedDocker(const char* identifier) {
  // An identifier without a setting gets docker 0, the bottom one, and so does a negative setting.
  return std::max(0, ReadSetting(SettingKey(identifier), 0));
}

void MakeChild(HWND window) {
  const LONG style = GetWindowLongW(window, GWL_STYLE);
  if (style & WS_CHILD) return;
  const HMENU menuBar = GetMenu(window);
  // A child window cannot have a menu bar. Once detached, the bar would no longer be destroyed
  // along with the window, so that is done here.
  SetMenu(window, nullptr);
  DestroyMenu(menuBar);

  // The child style has to be set before SetParent. The frame styles go as well, and
  // SWP_FRAMECHANGED below makes Windows apply the change.
  SetWindowLongW(window, GWL_STYLE,
                 (style & ~(WS_POPUP | WS_OVERLAPPEDWINDOW)) | WS_CHILD | WS_CLIPSIBLINGS);
  SetWindowLongW(window, GWL_EXSTYLE,
                 GetWindowLongW(window, GWL_EXSTYLE) &
                     ~(WS_EX_TOOLWINDOW | WS_EX_WINDOWEDGE | WS_EX_DLGMODALFRAME));
  SetParent(window, MainWindow());
  SetWindowPos(window, nullptr, 0, 0, 0, 0,
               SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// There is one module with one window, so whatever is added is in front.
void Add(HWND window, const char* title, const char* identifier, int /*bringToFront*/) {
  MakeChild(window);
  gDocked = {window, std::string(TextOrEmpty(title)), WantedDocker(identifier)};
  LayOutMainWindow();
  ShowWindow(window, SW_SHOWNA);
}

void Remove(HWND window) {
  if (!window || window != gDocked.window) return;
  // Cleared before the layout, which would otherwise still reserve space for the window.
  gDocked = {};
  // Otherwise the focus would go nowhere, and no key could bring the window back.
  if (GetFocus() == window || IsChild(window, GetFocus())) SetFocus(MainWindow());
  ShowWindow(window, SW_HIDE);
  LayOutMainWindow();
}

void Activate(HWND window) {
  if (window == gDocked.window && !IsChild(window, GetFocus())) SetFocus(window);
}

int DockerOf(HWND window, bool* dockerFloats) {
  if (dockerFloats) *dockerFloats = false;
  // The null test matters while the docker is empty: a null window would equal the null record and
  // be reported as docked.
  return window && window == gDocked.window ? gDocked.index : -1;
}

}  // namespace

HWND DockedWindow() {
  return gDocked.window;
}

const std::string& DockedTitle() {
  return gDocked.title;
}

DockerSide DockedSide() {
  // Indices beyond the four sides wrap around: 5 gives 5 % 4 = 1, the left side.
  return static_cast<DockerSide>(gDocked.index % kSideCount);
}

void AddDockerFunctions(FunctionTable& table) {
  table.DockWindowAddEx = Add;
  table.DockWindowRemove = Remove;
  table.DockWindowActivate = Activate;
  table.DockIsChildOfDock = DockerOf;
  table.GetConfigWantsDock = WantedDocker;
  // Only the setting changes; a window already docked keeps its side until it is added again.
  table.Dock_UpdateDockID = [](const char* identifier, int docker) {
    WriteSetting(SettingKey(identifier), std::to_string(docker));
  };
}

}  // namespace host
