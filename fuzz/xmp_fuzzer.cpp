// An XMP packet; whatever its properties, the packet that is written from them must be well formed.
#include "fuzz/require.h"
#include "tags/xmp.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  TagList list;
  XMP_Read({data, size}, list);

  YVK_HeapBuffer packet;
  if (XMP_BuildPacket(packet, list) > 0) Require(XMP_Read(packet.Bytes(), list));
  return 0;
}
