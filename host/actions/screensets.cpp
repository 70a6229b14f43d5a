/*
 * Keeps the window state of each screen set client as hexadecimal text in the configuration.
 * Saving asks a client for its bytes and loading hands them back, under a key made of the set's
 * number and the client's identifier.
 */
#include "host/actions/screensets.h"

#include <algorithm>
#include <array>
#include <span>

#include "foundation/format.h"
#include "foundation/number_text.h"
#include "host/actions/registrations.h"
#include "host/configuration.h"

namespace host {
namespace {

constexpr int kLargestState = 256;

std::string SettingKey(int number, const ScreensetClient& client) {
  return Format("screenset%d_%s", number, client.identifier.c_str());
}

}  // namespace

void SaveScreenset(int number) {
  for (const ScreensetClient& client : gRegistered.screensetClients) {
    std::array<uint8_t, kLargestState> block = {};
    const intptr_t size = client.Ask(ScreensetAction::SaveState, block.data(), kLargestState);
    std::string digits;
    // The reported size is clamped, so a negative one saves no bytes and a large one cannot run
    // past the block.
    for (const uint8_t byte :
         std::span(block).first(std::clamp<intptr_t>(size, 0, kLargestState))) {
      // Two digits for a byte, so 10 and 255 become "0AFF" and loading can cut the text into
      // pairs.
      digits += Format("%02X", byte);
    }
    WriteSetting(SettingKey(number, client), digits);
  }
}

void LoadScreenset(int number) {
  for (const ScreensetClient& client : gRegistered.screensetClients) {
    const std::string digits = ReadSetting(SettingKey(number, client));
    std::vector<uint8_t> block;
    for (size_t at = 0; at + 1 < digits.size(); at += 2) {
      block.push_back(static_cast<uint8_t>(ParseUInt32(digits.substr(at, 2), 16)));
    }
    client.Ask(ScreensetAction::LoadState, block.data(), static_cast<int>(block.size()));
  }
}

}  // namespace host
