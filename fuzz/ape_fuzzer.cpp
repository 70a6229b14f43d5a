// APE items; the tag that is written from them must hold as many as it announces.
#include <climits>

#include "fuzz/require.h"
#include "tags/ape.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  TagList list;
  APE_ReadItems({data, size}, INT_MAX, list);

  YVK_HeapBuffer tag;
  if (APE_BuildTag(tag, list) == 0) return 0;
  MemorySource source(AsText(tag.Bytes()));
  const APELocation found = APE_FindTag(source, 0, source.Size()).value();
  const ByteSpan items = tag.Bytes().subspan(found.itemsOffset, found.itemsSize);
  Require(found.start == 0 && std::ssize(APE_SplitItems(items, INT_MAX)) == found.itemCount);
  return 0;
}
