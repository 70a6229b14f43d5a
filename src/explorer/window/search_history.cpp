#include "explorer/window/search_history.h"

#include "explorer/window/controls.h"
#include "explorer/window/recent_searches.h"
#include "foundation/format.h"
#include "foundation/scope_guard.h"
#include "foundation/settings.h"
#include "library/current_search.h"

namespace {

constexpr int kSavedSearches = 16;

std::vector<std::string> gSearchHistory;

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

}  // namespace

void SearchHistory_Load() {
  gSearchHistory.clear();
  for (int i = 0; i < kSavedSearches; ++i) {
    std::string text = Settings_ReadText(KeyOf(i), {}, kMaxSearchBytes);
    if (!text.empty()) gSearchHistory.push_back(std::move(text));
  }
  SearchHistory_FillCombo(/*selectNewest=*/false);
}

void SearchHistory_Add(std::string_view text) {
  if (Explorer_RememberSearch(gSearchHistory, text)) SearchHistory_FillCombo(/*selectNewest=*/true);
}

void SearchHistory_Save() {
  for (int i = 0; i < kSavedSearches; ++i) {
    if (i < std::ssize(gSearchHistory)) {
      Settings_WriteEscapedText(KeyOf(i), gSearchHistory[i]);
    } else {
      Settings_Delete(KeyOf(i));
    }
  }
  gSearchHistory.clear();
}
