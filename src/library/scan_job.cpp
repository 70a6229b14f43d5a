#include "library/scan_job.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "foundation/localize.h"
#include "foundation/module_dialogs.h"
#include "foundation/progress_dialog.h"
#include "foundation/scope_guard.h"
#include "host_api/host_functions.h"
#include "library/library_needs.h"
#include "library/list_file.h"
#include "library/metadata_cache.h"
#include "library/scan_task.h"

HWND gScanDialog = nullptr;
std::deque<std::string> gScanQueue;

namespace {

using ProgressDialog::Milliseconds;

constexpr UINT_PTR kWorkTimer = 1;
constexpr UINT_PTR kShowTimer = 2;
constexpr UINT kTickPeriodMs = 5;
constexpr Milliseconds kWorkPerTick{20};
constexpr Milliseconds kShowAfter{400};
// A refresh sorts the whole list, so the pause must grow with it or the scan would be quadratic.
constexpr Milliseconds kShortestRefreshPause{2000};
constexpr size_t kResultsPerPauseMs = 4;

// Shared, so that a step keeps its task when the job is ended from within it.
std::shared_ptr<ScanTask> gScanTask;
ScanModes gScanMode;
int gScanTimerGuard = 0;
Milliseconds gScanNextRefresh{0};
size_t gScanLastCount = 0;

bool ViewShows(std::string_view listPath) {
  return MediaDB_IsSameList(Explorer_ListedLocation().path, listPath);
}

void BeginTask(std::string_view listPath, ListContent content,
               const std::vector<std::string>& foldersToWalk) {
  gScanTask = std::make_shared<ScanTask>(listPath, std::move(content), foldersToWalk, gScanMode);
  gScanLastCount = gScanTask->ResultCount();
}

// True when the view shows the list that was written.
bool FinishTask() {
  const std::shared_ptr<ScanTask> task = std::exchange(gScanTask, nullptr);
  if (!task) return false;
  task->Finish();
  return ViewShows(task->ListPath());
}

void BeginQueuedTask() {
  while (!gScanTask && !gScanQueue.empty()) {
    const std::string listPath = std::move(gScanQueue.front());
    gScanQueue.pop_front();
    if (std::optional<ListContent> content = ScanJob::ReadDatabase(listPath)) {
      BeginTask(listPath, std::move(*content), {});
    }
  }
}

void CloseJob() {
  gScanDialog = nullptr;
  gScanMode = {};
  gScanQueue.clear();
  const bool shown = FinishTask();
  MetaCache_SaveAll();
  if (shown) Explorer_RefreshView(true);
}

void ShowProgress(HWND dialog) {
  if (const std::string text = gScanTask->ProgressText(); !text.empty()) {
    ProgressDialog::ShowPath(dialog, text.c_str());
  }
}

void ShowResultsSoFar(Milliseconds now) {
  if (!gScanTask || now <= gScanNextRefresh || gScanTask->ResultCount() == gScanLastCount) return;
  gScanLastCount = gScanTask->ResultCount();
  const Milliseconds pause(gScanLastCount / kResultsPerPauseMs);
  gScanNextRefresh = now + std::max(kShortestRefreshPause, pause);
  if (ViewShows(gScanTask->ListPath())) Explorer_RefreshView(true);
}

// False when the job was ended or replaced meanwhile.
bool WorkASlice() {
  const std::shared_ptr<ScanTask> task = gScanTask;
  ProgressDialog::WorkFor(kWorkPerTick, [&task] {
    task->Step();
    return !task->IsDone();
  });
  return task == gScanTask;
}

void GoOnToNextDatabase() {
  const bool shown = FinishTask();
  BeginQueuedTask();
  const bool wasLast = !gScanTask;
  if (wasLast) ScanJob::End();
  if (wasLast || shown) Explorer_RefreshView(true);
}

void OnTick(HWND dialog) {
  if (gScanTimerGuard > 0 || !gScanTask) return;
  const ScopedCount guard(gScanTimerGuard);
  const Milliseconds start = ProgressDialog::Now();
  if (!WorkASlice()) return;

  if (gScanTask->IsDone()) {
    GoOnToNextDatabase();
  } else {
    ShowProgress(dialog);
    ShowResultsSoFar(start);
  }
}

std::string SearchHeading() {
  const auto text = [](const char* english) {
    return YVK_LocalizeText(english, YVK_DialogTextContext(Dialog::Progress).c_str());
  };
  std::string heading = std::string(text("Searching in")) + ' ';
  if (gScanMode.Has(ScanMode::Subfolders)) heading += text("subfolders");
  if (gScanMode.Has({ScanMode::Subfolders, ScanMode::ReadMetadata})) heading += ", ";
  if (gScanMode.Has(ScanMode::ReadMetadata))
    heading += text("metadata (may be slow the first time)");
  return heading;
}

void KeepPlacement(HWND dialog, UINT message) {
  ProgressDialog::KeepPlacement(dialog, message, "explorer_scan");
}

void OnInitDialog(HWND dialog) {
  if (AttachWindowTopmostButton) AttachWindowTopmostButton(dialog);
  gScanDialog = dialog;
  if (IsSearchMode(gScanMode)) ProgressDialog::ShowStatus(dialog, SearchHeading().c_str());
  KeepPlacement(dialog, WM_INITDIALOG);
  ProgressDialog::ShowAfter(dialog, kShowTimer, kShowAfter);
  gScanNextRefresh = ProgressDialog::Now() + kShortestRefreshPause;
  SetTimer(dialog, kWorkTimer, kTickPeriodMs, nullptr);
}

INT_PTR CALLBACK DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      OnInitDialog(dialog);
      break;
    case WM_TIMER:
      ProgressDialog::ShowWhenDue(dialog, kShowTimer, wParam);
      if (wParam == kWorkTimer) OnTick(dialog);
      break;
    case WM_COMMAND:
      if (LOWORD(wParam) != IDCANCEL) break;
      if (IsSearchMode(gScanMode)) gLastSearchStale = true;
      DestroyWindow(dialog);
      break;
    case WM_DESTROY:
      CloseJob();
      KeepPlacement(dialog, WM_DESTROY);
      break;
  }
  return FALSE;
}

}  // namespace

