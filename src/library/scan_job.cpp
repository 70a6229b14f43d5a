#include "library/scan_job.h"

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
#include "library/refresh_pace.h"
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

// What a finished task leaves the view to do.
enum class ViewUpdate { None, Refresh };
// Where a slice of work leaves the job.
enum class SliceEnd { TaskGoesOn, TaskDone, JobEnded };
// What the queue gave once a task was done.
enum class NextTask { Begun, NoneLeft };

// The running job, which lives exactly as long as its dialog `gScanDialog`: the database in hand,
// and the mode that the queued databases are scanned in too.
struct Job {
  // Shared, so that a step keeps its task when the job is ended from within it.
  std::shared_ptr<ScanTask> task;
  ScanModes mode;
  // A step calls the host, which may run a message loop and so tick again.
  int ticking = 0;
  RefreshPace refreshes;
};

Job gJob;

bool ViewShows(std::string_view listPath) {
  return MediaDB_IsSameList(Explorer_ListedLocation().path, listPath);
}

void Apply(ViewUpdate update) {
  if (update == ViewUpdate::Refresh) Explorer_RefreshView(LocationRead::Always);
}

void BeginTask(std::string_view listPath, ListContent content,
               const std::vector<std::string>& foldersToWalk) {
  gJob.task = std::make_shared<ScanTask>(listPath, std::move(content), foldersToWalk, gJob.mode);
  gJob.refreshes.StartTask(gJob.task->ResultCount());
}

// Writes the list of the database in hand, if there is one.
ViewUpdate FinishTask() {
  const std::shared_ptr<ScanTask> task = std::exchange(gJob.task, nullptr);
  if (!task) return ViewUpdate::None;
  task->Finish();
  return ViewShows(task->ListPath()) ? ViewUpdate::Refresh : ViewUpdate::None;
}

// A queued database that cannot be read is passed over.
NextTask BeginQueuedTask() {
  while (!gJob.task && !gScanQueue.empty()) {
    const std::string listPath = std::move(gScanQueue.front());
    gScanQueue.pop_front();
    if (std::optional<ListContent> content = ScanJob::ReadDatabase(listPath)) {
      BeginTask(listPath, std::move(*content), {});
    }
  }
  return gJob.task ? NextTask::Begun : NextTask::NoneLeft;
}

// However the dialog goes (Cancel, a new job, the last database done, the module unloading), the
// job ends with it here, and the database in hand keeps what the job found so far.
void FinishJob() {
  gScanDialog = nullptr;
  gJob.mode = {};
  gScanQueue.clear();
  const ViewUpdate update = FinishTask();
  MetaCache_SaveAll();
  Apply(update);
}

void ShowProgress(HWND dialog) {
  if (const std::string text = gJob.task->ProgressText(); !text.empty()) {
    ProgressDialog::ShowPath(dialog, text.c_str());
  }
}

void ShowResultsSoFar(Milliseconds tickStart) {
  if (!gJob.task || !gJob.refreshes.IsDue(tickStart, gJob.task->ResultCount())) return;
  if (ViewShows(gJob.task->ListPath())) Explorer_RefreshView(LocationRead::Always);
}

SliceEnd WorkASlice() {
  const std::shared_ptr<ScanTask> task = gJob.task;
  ProgressDialog::WorkFor(kWorkPerTick, [&task] {
    task->Step();
    return !task->IsDone();
  });
  if (task != gJob.task) return SliceEnd::JobEnded;  // Or replaced by another.
  return task->IsDone() ? SliceEnd::TaskDone : SliceEnd::TaskGoesOn;
}

// After the last database the view is refreshed whichever list it shows.
void GoOnToNextDatabase() {
  const ViewUpdate update = FinishTask();
  if (BeginQueuedTask() == NextTask::NoneLeft) {
    ScanJob::End();
    Apply(ViewUpdate::Refresh);
    return;
  }
  Apply(update);
}

void OnTick(HWND dialog) {
  if (gJob.ticking > 0 || !gJob.task) return;
  const ScopedCount guard(gJob.ticking);
  const Milliseconds start = ProgressDialog::Now();
  switch (WorkASlice()) {
    case SliceEnd::JobEnded:
      return;
    case SliceEnd::TaskDone:
      GoOnToNextDatabase();
      return;
    case SliceEnd::TaskGoesOn:
      ShowProgress(dialog);
      ShowResultsSoFar(start);
      return;
  }
}

