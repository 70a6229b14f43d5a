// The commands that show one of the host's own dialogs on media of the list.
#pragma once

#include <span>
#include <string>

// The host measures the selected media files and shows what it finds; nothing is stored.
void Explorer_ShowLoudnessStatistics();
// The same for `paths`, in batches, until the host reports that the user cancelled.
void Explorer_ShowLoudnessStatisticsOf(std::span<const std::string> paths);

// For the loaded preview, when it has more than one channel.
void Explorer_ShowChannelMapper();
