/*
 * Keeps the home folder and the path of the configuration file in two globals, and serves settings
 * to the host directly and to the module through the function table. UseHome must come first,
 * since the rest works from the globals it fills. Settings are read from the file on each call,
 * but the integer variables are loaded by UseHome and handed out by address.
 */
#include "host/configuration.h"

#include <windows.h>

#include <algorithm>

#include "foundation/ascii.h"
#include "foundation/format.h"
#include "foundation/path.h"
#include "foundation/utf8_profile.h"
#include "foundation/wide_text.h"
#include "host/function_table.h"
#include "host/native_path.h"
#include "host/project/project.h"
#include "tags/stdio_file.h"

namespace host {
namespace {

constexpr char kSection[] = "tervox";
constexpr DWORD kLongestSetting = 8192;

std::string gHome;
std::string gIniPath;

struct Variable {
  const char* name;
  int32_t value;
};

// Each is overridden by the setting of its name.
Variable gVariables[] = {
    {"allstereopairs", 0}, {"offlineinact", 0}, {"timeseledge", 3},
    {"multitouch", 0},     {"showpeaks", 1},    {"midioctoffs", 0},
};

// Returns an address inside gVariables, good for the life of the process, with a size of 4; an
// unknown name gives null and 0.
void* FindVariable(const char* name, int* size) {
  const auto found = std::ranges::find(gVariables, TextOrEmpty(name), &Variable::name);
  const bool known = found != std::end(gVariables);
  if (size) *size = known ? sizeof found->value : 0;
  return known ? &found->value : nullptr;
}

// The profile reader drops blanks and one pair of quotes at a value's ends.
bool WriteEscaped(const char* section, const char* key, const char* value, const char* file) {
  if (!value) return YVK_WritePrivateProfileStringUTF8(section, key, nullptr, file);
  std::string text = value;
  // A value takes one line of the file. This comes before the test below because a line break at
  // an end turns into a blank that needs quotes.
  std::ranges::replace_if(
      text, [](char c) { return c == '\r' || c == '\n'; }, ' ');
  if (TrimSpace(text) != text || text.starts_with('"') || text.starts_with('\'')) {
    text = '"' + text + '"';
  }
  return YVK_WritePrivateProfileStringUTF8(section, key, text.c_str(), file);
}

// The system's profile functions take a longer path for another file, named with whatever their
// buffer held, in the current folder, and report it written.
bool ProfileFunctionsReach(const std::string& path) {
  // Given no buffer, the call returns the length with the terminating null, so a full path of up
  // to 259 characters passes.
  return GetFullPathNameW(Widen(path).c_str(), 0, nullptr, nullptr) <= MAX_PATH;
}

void CopyProjectFolder(char* buffer, int size) {
  const std::string& path = CurrentProject().path;
  YVK_CopyStringBounded(buffer, path.empty() ? gHome : FolderPart(path), size);
}

}  // namespace

bool UseHome(const std::string& folder) {
  gHome = folder;
  gIniPath = JoinPath(folder, "tervox.ini");
  if (!ProfileFunctionsReach(gIniPath)) return false;
  std::error_code ignored;
  std::filesystem::create_directories(NativePath(folder), ignored);
  // Appending tries write access, and creates a missing file, without touching what is already
  // there.
  if (!OpenStdioFile(gIniPath, "ab")) return false;
  // The present value is the fallback, so a variable without a setting keeps it.
  for (auto& [name, value] : gVariables) value = ReadSetting(name, value);
  return true;
}

const std::string& HomeFolder() {
  return gHome;
}

const std::string& IniPath() {
  return gIniPath;
}

std::string ReadSetting(const std::string& key) {
  return ProfileText(kSection, key.c_str(), "", gIniPath.c_str(), kLongestSetting);
}

int ReadSetting(const std::string& key, int fallback) {
  return YVK_GetPrivateProfileIntUTF8(kSection, key.c_str(), fallback, gIniPath.c_str());
}

void WriteSetting(const std::string& key, const std::string& value) {
  WriteEscaped(kSection, key.c_str(), value.c_str(), gIniPath.c_str());
}

void AddConfigurationFunctions(FunctionTable& table) {
  table.get_config_var = FindVariable;
  // The pointers handed out here stay good until UseHome assigns the strings anew.
  table.get_ini_file = [] { return gIniPath.c_str(); };
  table.GetResourcePath = [] { return gHome.c_str(); };
  table.GetProjectPath = CopyProjectFolder;
  table.WritePrivateProfileStringEscaped = WriteEscaped;
}

}  // namespace host
