// The updates of databases from outside their views (edits, favourites and write-backs in a folder,
// renames and moves) that a list file could not take, as on a full disk or while another program
// held it. Each list keeps its own in the order they came, until the list takes them: before a
// later update, read or write of that list, or when they are written at the module's end.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "foundation/ascii.h"
#include "library/file_changes.h"
#include "library/list_format.h"
#include "library/media_list_entry.h"

// Renames and changed entries, as a folder's changes reach every database; or, made as a list's
// edit, a change to each file that it concerns, which holds all that it needs. With changed
// entries, the edit makes the change of the files that they name.
struct ListUpdate {
  bool NamesFiles() const { return !renames.empty() || !changes.empty(); }

  PathRenames renames = {};
  ChangedEntries changes = {};
  FileEdit editFile = nullptr;
  // As in a list's edit, with `editFile`.
  std::function<EntryList()> unlistedFiles = nullptr;
  // Once the list took the update, so that its maker may go by what the list holds now.
  std::function<void()> taken = nullptr;
};

class KeptListUpdates {
 public:
  // Behind those that the list keeps already.
  void Keep(const std::string& listPath, ListUpdate update);
  // Hands the list's updates to `write` in order and forgets each one that it took; false when one
  // was not taken, which stays with those behind it.
  bool WriteInOrder(const std::string& listPath,
                    const std::function<bool(const ListUpdate&)>& write);
  // Makes entries read from the list show what it will hold once it takes its updates. An entry
  // that changes is replaced by a copy: a read shares the entries of the view that equal those it
  // reads, and the view's must go on showing the list as the view read it, which its bases and its
  // next write go by. A scan, whose results are its own, changes them in place instead.
  void ApplyTo(const std::string& listPath, EntryList& entries) const;
  std::vector<std::string> ListPaths() const;
  // For a list made anew where one of that path was deleted: what that one kept is not the new
  // list's.
  void Forget(const std::string& listPath);

 private:
  std::map<std::string, std::vector<ListUpdate>, NoCaseLess> updates_;
};

extern KeptListUpdates gKeptListUpdates;
