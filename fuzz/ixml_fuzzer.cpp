// An iXML document; whatever its keys, the document that is written from them must be well formed.
#include "fuzz/require.h"
#include "tags/ixml.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  TagList list;
  IXML_Read({data, size}, list);

  YVK_HeapBuffer document;
  if (IXML_BuildChunk(document, list) > 0) Require(IXML_Read(document.Bytes(), list));
  return 0;
}
