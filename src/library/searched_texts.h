// Which texts of an entry a search looks at, by the user's search options.
#pragma once

#include <string_view>

#include "library/media_info_record.h"
#include "library/searched_run.h"

// Refills `texts`; reuse one list for all entries, so that nothing is allocated. `name` is empty
// when names are not searched and `record` may be null. The texts are borrowed from both; the
// searched fields that follow each other in the record are handed on as one run.
void Search_CollectEntryStrings(SearchedTexts& texts, std::string_view name,
                                const MediaInfoRecord* record);
