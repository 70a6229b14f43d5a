// A view over a database changes its own copies of the files' records, and another program may
// change the list meanwhile; a folder's view changes its caches' records, and the databases that
// list the files hold records of their own. For each file that it changes, the view keeps what it
// last read or wrote of it, its base, until the lists hold the change: merged against the base, the
// change takes only what the view changed into a list, and leaves what the other program changed.
// Files that the view does not change keep no base, so that a view of half a million holds no
// second copy of them.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>

#include "library/media_list_entry.h"

struct ListedBase {
  uint64_t size = 0;
  int64_t modifiedTime = 0;
  RefPtr<MediaInfoRecord> record;  // A copy of its own, which nothing changes.
};

class ListBases {
  struct Kept {
    RefPtr<MediaListEntry> entry;  // Holds the key's entry, whose address no other may take.
    ListedBase base;
  };
  using Bases = std::unordered_map<const MediaListEntry*, Kept>;

 public:
  // A change that the list keeps to take later goes by this, which outlives the view.
  class Handle {
   public:
    // The list took the entry's kept change and holds `record` for it now. While the view still
    // keeps the entry's base, the entry shows what the list took and merges its next change
    // against that, as after a change that the list took at once; else the view has read its
    // location again since, or taken the entry away.
    void Taken(MediaListEntry& entry, RefPtr<MediaInfoRecord> record) const;

   private:
    friend class ListBases;
    explicit Handle(std::weak_ptr<Bases> bases) : bases_(std::move(bases)) {}
    std::weak_ptr<Bases> bases_;
  };

  ListBases() = default;
  // A copy keeps bases of its own, which the handles of the original do not reach.
  ListBases(const ListBases& other) : bases_(std::make_shared<Bases>(*other.bases_)) {}
  ListBases& operator=(const ListBases& other) {
    bases_ = std::make_shared<Bases>(*other.bases_);
    return *this;
  }

  // Before the entry changes. A base kept since the list last took the entry stays.
  void Keep(MediaListEntry& entry);
  // None when the view did not change the entry since the list last took it.
  const ListedBase* Find(const MediaListEntry& entry) const;
  // Once the list holds what the view has of the entry.
  void Forget(const MediaListEntry& entry) { bases_->erase(&entry); }
  void Clear() { bases_->clear(); }
  Handle Share() const { return Handle(bases_); }

 private:
  std::shared_ptr<Bases> bases_ = std::make_shared<Bases>();
};

// Takes into `listed`, what the list holds of a file now, what its view changed in `shown` since
// `base`, set or taken away; all else stays as the list has it. Without a base the list holds what
// the view last read or wrote of the file, and takes the view's whole entry. A list that holds none
// of the file's fields takes those of the view that the user did not edit too, and its stamp.
void MediaDB_MergeIntoListed(MediaListEntry& listed, const MediaListEntry& shown,
                             const ListedBase* base);

// Whether the list holds the file as the view has it.
bool MediaDB_IsListedAsShown(const MediaListEntry& listed, const MediaListEntry& shown);
// Whether a file that the view removed leaves the list: not when another program changed its record
// there since the view last read or wrote it.
bool MediaDB_LeavesList(const MediaListEntry& listed, const MediaListEntry& shown,
                        const ListedBase* base);
// The other way round: whether a file that another program removed from the list since the view
// last read or wrote it goes back in, as the view has it. Only when the view changed its record
// since.
bool MediaDB_ReturnsToList(const MediaListEntry& shown, const ListedBase* base);
