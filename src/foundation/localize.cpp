#include "foundation/localize.h"

#include "host_api/host_functions.h"

const char* YVK_LocalizeText(const char* text, const char* context, TextKind kind) {
  return __localizeFunc ? __localizeFunc(text, context, static_cast<int>(kind)) : text;
}

int YVK_InitializeLocalizedDialog(HWND dialog, const char* context) {
  return __localizeInitializeDialog ? __localizeInitializeDialog(dialog, context) : 0;
}