namespace ScanJob {

void Start(std::string_view listPath, std::vector<std::string> rootPaths, EntryList entries,
           const std::vector<std::string>& foldersToWalk, ScanModes mode) {
  // Ending the running job may reload the view, which the caller's text may belong to.
  const std::string path(listPath);
  if (!IsSearchMode(mode)) CancelSearch();
  End();

  gScanMode = mode;
  BeginTask(path, {std::move(rootPaths), std::move(entries)}, foldersToWalk);
  if (CreateModelessDialog<DialogProc>(Dialog::Progress, GetMainHwnd())) return;
  if (IsSearchMode(mode)) gLastSearchStale = true;
  CloseJob();
}

bool StartOnListFile(std::string_view listPath, ScanModes mode) {
  std::optional<ListContent> content = ReadDatabase(listPath);
  if (content)
    Start(listPath, std::move(content->rootPaths), std::move(content->entries), {}, mode);
  return content.has_value();
}

bool IsFilling(std::string_view location) {
  return gScanTask && MediaDB_IsSameList(location, gScanTask->ListPath());
}

bool CopyResults(std::string_view location, EntryList& entries,
                 std::vector<std::string>& rootPaths) {
  if (!IsFilling(location)) return false;
  gScanTask->CopyResults(entries, rootPaths);
  return true;
}

std::optional<ListContent> ReadDatabase(std::string_view listPath) {
  ListContent content;
  if (CopyResults(listPath, content.entries, content.rootPaths)) return content;
  // The job and the view share their entries rather than hold the database twice.
  const EntryList none;
  const EntryList& shown = ViewShows(listPath) ? Explorer_ListedLocation().entries : none;
  if (!MediaDB_ReadListFile(listPath, &content.entries, &content.rootPaths, shown))
    return std::nullopt;
  return content;
}

void ApplyChanges(const PathRenames& renames, const ChangedEntries& changes) {
  if (gScanTask) gScanTask->ApplyChanges(renames, changes);
}

void ChangeResults(std::string_view location, const std::function<void(MediaListEntry&)>& change) {
  if (IsFilling(location)) gScanTask->ChangeEntries(change);
}

void End() {
  if (gScanDialog) DestroyWindow(gScanDialog);
}

void EndIfFilling(std::string_view location) {
  if (IsFilling(location)) End();
}

void CancelSearch() {
  if (!IsSearchMode(gScanMode)) return;
  gLastSearchStale = true;
  End();
}

}  // namespace ScanJob

void MediaDB_StartScanOfPath(std::string_view listPath, std::string_view folder,
                             std::vector<std::string> rootPaths, EntryList entries,
                             ScanModes mode) {
  std::vector<std::string> foldersToWalk;
  if (!folder.empty()) foldersToWalk.emplace_back(folder);
  ScanJob::Start(listPath, std::move(rootPaths), std::move(entries), foldersToWalk, mode);
}
