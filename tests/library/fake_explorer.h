// Stands in for the window in the library's tests, and notes what it is asked to do.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "library/library_needs.h"
#include "library/listed_location.h"

struct FakeExplorer {
  ListedLocation view;
  std::vector<ShortcutInfo> shortcuts;
  std::string pathBox;
  std::string searchBox;
  std::optional<std::string> treePathUnderCursor;

  int reloads = 0;
  int lastSearchShows = 0;
  std::vector<std::string> selectedNames;
  std::vector<std::string> stoppedPreviews;
};

inline FakeExplorer gExplorer;
