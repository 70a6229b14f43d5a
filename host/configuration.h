// The host's home folder and the configuration file in it, which it shares with the module.
#pragma once

#include <string>

namespace host {

// Creates the folder when it is missing. False when the configuration cannot be written there, as
// under a path too long for the system's profile functions.
bool UseHome(const std::string& folder);

const std::string& HomeFolder();
const std::string& IniPath();

// The host's own settings, in the section "tervox", read and written in place through the system's
// profile functions. A missing text reads as empty.
std::string ReadSetting(const std::string& key);
int ReadSetting(const std::string& key, int fallback);
void WriteSetting(const std::string& key, const std::string& value);

}  // namespace host
