// The name of the file that a writer fills beside a file it replaces whole: the file's path, a
// suffix that tells what writes it, then the number of the writer's process and a count within
// the process, as in "db.TervoxFileList.tervox-mediadb-update-1234-7". Two hosts on one resource
// folder, or two writers in one process, so never write into one file.
//
// A writer that is killed leaves its file behind. The next writer of the same path and suffix
// deletes what the writers that are gone left there, and the one name that all writers shared
// before each had its own; what a writer that still works is filling stays.
#pragma once

#include <string>
#include <string_view>

class TemporaryName {
 public:
  TemporaryName(std::string_view path, std::string_view suffix);
  TemporaryName(const TemporaryName&) = delete;
  TemporaryName& operator=(const TemporaryName&) = delete;
  // From then on, what is left under the name is a later writer's to delete.
  ~TemporaryName();

  const std::string& Path() const { return path_; }

 private:
  unsigned count_;
  std::string path_;
};
