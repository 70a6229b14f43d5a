/*
 * Creates a randomly named folder and resolves each name against it through Path, which unifies
 * the separators. Text is UTF-8 at the interface and becomes a filesystem path only at each call
 * into the library. The file helpers at the end work on full paths and also serve callers without
 * a TempFolder.
 */
#include "tests/support/temp_folder.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

namespace {

namespace fs = std::filesystem;

constexpr char kSeparator = static_cast<char>(fs::path::preferred_separator);

// Converts by the standard library alone, so that tests do not lean on the code they check.
fs::path ToPath(std::string_view utf8) {
  return std::u8string(utf8.begin(), utf8.end());
}

std::string ToText(const fs::path& path) {
  const std::u8string text = path.u8string();
  return {text.begin(), text.end()};
}

// VUVOR_TEST_TEMP can put the folders elsewhere, such as on a small disk.
fs::path TemporaryFolder() {
  const char* const chosen = std::getenv("VUVOR_TEST_TEMP");
  return chosen && *chosen ? ToPath(chosen) : fs::temp_directory_path();
}

}  // namespace

TempFolder::TempFolder() {
  std::random_device random;
  fs::path folder;
  do {
    // create_directory returns false if the name already exists, so the loop draws another number
    // and never adopts a folder left by someone else.
    folder = TemporaryFolder() / ("vuvor-test-" + std::to_string(random()));
  } while (!fs::create_directory(folder));
  path_ = ToText(folder);
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  // The error_code overload reports failure without throwing, which a destructor must not do.
  fs::remove_all(ToPath(path_), ignored);
}

std::string TempFolder::Path(std::string_view name) const {
  if (name.empty()) return path_;
  std::string path = path_ + kSeparator + std::string(name);
  std::ranges::replace_if(
      path, [](char c) { return c == '/' || c == '\\'; }, kSeparator);
  return path;
}

std::string TempFolder::Write(std::string_view name, std::string_view contents) const {
  const std::size_t separatorAt = name.find_last_of("/\\");
  // For "a/b.txt" this makes "a" first, since opening a file for writing creates no folders.
  if (separatorAt != name.npos) MakeFolder(name.substr(0, separatorAt));
  WriteWholeFile(Path(name), contents);
  return Path(name);
}

std::string TempFolder::MakeFolder(std::string_view name) const {
  fs::create_directories(ToPath(Path(name)));
  return Path(name);
}

std::string TempFolder::Read(std::string_view name) const {
  return ReadWholeFile(Path(name));
}

bool TempFolder::Exists(std::string_view name) const {
  return fs::exists(ToPath(Path(name)));
}

std::vector<std::string> TempFolder::List(std::string_view subfolder) const {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(ToPath(Path(subfolder)))) {
    names.push_back(ToText(entry.path().filename()));
  }
  // directory_iterator gives entries in no specified order.
  std::ranges::sort(names);
  return names;
}

std::string ReadWholeFile(std::string_view path) {
  // Binary mode keeps line endings as they are on disk.
  std::ifstream file(ToPath(path), std::ios::binary);
  if (!file) throw std::runtime_error("Cannot read " + std::string(path));
  std::ostringstream contents;
  contents << file.rdbuf();
  return std::move(contents).str();
}

void WriteWholeFile(std::string_view path, std::string_view contents) {
  std::ofstream file(ToPath(path), std::ios::binary);
  // The flush brings out errors that buffering would hide until the file closes, such as a full
  // disk.
  if (!(file << contents).flush()) throw std::runtime_error("Cannot write " + std::string(path));
}
