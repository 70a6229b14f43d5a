// Runs the independent tools that tests compare against. Under Wine they are the programs of the
// machine that Wine runs on, and an argument that is a full Windows path reaches them as that
// machine's path.
#pragma once

#include <string>
#include <vector>

// The program's standard output. Throws, which fails the test, when the program does.
std::string RunTool(const std::vector<std::string>& command);

// With the system's Python, which has mutagen. The script finds its arguments in `args`.
std::string RunPython(const std::string& script, const std::vector<std::string>& arguments);

// Has ffmpeg write a sine tone to `path`, in the format that the options and the extension choose.
std::string MakeToneFile(const std::string& path, const std::vector<std::string>& options = {});

// One value of ffprobe's report, such as "format_tags=title".
std::string Probe(const std::string& path, const std::string& entry);
