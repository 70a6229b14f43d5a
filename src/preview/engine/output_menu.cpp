/*
 * Builds the popup menu of preview outputs, shows it and applies the choice. Items are sorted into
 * a top menu and two submenus, which are attached only when they hold something. An item's id is
 * its output index plus kFirstOutputId, so subtracting that from the returned command gives the
 * index for Preview_SetOutput. The ticks come from gOutputIndex.
 */
#include <string>

#include "foundation/format.h"
#include "foundation/localize.h"
#include "foundation/windows_handle.h"
#include "host_api/host_functions.h"
#include "host_api/preview_record.h"
#include "host_api/window_ids.h"
#include "preview/engine/preview_output.h"
#include "preview/engine/preview_state.h"
#include "preview/host_config.h"

namespace {

// Not 0, which TrackPopupMenu returns when the menu is closed without a choice.
constexpr UINT kThroughTrackId = 1;
constexpr UINT kFirstOutputId = 0x4000;

// Outputs count pairs first and then single channels. Within either half come the device's own
// channels, those of the host's routing driver, and the loopback channels.
constexpr int kOutputCount = 2 * PreviewRecord::kSingleChannel;
// These count channels within one half: the device has those below 512, routing 512 to 767, and
// loopback those from 768 up.
constexpr int kFirstRoutingChannel = 512;
constexpr int kFirstLoopbackChannel = 768;

struct OutputMenus {
  UniqueMenu top{CreatePopupMenu()};
  UniqueMenu routing{CreatePopupMenu()};
  UniqueMenu loopback{CreatePopupMenu()};
};

const char* MenuText(const char* text) {
  return YVK_LocalizeText(text, kMenuTextContext);
}

void Append(HMENU menu, MENUITEMINFOA item) {
  item.cbSize = sizeof item;
  // Inserting by position at the current item count puts the item last.
  InsertMenuItemFilter(menu, GetMenuItemCount(menu), true, &item);
}

// The text is a copy because dwTypeData wants a pointer to writable characters.
void AppendChoice(HMENU menu, UINT id, std::string text, bool checked) {
  MENUITEMINFOA item{};
  item.fMask = MIIM_STATE | MIIM_ID | MIIM_TYPE;
  item.fState = checked ? MFS_CHECKED : MFS_UNCHECKED;
  item.wID = id;
  item.dwTypeData = text.data();
  Append(menu, item);
}

void AppendSeparator(HMENU menu) {
  MENUITEMINFOA item{};
  item.fMask = MIIM_TYPE;
  item.fType = MFT_SEPARATOR;
  Append(menu, item);
}

bool HasItems(const UniqueMenu& menu) {
  return GetMenuItemCount(menu.get()) > 0;
}

void AppendSubmenu(HMENU menu, UniqueMenu submenu, std::string text) {
  if (!HasItems(submenu)) return;
  MENUITEMINFOA item{};
  item.fMask = MIIM_SUBMENU | MIIM_TYPE;
  // Windows destroys a submenu together with the menu it is attached to, so the handle must be
  // given up here or it would be destroyed twice. An empty submenu returned above is still owned
  // and goes with the parameter.
  item.hSubMenu = submenu.release();
  item.dwTypeData = text.data();
  Append(menu, item);
}

// The output in use is always listed, even when the device no longer has it.
void Preview_AddOutputMenuItems(const OutputMenus& menus) {
  const bool hideOddPairs = gCfgAllStereoPairs && *gCfgAllStereoPairs == 0;
  for (int index = 0; index < kOutputCount; ++index) {
    const bool inUse = index == gOutputIndex;
    const bool isPair = index < PreviewRecord::kSingleChannel;
    // Pair 1 covers the second and third channels and so overlaps pairs 0 and 2. Without the
    // host's setting no pair is hidden.
    if (isPair && hideOddPairs && index % 2 != 0 && !inUse) continue;

    // Index kSingleChannel + 3 is the single channel 3, listed as number 4.
    const int channel = index % PreviewRecord::kSingleChannel;
    constexpr int kNameBytes = 512;
    char name[kNameBytes] = "";
    const bool exists = GetChannelName(true, channel, name, sizeof name, isPair ? 2 : 1, inUse, 0);
    if (!exists && !inUse) continue;

    const UINT id = kFirstOutputId + index;
    // Loopback is tested first, because its channels also lie above the first routing channel.
    if (channel >= kFirstLoopbackChannel) {
      AppendChoice(menus.loopback.get(), id, name, inUse);
    } else if (channel >= kFirstRoutingChannel) {
      AppendChoice(menus.routing.get(), id, name, inUse);
    } else {
      AppendChoice(menus.top.get(), id, Format("%d %.300s", channel + 1, name), inUse);
    }
  }
}

UniqueMenu BuildMenu() {
  OutputMenus menus;
  const HMENU top = menus.top.get();
  AppendChoice(top, kThroughTrackId,
               MenuText("Play through first track named \"Vuvor Uzedorur Preview\" or first "
                        "selected track"),
               gOutputIndex == PreviewRecord::kThroughTrack);
  AppendSeparator(top);
  Preview_AddOutputMenuItems(menus);
  // Asked before the submenus are moved out, and only if one has items, so that the menu does not
  // end in a separator.
  if (HasItems(menus.routing) || HasItems(menus.loopback)) AppendSeparator(top);
  AppendSubmenu(top, std::move(menus.routing), MenuText("Patchlane Output"));
  AppendSubmenu(top, std::move(menus.loopback), MenuText("Loopback Output"));
  return std::move(menus.top);
}

}  // namespace

void Preview_ShowOutputMenu(HWND window) {
  // Building the menu calls both host functions without further tests.
  if (!GetChannelName || !InsertMenuItemFilter) return;
  RECT button{};
  GetWindowRect(GetDlgItem(window, Id(Control::OutputsButton)), &button);
  // The temporary menu lives until the end of this statement, and so for as long as it is shown.
  const UINT choice = TrackPopupMenu(BuildMenu().get(), TPM_RETURNCMD | TPM_NONOTIFY, button.left,
                                     button.bottom, 0, window, nullptr);
  if (choice == kThroughTrackId) {
    Preview_SetOutput(window, PreviewRecord::kThroughTrack);
  } else if (choice >= kFirstOutputId) {
    Preview_SetOutput(window, choice - kFirstOutputId);
  }
}
