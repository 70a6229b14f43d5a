// The module's one export, which the host calls to load the module and again to unload it.

#include <windows.h>

#include <clocale>
#include <string_view>

#include "analysis/peak_calc.h"
#include "explorer/window/custom_menus.h"
#include "explorer/window/window_state.h"
#include "foundation/exception_barrier.h"
#include "foundation/localize.h"
#include "foundation/module_window.h"
#include "foundation/settings.h"
#include "host_api/host_functions.h"
#include "library/list_file.h"
#include "library/metadata_cache.h"
#include "library/scan_job.h"
#include "preview/engine/preview_records.h"
#include "shell/action_section.h"
#include "shell/hooks.h"
#include "shell/host_binding.h"
#include "shell/insertion_api.h"
#include "shell/metadata_api.h"
#include "shell/screenset.h"
#include "shell/window_hosting.h"

namespace {

// The guarded form of a function, with that function's own signature, as `Register` takes it.
template <auto kFunction>
void* Callback() {
  const decltype(kFunction) guarded = Guarded<kFunction>;
  return reinterpret_cast<void*>(guarded);
}

void LocalizeMenusAndActions() {
  gTreeMenu = Mex_LoadLocalizedMenu(gModule, Menu::Context);
  gOptionsMenu = Mex_LoadLocalizedMenu(gModule, Menu::Toolbar);
  Mex_LocalizeActionNames(gAccelSection, kActionTextContext);

  const char*& description = gShowHideAccel.description;
  description = localizeRecapitalizeActionName
                    ? localizeRecapitalizeActionName(description, kHostActionTextContext, 0)
                    : YVK_LocalizeText(description, kHostActionTextContext, TextKind::ShortName);
}

void RegisterWithHost(const HostInfoRecord& host) {
  host.Register("gaccel", &gShowHideAccel);
  host.Register("accelerator", &gAccelHook);
  host.Register("hookcommand", Callback<Mex_HookCommand>());
  host.Register("hookcustommenu", Callback<Mex_HookCustomMenu>());
  host.Register("toggleaction", Callback<Mex_ToggleActionState>());
  host.Register("toolbar_icon_map", Callback<Mex_ToolbarIconMap>());
  host.Register("accel_section", &gAccelSection);
  host.Register("API_MexGetInsertedFileInfo", Callback<API_MexGetInsertedFileInfo>());
  host.Register("API_EnumMetadataFromCacheOrFile", Callback<API_EnumMetadataFromCacheOrFile>());
  host.Register("API_MexGetLastPlayedFileInfo", Callback<API_MexGetLastPlayedFileInfo>());
}

void DeclareCustomMenus() {
  if (!AddCustomizableToolbar2 || !AddCustomizableMenu) return;
  for (const CustomMenuRow& row : gCustomMenus) {
    const bool isToolbar = std::string_view(row.name).find("toolbar") != std::string_view::npos;
    const auto declare = isToolbar ? AddCustomizableToolbar2 : AddCustomizableMenu;
    const char* title =
        row.title ? YVK_LocalizeText(row.title, kMenuTextContext, TextKind::ShortName) : nullptr;
    declare(row.name, title, kModuleName);
  }
}

bool Load(const HostInfoRecord* host) {
  if (host->callerVersion != kHostApiVersion || !host->GetFunc) return false;
  if (!Mex_BindHostFunctions(*host)) return false;

  std::setlocale(LC_TIME, "");
  Preview_InitRecords();
  Mex_BindConfigVariables();
  LocalizeMenusAndActions();
  RegisterWithHost(*host);
  DeclareCustomMenus();

  if (Settings_ReadInt(kVisibleKey, 0) == 1) Mex_ToggleWindow(false);
  if (screenset_registerNew) {
    screenset_registerNew(kWindowIdentifier, Guarded<Mex_ScreensetCallback>, nullptr);
  }
  return true;
}

// The jobs' dialogs may belong to the host's window. Left alive, their timers would call into
// code that is gone, and what they have found would be lost. What the lists and caches could not
// take earlier gets a last chance.
void Unload() {
  ScanJob::End();
  PeakCalc_Cancel();
  Mex_DestroyWindow();
  MediaDB_WriteKeptUpdates();
  MetaCache_SaveAll();
}

}  // namespace

extern "C" __declspec(dllexport) int32_t
    TervoxPluginEntry(HINSTANCE module, const HostInfoRecord* host) {
  gModule = module;
  if (host) return Guarded<Load>(host);
  Guarded<Unload>();
  return 0;
}
