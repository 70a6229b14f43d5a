// Two copies of one file's record drift apart when two processes, or a view and its list, change
// them. Each side keeps the version of a file that it last had in common with the file on disk,
// its base, for the files it changes; merging the disk's version against that base keeps what
// either side changed, whether it set something or took it away.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "foundation/ref_ptr.h"
#include "library/media_info_record.h"

// One side's version of a file: whether that side holds an entry for the file at all, and the
// entry's record, where null counts as an empty one.
struct RecordVersion {
  static RecordVersion Of(const MediaInfoRecord* record) { return {true, record}; }

  bool held = false;
  const MediaInfoRecord* record = nullptr;
};

// No entry for the file, as after a side removed it.
inline constexpr RecordVersion kNoEntry{};

// The parts of a record that a side changed: its flags word, its fields, each with its edited
// bit, and its user values by key. A side that does not know the file's version collects these as
// it changes the record.
class RecordParts {
 public:
  static RecordParts Between(const MediaInfoRecord* before, const MediaInfoRecord* after);
  // The parts in which the record holds what reading the media file would not bring back.
  static RecordParts HeldAsUserData(const MediaInfoRecord* record);

  void AddFlags() { flags_ = true; }
  void Add(const RecordParts& other);

  bool IsEmpty() const { return !flags_ && fields_ == 0 && userKeys_.empty(); }
  bool HasFlags() const { return flags_; }
  bool HasField(MetadataField field) const;
  bool HasUserValue(std::string_view key) const { return userKeys_.contains(key); }

 private:
  bool flags_ = false;
  uint32_t fields_ = 0;
  std::set<std::string, std::less<>> userKeys_;
};

// The entry that the merge leaves, none when it goes. The `base` is the version that `mine` last
// had in common with the file; none when that is not known, as when the file could not be read.
//
// With a base, what `mine` changed since it wins, set or taken away, and so do the parts that it
// `touched`, changed or not; every other part is `theirs`. An entry that one side removed stays
// removed unless the other side changed it since the base, and then stays as that side has it.
//
// Without one, the parts that `mine` touched win, removals included, and every other part is
// `theirs`, but for what `mine` read of the media file where `theirs` holds no user data for it.
// An entry removed here loses the touched parts, and goes when the rest holds only what reading the
// media file brings back.
std::optional<RefPtr<MediaInfoRecord>> MediaInfo_MergeRecords(
    const std::optional<RecordVersion>& base, RecordVersion mine, RecordVersion theirs,
    const RecordParts& touched = {});
