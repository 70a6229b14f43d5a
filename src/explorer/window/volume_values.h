// The preview's gain as the user types it and as the settings keep it.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// The setting "volume" for a gain of 1.
inline constexpr int32_t kUnityVolumeSetting = 4096;

// Decibels. An empty text and "-inf" are silence; none for a level too high to have a gain.
std::optional<double> Explorer_ParseGain(std::string_view text);

double Explorer_GainOfSetting(int32_t setting);
int32_t Explorer_SettingOfGain(double gain);
