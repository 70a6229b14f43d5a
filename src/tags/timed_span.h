// The value of a chapter or marker record: "start:end", or "start:end:name".
#pragma once

#include <optional>
#include <string_view>

// Views into the value. The name may itself hold colons.
struct TagTimedSpan {
  std::string_view start;
  std::string_view end;
  std::string_view name;
};

inline std::optional<TagTimedSpan> Tag_SplitTimedSpan(std::string_view value) {
  const std::size_t first = value.find(':');
  if (first == value.npos) return std::nullopt;
  const std::string_view rest = value.substr(first + 1);
  const std::size_t second = rest.find(':');
  const std::string_view name = second == rest.npos ? "" : rest.substr(second + 1);
  return TagTimedSpan{value.substr(0, first), rest.substr(0, second), name};
}
