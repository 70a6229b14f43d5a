// The locations visited, for going back and forward. They are compared ignoring case.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class PathHistory {
 public:
  // Anywhere but the current location drops what lay ahead.
  void Visit(std::string_view location);
  void Forget(std::string_view location);

  bool CanGoBack() const { return position_ > 0; }
  bool CanGoForward() const { return position_ + 1 < static_cast<int>(locations_.size()); }
  // Each moves the position and gives the location there.
  std::optional<std::string> Back();
  std::optional<std::string> Forward();

 private:
  std::vector<std::string> locations_;  // The oldest comes first.
  int position_ = -1;
};
