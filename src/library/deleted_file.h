// Telling a file of a database that was deleted from one that is out of reach. A removable disk
// leaves its drive letter to whatever disk is put in next, and none of the database's files is
// there either; yet that disk's folders are not the ones the database was scanned from.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "library/media_list_entry.h"

// Asks about the files of one database during one command. Below a drive's root, what shows that
// the database's disk is in is looked for once per drive, so that a file costs about one look.
class DeletedFileCheck {
 public:
  // Both are borrowed for the object's life and may change meanwhile; a null entry is passed over.
  DeletedFileCheck(const std::vector<std::string>& rootPaths, const EntryList& listed);
  DeletedFileCheck(const DeletedFileCheck&) = delete;
  DeletedFileCheck& operator=(const DeletedFileCheck&) = delete;

  // True only when the drive answers, the file is not there, and the folder that the database took
  // it from is: the scanned root that holds it or, for a file from elsewhere, its own folder. A
  // drive's root is there whatever disk is in, so below one another scanned folder, the folder of
  // a listed file, or a listed file in the root itself must be there instead, though none in the
  // recycle bin or another folder that Windows makes on every disk.
  bool IsDeleted(std::string_view path);

 private:
  // Of a drive's root: the first of those found there, or none.
  const std::optional<std::string>& Landmark(std::string_view driveRoot);
  std::optional<std::string> FindLandmark(std::string_view driveRoot) const;

  const std::vector<std::string>& rootPaths_;
  const EntryList& listed_;
  std::unordered_map<char, std::optional<std::string>> landmarks_;  // By upper-case drive letter.
};
