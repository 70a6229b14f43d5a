/*
 * Asks for a line of text or a folder, either in a window or from an answerer that was installed
 * beforehand. The functions for the module wrap these prompts for callers with fixed buffers, and
 * report success only when the answer also fits. The answerer is shared state, consulted at each
 * prompt, so replacing it affects the next one.
 */
#include "host/dialogs/prompts.h"

#include <utility>

#include "foundation/file_chooser.h"
#include "foundation/format.h"
#include "foundation/utf8_windows.h"
#include "host/dialogs/dialog.h"
#include "host/dialogs/picture_viewer.h"
#include "host/function_table.h"
#include "host/resources/resource_ids.h"

namespace host {
namespace {

PromptAnswerer gAnswerer;

// Edits the caller's string through a reference, which must outlive the dialog. The string may
// hold a rejected text after a cancel, so it counts only when the dialog ended with OK.
class TextPrompt final : public DialogWindow {
 public:
  TextPrompt(const char* title, const char* label, std::string& text, size_t maxBytes)
      : title_(title), label_(label), text_(text), maxBytes_(maxBytes) {}

 private:
  void OnInit() override {
    YVK_SetWindowTextUTF8(window_, title_);
    YVK_SetDlgItemTextUTF8(window_, IDC_LABEL, label_);
    YVK_SetDlgItemTextUTF8(window_, IDC_TEXT, text_.c_str());
  }

  void OnCommand(int id, int notification) override {
    if (id == IDOK) {
      text_ = DlgItemText(window_, IDC_TEXT);
      if (text_.size() > maxBytes_) {
        YVK_SetDlgItemTextUTF8(window_, IDC_LABEL, "This text is too long.");
        // Returning before the base handler keeps the dialog open, with the typed text still in
        // its field. The limit counts bytes: in UTF-8 an "é" takes two.
        return;
      }
    }
    DialogWindow::OnCommand(id, notification);
  }

  const char* title_;
  const char* label_;
  std::string& text_;
  size_t maxBytes_;
};

bool EditInBuffer(HWND owner, const char* title, const char* label, char* buffer, int size) {
  // Checked first, because a size of 0 would turn into a huge limit once size - 1 is converted to
  // size_t.
  if (!buffer || size < 1) return false;
  // One byte is reserved for the terminating null. The prompt works on a copy, so cancelling
  // leaves the buffer as it was.
  const auto text = AskForText(owner, title, label, buffer, size - 1);
  return text && CopyIfFits(buffer, *text, size);
}

// 1 when a folder was chosen, else 0, as the module's own folder chooser answers.
int ChooseFolderIntoBuffer(HWND owner, const char* title, const char* initial, char* buffer,
                           int size, int keepCurrentFolder) {
  // The text and folder answers are tested separately: an answerer with only a text function still
  // lets the real folder chooser appear.
  const auto folder = gAnswerer.folder ? gAnswerer.folder(title, initial)
                                       : YVK_ChooseFolder(owner, title, initial, keepCurrentFolder);
  return folder && CopyIfFits(buffer, *folder, size) ? 1 : 0;
}

}  // namespace

std::optional<std::string> AskForText(HWND owner, const char* title, const char* label,
                                      std::string text, size_t maxBytes) {
  if (gAnswerer.text) {
    auto answer = gAnswerer.text(title, label, text);
    // Nobody can leave the dialog with a text that is too long.
    return answer && answer->size() <= maxBytes ? answer : std::nullopt;
  }
  if (!TextPrompt(title, label, text, maxBytes).RunModal(IDD_TEXT_PROMPT, owner))
    return std::nullopt;
  return text;
}

void AnswerPromptsWith(PromptAnswerer answerer) {
  gAnswerer = std::move(answerer);
}

void AddPromptFunctions(FunctionTable& table) {
  table.DoRenameDialogEx = EditInBuffer;
  table.YVK_ChooseDirectory = ChooseFolderIntoBuffer;
  // The picture viewer does not consult the answerer and opens its window even when one is
  // installed.
  table.OpenImageModal = ShowPicture;
}

}  // namespace host
