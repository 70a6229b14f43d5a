/*
 * Works through a queue of measuring jobs in short turns, driven by a timer of a modeless progress
 * dialog. Queueing files adds them to a job with the same database and request, or appends a new
 * job, and creates the dialog if there is none. Each tick steps the first job until the turn is
 * over, the job has to wait or the queue is empty; an empty queue destroys the dialog. Destroying
 * it for whatever reason ends the remaining jobs, whose destructors save what was completed. The
 * queue, the counters and the dialog handle are globals that these steps share.
 */
#include "analysis/peak_calc.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "analysis/analysis_needs.h"
#include "analysis/peak_calc_job.h"
#include "foundation/format.h"
#include "foundation/localize.h"
#include "foundation/module_dialogs.h"
#include "foundation/module_window.h"
#include "foundation/path.h"
#include "foundation/progress_dialog.h"
#include "foundation/utf8_windows.h"
#include "host_api/host_functions.h"
#include "library/file_kind.h"

HWND gPeakCalcDialog = nullptr;

namespace {

constexpr UINT_PTR kShowTimer = 1;
constexpr UINT_PTR kWorkTimer = 2;
constexpr ProgressDialog::Milliseconds kShowDelay{500};
// A turn of work on every tick, which comes as often as a turn may last.
constexpr ProgressDialog::Milliseconds kTurn{50};

// No count of files can be negative, so this value makes the next ShowProgress write its text.
constexpr int kNothingShown = -1;

// The first is the one being worked on.
std::vector<std::unique_ptr<PeakCalcJob>> gPeakCalcJobs;
// Both counts run across jobs for as long as one dialog lives: 3 files, with 2 more queued while
// it is open, make a total of 5.
int gPeakCalcDone = 0;
int gPeakCalcTotal = 0;
int gPeakCalcShown = kNothingShown;

bool IsMeasured(const MediaInfoRecord* info, bool needsLoudness) {
  const auto has = [&](MetadataField field) { return !info->FieldText(field).empty(); };
  // `has` dereferences `info`, so the null test must come first.
  return info && has(MetadataField::PeakVolume) && (!needsLoudness || has(MetadataField::Loudness));
}

std::vector<std::string> FilesToMeasure(Command command, bool measureLoudness) {
  const bool selectedOnly = command != Command::CalculatePeakForAll;
  // Recalculating takes the files that already have values too; the other commands pass over them.
  const bool measureAgain = command == Command::RecalculateLoudness;
  std::vector<std::string> paths;
  for (ShownMediaFile& file : Explorer_ShownMediaFiles(selectedOnly)) {
    if (measureAgain || !IsMeasured(file.info, measureLoudness)) {
      paths.push_back(std::move(file.path));
    }
  }
  return paths;
}

PeakCalcJob& JobFor(const std::string& databasePath, bool measureLoudness) {
  for (const auto& job : gPeakCalcJobs) {
    if (job->Serves(databasePath, measureLoudness)) return *job;
  }
  // The vector holds pointers, so the job stays where it is when the queue grows or an earlier job
  // is erased.
  return *gPeakCalcJobs.emplace_back(std::make_unique<PeakCalcJob>(databasePath, measureLoudness));
}

void EndJob(size_t index) {
  // Ending a job refreshes the list, which must find the queue in order.
  const std::unique_ptr<PeakCalcJob> job = std::move(gPeakCalcJobs[index]);
  // Only the emptied pointer is erased here. The job is destroyed when `job` goes out of scope,
  // after the queue has closed up.
  gPeakCalcJobs.erase(gPeakCalcJobs.begin() + index);
}

void EndAllJobs() {
  while (!gPeakCalcJobs.empty()) EndJob(gPeakCalcJobs.size() - 1);
}

void WorkOneTurn() {
  ProgressDialog::WorkFor(kTurn, [] {
    // The step before may have ended the last job within this same turn. Returning false ends the
    // turn early.
    if (gPeakCalcJobs.empty()) return false;
    const PeakCalcJob::Progress progress = gPeakCalcJobs.front()->Step(gPeakCalcDone);
    if (progress == PeakCalcJob::Progress::Waiting) return false;
    if (progress == PeakCalcJob::Progress::Finished) EndJob(0);
    return true;
  });
}

void ShowProgress(HWND dialog) {
  // Skips the redraw while the count stands still, as it does for the many ticks that one long
  // file takes. The queue must not be empty here, because the path comes from its first job.
  if (gPeakCalcShown == gPeakCalcDone) return;
  gPeakCalcShown = gPeakCalcDone;
  const std::string status =
      Format(YVK_LocalizeText("Calculating %d/%d", kTextContext, TextKind::Format), gPeakCalcDone,
             gPeakCalcTotal);
  ProgressDialog::ShowStatus(dialog, status.c_str());
  ProgressDialog::ShowPath(dialog, gPeakCalcJobs.front()->CurrentPath());
}

void KeepPlacement(HWND dialog, UINT message) {
  ProgressDialog::KeepPlacement(dialog, message, "explorer_peak");
}

void OnInitDialog(HWND dialog) {
  gPeakCalcDialog = dialog;
  ProgressDialog::ShowAfter(dialog, kShowTimer, kShowDelay);
  // Work starts with the first tick, well before the dialog is due to appear, so a short queue can
  // finish without showing it.
  SetTimer(dialog, kWorkTimer, static_cast<UINT>(kTurn.count()), nullptr);
  YVK_SetWindowTextUTF8(dialog, YVK_LocalizeText("Peak Volume"));
  ProgressDialog::ShowInitializing(dialog);
  KeepPlacement(dialog, WM_INITDIALOG);
}

void OnWorkTimer(HWND dialog) {
  WorkOneTurn();
  if (gPeakCalcJobs.empty()) {
    // DestroyWindow sends WM_DESTROY before it returns, so OnDestroy has run by the next line.
    DestroyWindow(dialog);
  } else {
    ShowProgress(dialog);
  }
}

void OnDestroy(HWND dialog) {
  KeepPlacement(dialog, WM_DESTROY);
  // The handle is cleared before the jobs end, so the list refresh that their destructors cause
  // finds no dialog.
  gPeakCalcDialog = nullptr;
  EndAllJobs();
}

}  // namespace

