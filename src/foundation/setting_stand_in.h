// The value that the window shows for a setting in place of the stored one, while a
// SettingsReading could not read the host's configuration file. Written back as it was shown,
// that value would replace the stored one with a fallback that the user never chose; once the
// user has changed it, the value is the user's and is written as any other.
#pragma once

#include <optional>
#include <utility>

template <class Value>
class SettingStandIn {
 public:
  // `read` is what the reading of the setting told: a value that was read stands in for nothing.
  void Note(bool read, Value shown) {
    shown_ = read ? std::nullopt : std::optional<Value>(std::move(shown));
  }

  // Before a write of the setting: whether `now` is to replace the stored value. A change counts
  // from then on, also when the value later comes back to the one that was shown.
  bool Allows(const Value& now) {
    if (shown_ && *shown_ == now) return false;
    shown_.reset();
    return true;
  }

 private:
  std::optional<Value> shown_;
};
