// A whole file: finding its tags, the ID3v1 block, and showing what was read.
#include "fuzz/require.h"
#include "tags/id3v1.h"
#include "tags/properties_text.h"
#include "tags/tag_detection.h"
#include "tags/time_reference.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  MemorySource source(AsText({data, size}));
  TagList list;
  const FoundTags found = Tag_ReadAllTags(source, list);
  Require(found.id3v2End <= found.audioEnd && found.audioEnd <= size);
  ID3_ReadV1({data, size}, list);

  YVK_String text;
  Tag_FormatPropertiesText(text, list);
  Tag_GetTimeReference(list, 48000);
  Tag_FindTimeReference(list, 48000);
  return 0;
}
