#include "tests/support/scripted_user.h"

#include <commdlg.h>
#include <shobjidl.h>

#include <algorithm>
#include <ranges>
#include <utility>

#include "foundation/wide_text.h"
#include "host/dialogs/prompts.h"

namespace test {
namespace {

ScriptedUser* gUser = nullptr;

// For the prompt queues T is itself optional, so the result has two levels: an empty outer one
// means nothing was scripted, an empty inner one means a cancel was.
template <typename T>
std::optional<T> TakeFront(std::deque<T>& answers) {
  if (answers.empty()) return std::nullopt;
  T answer = std::move(answers.front());
  answers.pop_front();
  return answer;
}

std::string TextOf(const wchar_t* text) {
  return text ? Narrow(text) : std::string();
}

// What closing the box without a choice gives.
int CancelButton(UINT type) {
  // The mask drops the icon and default-button bits: MB_YESNO | MB_ICONQUESTION is 0x24, and 0x24
  // & 0x0F leaves 4, which is MB_YESNO.
  switch (type & MB_TYPEMASK) {
    case MB_OK:
      return IDOK;
    case MB_YESNO:
      return IDNO;
    case MB_ABORTRETRYIGNORE:
      return IDABORT;
    default:
      return IDCANCEL;
  }
}

struct MenuItem {
  std::string text;
  UINT id;
  UINT state;
};

// As the menu shows it: "&&" is one ampersand, and a tab starts the key.
std::string ShownText(std::wstring_view text) {
  std::wstring shown;
  for (size_t i = 0; i < text.size() && text[i] != L'\t'; ++i) {
    // Steps over the mark and keeps the character after it, so "S&ave\tCtrl+S" gives "Save" and
    // "A&&B" gives "A&B". A lone mark at the end is dropped.
    if (text[i] == L'&' && ++i == text.size()) break;
    shown += text[i];
  }
  return Narrow(shown);
}

// Flattens the menu depth first. A submenu's own entry is not listed, only its items, so "Open"
// inside "File" becomes "File > Open".
void CollectItems(HMENU menu, const std::string& prefix, std::vector<MenuItem>& items) {
  // GetMenuItemCount gives -1 for a handle that is no menu, and the list then stays empty.
  for (int position = 0; position < GetMenuItemCount(menu); ++position) {
    wchar_t text[512] = L"";
    MENUITEMINFOW info = {};
    info.cbSize = sizeof info;
    info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_SUBMENU | MIIM_STRING;
    info.dwTypeData = text;
    info.cch = std::size(text);
    if (!GetMenuItemInfoW(menu, position, TRUE, &info) || (info.fType & MFT_SEPARATOR)) continue;
    const std::string shown = prefix + ShownText(text);
    if (info.hSubMenu) {
      CollectItems(info.hSubMenu, shown + " > ", items);
    } else {
      items.push_back({shown, info.wID, info.fState});
    }
  }
}

// A modal dialog of the module while it runs. The newest one without a window is being made.
struct DialogFrame {
  DLGPROC procedure;
  std::function<void(HWND dialog)> act;
  // An index and not a pointer, because questions asked while the dialog is open can make
  // questions_ reallocate.
  size_t question;
  HWND window = nullptr;
};

// A stack, innermost dialog last. The frames are locals of DialogBoxParamA, which pops each one
// before it returns.
std::vector<DialogFrame*> gDialogs;

// A registered message has a number of its own, which cannot clash with the WM_USER or WM_APP
// messages a dialog defines for itself.
UINT ActMessage() {
  static const UINT message = RegisterWindowMessageW(L"ScriptedUser.Act");
  return message;
}

// Binds a window to its frame at the first message, whichever that is, since a dialog can get
// others before WM_INITDIALOG. The search for an unbound frame runs from the newest, the one being
// created.
DialogFrame& FrameOf(HWND dialog) {
  const auto bound = std::ranges::find(gDialogs, dialog, &DialogFrame::window);
  if (bound != gDialogs.end()) return **bound;
  const auto unbound =
      std::ranges::find(gDialogs | std::views::reverse, nullptr, &DialogFrame::window);
  (*unbound)->window = dialog;
  return **unbound;
}

// MAKEINTRESOURCE(101) gives 101; a resource named by a string gives 0.
int DialogId(LPCSTR resource) {
  return IS_INTRESOURCE(resource) ? static_cast<int>(reinterpret_cast<uintptr_t>(resource)) : 0;
}

}  // namespace

// What the module and the host call in place of the system's functions.
struct StandIns {
  static int WINAPI MessageBoxW(HWND, LPCWSTR text, LPCWSTR caption, UINT type) {
    return AskMessageBox(TextOf(text), TextOf(caption), type);
  }

