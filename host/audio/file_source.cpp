/*
 * Turns untyped metadata requests into calls of the virtual functions that each kind of file
 * overrides. The request code decides what the three pointers mean; some carry a number instead of
 * an address. Keys, values and cue names are handed out as pointers into the source's own strings,
 * so they hold only until its tags or cues change.
 */
#include "host/audio/file_source.h"

#include <vector>

#include "foundation/format.h"

namespace host {
namespace {

// The result says whether there is any text, not whether it fitted.
bool AnswerText(const std::string& text, void* buffer, void* size) {
  YVK_CopyStringBounded(static_cast<char*>(buffer), text, static_cast<int>(RequestValueOf(size)));
  return !text.empty();
}

// The list alternates keys and values and ends at a null; a key without a value is dropped.
std::vector<TagPair> ToPairs(const char* const* list) {
  std::vector<TagPair> pairs;
  for (; list && list[0] && list[1]; list += 2) pairs.push_back({list[0], list[1]});
  return pairs;
}

}  // namespace

int FileSource::ControlRequest(SourceRequest code, void* first, void* second, void* third) {
  switch (code) {
    case SourceRequest::GetMetadata:
      return AnswerText(Tag(static_cast<const char*>(first)), second, third);
    case SourceRequest::GetInfoText:
      return AnswerText(InfoText(), first, second);
    case SourceRequest::EnumMetadata:
      return GetPair(static_cast<int>(RequestValueOf(first)), static_cast<const char**>(second),
                     static_cast<const char**>(third));
    case SourceRequest::EnumCues:
      return GetCue(RequestValueOf(first), *static_cast<CueRecord*>(second));
    case SourceRequest::WriteTags:
      return static_cast<int>(WriteTags(static_cast<const char*>(first),
                                        ToPairs(static_cast<const char* const*>(second))));
    default:
      return 0;
  }
}

std::string FileSource::Tag(std::string_view key) const {
  return std::string(TagList_Value(Tags(), key));
}

bool FileSource::GetPair(int index, const char** key, const char** value) const {
  const TagList::Record* pair = Tags().Enumerate(index);
  if (!pair) return false;
  *key = pair->key.c_str();
  *value = pair->value.c_str();
  return true;
}

bool FileSource::GetCue(size_t index, CueRecord& record) {
  if (index >= Cues().size()) return false;
  const Cue& cue = Cues()[index];
  // Positions go out unconverted, and the flag tells the caller that they count beats. A negative
  // BeatLength() leaves it off.
  record = {.id = cue.id,
            .position = cue.start,
            .end = cue.end,
            .isRegion = cue.IsRegion(),
            .name = cue.name.c_str(),
            .flags = BeatLength() < 0.0 ? 0 : CueRecord::kInBeats};
  return true;
}

}  // namespace host
