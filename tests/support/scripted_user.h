// Stands in for the person at the window: answers the module's message boxes, popup menus, file
// chooser and modal dialogs, and the host's text and folder prompts, from scripted answers, and
// keeps a record of every question in order.
//
// Each kind of question takes the next answer scripted for it. A question without one is recorded
// as unanswered and cancelled, so that a test never waits for a person.
#pragma once

#include <windows.h>

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/import_patch.h"

namespace test {

struct Question {
  enum class Kind { MessageBox, Menu, TextPrompt, FolderPrompt, FileChooser, Dialog };

  Kind kind;
  // The caption or title; for a dialog its resource id.
  std::string title;
  // The message, the prompt's label, or for a chooser its initial path.
  std::string text;
  // A menu's items as shown, without their '&' marks and keys, a submenu's as "Parent > Item".
  std::vector<std::string> choices;
  bool answered = true;
  // Those of the menu's choices that are grey and cannot be picked.
  std::vector<std::string> greyed = {};
  // Those that carry a check mark.
  std::vector<std::string> checked = {};
  // The menu's default choice, shown in bold; empty when it has none.
  std::string bold = {};
};

std::ostream& operator<<(std::ostream& out, const Question& question);

class ScriptedUser {
 public:
  // Takes over the host's prompts and this program's own message boxes.
  ScriptedUser();
  ScriptedUser(const ScriptedUser&) = delete;
  ScriptedUser& operator=(const ScriptedUser&) = delete;
  ~ScriptedUser();

  // Takes over the loaded module's message boxes, menus, file chooser and dialogs.
  void Watch(HMODULE module);

  // Clicks this button (IDOK, IDYES...) in the next message box.
  void ClickInMessageBox(int button);
  // Picks the item with this text (as the record shows it) in the next popup menu. An empty text,
  // or an item that is missing or greyed, dismisses the menu.
  void PickInMenu(std::string item);
  // Nothing cancels.
  void TypeInPrompt(std::optional<std::string> text);
  void ChooseFolder(std::optional<std::string> folder);
  void ChooseFile(std::optional<std::string> path);
  // Acts in the next dialog of this resource once it has opened; `act` must end the dialog.
  void ActInDialog(int resourceId, std::function<void(HWND dialog)> act);

  const std::vector<Question>& Questions() const { return questions_; }
  std::vector<Question> QuestionsOf(Question::Kind kind) const;
  // Answers scripted but not asked for.
  size_t Unused() const;

 private:
  friend struct StandIns;

  struct DialogAct {
    int resourceId;
    std::function<void(HWND dialog)> act;
  };

  std::deque<int> buttons_;
  std::deque<std::string> menuItems_;
  std::deque<std::optional<std::string>> texts_;
  std::deque<std::optional<std::string>> folders_;
  std::deque<std::optional<std::string>> files_;
  std::deque<DialogAct> dialogActs_;
  std::vector<Question> questions_;
  std::vector<std::unique_ptr<ImportPatch>> patches_;
};

// Clicks a button of a dialog, as a person would.
void ClickDialogButton(HWND dialog, int id);
void SetDialogText(HWND dialog, int id, const std::string& text);

}  // namespace test
