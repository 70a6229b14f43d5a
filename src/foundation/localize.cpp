#include "foundation/localize.h"

#include "foundation/format.h"
#include "host_api/host_functions.h"

std::string YVK_DialogTextContext(Dialog dialog) {
  return Format("%sDLG_%d", kResourceContextPrefix, Id(dialog));
}

const char* YVK_LocalizeText(const char* text, const char* context, TextKind kind) {
  return __localizeFunc ? __localizeFunc(text, context, static_cast<int>(kind)) : text;
}

int YVK_InitializeLocalizedDialog(HWND dialog, const char* context) {
  return __localizeInitializeDialog ? __localizeInitializeDialog(dialog, context) : 0;
}
