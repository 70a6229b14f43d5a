// The block of global memory in which Windows passes a list of files: by drag and drop, and on the
// clipboard as CF_HDROP.
#pragma once

#include <span>
#include <string>

#include "foundation/windows_handle.h"

enum class DropNames {
  WideIfNeeded,  // UTF-16 when a path has characters beyond ASCII, else bytes.
  Wide,
};

// Empty paths are left out. Null when memory is short.
UniqueGlobal DropBlock_Build(std::span<const std::string> paths, DropNames names);

// Runs the host's drag of `paths` and returns when it has ended. The host calls `provideFiles`, if
// given, when a target wants them. Nothing happens on a host that cannot drag.
void DropBlock_Drag(std::span<const std::string> paths, int (*provideFiles)() = nullptr);
