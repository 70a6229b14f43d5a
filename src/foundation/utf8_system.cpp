/*
 * Asks the wide Windows calls for names and for the command line, and narrows the answers to
 * UTF-8. A name query goes to the matching ANSI call when no wide buffer can be had; the computer
 * and user names also do so when the wide call fails.
 */
#include "foundation/utf8_system.h"

#include <algorithm>

#include "foundation/wide_text.h"

namespace {

// `terminatorCounts` says whether the call includes the terminator in the size it reports.
template <class WideCall, class AnsiCall>
bool QueryName(WideCall wideCall, AnsiCall ansiCall, bool terminatorCounts, char* buffer,
               DWORD* size) {
  WideText name = buffer && size ? WideText::Buffer(*size) : WideText::None();
  // A copy, so that `*size` still holds the caller's value if the ANSI call has to take over.
  DWORD capacity = name.Capacity();
  if (!name || !wideCall(name.Get(), &capacity)) return ansiCall(buffer, size);

  // A five-byte name needs 6 bytes with its terminator: given 5, nothing is written and `*size`
  // becomes 6.
  const bool fits = NarrowIfFits(buffer, name.View(), static_cast<int>(*size)).has_value();
  *size = NarrowLength(name.View()) + (terminatorCounts || !fits ? 1 : 0);
  return fits;
}

std::wstring_view SkipProgramName(std::wstring_view line) {
  const bool quoted = line.starts_with(L'"');
  // Spaces inside quotes belong to the program's name: `"C:\a b\x.exe" -n` leaves `-n`.
  const std::size_t end = quoted ? line.find(L'"', 1) : line.find_first_of(L" \t");
  if (end == line.npos) return {};
  return line.substr(std::min(line.find_first_not_of(L" \t", end + 1), line.size()));
}

}  // namespace

bool YVK_GetComputerNameUTF8(char* buffer, DWORD* size) {
  return QueryName(GetComputerNameW, GetComputerNameA, false, buffer, size);
}

bool YVK_GetUserNameUTF8(char* buffer, DWORD* size) {
  return QueryName(GetUserNameW, GetUserNameA, true, buffer, size);
}

int YVK_GetKeyNameTextUTF8(LONG keyData, char* buffer, int size) {
  WideText name = WideText::Buffer(size);
  if (!name) return GetKeyNameTextA(keyData, buffer, size);
  const int length = GetKeyNameTextW(keyData, name.Get(), name.Capacity());
  return NarrowAndCut(buffer, length > 0 ? name.View() : L"", size);
}

std::optional<std::string> YVK_GetCommandLineArgsUTF8() {
  const std::wstring_view arguments = SkipProgramName(GetCommandLineW());
  if (arguments.empty()) return std::nullopt;
  return Narrow(arguments);
}
