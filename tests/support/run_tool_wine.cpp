// The tools under Wine, which starts programs of the machine that it runs on. An argument that is
// a full Windows path goes to the tool as the path of that machine.
//
// Wine neither waits for such a program nor hands it a pipe, so a shell runs the tool with its
// output in a file, and then writes the tool's status into another, which ends the wait.
#include <windows.h>

#include <chrono>
#include <cwctype>
#include <stdexcept>
#include <string>
#include <thread>

#include "foundation/wide_text.h"
#include "tests/support/run_tool.h"
#include "tests/support/temp_folder.h"

namespace {

using namespace std::chrono_literals;

constexpr char kToolFolder[] = "/usr/bin/";
constexpr char kShell[] = "/bin/sh";
constexpr char kRunAndTellStatus[] =
    R"(out=$1; status=$2; shift 2; "$@" > "$out"; printf %s "$?" > "$status.part"; )"
    R"(mv "$status.part" "$status")";
constexpr auto kLongestRun = 120s;

using UnixNameFunction = char*(CDECL*)(const wchar_t* path);

bool IsWindowsPath(const std::string& word) {
  return word.size() > 2 && std::iswalpha(word[0]) && word[1] == ':' && word[2] == '\\';
}

std::string UnixPath(const std::string& path) {
  static const auto convert = reinterpret_cast<UnixNameFunction>(reinterpret_cast<void*>(
      GetProcAddress(GetModuleHandleA("kernel32"), "wine_get_unix_file_name")));
  if (!convert) throw std::runtime_error("the tools need Wine");
  char* name = convert(Widen(path).c_str());
  if (!name) throw std::runtime_error("no such path: " + path);
  std::string converted = name;
  HeapFree(GetProcessHeap(), 0, name);
  return converted;
}

std::string Argument(const std::string& word) {
  return IsWindowsPath(word) ? UnixPath(word) : word;
}

// As the C run-time splits a command line.
std::wstring Quoted(const std::string& word) {
  std::wstring quoted = L"\"";
  int backslashes = 0;
  for (const wchar_t c : Widen(word)) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    quoted.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
    backslashes = 0;
    quoted += c;
  }
  quoted.append(2 * backslashes, L'\\');
  return quoted + L"\" ";
}

}  // namespace

std::string RunTool(const std::vector<std::string>& command) {
  const TempFolder exchange;
  std::wstring line = Quoted(kShell) + Quoted("-c") + Quoted(kRunAndTellStatus) + Quoted("sh") +
                      Quoted(UnixPath(exchange.Path("output"))) +
                      Quoted(UnixPath(exchange.Path("status")));
  for (size_t i = 0; i < command.size(); ++i) {
    const bool bareProgram = i == 0 && command[i].find('/') == std::string::npos;
    line += Quoted(bareProgram ? kToolFolder + command[i] : Argument(command[i]));
  }

  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process = {};
  if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                      &process)) {
    throw std::runtime_error("cannot start " + Narrow(line));
  }
  CloseHandle(process.hProcess);
  CloseHandle(process.hThread);

  const auto deadline = std::chrono::steady_clock::now() + kLongestRun;
  while (!exchange.Exists("status")) {
    if (std::chrono::steady_clock::now() > deadline)
      throw std::runtime_error(Narrow(line) + "hangs");
    std::this_thread::sleep_for(10ms);
  }
  std::string output = exchange.Read("output");
  if (exchange.Read("status") != "0") throw std::runtime_error(Narrow(line) + "failed: " + output);
  return output;
}
