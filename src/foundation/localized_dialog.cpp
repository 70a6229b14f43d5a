#include <windows.h>

#include <array>
#include <string>

#include "foundation/format.h"
#include "foundation/localize.h"
#include "foundation/module_window.h"
#include "host_api/host_functions.h"

namespace {

// The host's notes on a dialog that is being created. The last word is ours: a modal dialog's name.
using LocalizedDialogContext = std::array<void*, 5>;

}  // namespace

std::intptr_t YVK_CreateLocalizedDialog(HINSTANCE module, int resourceId, HWND parent,
                                        DLGPROC procedure, LPARAM parameter, DialogMode mode) {
  std::string name = Format("%s%d", kResourceContextPrefix, resourceId);
  LocalizedDialogContext context = {};
  if (mode == DialogMode::Modal) context.back() = name.data();

  if (__localizePrepareDialog) {
    const DLGPROC hostProcedure =
        __localizePrepareDialog(kResourceContextPrefix, module, resourceId, procedure, parameter,
                                context.data(), static_cast<int>(context.size()));
    if (hostProcedure) {
      procedure = hostProcedure;
      parameter = reinterpret_cast<LPARAM>(context.data());
    }
  }

  const char* const resource = MAKEINTRESOURCEA(resourceId);
  switch (mode) {
    case DialogMode::Modeless:
      return reinterpret_cast<std::intptr_t>(
          CreateDialogParamA(module, resource, parent, procedure, parameter));
    case DialogMode::Modal:
      return DialogBoxParamA(module, resource, parent, procedure, parameter);
  }
  return 0;
}