  static int WINAPI MessageBoxA(HWND, LPCSTR text, LPCSTR caption, UINT type) {
    return AskMessageBox(text ? text : "", caption ? caption : "", type);
  }

  static BOOL WINAPI TrackPopupMenu(HMENU menu, UINT flags, int, int, int, HWND owner,
                                    const RECT*) {
    const UINT id = Pick(menu);
    // With TPM_RETURNCMD the caller wants the id itself. Otherwise the owner learns of it by a
    // posted WM_COMMAND, which it handles only after this call has returned.
    if (flags & TPM_RETURNCMD) return static_cast<BOOL>(id);
    if (id) PostMessageW(owner, WM_COMMAND, id, 0);
    return id != 0;
  }

  // Without the item dialog the chooser falls back on the classic one, which is answered here.
  static HRESULT WINAPI CoCreateInstance(REFCLSID type, LPUNKNOWN outer, DWORD context,
                                         REFIID wanted, LPVOID* object) {
    if (IsEqualCLSID(type, CLSID_FileOpenDialog) || IsEqualCLSID(type, CLSID_FileSaveDialog)) {
      *object = nullptr;
      return REGDB_E_CLASSNOTREG;
    }
    return ::CoCreateInstance(type, outer, context, wanted, object);
  }

  static BOOL WINAPI GetFileName(LPOPENFILENAMEW request) {
    if (!request) return FALSE;
    const wchar_t* initial =
        request->lpstrFile && *request->lpstrFile ? request->lpstrFile : request->lpstrInitialDir;
    const auto path = Prompt(gUser->files_, Question::Kind::FileChooser,
                             TextOf(request->lpstrTitle).c_str(), TextOf(initial));
    // No path means FALSE, as when a person cancels. A path too long for the caller's buffer gives
    // FALSE too, though the question is recorded as answered.
    return path && StorePath(Widen(*path), *request);
  }

  static INT_PTR WINAPI DialogBoxParamA(HINSTANCE module, LPCSTR resource, HWND owner,
                                        DLGPROC procedure, LPARAM parameter) {
    const int id = DialogId(resource);
    auto& acts = gUser->dialogActs_;
    // The index is taken before the question is appended, so it is the place the question is about
    // to get.
    DialogFrame frame = {procedure, {}, gUser->questions_.size()};
    if (const auto scripted = std::ranges::find(acts, id, &ScriptedUser::DialogAct::resourceId);
        scripted != acts.end()) {
      // The act leaves the queue before the dialog runs, so a nested dialog of the same resource
      // finds the next act and not this one again.
      frame.act = std::move(scripted->act);
      acts.erase(scripted);
    }
    gUser->questions_.push_back(
        {Question::Kind::Dialog, std::to_string(id), "", {}, static_cast<bool>(frame.act)});
    // The frame must be on the stack before the real call, which already sends messages to
    // DialogProcedure while it creates the window.
    gDialogs.push_back(&frame);
    const INT_PTR result = ::DialogBoxParamA(module, resource, owner, DialogProcedure, parameter);
    gDialogs.pop_back();
    return result;
  }

