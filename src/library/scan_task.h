// The work of a scan job on one list: walk the folders, check the entries, write the list.
//
// A step calls the host, which may run a message loop, so any other member may be called in the
// middle of one. Whoever calls Step keeps the task alive until it returns.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "foundation/ascii.h"
#include "library/deleted_file.h"
#include "library/file_changes.h"
#include "library/folder_walk.h"
#include "library/list_bases.h"
#include "library/list_format.h"
#include "library/scan_mode.h"

class ScanTask {
 public:
  // Without `foldersToWalk` the root paths are walked. Folders to walk that are no root of the
  // list's become roots.
  ScanTask(std::string_view listPath, ListContent content,
           const std::vector<std::string>& foldersToWalk, ScanModes mode);
  ScanTask(const ScanTask&) = delete;
  ScanTask& operator=(const ScanTask&) = delete;

  const std::string& ListPath() const { return listPath_; }
  size_t ResultCount() const { return results_.size() - removed_.size(); }
  // Empty while there is nothing to tell.
  std::string ProgressText() const;
  void CopyResults(EntryList& entries, std::vector<std::string>& rootPaths) const;
  // The list as the task will write it, as far as it got.
  ListContent Content() const;
  // These change the results in place, unlike the updates that a list keeps, which copy what they
  // change: the results are the list that the task is writing, and a view shares them only while
  // it shows that list, so that it is to show the change too. With `merge`, a changed file's entry
  // takes what that makes of it.
  void ApplyChanges(const PathRenames& renames, const ChangedEntries& changes,
                    const FileEdit& merge);
  // Lets what was stored of the files meanwhile reach the list when the task writes it.
  void ChangeEntries(const std::function<void(MediaListEntry&)>& change);

  bool IsDone() const { return phase_ == Phase::Done; }
  // Handles one folder item or checks one entry.
  void Step();
  // Writes the list as far as the work got; the task is done afterwards. In a database's list, the
  // lines that are not those of the task's files stay.
  void Finish();

 private:
  enum class Phase { Walk, Check, Done };

  void WalkStep();
  void AddSearchResult(const FolderWalk::Item& item);
  void AddDatabaseFile(const FolderWalk::Item& item);
  void CheckStep();
  void Rename(MediaListEntry& entry, std::string_view path);
  // Makes `change` on the entry, and keeps what the entry was before when it changed it.
  void Change(MediaListEntry& entry, const std::function<void(MediaListEntry&)>& change);
  void KeepBase(MediaListEntry& entry, ListedBase before);
  // What the list is to hold of the entry, as the list holds its file now.
  ListedBase MergedWithTheList(const MediaListEntry& listed, const MediaListEntry& entry) const;
  // `added` holds the entries that the task found, in the order of their addresses.
  void EditList(const std::vector<const MediaListEntry*>& added);

  std::string listPath_;
  std::vector<std::string> rootPaths_;
  // Those of the roots that the list did not name as it was read, to be written with the files
  // should the write that added them have failed. A list may name a root only after its first
  // file, where no edit sees it in time.
  std::vector<std::string> newRoots_;
  bool takesNewFiles_;
  ScanModes mode_;
  Phase phase_;

  // A removed entry leaves a null behind, since closing each gap at once would be quadratic.
  EntryList results_;
  EntryList removed_;

  FolderWalk walk_;
  // The entries that the walk started with. The keys are the entries' own paths.
  std::unordered_map<std::string_view, MediaListEntry*, NoCaseHash, NoCaseEqual> existing_;
  // Of a list that damage cuts short: the files past it, which the walk leaves to their lines.
  std::unordered_set<std::string, NoCaseHash, NoCaseEqual> unread_;
  // What the task read of each file that it changed since, so that the list takes only the task's
  // changes where another program changed it meanwhile. Entries the task left alone keep none.
  struct ReadBase {
    RefPtr<MediaListEntry> entry;  // Holds the key's entry, whose address no other may take.
    ListedBase base;
  };
  std::unordered_map<const MediaListEntry*, ReadBase> bases_;
  // How many entries the list held as the task read it; those the walk adds follow them.
  size_t readCount_ = 0;
  std::string currentPath_;
  size_t checkIndex_ = 0;
  DeletedFileCheck deletedFiles_{rootPaths_, results_};
};

// Sorts by path, ignoring case, and keeps the first of the entries that have one path.
void MediaDB_RemoveDuplicates(EntryList& entries);
