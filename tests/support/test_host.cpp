/*
 * Runs the real host inside the test process, on a temporary home folder, and loads the built
 * module into it. The module gets a changed info record whose GetFunc hands out recorders: each
 * notes its name and arguments in gCalls, then forwards to the host's own function. HostOptions
 * decides which functions are withheld or replaced. Messages are dispatched only when the test
 * pumps, so windows and posted work advance under its control.
 */
#include "tests/support/test_host.h"

#include <algorithm>
#include <filesystem>
#include <utility>

#include "foundation/format.h"
#include "foundation/utf8_files.h"
#include "foundation/utf8_profile.h"
#include "foundation/wide_text.h"
#include "host/configuration.h"
#include "host/frame/main_window.h"
#include "host/function_table.h"
#include "host_api/host_functions.h"
#include "tests/support/this_program.h"

namespace test {
namespace {

constexpr char kModuleSection[] = "tervox_explorer";
constexpr char kModuleFile[] = "vuvor_uzedorur.dll";
constexpr DWORD kLongestSetting = 8192;

// Global because the module calls plain function pointers that carry no object. For the same
// reason only one TestHost may exist at a time.
std::vector<HostCall> gCalls;
const HostOptions* gOptions = nullptr;

void Record(const char* name, std::vector<std::string> arguments) {
  gCalls.push_back({name, std::move(arguments)});
}

// A function name as a template argument, so that each host function has a recorder of its own.
template <size_t kSize>
struct FixedName {
  char text[kSize] = {};
  // Takes a string literal and deduces kSize from it, terminator included. The public array lets
  // the object serve as a template argument.
  constexpr FixedName(const char (&name)[kSize]) { std::copy_n(name, kSize, text); }
};

template <auto kEntry, FixedName kName>
struct Recorder;

// Takes the signature apart from the type of the table's member pointer, so Call has exactly the
// signature the module expects of that function.
template <typename Result, typename... Arguments,
          Result (*host::FunctionTable::*kEntry)(Arguments...), FixedName kName>
struct Recorder<kEntry, kName> {
  static Result Call(Arguments... arguments) {
    // Recorded before it is forwarded, so calls that the host function provokes come later in the
    // list.
    Record(kName.text, {ArgumentText(arguments)...});
    return (host::Functions().*kEntry)(arguments...);
  }
};

struct Offered {
  std::string_view name;
  HostFunctionNeed need;
  void* recorder;
};

#define RECORDER_ROW(need, result, name, parameters) \
  {#name, HostFunctionNeed::need,                    \
   reinterpret_cast<void*>(&Recorder<&host::FunctionTable::name, FixedName(#name)>::Call)},
const Offered kOffered[] = {HOST_FUNCTIONS(RECORDER_ROW)};
#undef RECORDER_ROW

// The checks run in order of precedence: hidden beats everything, onlyRequired beats a
// replacement, and a replacement beats the recorder. A replacement is returned as it is, so calls
// to it are not recorded, though the request is.
void* GetFunc(const char* requested) {
  const std::string_view name = requested ? requested : "";
  Record("GetFunc", {std::string(name)});
  if (gOptions->hidden.contains(name)) return nullptr;
  const auto offered = std::ranges::find(kOffered, name, &Offered::name);
  // Not even a stand-in: the mode offers exactly the functions the module cannot do without.
  const bool optional =
      offered == std::end(kOffered) || offered->need == HostFunctionNeed::Optional;
  if (gOptions->onlyRequired && optional) return nullptr;
  if (const auto replaced = gOptions->replaced.find(name); replaced != gOptions->replaced.end()) {
    return replaced->second;
  }
  // A listed function that the host's table does not find is refused, so the module sees the same
  // gap as in the host itself.
  if (offered == std::end(kOffered) || !host::Functions().Find(name)) return nullptr;
  return offered->recorder;
}

int32_t Register(const char* name, void* value) {
  Record("Register", {ArgumentText(name)});
  return host::Register(name, value);
}

struct ModuleWindowSearch {
  HMODULE module;
  std::vector<HWND> windows;
};

BOOL CALLBACK AddIfOfModule(HWND window, LPARAM search) {
  auto& [module, windows] = *reinterpret_cast<ModuleWindowSearch*>(search);
  if (reinterpret_cast<HMODULE>(GetWindowLongPtrW(window, GWLP_HINSTANCE)) == module) {
    windows.push_back(window);
  }
  // TRUE keeps the enumeration going, so that all matching windows are collected.
  return TRUE;
}

bool UseHome(const std::string& folder) {
  if (!host::UseHome(folder)) throw std::runtime_error("Cannot use the home folder " + folder);
  return true;
}

}  // namespace

std::string ArgumentText(const char* text) {
  return text ? text : "null";
}

std::string ArgumentText(const void* pointer) {
  return pointer ? Format("%p", pointer) : "null";
}

// A writable buffer may not hold text yet, so its address is recorded and its contents are not
// read.
std::string ArgumentText(char* buffer) {
  return ArgumentText(static_cast<const void*>(buffer));
}

std::string ArgumentText(double value) {
  return Format("%g", value);
}

std::string ArgumentText(bool value) {
  return value ? "1" : "0";
}

std::ostream& operator<<(std::ostream& out, const HostCall& call) {
  out << call.name << '(';
  for (const std::string& argument : call.arguments) {
    // Compares addresses and not values, since a later argument may equal the first.
    out << (&argument == &call.arguments.front() ? "" : ", ") << argument;
  }
  return out << ')';
}

TestHost::TestHost(HostOptions options) : options_(std::move(options)) {
  // The home folder comes first, because the settings below are written to files found through it.
  UseHome(home_.Path());
  for (const auto& [key, value] : options_.settings) SetSetting(key, value);
  for (const auto& [key, value] : options_.hostSettings) host::WriteSetting(key, value);
  // The host reads its variables as it takes its home folder: again, now that they are written.
  if (!options_.hostSettings.empty()) UseHome(home_.Path());
  // GetFunc reads the options through this pointer, so it must be set before a module can be
  // loaded.
  gOptions = &options_;
  application_.emplace();
  ShowWindow(MainWindow(), SW_SHOW);
  Pump();
}

TestHost::~TestHost() {
  // The application goes first: a module still loaded may call back while it shuts down, which
  // needs gOptions and adds to gCalls.
  application_.reset();
  gOptions = nullptr;
  gCalls.clear();
}

bool TestHost::Load() {
  HostInfoRecord record = application_->InfoRecord();
  record.callerVersion = options_.version;
  record.Register = test::Register;
  record.GetFunc = test::GetFunc;
  // Held while the host loads it too, so that its questions are answered from the start.
  const HMODULE module = YVK_LoadLibraryUTF8(BuiltModulePath().c_str());
  if (module) user_.Watch(module);
  // LoadModule returns zero for success, hence the negation.
  const bool loaded = !application_->LoadModule(BuiltModulePath(), record);
  if (loaded) module_ = module;
  // Gives back only the reference taken above. After a successful load the host's own reference
  // keeps module_ valid, which itself owns nothing.
  if (module) FreeLibrary(module);
  Pump();
  return loaded;
}

int TestHost::Unload() {
  return application_->UnloadModule();
}

const std::vector<HostCall>& TestHost::Calls() const {
  return gCalls;
}

void TestHost::ClearCalls() {
  gCalls.clear();
}

std::vector<HostCall> TestHost::CallsOf(std::string_view name) const {
  std::vector<HostCall> calls;
  std::ranges::copy_if(gCalls, std::back_inserter(calls),
                       [&](const HostCall& call) { return call.name == name; });
  return calls;
}

// Takes the first argument of each call, so Asked("GetFunc") lists the names requested. A function
// recorded without arguments makes at(0) throw.
std::vector<std::string> TestHost::Asked(std::string_view kind) const {
  std::vector<std::string> names;
  for (const HostCall& call : CallsOf(kind)) names.push_back(call.arguments.at(0));
  return names;
}

std::optional<std::string> TestHost::Setting(const std::string& key) const {
  // A default that no setting is expected to hold tells a missing key, which gives nullopt, from
  // one that is present but empty.
  constexpr char kMissing[] = "\x01missing";
  std::string value =
      ProfileText(kModuleSection, key.c_str(), kMissing, host::IniPath().c_str(), kLongestSetting);
  if (value == kMissing) return std::nullopt;
  return value;
}

void TestHost::SetSetting(const std::string& key, const std::string& value) const {
  YVK_WritePrivateProfileStringUTF8(kModuleSection, key.c_str(), value.c_str(),
                                    host::IniPath().c_str());
}

HWND TestHost::MainWindow() const {
  return host::MainWindow();
}

HWND TestHost::ModuleWindow() const {
  return host::gRegistered.explorerWindow;
}

std::vector<HWND> TestHost::WindowsOfModule() const {
  ModuleWindowSearch search = {module_, {}};
  if (module_) {
    // Covers top-level windows of the calling thread only, not child windows.
    EnumThreadWindows(GetCurrentThreadId(), AddIfOfModule, reinterpret_cast<LPARAM>(&search));
  }
  return search.windows;
}

const host::Registrations& TestHost::Registered() const {
  return host::gRegistered;
}

bool TestHost::PumpUntil(const std::function<bool()>& condition,
                         std::chrono::milliseconds deadline) {
  const auto end = std::chrono::steady_clock::now() + deadline;
  // The condition is tested before the deadline, so one that already holds succeeds even with a
  // deadline of zero.
  while (!condition()) {
    if (std::chrono::steady_clock::now() >= end) return false;
    // Wakes on input or after 10 ms, so a condition that changes without any message is still
    // noticed.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    Pump();
  }
  return true;
}

bool TestHost::PumpStepwiseUntil(const std::function<bool()>& condition,
                                 std::chrono::milliseconds deadline) {
  const auto end = std::chrono::steady_clock::now() + deadline;
  while (!condition()) {
    if (std::chrono::steady_clock::now() >= end) return false;
    // One message per test of the condition, so a state that the next message would undo is not
    // missed, as it could be when Pump empties the whole queue.
    if (MSG message; PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      application_->Dispatch(message);
    } else {
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
  }
  return true;
}

void TestHost::Pump() {
  for (MSG message; PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE);) {
    application_->Dispatch(message);
  }
}

std::string BuiltModulePath() {
  // Climbs from the program's folder: for C:\b\tests\t.exe it tries C:\b\tests, then C:\b, and
  // stops at C:\, which has no relative part.
  for (std::filesystem::path folder = std::filesystem::path(ThisProgram()).parent_path();
       folder.has_relative_path(); folder = folder.parent_path()) {
    if (std::filesystem::exists(folder / kModuleFile))
      return Narrow((folder / kModuleFile).native());
  }
  throw std::runtime_error("The module has not been built.");
}

}  // namespace test
