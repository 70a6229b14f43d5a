// A Vorbis comment block and its chapters; the block that is written from it must read exactly.
#include "fuzz/require.h"
#include "tags/vorbis_comments.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  TagList list;
  Vorbis_ReadComments({data, size}, list);
  for (int index = 0; Vorbis_GetChapter(list, index);) ++index;

  YVK_HeapBuffer block;
  if (Vorbis_BuildComments(block, list, VorbisFraming::Flac) > 0) {
    Require(Vorbis_ReadComments(block.Bytes(), list));
  }
  return 0;
}
