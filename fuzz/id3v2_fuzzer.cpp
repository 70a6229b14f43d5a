// An ID3v2 tag, as records and as raw frames; what is written from both must load again.
#include "fuzz/require.h"
#include "tags/id3_reader.h"
#include "tags/id3_writer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  TagList list;
  ID3_ReadFrames({data, size}, list);

  MemorySource source(AsText({data, size}));
  ID3RawFrames frames;
  ID3_LoadRawFrames(source, frames);
  for (const auto& record : list) ID3_RemoveRawFrames(frames, record.key);

  YVK_HeapBuffer tag;
  const int length = ID3_BuildTag(tag, list, {.embedXml = true, .rawFrames = frames});
  MemorySource written(AsText(tag.Bytes()));
  Require(ID3_LoadRawFrames(written, frames) == length);
  return 0;
}
