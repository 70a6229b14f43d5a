// From the keys that the plug-in asks for to the scheme keys that files use.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tags/tag_list.h"

namespace host {

// The scheme keys behind a plain key, a custom name or a scheme key, in order of precedence.
std::vector<std::string> SchemeKeysOf(std::string_view key);

// The keys under which other programs store the same thing.
std::vector<std::string_view> AliasesOf(std::string_view schemeKey);

// The readable value under a scheme key or one of its aliases, or the empty text.
std::string_view FindSchemeKey(const TagList& tags, std::string_view schemeKey);

}  // namespace host
