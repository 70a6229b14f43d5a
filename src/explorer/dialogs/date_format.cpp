#include "explorer/dialogs/date_format.h"

#include <windows.h>

#include <ctime>
#include <optional>

#include "explorer/dialogs/date_pattern.h"
#include "explorer/list/list_control.h"
#include "foundation/format.h"
#include "foundation/localize.h"
#include "foundation/module_dialogs.h"
#include "foundation/module_window.h"
#include "foundation/settings.h"
#include "foundation/utf8.h"
#include "foundation/utf8_windows.h"
#include "foundation/wide_text.h"

namespace {

constexpr char kFormatKey[] = "filedateformat";
constexpr size_t kMaxTextBytes = 2047;
// The last second that the C library can take apart in every time zone, early in the year 3001.
constexpr int64_t kLatestTime = 32'535'244'798;

std::string gFileDateFormat;         // As the user wrote it.
std::string gFileDateFormatDisplay;  // The same for strftime.
// The moment that the open dialog's examples show.
std::optional<std::tm> gDateFormatNow;

std::optional<std::tm> LocalTime(int64_t unixSeconds) {
  const std::tm* time =
      unixSeconds >= 0 && unixSeconds <= kLatestTime ? _localtime64(&unixSeconds) : nullptr;
  return time ? std::optional(*time) : std::nullopt;
}

// Goes through wide text, since the C library's own would be in the ANSI code page.
std::string Explorer_FormatTimeUTF8(std::string_view pattern, const std::optional<std::tm>& time) {
  if (!time) return {};
  const std::wstring widePattern = Widen(pattern.empty() ? kDefaultDatePattern : pattern);
  wchar_t text[kMaxTextBytes + 1];
  const size_t length = std::wcsftime(text, std::size(text), widePattern.c_str(), &*time);
  // Some C libraries give a cut text rather than 0 when it does not fit; a full buffer is taken
  // for that.
  if (length >= std::size(text) - 1) return {};
  return Narrow({text, length});
}

void UseFormat(std::string format) {
  gFileDateFormatDisplay = Explorer_ConvertDateFormat(format);
  gFileDateFormat = std::move(format);
}

std::string TypedFormat(HWND dialog) {
  return std::string(CutUTF8(DlgItemText(dialog, Id(DateFormatControl::Format)), kMaxTextBytes));
}

void ShowPreview(HWND dialog) {
  const std::string pattern = Explorer_ConvertDateFormat(TypedFormat(dialog));
  YVK_SetDlgItemTextUTF8(dialog, Id(DateFormatControl::Preview),
                         Explorer_FormatTimeUTF8(pattern, gDateFormatNow).c_str());
}

void InitDialog(HWND dialog) {
  gDateFormatNow = LocalTime(_time64(nullptr));
  YVK_SetDlgItemTextUTF8(dialog, Id(DateFormatControl::Format), gFileDateFormat.c_str());
  ShowPreview(dialog);

  std::string help;
  for (const auto& [wildcard, pattern] : gDateWildcards) {
    help +=
        Format("%s : %s\r\n", wildcard, Explorer_FormatTimeUTF8(pattern, gDateFormatNow).c_str());
  }
  YVK_SetDlgItemTextUTF8(dialog, Id(DateFormatControl::Help), help.c_str());
}

void Accept(HWND dialog) {
  UseFormat(TypedFormat(dialog));
  Settings_WriteText(kFormatKey, gFileDateFormat);
  FileList_RedrawAll();
  EndDialog(dialog, TRUE);
}

INT_PTR CALLBACK Explorer_DateFormatDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_INITDIALOG) InitDialog(dialog);
  if (message != WM_COMMAND) return FALSE;
  switch (LOWORD(wParam)) {
    case Id(DateFormatControl::Format):
      if (HIWORD(wParam) == EN_CHANGE) ShowPreview(dialog);
      break;
    case IDOK:
      Accept(dialog);
      break;
    case IDCANCEL:
      EndDialog(dialog, FALSE);
      break;
  }
  return FALSE;
}

}  // namespace

void Explorer_LoadDateFormat() {
  UseFormat(Settings_ReadText(kFormatKey, {}, kMaxTextBytes));
}

void Explorer_ShowDateFormatDialog() {
  RunModalDialog<Explorer_DateFormatDlgProc>(Dialog::DateFormat, gMainWindow);
}

std::string Explorer_FormatFileTime(int64_t unixSeconds) {
  if (unixSeconds == 0) return {};
  return Explorer_FormatTimeUTF8(gFileDateFormatDisplay, LocalTime(unixSeconds));
}
