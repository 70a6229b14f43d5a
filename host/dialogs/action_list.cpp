/*
 * Shows the actions of one section in a filterable list and runs the chosen one in a target
 * window. One static dialog object serves every caller: showing it again swaps the section and
 * target and fills the same window anew. Each row carries its command as the row value, so states
 * and runs work from the rows and do not depend on the filter. The section is kept by pointer and
 * must stay alive while the window is open.
 */
#include "host/dialogs/action_list.h"

#include <span>

#include "foundation/ascii.h"
#include "foundation/utf8_windows.h"
#include "host/actions/keys.h"
#include "host/actions/registrations.h"
#include "host/dialogs/dialog.h"
#include "host/frame/main_window.h"
#include "host/resources/resource_ids.h"

namespace host {
namespace {

class ActionList final : public DialogWindow {
 public:
  void Show(const ActionSection& section, HWND target) {
    section_ = &section;
    target_ = target;
    // The section and target are set before this, because filling reads them. A window that is
    // already open is reused, with its filter text.
    if (!window_) Open(IDD_ACTION_LIST, MainWindow());
    Fill();
    SetActiveWindow(window_);
  }

  // Does nothing when the list has since been shown for another target.
  void CloseFor(HWND target) {
    if (window_ && target == target_) DestroyWindow(window_);
  }

 private:
  enum Column { kName, kKey, kState };

  ReportList List() const { return {Item(IDC_LIST)}; }

  void OnInit() override {
    List().SetStyle(0);
    List().AddColumn("Action", 410);
    List().AddColumn("Key", 95);
    List().AddColumn("State", 45);
  }

  void OnCommand(int id, int notification) override {
    if (id == IDC_TEXT && notification == EN_CHANGE) Fill();
    if (id == IDOK) RunSelected();
    // The window is modeless, so it is destroyed here and the base handler, which calls EndDialog,
    // is not used.
    if (id == IDCANCEL) DestroyWindow(window_);
  }

  void OnNotify(const NMHDR& header) override {
    // Posted, because the action may destroy the list that is notifying.
    if (header.code == NM_DBLCLK) PostMessageW(window_, WM_COMMAND, IDOK, 0);
  }

  void Fill() const {
    const std::string filter = DlgItemText(window_, IDC_TEXT);
    const ReportList list = List();
    list.Clear();
    for (const ActionRow& action : std::span(section_->actions, section_->actionCount)) {
      if (!filter.empty() && !ContainsNoCase(action.name, filter)) continue;
      const int row = list.AddRow(action.name, action.command);
      for (const KeyRow& key : std::span(section_->defaultKeys, section_->keyCount)) {
        // When several keys belong to one command, the last one in the table stays in the cell.
        if (key.command == action.command) list.SetCell(row, kKey, KeyName(key));
      }
    }
    ShowStates();
  }

  void ShowStates() const {
    const ReportList list = List();
    for (int row = 0; row < list.RowCount(); ++row) {
      const int state = QueryToggleState(target_, static_cast<int>(list.ValueOf(row)));
      // A negative state writes nothing, so an action that is not a toggle has a blank cell.
      if (state >= 0) list.SetCell(row, kState, state ? "on" : "off");
    }
  }

  void RunSelected() const {
    const int row = List().SelectedRow();
    if (row < 0) return;
    RunAction(*section_, static_cast<int>(List().ValueOf(row)), target_);
    // The action may have closed this list, which sets window_ to null.
    if (window_) ShowStates();
  }

  const ActionSection* section_ = nullptr;
  HWND target_ = nullptr;
};

}  // namespace

void ShowActionList(ActionSection* section, HWND target) {
  static ActionList list;
  section ? list.Show(*section, target) : list.CloseFor(target);
}

}  // namespace host
