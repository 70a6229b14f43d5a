// Translation of texts and dialogs by the host. Without the host's functions all stays English.
#pragma once

#include <cstdint>
#include <string>

#include "host_api/window_ids.h"
#include "host_api/windows_types.h"

enum class TextKind {
  Plain = 0,
  Format = 1,     // Its placeholders must survive.
  ShortName = 2,  // Units, column titles, menu and action names.
};

// The host keeps a translation table for each context.
inline constexpr char kTextContext[] = "explorer";  // Messages and names.
inline constexpr char kMenuTextContext[] = "explorer_menu";
inline constexpr char kColumnTextContext[] = "explorer_col";
inline constexpr char kActionTextContext[] = "explorer_actions";
inline constexpr char kAccessibleNameContext[] = "explorer_access";
inline constexpr char kButtonTextContext[] = "access";       // Descriptions of the host's buttons.
inline constexpr char kHostActionTextContext[] = "actions";  // Names in the host's own list.
inline constexpr char kUndoTextContext[] = "undo";
inline constexpr char kGenreTextContext[] = "tag_genre";
inline constexpr char kPictureTypeTextContext[] = "render_id3";
// Followed by its id, the context of a dialog's or a menu's own texts.
inline constexpr char kResourceContextPrefix[] = "explorer_";

// The context of the texts that the module puts into a dialog's controls later.
std::string YVK_DialogTextContext(Dialog dialog);

// The result lives for ever, provided that `text` does.
[[gnu::format_arg(1)]] const char* YVK_LocalizeText(const char* text,
                                                    const char* context = kTextContext,
                                                    TextKind kind = TextKind::Plain);

// Has the host translate the controls of an existing dialog; 0 when it cannot.
int YVK_InitializeLocalizedDialog(HWND dialog, const char* context);

enum class DialogMode { Modeless = 0, Modal = 1 };

// The window of a modeless dialog, or the result of a modal one.
std::intptr_t YVK_CreateLocalizedDialog(HINSTANCE module, int resourceId, HWND parent,
                                        DLGPROC procedure, LPARAM parameter, DialogMode mode);

// The module's own dialogs are made through foundation/module_dialogs.h.
