// A copy of a configuration file for the system's profile functions to write into. They rewrite
// the whole file in place at every write, so that a process killed amid one leaves it cut short;
// the copy instead takes the file's place in one step once the writes are done.
#pragma once

#include <string>
#include <string_view>

#include "foundation/replace_file.h"

class ProfileCopy {
 public:
  // Copies the file beside itself, with `suffix` added. A file that does not exist yet gives an
  // empty copy.
  ProfileCopy(std::string_view path, std::string_view suffix);

  // False when no copy could be made: the writes must then go to the file itself.
  bool IsOpen() const { return open_; }
  const std::string& Path() const { return replacement_.TemporaryPath(); }
  // False when the copy could not take the file's place; it is deleted then.
  [[nodiscard]] bool Commit();

 private:
  FileReplacement replacement_;
  bool open_ = false;
};
