#include "library/new_file_copy.h"

#include "foundation/file_writer.h"
#include "foundation/utf8_files.h"

namespace {

bool Fill(const std::string& destination, YVK_FileReader& reader, int64_t count) {
  YVK_FileWriter writer(destination.c_str());
  return writer.IsOpen() && YVK_CopyReaderToWriter(reader, writer, count);
}

bool CreateEmpty(const std::string& path) {
  const UniqueHandle file(NullIfInvalid(YVK_CreateFileUTF8(path.c_str(), GENERIC_WRITE, 0, nullptr,
                                                           CREATE_NEW, FILE_ATTRIBUTE_NORMAL)));
  return file != nullptr;
}

}  // namespace

NewFileCopy FileOps_CopyIntoNewFile(YVK_FileReader& reader, int64_t count,
                                    const std::string& destination) {
  // The writer empties whatever it finds, so the name is claimed first.
  if (!CreateEmpty(destination)) {
    return YVK_StatUTF8(destination.c_str()) ? NewFileCopy::NameTaken : NewFileCopy::Failed;
  }
  if (Fill(destination, reader, count)) return NewFileCopy::Done;
  YVK_DeleteFileUTF8(destination.c_str());
  return NewFileCopy::Failed;
}
