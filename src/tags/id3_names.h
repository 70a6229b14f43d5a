// The names that ID3 stores as numbers: genres, and the types of timed events.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// "17", "(17)" and "(17)Rock" give "Rock" in the user's language; any other text stays as it is.
std::string ID3_GenreName(std::string_view text);

std::string_view ID3_EventTypeName(std::uint8_t type);

// The first type whose name agrees with the text over `length` bytes, ignoring case; else -1.
int ID3_FindEventType(std::string_view text, std::size_t length);
