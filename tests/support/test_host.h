// The reference host inside a test's own process, loading the built module as the real host does.
//
// Between the module and the host it keeps a log, in order, of every function the module asks
// for, every registration and every call of a host function, with its arguments as text. It can
// hide functions, replace them, and offer another interface version. Its scripted user answers
// the questions that the module and the host would ask a person. There is one per process,
// as there is one module per process: neither may be loaded twice.
#pragma once

#include <windows.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "host/actions/registrations.h"
#include "host/application.h"
#include "host_api/plugin.h"
#include "tests/support/scripted_user.h"
#include "tests/support/temp_folder.h"

namespace test {

// How an argument of a host function appears in the log.
std::string ArgumentText(const char* text);
std::string ArgumentText(const void* pointer);
// A buffer that the host is to fill: not read.
std::string ArgumentText(char* buffer);
std::string ArgumentText(double value);
std::string ArgumentText(bool value);
template <typename T>
requires std::is_function_v<T> std::string ArgumentText(T* function) {
  return ArgumentText(reinterpret_cast<const void*>(function));
}
template <typename T>
requires std::is_integral_v<T> || std::is_enum_v<T> std::string ArgumentText(T value) {
  return std::to_string(static_cast<long long>(value));
}

struct HostCall {
  std::string name;  // "GetFunc" and "Register" name what the module asked for.
  std::vector<std::string> arguments;

  bool operator==(const HostCall&) const = default;
};

// As the log shows it: Name(first, second).
std::ostream& operator<<(std::ostream& out, const HostCall& call);

struct HostOptions {
  int32_t version = kHostApiVersion;
  // Functions that the host is to lack.
  std::set<std::string, std::less<>> hidden = {};
  // Offers only the functions without which the module refuses to load.
  bool onlyRequired = false;
  // Functions to offer in place of the host's own. They are not logged.
  std::map<std::string, void*, std::less<>> replaced = {};
  // Written to the module's section of the configuration before the load.
  std::map<std::string, std::string> settings = {};
  // The host's own settings, such as "docker_explorer", written before the host reads them.
  std::map<std::string, std::string> hostSettings = {};
};

class TestHost {
 public:
  explicit TestHost(HostOptions options = {});
  TestHost(const TestHost&) = delete;
  TestHost& operator=(const TestHost&) = delete;
  ~TestHost();

  // The entry's answer: true when the module has loaded.
  bool Load();
  // The entry's answer.
  int Unload();

  const std::vector<HostCall>& Calls() const;
  void ClearCalls();
  // The calls of one function, in order.
  std::vector<HostCall> CallsOf(std::string_view name) const;
  // The first argument of every "GetFunc" or "Register".
  std::vector<std::string> Asked(std::string_view kind) const;

  // A setting of the module's section; nullopt when it is missing.
  std::optional<std::string> Setting(const std::string& key) const;
  void SetSetting(const std::string& key, const std::string& value) const;

  host::Application& Application() { return *application_; }
  HWND MainWindow() const;
  // The window that the module last told the host of, or null.
  HWND ModuleWindow() const;
  // The loaded module, kept after the unload call until the host lets go of it; null before.
  HMODULE Module() const { return module_; }
  // Every window of this thread that the module made, shown or not.
  std::vector<HWND> WindowsOfModule() const;
  const host::Registrations& Registered() const;
  const TempFolder& Home() const { return home_; }
  ScriptedUser& User() { return user_; }

  // Handles waiting messages as the host's loop does, until the condition holds or the deadline
  // passes. The answer is the condition's.
  bool PumpUntil(const std::function<bool()>& condition,
                 std::chrono::milliseconds deadline = std::chrono::seconds(10));
  // The same, testing the condition after each message, for a state that lasts only a few
  // messages, such as a job between two turns of its timer.
  bool PumpStepwiseUntil(const std::function<bool()>& condition,
                         std::chrono::milliseconds deadline = std::chrono::seconds(10));
  // Lets the messages that are already waiting be handled.
  void Pump();

 private:
  TempFolder home_;
  HostOptions options_;
  ScriptedUser user_;
  std::optional<host::Application> application_;
  HMODULE module_ = nullptr;
};

// The module that the build made for this test's platform.
std::string BuiltModulePath();

}  // namespace test
