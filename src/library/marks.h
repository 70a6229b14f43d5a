// The two marks a user puts on files: favourites, which last, and temporary marks, which do not.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>

#include "library/listed_location.h"
#include "library/media_list_entry.h"

// The full paths of the marked files, compared with case.
class TempMarks {
 public:
  bool Contains(std::string_view path) const { return paths_.contains(path); }
  bool IsEmpty() const { return paths_.empty(); }
  void Set(std::string_view path, bool marked) { marked ? Mark(std::string(path)) : Unmark(path); }
  void Mark(std::string path) { paths_.insert(std::move(path)); }
  void Unmark(std::string_view path);
  // Makes room for this many more marks, so that marking many files rehashes once.
  void Reserve(size_t more) { paths_.reserve(paths_.size() + more); }
  void Move(std::string_view oldPath, std::string_view newPath);
  void Clear() { paths_.clear(); }

 private:
  // Allows look-up by view.
  struct Hash : std::hash<std::string_view> {
    using is_transparent = void;
  };

  std::unordered_set<std::string, Hash, std::equal_to<>> paths_;
};

extern TempMarks gTempMarks;

// Gives every entry this whole flags word, and stores it in the caches and databases.
void MediaDB_ToggleFavorites(ListedLocation& view, const EntryList& entries, int32_t flags);
void FileOps_ToggleTempMarks(const ListedLocation& view, const EntryList& entries, bool marked);
