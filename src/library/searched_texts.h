// Which texts of an entry a search looks at, by the user's search options.
#pragma once

#include <string_view>
#include <vector>

#include "library/media_info_record.h"

// Refills `texts`; reuse one list for all entries, so that nothing is allocated. `name` is empty
// when names are not searched and `record` may be null. The texts are borrowed from both.
void Search_CollectEntryStrings(std::vector<std::string_view>& texts, std::string_view name,
                                const MediaInfoRecord* record);
