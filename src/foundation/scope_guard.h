// Guards that undo something when a scope ends, on every path out of it.
#pragma once

#include <utility>

// Runs a function at the end of the scope.
template <typename Function>
class [[nodiscard]] ScopeExit {
 public:
  explicit ScopeExit(Function function) : function_(std::move(function)) {}
  ScopeExit(const ScopeExit&) = delete;
  ScopeExit& operator=(const ScopeExit&) = delete;
  ~ScopeExit() { function_(); }

 private:
  Function function_;
};

// Raises a re-entrancy counter for the length of the scope. The notifications that the module's own
// changes to a control cause are ignored while that control's counter is above zero.
class [[nodiscard]] ScopedCount {
 public:
  explicit ScopedCount(int& counter) : counter_(counter) { ++counter_; }
  ScopedCount(const ScopedCount&) = delete;
  ScopedCount& operator=(const ScopedCount&) = delete;
  ~ScopedCount() { --counter_; }

 private:
  int& counter_;
};
