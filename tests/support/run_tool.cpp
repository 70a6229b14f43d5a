#include "tests/support/run_tool.h"

#include <cstdio>
#include <stdexcept>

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

std::string RunPython(const std::string& script, const std::vector<std::string>& arguments) {
  std::vector<std::string> command = {"/usr/bin/python3", "-c",
                                      "import sys\nargs = sys.argv[1:]\n" + script};
  command.insert(command.end(), arguments.begin(), arguments.end());
  return RunTool(command);
}

std::string MakeToneFile(const std::string& path, const std::vector<std::string>& options) {
  std::vector<std::string> command = {"ffmpeg", "-nostdin", "-v", "error",
                                      "-f",     "lavfi",    "-i", "sine=duration=1.5"};
  command.insert(command.end(), options.begin(), options.end());
  command.push_back(path);
  RunTool(command);
  return path;
}

std::string Probe(const std::string& path, const std::string& entry) {
  const std::string report = RunTool({"ffprobe", "-v", "error", "-select_streams", "a",
                                      "-show_entries", entry, "-of", "default=nw=1:nk=1", path});
  return report.substr(0, report.find_last_not_of('\n') + 1);
}
