// The input is a metadata cache file.
#include <cstdlib>

#include "fuzz/text_line_reader.h"
#include "library/cache_format.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TextLineReader reader(data, size);
  for (const auto& [name, entry] : MetaCache_ReadLines(reader).entries) {
    // Whatever was read, the user's part of it must survive a new reading of the media file.
    RefPtr<MediaInfoRecord> fresh;
    MediaInfo_CarryUserData(entry.record.get(), fresh);
    if (entry.HasUserData() != (fresh && fresh->HasUserData())) std::abort();
  }
  return 0;
}
