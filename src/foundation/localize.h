// Translation of texts and dialogs by the host. Without the host's functions all stays English.
#pragma once

#include <cstdint>

#include "host_api/window_ids.h"
#include "host_api/windows_types.h"

enum class TextKind {
  Plain = 0,
  Format = 1,     // Its placeholders must survive.
  ShortName = 2,  // Units, column titles, menu and action names.
};

// The result lives for ever, provided that `text` does.
[[gnu::format_arg(1)]] const char* YVK_LocalizeText(const char* text,
                                                    const char* context = "explorer",
                                                    TextKind kind = TextKind::Plain);

// Has the host translate the controls of an existing dialog; 0 when it cannot.
int YVK_InitializeLocalizedDialog(HWND dialog, const char* context);

enum class DialogMode { Modeless = 0, Modal = 1 };

// The window of a modeless dialog, or the result of a modal one.
std::intptr_t YVK_CreateLocalizedDialog(HINSTANCE module, int resourceId, HWND parent,
                                        DLGPROC procedure, LPARAM parameter, DialogMode mode);

// The module's own dialogs are made through foundation/module_dialogs.h.
