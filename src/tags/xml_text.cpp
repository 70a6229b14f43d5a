/*
 * Escapes text for XML content and attribute values, and makes or checks names. Both escapers
 * share one loop and differ only in their set of special characters.
 */
#include "tags/xml_text.h"

#include <algorithm>

#include "foundation/ascii.h"

namespace {

std::string_view ReferenceFor(char c) {
  switch (c) {
    case '<':
      return "&lt;";
    case '>':
      return "&gt;";
    case '&':
      return "&amp;";
    case '"':
      return "&quot;";
    case '\t':
      return "&#9;";
    case '\n':
      return "&#10;";
    // Stands for the carriage return, the one remaining character in the sets passed to Escape; a
    // new special character needs its own case.
    default:
      return "&#13;";
  }
}

std::string Escape(std::string_view text, std::string_view special) {
  std::string escaped;
  for (const char c : text) {
    if (special.find(c) == special.npos) {
      escaped += c;
    } else {
      escaped += ReferenceFor(c);
    }
  }
  return escaped;
}

bool CanBeginName(char c) {
  // Bytes from 0x80 up are accepted singly, so UTF-8 letters pass whole.
  return IsAsciiLetter(c) || c == '_' || static_cast<unsigned char>(c) >= 0x80;
}

bool CanContinueName(char c) {
  return CanBeginName(c) || IsAsciiDigit(c) || c == '-' || c == '.';
}

}  // namespace

std::string XML_EscapeText(std::string_view text) {
  return Escape(text, "<>&");
}

std::string XML_EscapeAttribute(std::string_view text) {
  return Escape(text, "<>&\"\t\n\r");
}

std::string XML_MakeName(std::string_view text) {
  std::string name;
  // A colon is replaced too: "1:a" becomes "1_a" here and "_1_a" below.
  for (const char c : text) name += CanContinueName(c) ? c : '_';
  return name.empty() || CanBeginName(name.front()) ? name : '_' + name;
}

bool XML_IsName(std::string_view text) {
  return !text.empty() && CanBeginName(text.front()) && std::ranges::all_of(text, CanContinueName);
}
