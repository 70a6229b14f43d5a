// The test program that is running, and a second process of it, for checks that need a fresh
// process: a module that is loaded once per process, or what a later process finds on disk.
#pragma once

#include <chrono>
#include <optional>
#include <string>

// The full path of this program's file.
std::wstring ThisProgram();

// Starts this program again with `arguments` and waits for it, at most `deadline`. Its exit code,
// or nullopt when it did not start or did not end in time.
std::optional<unsigned long> RunThisProgramAgain(const std::wstring& arguments,
                                                 std::chrono::milliseconds deadline);
