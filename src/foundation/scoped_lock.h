// Holds a critical section for the life of a block. A null section is not locked.
#pragma once

#include <windows.h>

class YVK_ScopedLock {
 public:
  explicit YVK_ScopedLock(CRITICAL_SECTION* section) : section_(section) {
    if (section_) EnterCriticalSection(section_);
  }
  YVK_ScopedLock(const YVK_ScopedLock&) = delete;
  YVK_ScopedLock& operator=(const YVK_ScopedLock&) = delete;
  ~YVK_ScopedLock() {
    if (section_) LeaveCriticalSection(section_);
  }

 private:
  CRITICAL_SECTION* section_;
};
