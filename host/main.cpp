// tervox_host.exe: a small stand-in for the workstation, which loads the module and shows it.
#include <windows.h>

#include <shellapi.h>
#include <shlobj.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "foundation/path.h"
#include "foundation/utf8_files.h"
#include "foundation/utf8_windows.h"
#include "foundation/wide_text.h"
#include "foundation/windows_handle.h"
#include "host/application.h"
#include "host/configuration.h"
#include "host/function_table.h"

namespace {

constexpr char kUsage[] = "Usage: tervox_host.exe [--home DIR] [--plugin DLL] [FOLDER]";

struct Options {
  std::string home = JoinPath(SpecialFolderPath(CSIDL_APPDATA), "Tervox");
  std::string plugin = host::DefaultModulePath();
  std::string folder;
};

std::string FullPath(const wchar_t* argument) {
  std::error_code ignored;
  std::filesystem::path path = std::filesystem::absolute(argument, ignored);
  if (!path.has_filename()) path = path.parent_path();
  return Narrow(path.native());
}

std::optional<Options> ReadCommandLine() {
  int count = 0;
  const UniqueResource<wchar_t**, LocalFree> owner(CommandLineToArgvW(GetCommandLineW(), &count));
  wchar_t** arguments = owner.get();
  Options options;
  for (int i = 1; i < count; ++i) {
    const std::wstring_view argument = arguments[i];
    if (argument == L"--home" && i + 1 < count) {
      options.home = FullPath(arguments[++i]);
    } else if (argument == L"--plugin" && i + 1 < count) {
      options.plugin = FullPath(arguments[++i]);
    } else if (!argument.starts_with(L"--") && options.folder.empty()) {
      options.folder = FullPath(arguments[i]);
    } else {
      return std::nullopt;
    }
  }
  return options;
}

// To whoever listens on the standard error stream, otherwise in a box.
int Fail(const std::string& message) {
  const std::string line = message + "\n";
  DWORD written = 0;
  if (!WriteFile(GetStdHandle(STD_ERROR_HANDLE), line.data(), static_cast<DWORD>(line.size()),
                 &written, nullptr)) {
    YVK_MessageBoxUTF8(nullptr, message.c_str(), host::kHostName, MB_ICONERROR);
  }
  return EXIT_FAILURE;
}

// The module opens where it believes it was left.
void OpenExplorerAt(const std::string& folder) {
  constexpr char kSection[] = "tervox_explorer";
  const auto write = host::Functions().WritePrivateProfileStringEscaped;
  const char* const file = host::IniPath().c_str();
  write(kSection, "lastdir", folder.c_str(), file);
  write(kSection, "visible", "1", file);
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, char*, int) {
  const auto options = ReadCommandLine();
  if (!options) return Fail(kUsage);
  if (!host::UseHome(options->home)) {
    return Fail("Cannot keep the configuration in the folder " + options->home + ".");
  }
  if (!options->folder.empty()) {
    const auto status = YVK_StatUTF8(options->folder.c_str());
    if (!status || !status->IsFolder()) return Fail("There is no folder " + options->folder + ".");
    OpenExplorerAt(options->folder);
  }

  host::Application application;
  if (const auto error = application.LoadModule(options->plugin, application.InfoRecord())) {
    return Fail(*error);
  }
  application.Run();
  return EXIT_SUCCESS;
}
