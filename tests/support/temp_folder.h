// A fresh folder for one test, deleted with all it holds afterwards. It lies in the system's
// temporary folder, or in the one that the environment variable VUVOR_TEST_TEMP names.
//
// Paths are UTF-8 and may have any length. Names are relative to the folder and may use either
// separator. A helper that cannot do its work throws, which fails the test.
#pragma once

#include <string>
#include <string_view>
#include <vector>

class TempFolder {
 public:
  TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  ~TempFolder();

  // The full path of the folder, or of a name in it, with the platform's separators.
  const std::string& Path() const { return path_; }
  std::string Path(std::string_view name) const;

  // These two make the folders on the way, and return the full path.
  std::string Write(std::string_view name, std::string_view contents = {}) const;
  std::string MakeFolder(std::string_view name) const;

  std::string Read(std::string_view name) const;
  bool Exists(std::string_view name) const;
  // The names in the folder or one of its subfolders, sorted.
  std::vector<std::string> List(std::string_view subfolder = {}) const;

 private:
  std::string path_;
};

std::string ReadWholeFile(std::string_view path);
void WriteWholeFile(std::string_view path, std::string_view contents);
