// Writing a configuration file that others write too: the host, another of its processes, another
// thread. The system's profile functions rewrite the whole file in place at every write, so that a
// process killed amid one leaves it cut short; the writes instead go into a copy beside the file,
// which then takes the file's place in one step.
//
//   ProfileCopy copy(path, ".suffix");
//   const bool written = copy.IsWritable() && WriteKeys(copy.Path());
//   return copy.Commit(WriteKeys) && written;
//
// Writers that go through here take turns at putting their copies in place (see file_lock.h), and
// wait a little for a reader that holds the file open. A link is followed: the copy lies beside
// the file it leads to, and takes that file's place. A file that a new file in its place would
// part from its other names, or whose place is not known, is written in place. A read-only file is
// not written at all.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/replace_file.h"

class ProfileCopy {
 public:
  // Makes the writes of the caller into `file`; false when one of them did not reach it.
  using Writes = std::function<bool(const std::string& file)>;

  // Copies the file, or the one it leads to, beside itself with `suffix` added. A file that does
  // not exist yet gives an empty copy.
  ProfileCopy(std::string_view path, std::string_view suffix);

  // False for a read-only file, which nothing may write.
  bool IsWritable() const { return writable_; }
  // Where reads and writes go: the copy, or the file itself where no copy can take its place.
  const std::string& Path() const { return copy_ ? copy_->TemporaryPath() : file_; }

  // Puts the copy in the file's place; false when the writes did not all reach the file. A file
  // that someone else wrote since it was copied is copied again and `writes` are made again, so
  // that nothing of theirs is undone; when it keeps changing, or the copy cannot take its place,
  // they are made in the file itself.
  [[nodiscard]] bool Commit(const Writes& writes);

 private:
  enum class Swap { Done, FileChanged, FileHeld, Failed };

  Swap SwapInCopy();
  bool Copy();
  bool FileIsAsCopied() const;
  void Discard();

  std::string file_;
  // While the writes go into a copy.
  std::optional<FileReplacement> copy_;
  // What the file held as it was copied; nothing when there was no file.
  std::optional<std::string> copied_;
  bool writable_ = true;
};

// All three steps, for writes that nothing reads back before they are done.
[[nodiscard]] bool WriteProfile(std::string_view path, std::string_view suffix,
                                const ProfileCopy::Writes& writes);
