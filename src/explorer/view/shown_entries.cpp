/*
 * Turns a location's entries into rows. Each entry passes a test of its kind and then, during a
 * search, a match of its texts against the filter. Those accepted get the offset of their shown
 * name and join the rows. The display option decides that name and also influences whether leading
 * paths are searched.
 */
#include "explorer/view/shown_entries.h"

#include "explorer/view/location_paths.h"
#include "foundation/path.h"
#include "library/library_options.h"
#include "library/searched_texts.h"

namespace {

// A folder's entries hold bare names, which are shown whole.
PathDisplay PathDisplayOf(const ListedLocation& view) {
  return view.IsDatabase() ? gDisplayFlags.Field<PathDisplay>() : PathDisplay::Full;
}

std::string_view ShownName(const ListedLocation& view, PathDisplay display, std::string_view path) {
  std::string_view name;
  if (display == PathDisplay::Leading) name = Explorer_StripRootPrefix(view.rootPaths, path);
  if (display == PathDisplay::NameOnly) name = FilePart(path);
  // An empty result falls back to the whole path, so that a row with a path never appears blank.
  return name.empty() ? path : name;
}

void SetDisplayOffset(const ListedLocation& view, PathDisplay display, MediaListEntry& entry) {
  const std::string_view path = entry.path;
  // The shown name is an end of the path, so the difference in length is where it begins: 14
  // characters with the last 8 shown give 6.
  entry.displayOffset = static_cast<int>(path.size() - ShownName(view, display, path).size());
}

bool SearchesLeadingPaths(const ListedLocation& view) {
  if (!view.IsDatabase()) return true;
  if (PathDisplayOf(view) == PathDisplay::NameOnly) {
    return gSearchFlags.Has(Search::HiddenLeadingPath);
  }
  return !gSearchFlags.Has(Search::SkipShownLeadingPath);
}

// Hiding folders wins over matching them: `MatchFolders` matters only during a search and while
// folders are not hidden.
bool IsKindShown(MediaFileKind kind, bool searching) {
  if (kind == MediaFileKind::Other) return gDisplayFlags.Has(Display::AllFiles);
  if (kind != MediaFileKind::Folder) return true;
  if (gDisplayFlags.Has(Display::HideFolders)) return false;
  return !searching || gSearchFlags.Has(Search::MatchFolders);
}

// One matcher serves a whole pass, so the path option is worked out once and the text buffer is
// reused from entry to entry.
class EntryMatcher {
 public:
  EntryMatcher(const ListedLocation& view, const SearchFilter* filter)
      : filter_(filter), wholePaths_(SearchesLeadingPaths(view)) {}

  bool Accepts(const MediaListEntry& entry) {
    if (!IsKindShown(entry.kind, filter_ != nullptr)) return false;
    if (!filter_) return true;
    Search_CollectEntryStrings(texts_, SearchedName(entry.path), entry.info.get());
    return filter_->Match(texts_);
  }

 private:
  std::string_view SearchedName(std::string_view path) const {
    // With file names skipped the leading path is left out as well, whatever `wholePaths_` says.
    if (gSearchFlags.Has(Search::SkipFileName)) return {};
    return wholePaths_ ? path : FilePart(path);
  }

  const SearchFilter* filter_;
  bool wholePaths_;
  SearchedTexts texts_;
};

}  // namespace

void Explorer_FilterEntries(ListedLocation& view, const SearchFilter* filter) {
  EntryMatcher matcher(view, filter);
  const PathDisplay display = PathDisplayOf(view);
  view.shownEntries.clear();
  for (const RefPtr<MediaListEntry>& entry : view.entries) {
    if (!matcher.Accepts(*entry)) continue;
    // Now, while the path is at hand: a pass over the shown entries later would wait for each.
    SetDisplayOffset(view, display, *entry);
    // The rows are plain pointers, while `entries` holds the references: rows must be cleared or
    // refilled when their entries go.
    view.shownEntries.push_back(entry.get());
  }
  view.shownValid = true;
}

std::string_view Explorer_ShownName(const ListedLocation& view, const MediaListEntry& entry) {
  return ShownName(view, PathDisplayOf(view), entry.path);
}

void Explorer_SetDisplayOffsets(ListedLocation& view) {
  const PathDisplay display = PathDisplayOf(view);
  for (MediaListEntry* entry : view.shownEntries) SetDisplayOffset(view, display, *entry);
}
