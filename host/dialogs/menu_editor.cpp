/*
 * Lets the user tick which commands of each customisable menu are shown. The dialog keeps its own
 * set of hidden commands for each menu, filled from the ticks when the user switches menus or
 * presses OK. The menus themselves change only in Apply, which runs after OK, so cancelling
 * discards everything. The toolbars are then refreshed to show the result.
 */
#include "host/dialogs/menu_editor.h"

#include <algorithm>
#include <map>

#include "host/actions/custom_menus.h"
#include "host/dialogs/dialog.h"
#include "host/frame/main_window.h"
#include "host/function_table.h"
#include "host/resources/resource_ids.h"

namespace host {
namespace {

class MenuEditor final : public DialogWindow {
 public:
  explicit MenuEditor(int first) : shown_(first) {}

  void Apply() const {
    // Menus that were never displayed have no entry here and keep their settings.
    for (const auto& [index, commands] : hidden_) CustomMenus()[index].Hide(commands);
  }

 private:
  ReportList List() const { return {Item(IDC_LIST)}; }

  void OnInit() override {
    for (const CustomMenu& menu : CustomMenus()) AddChoice(IDC_CHOICE, menu.name);
    Choose(IDC_CHOICE, shown_);
    List().SetStyle(LVS_EX_CHECKBOXES);
    List().AddColumn("Command", 400);
    Fill();
  }

  void OnCommand(int id, int notification) override {
    if (id == IDOK) NoteTicks();
    if (id == IDC_CHOICE && notification == CBN_SELCHANGE) {
      // The ticks are filed under shown_, so they must be read before it changes and before the
      // rows are replaced.
      NoteTicks();
      shown_ = Choice(IDC_CHOICE);
      Fill();
    }
    DialogWindow::OnCommand(id, notification);
  }

  void Fill() {
    CustomMenu& menu = CustomMenus()[shown_];
    const auto edited = hidden_.find(shown_);
    const ReportList list = List();
    list.Clear();
    for (const auto& [command, text] : menu.Commands()) {
      const bool hidden =
          edited != hidden_.end() ? edited->second.contains(command) : menu.IsHidden(command);
      const int row = list.AddRow(text, command);
      ListView_SetCheckState(list.window, row, !hidden);
    }
  }

  void NoteTicks() {
    // This creates the entry even if every command is ticked. An empty set then means that nothing
    // is hidden, unlike a missing entry, which means untouched.
    std::set<int>& hidden = hidden_[shown_];
    hidden.clear();
    const ReportList list = List();
    for (int row = 0; row < list.RowCount(); ++row) {
      if (!ListView_GetCheckState(list.window, row))
        hidden.insert(static_cast<int>(list.ValueOf(row)));
    }
  }

  int shown_;
  std::map<int, std::set<int>> hidden_;  // For each menu that was looked at, by its index.
};

}  // namespace

void EditMenus(std::string_view firstName) {
  const auto first = std::ranges::find(CustomMenus(), firstName, &CustomMenu::name);
  // An unknown name opens no dialog; the index passed on must be valid, because Fill uses it
  // unchecked.
  if (first == CustomMenus().end()) return;
  MenuEditor editor(static_cast<int>(first - CustomMenus().begin()));
  if (!editor.RunModal(IDD_MENU_EDITOR, MainWindow())) return;
  editor.Apply();
  Functions().RefreshToolbars(0, nullptr);
}

}  // namespace host
