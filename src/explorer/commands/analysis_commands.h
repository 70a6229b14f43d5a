// The commands that show one of the host's own dialogs on media of the list.
#pragma once

// The host measures the selected media files and shows what it finds; nothing is stored.
void Explorer_ShowLoudnessStatistics();

// For the loaded preview, when it has more than one channel.
void Explorer_ShowChannelMapper();
