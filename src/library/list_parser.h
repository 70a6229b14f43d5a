// Follows the lines of a list file as its reader takes them. Whatever rewrites a list goes by the
// same rules, so that it replaces exactly the lines that the reader took for a file's and leaves
// every other line as it is.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "library/list_line.h"
#include "library/media_info_record.h"
#include "library/media_list_entry.h"
#include "library/record_lines.h"

// A file as its lines describe it. The parser fills the same one again for each file.
struct ListedFile {
  std::string path;
  FileLineNumbers numbers;
  MediaInfoRecord record;
  bool hasRecord = false;
};

RefPtr<MediaListEntry> MediaDB_MakeEntry(const ListedFile& file);

class ListParser {
 public:
  enum class Role {
    Root,         // A PATH line.
    File,         // The first line of a file.
    FileData,     // A DATA or USER line of that file, even one with nothing to read.
    Aside,        // Changes nothing: an empty, short or unknown line, or one inside a block.
    DamagedFile,  // A file line that cannot be read.
    Unowned,      // A DATA or USER line that follows a damaged file line.
    End,          // The reading ends before this line.
  };
  // What the reading ended at.
  enum class Ending {
    None,
    Orphan,     // A DATA or USER line after a PATH line, or before any file.
    BlockEnd,   // The end of a block that was never opened.
    FirstFile,  // The first file, when only the roots were wanted.
  };

  // How much of the files is read. Whatever is left unread, the lines are told apart all the same.
  struct Reading {
    // The reading ends at the first file.
    bool rootsOnly = false;
    // Without them, the DATA and USER lines of a file are only told from the lines that end it, and
    // those in the module's own spelling are not even split. So a caller that needs no more of a
    // file than its line passes a list of half a million files fast.
    bool records = true;
    // Asked at each file line, by its path, before more of it is read: a file that it does not
    // want is not read at all.
    std::function<bool(std::string_view path)> wantsFile = nullptr;
  };

  // `fileDone` sees each file that is read once its last line is taken, before the line that ends
  // it.
  ListParser(std::function<void(const ListedFile&)> fileDone, Reading reading);

  // Splits the line in place, unless TakesUnsplit. Take no more lines after End.
  Role Take(std::span<char> line);
  bool TakesUnsplit(std::span<const char> line) const;
  // After the last line.
  void Finish();

  // The folder of the Root line just taken; none when it names none.
  std::optional<std::string_view> RootPath() const;
  Ending EndedAt() const { return ending_; }
  bool EndedAtDamage() const { return ending_ == Ending::Orphan || ending_ == Ending::BlockEnd; }
  bool IsInBlock() const { return scanner_.IsInBlock(); }
  // Whether new files may go just before the line of this role, taken last: where a reader finds
  // them, where they take over no DATA or USER line that follows, and behind every folder that a
  // reader of the folders alone finds, since it stops at the first file.
  bool IsPlaceForFilesBefore(Role role) const;
  // After the last line, whether new files at the end would be read.
  bool IsPlaceForFilesAtEnd() const { return !IsInBlock(); }

 private:
  // Whose the DATA and USER lines are at this point.
  enum class Owner { Nobody, File, UnreadFile, DamagedFile };

  const YVK_LineTokenizer& Tokens() const { return scanner_.Tokens(); }
  Role TakeData();
  Role TakeUserLine();
  Role OfTheFileOrAside() const;
  Role EndAt(Ending ending);
  bool IsAmongTheLinesOfAFile() const {
    return owner_ == Owner::File || owner_ == Owner::UnreadFile;
  }
  bool ReadsRecord() const { return owner_ == Owner::File && reading_.records; }
  MediaInfoRecord& Record();
  void BeginFile();
  void ReadFields();
  void EndFile();

  const std::function<void(const ListedFile&)> fileDone_;
  const Reading reading_;
  ListLineScanner scanner_;
  Owner owner_ = Owner::Nobody;
  Ending ending_ = Ending::None;
  bool tookFileLine_ = false;
  ListedFile file_;
};