void PeakCalc_QueueFiles(Command command) {
  const bool measureLoudness =
      command == Command::CalculateLoudness || command == Command::RecalculateLoudness;
  const std::vector<std::string> paths = FilesToMeasure(command, measureLoudness);
  if (paths.empty()) return;
  JobFor(Explorer_ShownDatabasePath(), measureLoudness).AddFiles(paths);

  // More files change the total but not the count done, so the text has to be forced: "2/3"
  // becomes "2/5" without waiting for the next file.
  gPeakCalcShown = kNothingShown;
  if (!gPeakCalcDialog) gPeakCalcDone = gPeakCalcTotal = 0;
  gPeakCalcTotal += static_cast<int>(paths.size());

  if (gPeakCalcDialog) return;
  CreateModelessDialog<PeakCalc_DialogProc>(Dialog::Progress, gMainWindow);
  // WM_INITDIALOG sets the handle during creation. If it is still null, there is no timer to work
  // the queue, and the jobs must not stay behind.
  if (!gPeakCalcDialog) EndAllJobs();
}

void PeakCalc_Cancel() {
  if (gPeakCalcDialog) DestroyWindow(gPeakCalcDialog);
}

bool PeakCalc_IsAnalysableFile(const char* path) {
  const char* extension = YVK_GetFileExtension(path);
  if (*extension != '.') return false;
  if (EqualsNoCase(extension, kProjectExtension) || EqualsNoCase(extension, ".mid")) return false;
  // IsMediaExtension is a function pointer that may be null, in which case the file kind decides.
  // It is given the extension without its dot.
  if (IsMediaExtension) return IsMediaExtension(extension + 1, false);
  return MediaInfo_GetFileKind(path) == MediaFileKind::Media;
}

INT_PTR CALLBACK PeakCalc_DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      OnInitDialog(dialog);
      return TRUE;
    case WM_TIMER:
      ProgressDialog::ShowWhenDue(dialog, kShowTimer, wParam);
      if (wParam == kWorkTimer) OnWorkTimer(dialog);
      break;
    case WM_COMMAND:
      if (LOWORD(wParam) == IDCANCEL) DestroyWindow(dialog);
      break;
    case WM_DESTROY:
      OnDestroy(dialog);
      break;
  }
  return FALSE;
}
