// A drive letter whose disk a test changes, as a user changes the disk in a card reader: each disk
// is a folder, and the letter shows one of them, or none. Wine keeps its drive letters as links
// in its prefix, so the tools of the machine it runs on change them. Under Wine only.
#pragma once

#include <string>
#include <string_view>

namespace test {

class SwappedDisks {
 public:
  // Takes the first letter from D up that names no drive, and leaves it so.
  SwappedDisks();
  SwappedDisks(const SwappedDisks&) = delete;
  SwappedDisks& operator=(const SwappedDisks&) = delete;
  ~SwappedDisks();

  // "E:\" and "E:\name".
  std::string Root() const;
  std::string Path(std::string_view name) const { return Root().append(name); }

  // The folder's files show under the letter, in place of those of the disk before it.
  void Insert(const std::string& diskFolder);
  void Eject();

 private:
  char letter_;
  std::string link_;  // The drive's link, a path of the machine Wine runs on.
};

}  // namespace test
