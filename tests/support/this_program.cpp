/*
 * Finds the path of the running executable and starts that file as a child process, passing back
 * the child's exit code.
 */
#include "tests/support/this_program.h"

#include <windows.h>

std::wstring ThisProgram() {
  std::wstring program(MAX_PATH * 4, L'\0');
  // The call returns the length without the terminator, so the resize trims the buffer to the path
  // itself.
  program.resize(GetModuleFileNameW(nullptr, program.data(), static_cast<DWORD>(program.size())));
  return program;
}

std::optional<unsigned long> RunThisProgramAgain(const std::wstring& arguments,
                                                 std::chrono::milliseconds deadline) {
  const std::wstring program = ThisProgram();
  std::wstring commandLine = L"\"" + program + L"\" " + arguments;
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      nullptr, &startup, &process)) {
    return std::nullopt;
  }
  std::optional<unsigned long> exitCode;
  // Closing the handles below does not end a child that is still running at the deadline.
  if (WaitForSingleObject(process.hProcess, static_cast<DWORD>(deadline.count())) ==
      WAIT_OBJECT_0) {
    DWORD code = 1;
    GetExitCodeProcess(process.hProcess, &code);
    exitCode = code;
  }
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return exitCode;
}
