#include "tests/support/run_tool.h"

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
