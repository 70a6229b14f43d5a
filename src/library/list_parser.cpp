/*
 * Turns the kind of each scanned line into its role by keeping track of who owns the DATA and USER
 * lines at this point. A file line fills the one reused ListedFile, the record lines after it add
 * to its record, and the next PATH or file line, an ending or Finish hands it to the callback. The
 * lines must come in file order, and without Finish after the last one the last file would never
 * be handed over.
 */
#include "library/list_parser.h"

#include <utility>

#include "library/file_kind.h"

namespace {

// DATA and USER lines in the spelling that the module writes.
bool IsRecordLineAsWritten(std::span<const char> line) {
  const std::string_view text(line.data(), line.size());
  return text.starts_with("DATA ") || text.starts_with("USER ");
}

}  // namespace

RefPtr<MediaListEntry> MediaDB_MakeEntry(const ListedFile& file) {
  auto entry = MakeRef<MediaListEntry>(file.path, MediaInfo_GetFileKind(file.path));
  entry->size = file.numbers.size;
  entry->modifiedTime = file.numbers.modifiedTime;
  // Cloned, since the parser clears and refills the same record for the next file.
  entry->info = file.hasRecord ? file.record.Clone() : nullptr;
  entry->infoResolved = true;
  return entry;
}

ListParser::ListParser(std::function<void(const ListedFile&)> fileDone, Reading reading)
    : fileDone_(std::move(fileDone)), reading_(std::move(reading)) {}

ListParser::Role ListParser::Take(std::span<char> line) {
  // A block may open after the file line, and a line in it that looks like DATA is not the file's.
  if (TakesUnsplit(line)) return IsInBlock() ? Role::Aside : Role::FileData;
  switch (scanner_.Scan(line)) {
    case ListLine::Path:
      EndFile();
      return Role::Root;
    case ListLine::File:
      if (reading_.rootsOnly) return EndAt(Ending::FirstFile);
      BeginFile();
      tookFileLine_ = true;
      return Role::File;
    case ListLine::DamagedFile:
      EndFile();
      tookFileLine_ = true;
      owner_ = Owner::DamagedFile;
      return reading_.rootsOnly ? EndAt(Ending::FirstFile) : Role::DamagedFile;
    case ListLine::Data:
      return TakeData();
    case ListLine::User:
      return TakeUserLine();
    case ListLine::DamagedData:
      return OfTheFileOrAside();
    case ListLine::StrayBlockEnd:
      return EndAt(Ending::BlockEnd);
    case ListLine::Other:
      break;
  }
  return Role::Aside;
}

void ListParser::Finish() {
  EndFile();
}

// Such a line is the file's whether it splits or not, and opens or closes no block.
bool ListParser::TakesUnsplit(std::span<const char> line) const {
  return IsAmongTheLinesOfAFile() && !ReadsRecord() && IsRecordLineAsWritten(line);
}

bool ListParser::IsPlaceForFilesBefore(Role role) const {
  // With the lines PATH a, PATH b, FILE x, PATH c, files may go before x or before c, but not
  // before b, where they would hide b from a reader of the folders alone.
  if (role == Role::Root) return tookFileLine_;
  return role == Role::File || role == Role::DamagedFile ||
         (role == Role::End && ending_ == Ending::BlockEnd);
}

std::optional<std::string_view> ListParser::RootPath() const {
  if (Tokens().GetNumTokens() <= kRootPathToken) return std::nullopt;
  return Tokens().GetToken(kRootPathToken);
}

ListParser::Role ListParser::TakeData() {
  if (owner_ == Owner::Nobody) return EndAt(Ending::Orphan);
  if (owner_ == Owner::DamagedFile) return Role::Unowned;
  if (ReadsRecord()) ReadFields();
  return Role::FileData;
}

// Of a line that holds nothing to read: reading goes on past it.
ListParser::Role ListParser::OfTheFileOrAside() const {
  return IsAmongTheLinesOfAFile() ? Role::FileData : Role::Aside;
}

ListParser::Role ListParser::TakeUserLine() {
  // Checked before the owner, so that a short line after a PATH line is passed over, where a full
  // one would end the reading.
  if (Tokens().GetNumTokens() < kUserLineTokens) return OfTheFileOrAside();
  if (owner_ == Owner::Nobody) return EndAt(Ending::Orphan);
  if (owner_ == Owner::DamagedFile) return Role::Unowned;
  if (ReadsRecord()) ReadUserLine(Tokens(), Record());
  return Role::FileData;
}

ListParser::Role ListParser::EndAt(Ending ending) {
  EndFile();
  ending_ = ending;
  return Role::End;
}

MediaInfoRecord& ListParser::Record() {
  file_.hasRecord = true;
  return file_.record;
}

void ListParser::BeginFile() {
  EndFile();
  const std::string_view path = Tokens().GetToken(FileLineToken::kName);
  if (reading_.wantsFile && !reading_.wantsFile(path)) {
    // Its DATA and USER lines still count as a file's, but EndFile reports nothing for this owner.
    owner_ = Owner::UnreadFile;
    return;
  }
  owner_ = Owner::File;
  file_.path = path;
  file_.numbers = ReadFileLineNumbers(Tokens());
  file_.record.Clear();
  file_.record.fileFlags = file_.numbers.flags;
  // Flags alone make a record: a file line with flags 1 and no DATA lines gives one, with flags 0
  // none.
  file_.hasRecord = file_.numbers.flags != 0;
}

void ListParser::ReadFields() {
  for (int i = 1; i < Tokens().GetNumTokens(); ++i) {
    const std::string_view token = Tokens().GetToken(i);
    if (token.size() < 2 || token[1] != ':') continue;
    const std::string_view text = token.substr(2);
    const bool edited = MediaInfo_IsEditedLetter(token[0]);
    // An empty text is worth keeping only as an edit: "t:" is skipped, while "T:" records that the
    // user emptied the field.
    if (text.empty() && !edited) continue;
    MediaInfoRecord& record = Record();
    if (const auto field = MediaInfo_FieldFromLetter(token[0]))
      record.SetField(*field, text, edited);
  }
}

// Whatever came before, no DATA or USER line belongs to it any more: after a folder's line, not
// even a damaged file line's do.
void ListParser::EndFile() {
  // The owner is reset before the callback runs, so a repeated call, as by Finish after an ending,
  // reports no file twice.
  if (std::exchange(owner_, Owner::Nobody) == Owner::File) fileDone_(file_);
}
