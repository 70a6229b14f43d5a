// The host's line files, as the caches and databases use them.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "host_api/line_file.h"

// Null when the file does not open or the host has no line files. A byte-order mark before the
// first line is passed over.
LineReaderPtr OpenLineFile(const std::string& path);
// A line copied as it was that would come first and begins with a byte-order mark gets an empty
// line before it, so that no file begins with a mark and the line means what it meant inside.
LineWriterPtr CreateLineFile(const std::string& path);

// Has `write` fill a temporary file, and swaps that in when it returns true and all of it reached
// the disk. Otherwise the file at `path` stays as it was. `written`, when given, is called with the
// temporary file's path once the file is closed and before it is put in place, as for a look at
// the new state of the file that no other process can have replaced yet.
bool ReplaceLineFile(std::string_view path, std::string_view temporarySuffix,
                     const std::function<bool(LineWriter&)>& write,
                     const std::function<void(const std::string&)>& written = {});
