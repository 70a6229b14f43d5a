// The order in which people expect names: ignoring case, with runs of digits compared by value.
// Punctuation comes before digits, digits before other scripts, and those before the letters a-z.
#pragma once

#include <string>
#include <string_view>

enum class NaturalFolding {
  Case,
  // Only a-z become A-Z; every other byte counts with its own value.
  AsciiLetters,
  // Accented Latin letters count as their base letter, and combining marks are passed over.
  CaseAndAccents,
};

// Negative, zero or positive.
int Explorer_NaturalCompareEx(std::string_view a, std::string_view b, NaturalFolding folding);
int Explorer_NaturalCompare(std::string_view a, std::string_view b);

// Appends bytes that, compared as unsigned numbers, order texts as Explorer_NaturalCompare does.
// They end with their only zero byte, so no key is the beginning of another.
void Explorer_AppendNaturalKey(std::string& key, std::string_view text);