  // A scripted cancel is recorded as answered and a missing answer is not, but the caller gets
  // nullopt for both.
  static std::optional<std::string> Prompt(std::deque<std::optional<std::string>>& answers,
                                           Question::Kind kind, const char* title,
                                           std::string text) {
    auto answer = TakeFront(answers);
    gUser->questions_.push_back(
        {kind, title ? title : "", std::move(text), {}, answer.has_value()});
    return answer.value_or(std::nullopt);
  }

 private:
  static int AskMessageBox(std::string text, std::string caption, UINT type) {
    const auto button = TakeFront(gUser->buttons_);
    gUser->questions_.push_back(
        {Question::Kind::MessageBox, std::move(caption), std::move(text), {}, button.has_value()});
    return button.value_or(CancelButton(type));
  }

  static UINT Pick(HMENU menu) {
    std::vector<MenuItem> items;
    CollectItems(menu, "", items);
    const auto pick = TakeFront(gUser->menuItems_);
    Question question = {Question::Kind::Menu, "", "", {}, pick.has_value()};
    for (const MenuItem& item : items) {
      question.choices.push_back(item.text);
      // MFS_DISABLED covers two bits, and either one greys the item.
      if (item.state & MFS_DISABLED) question.greyed.push_back(item.text);
      if (item.state & MFS_CHECKED) question.checked.push_back(item.text);
      if (item.state & MFS_DEFAULT) question.bold = item.text;
    }
    gUser->questions_.push_back(std::move(question));
    // The first item with this text wins. No match, or a greyed one, gives 0, which the caller
    // treats as a dismissed menu. The scripted pick is used up all the same.
    const auto picked = std::ranges::find(items, pick.value_or(""), &MenuItem::text);
    return picked != items.end() && !(picked->state & MFS_DISABLED) ? picked->id : 0;
  }

  static bool StorePath(const std::wstring& path, OPENFILENAMEW& request) {
    // Two extra characters are for the double terminator: "C:\a.txt" has 8 and needs a buffer of
    // 10.
    if (!request.lpstrFile || path.size() + 2 > request.nMaxFile) return false;
    std::ranges::copy(path, request.lpstrFile);
    request.lpstrFile[path.size()] = request.lpstrFile[path.size() + 1] = L'\0';
    // For "C:\a.txt" the name starts at 3 and the extension at 5. Without a separator npos + 1
    // wraps to 0, the start of the path.
    request.nFileOffset = static_cast<WORD>(path.find_last_of(L"\\/") + 1);
    const size_t dot = path.find_last_of(L'.');
    // A dot before the file name belongs to a folder: in "C:\v1.2\readme" the dot is at 5 and the
    // name at 8, so the extension is 0.
    request.nFileExtension =
        static_cast<WORD>(dot == std::wstring::npos || dot < request.nFileOffset ? 0 : dot + 1);
    return true;
  }

  static INT_PTR CALLBACK DialogProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    DialogFrame& frame = FrameOf(dialog);
    if (message == ActMessage()) {
      Act(frame);
      return TRUE;
    }
    // The module's procedure sees every message but the act message, and its result goes back
    // unchanged, since for WM_INITDIALOG it decides who sets the focus.
    const INT_PTR result = frame.procedure(dialog, message, wParam, lParam);
    // A person acts once the dialog is up and its loop runs.
    if (message == WM_INITDIALOG) PostMessageW(dialog, ActMessage(), 0, 0);
    return result;
  }

  static void Act(DialogFrame& frame) {
    wchar_t title[256] = L"";
    GetWindowTextW(frame.window, title, std::size(title));
    // The title is read only now, so it includes what the procedure set while initialising.
    gUser->questions_.at(frame.question).text = Narrow(title);
    if (frame.act) return frame.act(frame.window);
    // Without a script the dialog is cancelled, which relies on its procedure ending it on
    // IDCANCEL.
    ClickDialogButton(frame.window, IDCANCEL);
  }
};

