#include "explorer/window/search_history.h"

#include "explorer/window/controls.h"
#include "explorer/window/recent_searches.h"
#include "foundation/format.h"
#include "foundation/scope_guard.h"
#include "foundation/settings.h"
#include "foundation/settings_reading.h"
#include "library/current_search.h"

namespace {

constexpr int kSavedSearches = 16;

std::vector<std::string> gSearchHistory;
// While the stored history could not be read, the window's holds only the searches made since;
// they are written only with the stored ones, which they would otherwise replace.
bool gStoredHistoryUnread = false;

std::string KeyOf(int index) {
  return Format("Search%d", index);
}

void SearchHistory_FillCombo(bool selectNewest) {
  const ScopedCount guard(gSearchComboGuard);
  SendToControl(Control::SearchBox, CB_RESETCONTENT);
  for (const std::string& text : gSearchHistory) {
    SendToControl(Control::SearchBox, CB_ADDSTRING, 0, text.c_str());
  }
  if (!selectNewest) return;
  SendToControl(Control::SearchBox, CB_SETCURSEL, 0);
  SendToControl(Control::SearchBox, CB_SETEDITSEL, 0, -1);
}

std::vector<std::string> ReadStoredHistory() {
  std::vector<std::string> history;
  for (int i = 0; i < kSavedSearches; ++i) {
    std::string text = Settings_ReadText(KeyOf(i), {}, kMaxSearchBytes);
    if (!text.empty()) history.push_back(std::move(text));
  }
  return history;
}

// The searches of this window come first, as though they had been made after the stored ones.
// False while the stored history still cannot be read.
bool TakeInStoredHistory() {
  const SettingsReading reading;
  if (!reading.Readable()) return false;
  std::vector<std::string> history = ReadStoredHistory();
  for (auto search = gSearchHistory.rbegin(); search != gSearchHistory.rend(); ++search) {
    Explorer_RememberSearch(history, *search);
  }
  gSearchHistory = std::move(history);
  gStoredHistoryUnread = false;
  return true;
}

void WriteHistory() {
  for (int i = 0; i < kSavedSearches; ++i) {
    if (i < std::ssize(gSearchHistory)) {
      Settings_WriteEscapedText(KeyOf(i), gSearchHistory[i]);
    } else {
      Settings_Delete(KeyOf(i));
    }
  }
}

}  // namespace

void SearchHistory_Load() {
  const SettingsReading reading;
  gSearchHistory = ReadStoredHistory();
  gStoredHistoryUnread = !reading.Readable();
  SearchHistory_FillCombo(/*selectNewest=*/false);
}

void SearchHistory_Add(std::string_view text) {
  if (Explorer_RememberSearch(gSearchHistory, text)) SearchHistory_FillCombo(/*selectNewest=*/true);
}

void SearchHistory_Save() {
  if (!gStoredHistoryUnread || TakeInStoredHistory()) WriteHistory();
  gSearchHistory.clear();
}
