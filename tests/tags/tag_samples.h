// Short ways to write down tag lists and the bytes of tags.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "foundation/byte_reader.h"
#include "foundation/heap_buffer.h"
#include "tags/byte_writer.h"
#include "tags/id3_layout.h"
#include "tags/id3_reader.h"
#include "tags/tag_list.h"

using namespace std::string_literals;

using Records = std::map<std::string, std::string>;

inline const std::string kBinary(kTagBinaryPlaceholder);

inline TagList ListOf(const Records& records, KeyCase keyCase = KeyCase::Sensitive) {
  TagList list(keyCase);
  for (const auto& [key, value] : records) list.Insert(key, value);
  return list;
}

inline Records RecordsOf(const TagList& list) {
  Records records;
  for (const auto& [key, value] : list) records[key] = value;
  return records;
}

// What a writer appends to a buffer that already holds a byte; "!" when it damages that byte or
// miscounts.
template <class Writer, class... Arguments>
std::string Written(Writer writer, const Records& records, const Arguments&... arguments) {
  YVK_HeapBuffer buffer;
  Tag_AppendBlock(buffer, "#");
  const int count = writer(buffer, ListOf(records), arguments...);
  const std::string_view bytes = AsText(buffer.Bytes());
  // The count must leave out the #. A writer that appends nothing and returns 0 gives an empty
  // string, which a test can tell from the "!" of a faulty one.
  return bytes.starts_with('#') && count == buffer.GetSize() - 1 ? std::string(bytes.substr(1))
                                                                 : "!";
}

// The reader's own result is dropped; a test that needs it calls the reader directly.
template <class Reader>
Records ReadWith(Reader reader, std::string_view bytes) {
  TagList list;
  reader(AsBytes(bytes), list);
  return RecordsOf(list);
}

inline Records ReadId3(std::string_view tag) {
  return ReadWith([](ByteSpan bytes, TagList& list) { ID3_ReadFrames(bytes, list); }, tag);
}

// ID3v2.2 has a three-byte size and no flags, so flags is ignored there. In 2.4 each of the four
// size bytes carries seven bits: 200 is 00 00 00 C8 in 2.3 but 00 00 01 48 in 2.4.
inline std::string Id3Frame(int version, std::string id, const std::string& data, int flags = 0) {
  if (version == 2) return id + BigEndian(data.size(), 3) + data;
  id += version == 4 ? ID3_Synchsafe(data.size()) : BigEndian(data.size());
  return id + BigEndian(flags, 2) + data;
}

// The three bytes are version, revision and flags: version 4 with 0x10 gives 04 00 10, while 0x100
// sets the revision to 1. The size leaves out the ten-byte header.
inline std::string Id3Tag(int version, const std::string& body, int flags = 0) {
  return "ID3" + BigEndian(version << 16 | flags, 3) + ID3_Synchsafe(body.size()) + body;
}