namespace {

struct Patch {
  const char* function;
  void* standIn;
};

template <typename Function>
void* Address(Function* function) {
  return reinterpret_cast<void*>(function);
}

const Patch kProgramPatches[] = {
    {"MessageBoxW", Address(StandIns::MessageBoxW)},
    {"MessageBoxA", Address(StandIns::MessageBoxA)},
};

const Patch kModulePatches[] = {
    {"MessageBoxW", Address(StandIns::MessageBoxW)},
    {"MessageBoxA", Address(StandIns::MessageBoxA)},
    {"TrackPopupMenu", Address(StandIns::TrackPopupMenu)},
    {"CoCreateInstance", Address(StandIns::CoCreateInstance)},
    {"GetOpenFileNameW", Address(StandIns::GetFileName)},
    {"GetSaveFileNameW", Address(StandIns::GetFileName)},
    {"DialogBoxParamA", Address(StandIns::DialogBoxParamA)},
};

}  // namespace

std::ostream& operator<<(std::ostream& out, const Question& question) {
  // Indexed by Question::Kind, so the names must keep the order of that enum.
  constexpr const char* kKinds[] = {"MessageBox",   "Menu",        "TextPrompt",
                                    "FolderPrompt", "FileChooser", "Dialog"};
  out << kKinds[static_cast<int>(question.kind)] << "(\"" << question.title << "\", \""
      << question.text << "\"";
  for (const std::string& choice : question.choices) out << ", " << choice;
  return out << (question.answered ? ")" : ", unanswered)");
}

ScriptedUser::ScriptedUser() {
  gUser = this;
  for (const auto& [function, standIn] : kProgramPatches) {
    patches_.push_back(std::make_unique<ImportPatch>(GetModuleHandleW(nullptr), function, standIn));
  }
  // Both callbacks capture this object, so they must be withdrawn before it goes.
  host::AnswerPromptsWith({
      .text =
          [this](const char* title, const char*, const std::string& text) {
            return StandIns::Prompt(texts_, Question::Kind::TextPrompt, title, text);
          },
      .folder =
          [this](const char* title, const char* initial) {
            return StandIns::Prompt(folders_, Question::Kind::FolderPrompt, title,
                                    initial ? initial : "");
          },
  });
}

ScriptedUser::~ScriptedUser() {
  host::AnswerPromptsWith({});
  patches_.clear();
  gUser = nullptr;
}

void ScriptedUser::Watch(HMODULE module) {
  for (const auto& [function, standIn] : kModulePatches) {
    patches_.push_back(std::make_unique<ImportPatch>(module, function, standIn));
  }
}

void ScriptedUser::ClickInMessageBox(int button) {
  buttons_.push_back(button);
}

void ScriptedUser::PickInMenu(std::string item) {
  menuItems_.push_back(std::move(item));
}

void ScriptedUser::TypeInPrompt(std::optional<std::string> text) {
  texts_.push_back(std::move(text));
}

void ScriptedUser::ChooseFolder(std::optional<std::string> folder) {
  folders_.push_back(std::move(folder));
}

void ScriptedUser::ChooseFile(std::optional<std::string> path) {
  files_.push_back(std::move(path));
}

void ScriptedUser::ActInDialog(int resourceId, std::function<void(HWND dialog)> act) {
  dialogActs_.push_back({resourceId, std::move(act)});
}

std::vector<Question> ScriptedUser::QuestionsOf(Question::Kind kind) const {
  std::vector<Question> asked;
  std::ranges::copy_if(questions_, std::back_inserter(asked),
                       [&](const Question& question) { return question.kind == kind; });
  return asked;
}

// Zero at the end of a test means that every scripted answer was taken.
size_t ScriptedUser::Unused() const {
  return buttons_.size() + menuItems_.size() + texts_.size() + folders_.size() + files_.size() +
         dialogActs_.size();
}

// Sent and not posted, so the dialog has handled the click when this returns. The message goes out
// even if the dialog has no control with this id.
void ClickDialogButton(HWND dialog, int id) {
  SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
               reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

void SetDialogText(HWND dialog, int id, const std::string& text) {
  SetDlgItemTextW(dialog, id, Widen(text).c_str());
}

}  // namespace test
