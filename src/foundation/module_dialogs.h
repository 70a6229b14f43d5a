// The module's own dialogs, localised by the host. Their procedures are always guarded, so that
// no exception leaves them into Windows.
#pragma once

#include <windows.h>

#include <cstdint>

#include "foundation/exception_barrier.h"
#include "foundation/localize.h"
#include "foundation/module_window.h"

template <auto kProcedure>
HWND CreateModelessDialog(Dialog dialog, HWND parent, LPARAM parameter = 0) {
  return reinterpret_cast<HWND>(YVK_CreateLocalizedDialog(
      gModule, Id(dialog), parent, GuardedProc<kProcedure>, parameter, DialogMode::Modeless));
}

// The dialog's result.
template <auto kProcedure>
std::intptr_t RunModalDialog(Dialog dialog, HWND parent, LPARAM parameter = 0) {
  return YVK_CreateLocalizedDialog(gModule, Id(dialog), parent, GuardedProc<kProcedure>, parameter,
                                   DialogMode::Modal);
}
