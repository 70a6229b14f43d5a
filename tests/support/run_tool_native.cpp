// The tools as programs of this machine.
#include <cstdio>
#include <stdexcept>

#include "tests/support/run_tool.h"

namespace {

std::string Quoted(const std::string& word) {
  std::string quoted = "'";
  for (const char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "' ";
}

}  // namespace

std::string RunTool(const std::vector<std::string>& command) {
  std::string line = "LC_ALL=C.UTF-8 ";
  for (const std::string& word : command) line += Quoted(word);
  std::FILE* pipe = popen(line.c_str(), "r");
  if (!pipe) throw std::runtime_error("cannot start " + line);

  std::string output;
  for (int c; (c = std::fgetc(pipe)) != EOF;) output += static_cast<char>(c);
  if (pclose(pipe) != 0) throw std::runtime_error(line + "failed: " + output);
  return output;
}
