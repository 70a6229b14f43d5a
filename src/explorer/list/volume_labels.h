// The labels of the drives. Reading one can be slow, so it is kept until the drives are listed
// again.
#pragma once

#include <string_view>

// Empty for a drive without a readable label, and for anything but a letter from A to Z.
std::string_view Explorer_GetVolumeLabel(char letter);
void Explorer_ForgetVolumeLabels();
