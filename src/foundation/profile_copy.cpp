#include "foundation/profile_copy.h"

#include "foundation/utf8_files.h"

ProfileCopy::ProfileCopy(std::string_view path, std::string_view suffix)
    : replacement_(path, suffix) {
  const std::string file(path);
  YVK_DeleteFileUTF8(Path().c_str());
  open_ = YVK_CopyFileUTF8(file.c_str(), Path().c_str(), false) || !YVK_StatUTF8(file.c_str());
}

bool ProfileCopy::Commit() {
  return open_ && replacement_.Commit();
}
