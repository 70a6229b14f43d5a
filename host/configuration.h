// The host's home folder and the configuration file in it, which it shares with the module.
#pragma once

#include <functional>
#include <string>

namespace host {

// Creates the folder when it is missing. False when the configuration cannot be written there.
bool UseHome(const std::string& folder);

const std::string& HomeFolder();
const std::string& IniPath();

// The host's own settings, in the section "tervox". A missing text reads as empty.
std::string ReadSetting(const std::string& key);
int ReadSetting(const std::string& key, int fallback);
void WriteSetting(const std::string& key, const std::string& value);

// Makes `writes` into the configuration file, which they get as their argument, in one step, as
// the module writes its settings (see profile_copy.h). False when one did not reach it.
bool WriteConfiguration(const std::function<bool(const std::string& file)>& writes);

}  // namespace host
