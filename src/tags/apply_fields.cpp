/*
 * Merges edited fields into a tag list: old pictures go first if new ones come, then each field's
 * name decides whether it becomes the time reference, a picture record or a set of scheme keys.
 */
#include "tags/apply_fields.h"

#include <algorithm>

#include "tags/tag_fields.h"
#include "tags/time_reference.h"

namespace {

void ApplyField(std::string_view name, const std::string& value, TagList& list) {
  for (const std::string& key : Tag_SchemeKeys(name)) {
    if (value.empty()) {
      list.Delete(key);
    } else {
      list.Insert(key, value);
    }
  }
}

}  // namespace

void Tag_ApplyFields(const TagList& fields, TagList& list, int sampleRate) {
  if (std::ranges::any_of(fields, Tag_IsPictureKey, &TagList::Record::key)) {
    // This runs once, before the loop; inside it, each picture would wipe out the ones inserted
    // before it.
    TagList_RemovePictures(list);
  }
  for (const auto& [name, value] : fields) {
    if (name == "PREFPOS") {
      const auto milliseconds = static_cast<double>(Tag_ParseUInt64(value));
      Tag_SetTimeReference(milliseconds / kMillisecondsPerSecond, sampleRate, list);
    } else if (Tag_IsPictureKey(name)) {
      list.Insert(name, value);
    } else {
      ApplyField(name, value, list);
    }
  }
}
