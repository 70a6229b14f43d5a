// The wildcards in which the user writes a date format, and their translation for strftime.
#pragma once

#include <array>
#include <string>
#include <string_view>

struct DateWildcard {
  const char* wildcard;
  const char* pattern;
};

// The locale's own date and time.
inline constexpr char kDefaultDatePattern[] = "%c";

inline constexpr std::array<DateWildcard, 14> gDateWildcards = {{
    {"default", kDefaultDatePattern},
    {"$date", "%Y-%m-%d"},
    {"$datetime", "%Y-%m-%d %H:%M:%S"},
    {"$year", "%Y"},
    {"$year2", "%y"},
    {"$month", "%m"},
    {"$monthname", "%b"},
    {"$day", "%d"},
    {"$dayname", "%a"},
    {"$hour", "%H"},
    {"$hour12", "%I"},
    {"$ampm", "%p"},
    {"$minute", "%M"},
    {"$second", "%S"},
}};

// Three or more leading characters of a wildcard, in any case, stand for it, also inside a word.
// Stored formats rely on that.
std::string Explorer_ConvertDateFormat(std::string_view format);
