/*
 * Turns tag edits into a rewritten media file. WriteMediaTags asks PlanTagChanges for a Rewrite,
 * which reads the file's format, expands the edits into scheme keys with SchemeChanges and passes
 * them to the editor for the container. An empty value stands for removal throughout. The plan is
 * given up before any writing if no change fits the container or the picture change is unsound.
 */
#include <algorithm>
#include <cmath>

#include "foundation/ascii.h"
#include "host/media/containers.h"
#include "host/media/id3_editor.h"
#include "host/media/media_file.h"
#include "host/media/tag_keys.h"
#include "host/media/wave_layout.h"
#include "tags/pictures.h"
#include "tags/time_reference.h"

namespace host {
namespace {

// At 44100 Hz, 1 ms is 44.1 samples and is stored as 45, or 1.02 ms. Stored as 44 it would be
// 0.998 ms and read back as 0.
void ChangeTimeReference(std::string_view milliseconds, int sampleRate, TagList& changes) {
  // Rounded up to a whole sample, the position reads back as the same millisecond.
  const double samples = std::ceil(static_cast<double>(Tag_ParseUInt64(milliseconds)) * sampleRate /
                                   kMillisecondsPerSecond);
  TagList stored;
  Tag_SetTimeReference(samples / sampleRate, sampleRate, stored);
  for (const std::string_view key : gTagTimeReferenceKeys) changes.Insert(key, stored.Get(key));
}

void ChangeField(std::string_view name, std::string_view value, TagList& changes) {
  for (const std::string& key : SchemeKeysOf(name)) {
    changes.Insert(key, std::string(value));
    for (const std::string_view alias : AliasesOf(key)) {
      // FindSchemeKey prefers an alias to its key, so a stale alias would hide the new value; it
      // is emptied. An alias that already has a change from an earlier edit keeps it.
      if (!changes.Contains(alias)) changes.Insert(alias, {});
    }
  }
}

// An old frame or item must not be removed for a new one that cannot be written.
bool IsUnwritable(const TagList::Record& change) {
  const std::string_view key = change.key;
  // An empty value passes, being a removal, but its key must still be one that can be written.
  if (!change.value.empty() && !Tag_IsReadableValue(change.value)) return true;
  if (key.starts_with("ID3:")) return !CanWriteId3Key(key);
  // An INFO id has exactly four characters, as a chunk id does, so the key must be nine long.
  return key.starts_with("INFO:") && key.size() != std::string_view("INFO:INAM").size();
}

TagList SchemeChanges(std::span<const TagPair> edits, int sampleRate) {
  TagList changes(KeyCase::Ignored);
  for (const auto& [name, value] : edits) {
    // This value is a position in milliseconds and needs the sample rate; the others are stored as
    // given.
    if (EqualsNoCase(name, "PREFPOS")) {
      ChangeTimeReference(value, sampleRate, changes);
    } else {
      ChangeField(name, value, changes);
    }
  }
  changes.DeleteIf(IsUnwritable);
  return changes;
}

// The old picture goes only for an image that can take its place, or when that is asked for.
bool HasSoundPictureChange(const TagList& changes) {
  const std::string* path = changes.Find(kID3PictureKeys.file);
  // Without an image file, a change to another picture key has nothing to put in the old picture's
  // place, so it is refused.
  if (!path) return std::ranges::none_of(changes, Tag_IsPictureKey, &TagList::Record::key);
  return path->empty() || (Tag_ImageMimeType(*path) && FileSource(*path).Size() > 0);
}

bool CanHold(Container container, std::string_view key) {
  if (container == Container::Flac) return key.starts_with("VORBIS:") || Tag_IsPictureKey(key);
  // ID3 keys fit a WAV file as well, in its "id3 " chunk. ACID:BPM is not accepted below, so a
  // tempo change on its own makes no plan; EditAcid could only update a chunk that exists.
  if (container == Container::Mp3 || key.starts_with("ID3:")) return key.starts_with("ID3:");
  const auto isField = [&](const BextField& field) { return EqualsNoCase(field.key, key); };
  return key.starts_with("INFO:") || EqualsNoCase(key, kBwfTimeReferenceKey) ||
         std::ranges::any_of(kBextTextFields, isField);
}

}  // namespace

std::optional<Rewrite> PlanTagChanges(ByteSource& source, std::span<const TagPair> edits) {
  const auto file = ReadMediaFile(source);
  if (!file) return std::nullopt;
  const Container container = file->format.container;
  const TagList changes = SchemeChanges(edits, file->format.sampleRate);
  const auto fits = [&](const TagList::Record& change) { return CanHold(container, change.key); };
  // One fitting change is enough. The edits may expand to keys of several schemes, and those for
  // other containers do not stop the plan.
  if (std::ranges::none_of(changes, fits) || !HasSoundPictureChange(changes)) return std::nullopt;

  if (container == Container::Wave) return EditWave(source, changes);
  if (container == Container::Mp3) return EditMp3(source, changes);
  if (container == Container::Flac) return EditFlac(source, changes);
  // Other containers, Ogg Vorbis among them, can be read but have no editor here.
  return std::nullopt;
}

TagWriteResult WriteMediaTags(const std::string& path, const std::string& newPath,
                              std::span<const TagPair> edits) {
  FileSource source(path);
  const auto rewrite = PlanTagChanges(source, edits);
  if (!rewrite) return TagWriteResult::Failed;
  // Tried first, as it spares copying the audio. When it succeeds, newPath is not touched.
  if (rewrite->TryInPlace(source, path)) return TagWriteResult::WroteInPlace;
  return rewrite->WriteNewFile(source, newPath) ? TagWriteResult::WroteNewFile
                                                : TagWriteResult::Failed;
}

}  // namespace host
