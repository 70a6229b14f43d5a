// The iXML and XMP chunks stay as they are: the tag list cannot carry all that they may hold, and
// the chunks that are written here take precedence over them.

#include <algorithm>
#include <bit>
#include <cfloat>

#include "foundation/number_text.h"
#include "host/media/chunks.h"
#include "host/media/containers.h"
#include "host/media/id3_editor.h"
#include "host/media/wave_layout.h"
#include "tags/byte_writer.h"
#include "tags/time_reference.h"

namespace host {
namespace {

constexpr std::string_view kInfoScheme = "INFO:";

std::string Padding(std::uint64_t size) {
  // RIFF chunks start at even offsets, so odd data is followed by one zero byte.
  return std::string(size % 2, '\0');
}

std::string ChunkBytes(std::string_view id, const std::string& data) {
  // The size leaves out the padding: 5 bytes of data are noted as 5 but take 4 + 4 + 5 + 1 = 14
  // bytes in the file.
  return std::string(id) + LittleEndian(data.size()) + data + Padding(data.size());
}

// Each editor turns a chunk's old data into its new data; empty data stands for no such chunk.

// NOLINTNEXTLINE(performance-unnecessary-value-param): an editor of the table below.
std::optional<std::string> EditInfo(std::string data, const TagList& changes) {
  MemorySource source(data);
  const ChunkList list = ListSubchunks(source);
  // Rebuilding a damaged list would lose the items that could not be listed, so the edit fails
  // instead.
  if (!list.intact) return std::nullopt;

  std::string items;
  for (const Chunk& item : list.chunks) {
    // A changed item is dropped here and added anew below unless its value is empty. Changed items
    // thus end up behind the unchanged ones.
    const bool changed = changes.Contains(std::string(kInfoScheme) + item.id);
    if (!changed) items += ChunkBytes(item.id, item.Read(source));
  }
  for (const auto& [key, value] : changes) {
    if (key.starts_with(kInfoScheme) && !value.empty()) {
      items += ChunkBytes(key.substr(kInfoScheme.size()), value + '\0');
    }
  }
  // A list without items becomes empty data, so that no chunk is written for it.
  return items.empty() ? items : "INFO" + items;
}

std::optional<std::string> EditBext(std::string data, const TagList& changes) {
  const bool existed = !data.empty();
  // A missing or short chunk is filled up with zeros to 602 bytes. Longer data keeps its coding
  // history, which lies behind the fixed fields.
  data.resize(std::max(data.size(), kBextFixedSize));
  for (const auto& [key, offset, size] : kBextTextFields) {
    const std::string* value = changes.Find(key);
    if (!value) continue;
    // A cut text would hide the whole one in the other chunks.
    std::string field = value->size() <= size ? *value : "";
    // Shorter text is filled with zeros, which also wipes the rest of the old value. Text of
    // exactly the field's size has no closing zero.
    field.resize(size);
    data.replace(offset, size, field);
  }
  if (const std::string* samples = changes.Find(kBwfTimeReferenceKey)) {
    const std::string field = LittleEndian(Tag_ParseUInt64(*samples), sizeof(std::uint64_t));
    data.replace(kBextTimeReferenceOffset, field.size(), field);
  }
  // An existing chunk stays even when its fields are now blank, but a new one is written only if
  // something in it is not zero.
  return existed || data.find_first_not_of('\0') != data.npos ? data : "";
}

std::optional<std::string> EditAcid(std::string data, const TagList& changes) {
  const std::string* text = changes.Find(kAcidTempoKey);
  // The tempo needs 20 + 4 = 24 bytes of chunk. Shorter data comes back unchanged, so a missing
  // chunk stays missing.
  if (!text || data.size() < kAcidTempoOffset + sizeof(float)) return data;
  // The limits come before the cast because converting a double beyond the range of float is
  // undefined.
  const auto tempo = static_cast<float>(std::clamp<double>(ParseDouble(*text), 0, FLT_MAX));
  return data.replace(kAcidTempoOffset, sizeof tempo,
                      LittleEndian(std::bit_cast<std::uint32_t>(tempo)));
}

// Links a scheme of keys to its chunk: `scheme` selects the changes, `name` finds the chunk in the
// file, and `id` heads a new one. The last two differ for INFO, which is stored in a LIST chunk.
struct ChunkEditor {
  std::string_view scheme;
  std::string_view name;
  std::string_view id;
  std::optional<std::string> (*edit)(std::string data, const TagList& changes);
};

// New chunks are appended in this order.
constexpr ChunkEditor kEditors[] = {
    {"BWF:", "bext", "bext", EditBext},
    {"ACID:", "acid", "acid", EditAcid},
    {kInfoScheme, "INFO", "LIST", EditInfo},
    {"ID3:", "id3 ", "id3 ", EditId3Tag},
};

const ChunkEditor* EditorFor(const Chunk& chunk, const TagList& changes) {
  for (const ChunkEditor& editor : kEditors) {
    if (chunk.Is(editor.name) && TagList_HasScheme(editor.scheme, changes)) return &editor;
  }
  return nullptr;
}

bool AddEdited(std::string_view id, const std::optional<std::string>& data, Rewrite& body) {
  // Missing data is a failure, while empty data is a success that leaves the chunk out.
  if (data && !data->empty()) body.Add(ChunkBytes(id, *data));
  return data.has_value();
}

bool AddOldChunk(ByteSource& source, const Chunk& chunk, const TagList& changes, Rewrite& body) {
  if (const ChunkEditor* editor = EditorFor(chunk, changes)) {
    const auto data = source.Read(chunk.offset, chunk.size);
    return data && AddEdited(chunk.id, editor->edit(*data, changes), body);
  }
  // The offset points at the data, so the range begins one header earlier. The padding is added as
  // new bytes, which supplies it even if the old file lacked it.
  body.Keep(chunk.offset - kChunkHeaderSize, chunk.End());
  body.Add(Padding(chunk.size));
  return true;
}

}  // namespace

std::optional<Rewrite> EditWave(ByteSource& source, const TagList& changes) {
  // RF64 files, which ReadWave accepts, are not listed here and so cannot be edited.
  const auto list = ListFileChunks(source, "RIFF", ByteOrder::Little);
  if (!list || !list->intact) return std::nullopt;
  // An interrupted recording has its audio behind a data chunk that still claims to be empty.
  const Chunk* data = list->Find("data");
  if (!data || (data->size == 0 && list->end < source.Size())) return std::nullopt;

  Rewrite body;
  body.Add(list->formType);
  for (const Chunk& chunk : list->chunks) {
    if (!AddOldChunk(source, chunk, changes, body)) return std::nullopt;
  }
  for (const ChunkEditor& editor : kEditors) {
    // Chunks that exist were edited in place above; the editors left over start from empty data
    // and may create theirs.
    if (list->Find(editor.name)) continue;
    if (!AddEdited(editor.id, editor.edit({}, changes), body)) return std::nullopt;
  }
  // The RIFF size field has 32 bits, so a larger body cannot be described.
  if (body.Size() >= UINT32_MAX) return std::nullopt;

  Rewrite file;
  // The size must be known for the header, which is why the body is built first and then shifted
  // by these 8 bytes.
  file.Add("RIFF" + LittleEndian(body.Size()));
  file.Add(body);
  // Whatever follows the RIFF chunk is carried over behind the new one.
  file.Keep(list->end, source.Size());
  return file;
}

}  // namespace host
