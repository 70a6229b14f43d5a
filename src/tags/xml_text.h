// Putting arbitrary text into an XML document without breaking it.
#pragma once

#include <string>
#include <string_view>

std::string XML_EscapeText(std::string_view text);

// For a value in double quotes. Tabs and line ends become references, or a reader would turn them
// into blanks.
std::string XML_EscapeAttribute(std::string_view text);

// A name without a namespace prefix: each byte that a name cannot hold becomes '_', and a name that
// cannot begin as it does gets a '_' in front.
std::string XML_MakeName(std::string_view text);

bool XML_IsName(std::string_view text);
