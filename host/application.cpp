/*
 * Brings the host up, connects a plug-in module to it and runs the message loop. The constructor
 * readies OLE, the controls and the main window. LoadModule then hands the module's entry a record
 * with Register and the function lookup, and UnloadModule calls that entry again with no record.
 * Key messages pass through TakeKey on their way to a window.
 */
#include "host/application.h"

#include <commctrl.h>
#include <ole2.h>

#include "foundation/ascii.h"
#include "foundation/path.h"
#include "foundation/utf8_files.h"
#include "foundation/wide_text.h"
#include "host/actions/custom_menus.h"
#include "host/actions/keys.h"
#include "host/actions/registrations.h"
#include "host/controls/controls.h"
#include "host/frame/main_window.h"
#include "host/function_table.h"

namespace host {

Application::Application() {
  OleInitialize(nullptr);
  const INITCOMMONCONTROLSEX classes = {sizeof classes, ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&classes);
  RegisterImageButton();
  RegisterKnob();
  RegisterFader();
  RegisterToolbar();
  CreateMainWindow();
}

Application::~Application() {
  UnloadModule();
  DestroyWindow(MainWindow());
  OleUninitialize();
}

HostInfoRecord Application::InfoRecord() const {
  return {kHostApiVersion, MainWindow(), Register,
          [](const char* name) { return Functions().Find(TextOrEmpty(name)); }};
}

std::optional<std::string> Application::LoadModule(const std::string& path,
                                                   const HostInfoRecord& record) {
  module_ = YVK_LoadLibraryUTF8(path.c_str());
  if (!module_)
    return "Cannot load the plug-in " + path +
           ": it is missing, damaged or built for another processor.";
  const auto entry = reinterpret_cast<PluginEntryFunction*>(
      reinterpret_cast<void*>(GetProcAddress(module_, kPluginEntryName)));
  if (!entry) return path + " is not a plug-in for this host.";
  if (!entry(module_, &record)) {
    // What the module registered before it refused is dropped. entry_ is still null, so
    // UnloadModule will not call the module.
    gRegistered = {};
    return "The plug-in " + path + " refused to load in this host.";
  }
  entry_ = entry;
  FetchMenuDefaults();
  return std::nullopt;
}

int Application::UnloadModule() {
  if (!entry_) return 0;
  // Clearing entry_ first makes a second call return 0. The registrations are dropped after the
  // entry returns, so they still work while the module shuts down.
  const int answer = std::exchange(entry_, nullptr)(module_, nullptr);
  gRegistered = {};
  return answer;
}

void Application::Dispatch(MSG& message) {
  // A key that is taken is not translated, so it yields no WM_CHAR. Otherwise the WM_CHAR comes
  // through here as a message of its own, for rows that are bound to characters.
  if (message.message >= WM_KEYFIRST && message.message <= WM_KEYLAST && TakeKey(message)) return;
  TranslateMessage(&message);
  DispatchMessageW(&message);
}

void Application::Run() {
  ShowWindow(MainWindow(), SW_SHOW);
  // GetMessageW gives 0 for WM_QUIT and -1 on failure; both end the loop.
  for (MSG message; GetMessageW(&message, nullptr, 0, 0) > 0;) Dispatch(message);
}

std::string DefaultModulePath() {
  std::wstring program(UNICODE_STRING_MAX_CHARS, L'\0');
  program.resize(GetModuleFileNameW(nullptr, program.data(), static_cast<DWORD>(program.size())));
  return JoinPath(FolderPart(Narrow(program)), "vuvor_uzedorur.dll");
}

}  // namespace host
