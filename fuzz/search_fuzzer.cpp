// The input's first line is a search expression, and the rest is the text to search.
#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "library/search_filter.h"
#include "library/search_fold.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const size_t split = std::min(input.find('\n'), size);
  const std::string_view text = input.substr(std::min(split + 1, size));
  Search_MatchText(text, SearchFilter::Parse(input.substr(0, split)).get());
  if (Search_FoldText(text).size() > text.size()) std::abort();
  return 0;
}
