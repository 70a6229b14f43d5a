/*
 * Keeps visited locations in one list with a position in it: visiting cuts the list behind the
 * position, going back or forward only moves it.
 */
#include "explorer/view/path_history.h"

#include <algorithm>

#include "foundation/ascii.h"

void PathHistory::Visit(std::string_view location) {
  if (position_ >= 0 && EqualsNoCase(locations_[position_], location)) return;
  // From A, B, C at position 0, visiting D leaves A, D at position 1.
  locations_.resize(++position_);
  locations_.emplace_back(location);
}

void PathHistory::Forget(std::string_view location) {
  const auto matches = [location](const std::string& text) { return EqualsNoCase(text, location); };
  position_ -= static_cast<int>(
      std::count_if(locations_.begin(), locations_.begin() + (position_ + 1), matches));
  std::erase_if(locations_, matches);
}

std::optional<std::string> PathHistory::Back() {
  if (!CanGoBack()) return std::nullopt;
  return locations_[--position_];
}

std::optional<std::string> PathHistory::Forward() {
  if (!CanGoForward()) return std::nullopt;
  return locations_[++position_];
}
