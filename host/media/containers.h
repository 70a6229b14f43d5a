// The reader and the tag editor of each container. A reader gives nothing for a file of another
// kind; an editor gives nothing for a file that it cannot change without losing something.
#pragma once

#include <optional>
#include <span>

#include "host/media/media_file.h"
#include "host/media/rewrite.h"
#include "tags/byte_source.h"
#include "tags/tag_list.h"

namespace host {

std::optional<MediaFile> ReadWave(ByteSource& source);
std::optional<MediaFile> ReadAiff(ByteSource& source);
std::optional<MediaFile> ReadFlac(ByteSource& source);
std::optional<MediaFile> ReadMp3(ByteSource& source);
std::optional<MediaFile> ReadOggVorbis(ByteSource& source);

// `changes` maps scheme keys to their new values, or to the empty text for removal. Each editor
// takes the keys that its container can hold.
std::optional<Rewrite> EditWave(ByteSource& source, const TagList& changes);
std::optional<Rewrite> EditFlac(ByteSource& source, const TagList& changes);
std::optional<Rewrite> EditMp3(ByteSource& source, const TagList& changes);

// Picks the editor, and turns the edits that WriteMediaTags takes into its changes.
std::optional<Rewrite> PlanTagChanges(ByteSource& source, std::span<const TagPair> edits);

}  // namespace host
