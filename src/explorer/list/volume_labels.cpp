/*
 * Reads a drive's label once and answers later calls from a map, where a drive that gave no label
 * stays as an empty entry until the map is cleared.
 */
#include "explorer/list/volume_labels.h"

#include <windows.h>

#include <map>
#include <string>

#include "foundation/ascii.h"
#include "foundation/wide_text.h"

namespace {

std::map<char, std::string> gVolumeLabels;

std::string ReadVolumeLabel(char letter) {
  const wchar_t root[] = {static_cast<wchar_t>(letter), L':', L'\\', L'\0'};
  wchar_t label[MAX_PATH + 1] = L"";
  GetVolumeInformationW(root, label, std::size(label), nullptr, nullptr, nullptr, nullptr, 0);
  return Narrow(label);
}

}  // namespace

std::string_view Explorer_GetVolumeLabel(char letter) {
  if (!IsAsciiUpper(letter)) return {};
  if (!gVolumeLabels.contains(letter)) gVolumeLabels[letter] = ReadVolumeLabel(letter);
  // The view points into the map's string, so it must not be used after the labels are forgotten.
  return gVolumeLabels[letter];
}

void Explorer_ForgetVolumeLabels() {
  gVolumeLabels.clear();
}
