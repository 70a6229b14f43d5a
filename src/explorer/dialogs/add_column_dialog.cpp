/*
 * Asks for the key, description and type of a user column in a modal dialog. The caller's column
 * is copied, the dialog procedure reaches that copy through a pointer kept in the dialog, and OK
 * writes the fields back into it. The dialog closes with TRUE only once the fields form a usable
 * column. The type box decides both the help text shown and how strictly the key is checked.
 */
#include "explorer/dialogs/add_column_dialog.h"

#include <windows.h>

#include <string>
#include <vector>

#include "foundation/ascii.h"
#include "foundation/localize.h"
#include "foundation/module_dialogs.h"
#include "foundation/module_window.h"
#include "foundation/utf8.h"
#include "foundation/utf8_controls.h"
#include "foundation/utf8_windows.h"

namespace {

// The items of the type box. An item's position is the column's flags.
constexpr const char* kTypeNames[] = {"Read-only", "Custom"};

HWND TypeBox(HWND dialog) {
  return GetDlgItem(dialog, Id(AddColumnControl::Type));
}

bool IsCustomChosen(HWND dialog) {
  // This comparison and the selection set in InitDialog rely on the order of kTypeNames: "Custom"
  // has to stay at the position equal to kCustom.
  return SendMessageA(TypeBox(dialog), CB_GETCURSEL, 0, 0) == UserColumn::kCustom;
}

std::vector<const char*> HelpParagraphs(bool custom) {
  if (custom) {
    return {
        YVK_LocalizeText(
            R"(Custom metadata keys can be any plain text, like "Instrument" or "Quality".)"),
        YVK_LocalizeText("Custom metadata will be cached on this computer and stored with Vuvor "
                         "Uzedorur databases, and can be written to media files for some media "
                         "types."),
        YVK_LocalizeText("Metadata will be written to files as:"),
        "ID3:TXXX:yourkeyhere\r\nAPE:yourkeyhere\r\nVORBIS:yourkeyhere\r\nIXML:USER:yourkeyhere",
    };
  }
  return {
      YVK_LocalizeText("Read-only metadata keys are of the form SCHEME:KEY or SCHEME:KEY:SUBKEY, "
                       "and must match a known metadata scheme and key."),
      YVK_LocalizeText("Examples of metadata keys that are not displayed by default:"),
      "ID3:TSRC\r\nIXML:SCENE\r\nXMP:dm/TimeSignature",
      YVK_LocalizeText("See the main Project Render Metadata dialog for more."),
  };
}

void Explorer_UpdateAddColumnHelp(HWND dialog) {
  std::string help;
  for (const char* paragraph : HelpParagraphs(IsCustomChosen(dialog))) {
    help.append(paragraph).append("\r\n\r\n");
  }
  help += YVK_LocalizeText(R"(Run "re-read metadata from media" to repopulate added/edited )"
                           "columns for selected media files.");
  YVK_SetDlgItemTextUTF8(dialog, Id(AddColumnControl::Help), help.c_str());
}

void InitDialog(HWND dialog, const UserColumn& column) {
  YVK_SetDlgItemTextUTF8(dialog, Id(AddColumnControl::Key), column.key.c_str());
  YVK_SetDlgItemTextUTF8(dialog, Id(AddColumnControl::Description), column.description.c_str());

  const HWND box = TypeBox(dialog);
  YVK_SubclassComboUTF8(box);
  for (const char* name : kTypeNames) {
    SendMessageA(box, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(YVK_LocalizeText(name)));
  }
  SendMessageA(box, CB_SETCURSEL, column.flags & UserColumn::kCustom, 0);
  // Comes after the selection is set, because the help depends on it and CB_SETCURSEL sends no
  // CBN_SELCHANGE that would update the text.
  Explorer_UpdateAddColumnHelp(dialog);
}

UserColumn ReadFields(HWND dialog) {
  // Returns a string of its own, so nothing in the column refers to the temporary text read from
  // the control. Longer input is cut to the byte limit without a message.
  const auto read = [dialog](AddColumnControl field) {
    return std::string(CutUTF8(DlgItemText(dialog, Id(field)), kMaxUserColumnTextBytes));
  };
  return {read(AddColumnControl::Key), read(AddColumnControl::Description),
          IsCustomChosen(dialog) ? UserColumn::kCustom : 0};
}

// Text of spaces alone counts as empty. "ID3:TSRC" will do for either type, while "Quality" has no
// scheme and passes only as a custom key.
bool IsComplete(const UserColumn& column) {
  const bool hasScheme = column.key.find(':') != std::string::npos;
  return !TrimSpace(column.key).empty() && !TrimSpace(column.description).empty() &&
         (column.IsCustom() || hasScheme);
}

// The dialog's parameter points to the column that it starts from and that OK overwrites.
INT_PTR CALLBACK Explorer_AddColumnDlgProc(HWND dialog, UINT message, WPARAM wParam,
                                           LPARAM lParam) {
  // The pointer is stored before anything reads it. Messages that arrive ahead of WM_INITDIALOG
  // get null here, which does no harm as only the setup and OK use it.
  if (message == WM_INITDIALOG) SetWindowLongPtrA(dialog, DWLP_USER, lParam);
  auto* column = reinterpret_cast<UserColumn*>(GetWindowLongPtrA(dialog, DWLP_USER));
  if (message == WM_INITDIALOG) InitDialog(dialog, *column);
  if (message != WM_COMMAND) return FALSE;

  switch (LOWORD(wParam)) {
    case Id(AddColumnControl::Type):
      if (HIWORD(wParam) == CBN_SELCHANGE) Explorer_UpdateAddColumnHelp(dialog);
      break;
    case IDOK:
      *column = ReadFields(dialog);
      // Incomplete fields leave the dialog open for correction. The column already holds them by
      // then, but Cancel makes the caller drop it.
      if (IsComplete(*column)) EndDialog(dialog, TRUE);
      break;
    case IDCANCEL:
      EndDialog(dialog, FALSE);
      break;
  }
  return FALSE;
}

}  // namespace

std::optional<UserColumn> Explorer_AskForUserColumn(const UserColumn* column) {
  // Without a column to start from, the dialog opens empty with the custom type. Editing a copy
  // leaves the caller's column as it was, whatever the outcome.
  UserColumn edited = column ? *column : UserColumn{{}, {}, UserColumn::kCustom};
  const intptr_t result = RunModalDialog<Explorer_AddColumnDlgProc>(
      Dialog::AddColumn, gMainWindow, reinterpret_cast<LPARAM>(&edited));
  // Only TRUE counts as an answer, so a dialog that could not be created gives the same result as
  // Cancel.
  return result == TRUE ? std::optional(edited) : std::nullopt;
}