std::string SearchHeading() {
  const auto text = [](const char* english) {
    return YVK_LocalizeText(english, YVK_DialogTextContext(Dialog::Progress).c_str());
  };
  std::string heading = std::string(text("Searching in")) + ' ';
  if (gJob.mode.Has(ScanMode::Subfolders)) heading += text("subfolders");
  if (gJob.mode.Has({ScanMode::Subfolders, ScanMode::ReadMetadata})) heading += ", ";
  if (gJob.mode.Has(ScanMode::ReadMetadata))
    heading += text("metadata (may be slow the first time)");
  return heading;
}

void KeepPlacement(HWND dialog, UINT message) {
  ProgressDialog::KeepPlacement(dialog, message, "explorer_scan");
}

void OnInitDialog(HWND dialog) {
  if (AttachWindowTopmostButton) AttachWindowTopmostButton(dialog);
  gScanDialog = dialog;
  if (IsSearchMode(gJob.mode)) ProgressDialog::ShowStatus(dialog, SearchHeading().c_str());
  KeepPlacement(dialog, WM_INITDIALOG);
  ProgressDialog::ShowAfter(dialog, kShowTimer, kShowAfter);
  gJob.refreshes.StartClock(ProgressDialog::Now());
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
      if (IsSearchMode(gJob.mode)) gLastSearchStale = true;
      DestroyWindow(dialog);
      break;
    case WM_DESTROY:
      FinishJob();
      KeepPlacement(dialog, WM_DESTROY);
      break;
  }
  return FALSE;
}

}  // namespace

namespace ScanJob {

void Start(std::string_view listPath, ListContent content,
           const std::vector<std::string>& foldersToWalk, ScanModes mode) {
  // Ending the running job may reload the view, which the caller's text may belong to.
  const std::string path(listPath);
  if (!IsSearchMode(mode)) CancelSearch();
  End();

  gJob.mode = mode;
  BeginTask(path, std::move(content), foldersToWalk);
  if (CreateModelessDialog<DialogProc>(Dialog::Progress, GetMainHwnd())) return;
  if (IsSearchMode(mode)) gLastSearchStale = true;
  FinishJob();
}

bool StartOnListFile(std::string_view listPath, ScanModes mode) {
  std::optional<ListContent> content = ReadDatabase(listPath);
  if (content) Start(listPath, std::move(*content), {}, mode);
  return content.has_value();
}

bool IsFilling(std::string_view location) {
  return gJob.task && MediaDB_IsSameList(location, gJob.task->ListPath());
}

bool CopyResults(std::string_view location, EntryList& entries,
                 std::vector<std::string>& rootPaths) {
  if (!IsFilling(location)) return false;
  gJob.task->CopyResults(entries, rootPaths);
  return true;
}

std::optional<ListContent> ReadDatabase(std::string_view listPath) {
  if (IsFilling(listPath)) return gJob.task->Content();
  // The job and the view share their entries rather than hold the database twice.
  const EntryList none;
  const EntryList& shown = ViewShows(listPath) ? Explorer_ListedLocation().entries : none;
  return MediaDB_ReadListForChange(listPath, shown);
}

void ApplyChanges(const PathRenames& renames, const ChangedEntries& changes,
                  const FileEdit& merge) {
  if (gJob.task) gJob.task->ApplyChanges(renames, changes, merge);
}

void ChangeResults(std::string_view location, const std::function<void(MediaListEntry&)>& change) {
  if (IsFilling(location)) gJob.task->ChangeEntries(change);
}

void End() {
  // The job finishes as its dialog goes.
  if (gScanDialog) DestroyWindow(gScanDialog);
}

void EndIfFilling(std::string_view location) {
  if (IsFilling(location)) End();
}

void CancelSearch() {
  if (!IsSearchMode(gJob.mode)) return;
  gLastSearchStale = true;
  End();
}

}  // namespace ScanJob

void MediaDB_StartScanOfPath(std::string_view listPath, std::string_view folder,
                             std::vector<std::string> rootPaths, EntryList entries,
                             ScanModes mode) {
  std::vector<std::string> foldersToWalk;
  if (!folder.empty()) foldersToWalk.emplace_back(folder);
  ScanJob::Start(listPath, {.rootPaths = std::move(rootPaths), .entries = std::move(entries)},
                 foldersToWalk, mode);
}
