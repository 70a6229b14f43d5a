// The button that names the preview's channels and opens the channel mapper.
#pragma once

class PCM_source;

// Of MIDI, the channels in use. 0 for null.
int Explorer_CountChannels(PCM_source* source);

void Explorer_UpdateChannelsButton();
