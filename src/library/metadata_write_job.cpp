#include "library/metadata_write_job.h"

#include "foundation/format.h"
#include "foundation/localize.h"
#include "foundation/module_dialogs.h"
#include "foundation/progress_dialog.h"
#include "foundation/utf8_windows.h"
#include "library/metadata_write.h"

namespace {

constexpr size_t kEntriesForDialog = 10;
constexpr UINT_PTR kWorkTimer = 1;
constexpr UINT kTickPeriodMs = 30;
constexpr ProgressDialog::Milliseconds kWorkPerTick{50};

enum DialogResult { kCompleted = 0, kCancelled = 1 };

bool HasWork(const MetaWriteJob& job) {
  return job.next < job.entries.size();
}

void WriteNext(MetaWriteJob& job) {
  MetaWrite_WriteEntry(*job.entries[job.next++], job.folder, job.changed, job.errors);
}

void ShowNext(HWND dialog, const MetaWriteJob& job) {
  const std::string count =
      Format(YVK_LocalizeText("Updating %d/%d", kTextContext, TextKind::Format),
             static_cast<int>(job.next + 1), static_cast<int>(job.entries.size()));
  ProgressDialog::ShowStatus(dialog, count.c_str());
  ProgressDialog::ShowPath(dialog, job.entries[job.next]->path.GetFilePart());
}

void OnInitDialog(HWND dialog, LPARAM job) {
  SetWindowLongPtrA(dialog, GWLP_USERDATA, job);
  SetTimer(dialog, kWorkTimer, kTickPeriodMs, nullptr);
  YVK_SetWindowTextUTF8(dialog, YVK_LocalizeText("Updating Metadata"));
  ProgressDialog::ShowInitializing(dialog);
}

void OnTick(HWND dialog) {
  auto& job = *reinterpret_cast<MetaWriteJob*>(GetWindowLongPtrA(dialog, GWLP_USERDATA));
  const bool ranOut = ProgressDialog::WorkFor(kWorkPerTick, [&] {
    if (!HasWork(job)) return false;
    ShowNext(dialog, job);
    WriteNext(job);
    return true;
  });
  if (ranOut) EndDialog(dialog, kCompleted);
}

}  // namespace

MetaWriteJob::MetaWriteJob(std::string_view entryFolder, const EntryList& selection)
    : entries(selection), folder(entryFolder) {}

void MetaWrite_RunJob(MetaWriteJob& job, HWND owner) {
  if (job.entries.size() >= kEntriesForDialog) {
    RunModalDialog<MetaWrite_ProgressDialogProc>(Dialog::Progress, owner,
                                                 reinterpret_cast<LPARAM>(&job));
    return;
  }
  while (HasWork(job)) WriteNext(job);
}

INT_PTR CALLBACK MetaWrite_ProgressDialogProc(HWND dialog, UINT message, WPARAM wParam,
                                              LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      OnInitDialog(dialog, lParam);
      return TRUE;
    case WM_TIMER:
      OnTick(dialog);
      return TRUE;
    case WM_COMMAND:
      if (LOWORD(wParam) == IDCANCEL) EndDialog(dialog, kCancelled);
      return FALSE;
    default:
      return FALSE;
  }
}
