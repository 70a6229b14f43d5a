// The input is a database's list file.
#include <cstdlib>

#include "fuzz/text_line_reader.h"
#include "library/list_format.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TextLineReader first(data, size);
  const ListContent list = MediaDB_ReadLines(first);

  // Read again, every entry must be recognised as the one it was.
  TextLineReader second(data, size);
  if (MediaDB_ReadLines(second, list.entries).entries != list.entries) std::abort();

  TextLineReader third(data, size);
  MediaDB_LinesNeedUpdate(third, {{"old.wav", "new.wav"}}, {});
  return 0;
}
