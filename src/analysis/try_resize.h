// The analysis goes on without a buffer that it cannot get, so it needs the failure as a value.
#pragma once

#include <cstddef>
#include <exception>
#include <vector>

// False, with `values` unchanged, when memory is short.
template <class T>
[[nodiscard]] bool TryResize(std::vector<T>& values, size_t size) {
  try {
    values.resize(size);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

template <class T>
void ReleaseMemory(std::vector<T>& values) {
  std::vector<T>().swap(values);
}
