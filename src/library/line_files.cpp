#include "library/line_files.h"

#include "foundation/replace_file.h"
#include "host_api/host_functions.h"

LineReaderPtr OpenLineFile(const std::string& path) {
  return LineReaderPtr(ProjectCreateFileRead ? ProjectCreateFileRead(path.c_str()) : nullptr);
}

LineWriterPtr CreateLineFile(const std::string& path) {
  return LineWriterPtr(ProjectCreateFileWrite ? ProjectCreateFileWrite(path.c_str()) : nullptr);
}

bool ReplaceLineFile(std::string_view path, std::string_view temporarySuffix,
                     const std::function<bool(LineWriter&)>& write) {
  FileReplacement replacement(path, temporarySuffix);
  const LineWriterPtr writer = CreateLineFile(replacement.TemporaryPath());
  return writer && write(*writer) && writer->Close() && replacement.Commit();
}
