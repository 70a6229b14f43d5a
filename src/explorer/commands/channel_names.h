// The names that a recording gives its channels.
#pragma once

#include <string>
#include <vector>

class PCM_source;

// The iXML track names of `source`, by channel. The list ends with the last channel that has one.
std::vector<std::string> Explorer_AudioChannelNames(PCM_source& source, int channels);
