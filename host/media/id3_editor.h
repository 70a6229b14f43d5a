// Changing some frames of an ID3v2 tag and keeping all others.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "tags/tag_list.h"

namespace host {

// Whether a frame can be written for this "ID3:" key.
bool CanWriteId3Key(std::string_view key);

// The new tag, padded. No tag is the empty text, before as well as after. Nothing when the old tag
// is damaged or has frames that cannot be carried over, as all of version 2.2 are.
std::optional<std::string> EditId3Tag(std::string oldTag, const TagList& changes);

}  // namespace host
