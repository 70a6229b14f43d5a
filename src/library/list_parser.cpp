#include "library/list_parser.h"

#include <utility>

#include "library/file_kind.h"

RefPtr<MediaListEntry> MediaDB_MakeEntry(const ListedFile& file) {
  auto entry = MakeRef<MediaListEntry>(file.path, MediaInfo_GetFileKind(file.path));
  entry->size = file.numbers.size;
  entry->modifiedTime = file.numbers.modifiedTime;
  entry->info = file.hasRecord ? file.record.Clone() : nullptr;
  entry->infoResolved = true;
  return entry;
}

ListParser::ListParser(std::function<void(const ListedFile&)> fileDone, bool rootsOnly)
    : fileDone_(std::move(fileDone)), rootsOnly_(rootsOnly) {}

ListParser::Role ListParser::Take(std::span<char> line) {
  switch (scanner_.Scan(line)) {
    case ListLine::Path:
      EndFile();
      return Role::Root;
    case ListLine::File:
      if (rootsOnly_) return EndAt(Ending::FirstFile);
      BeginFile();
      tookFileLine_ = true;
      return Role::File;
    case ListLine::DamagedFile:
      EndFile();
      tookFileLine_ = true;
      owner_ = Owner::DamagedFile;
      return rootsOnly_ ? EndAt(Ending::FirstFile) : Role::DamagedFile;
    case ListLine::Data:
      return TakeData();
    case ListLine::User:
      return TakeUserLine();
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

bool ListParser::IsPlaceForFilesBefore(Role role) const {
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
  ReadFields();
  return Role::FileData;
}

ListParser::Role ListParser::TakeUserLine() {
  if (Tokens().GetNumTokens() < kUserLineTokens) return Role::Aside;
  if (owner_ == Owner::Nobody) return EndAt(Ending::Orphan);
  if (owner_ == Owner::DamagedFile) return Role::Unowned;
  ReadUserLine(Tokens(), Record());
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
  owner_ = Owner::File;
  file_.path = Tokens().GetToken(FileLineToken::kName);
  file_.numbers = ReadFileLineNumbers(Tokens());
  file_.record.Clear();
  file_.record.fileFlags = file_.numbers.flags;
  file_.hasRecord = file_.numbers.flags != 0;
}

void ListParser::ReadFields() {
  for (int i = 1; i < Tokens().GetNumTokens(); ++i) {
    const std::string_view token = Tokens().GetToken(i);
    if (token.size() < 2 || token[1] != ':') continue;
    const std::string_view text = token.substr(2);
    const bool edited = MediaInfo_IsEditedLetter(token[0]);
    if (text.empty() && !edited) continue;
    MediaInfoRecord& record = Record();
    if (const auto field = MediaInfo_FieldFromLetter(token[0]))
      record.SetField(*field, text, edited);
  }
}

// Whatever came before, no DATA or USER line belongs to it any more: after a folder's line, not
// even a damaged file line's do.
void ListParser::EndFile() {
  if (std::exchange(owner_, Owner::Nobody) == Owner::File) fileDone_(file_);
}
