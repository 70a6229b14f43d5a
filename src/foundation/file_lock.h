// One writer at a time for a file that several processes replace whole, as two hosts on one
// resource folder do with a cache: each reads the file, takes in what it holds and swaps a new one
// in, so a second writer between the reading and the swap would be undone, and one that wrote
// beside the file at the same moment would mix its lines with the first one's.
//
// The lock is a file beside the one it guards, which the system deletes with its last handle, also
// when the process is killed; one that was left anyway takes the lock again.
#pragma once

#include <string>
#include <string_view>

#include "foundation/windows_handle.h"

inline constexpr std::string_view kWriteLockSuffix = ".tervox-lock";

// Held until the handle closes. Null while another writer holds it, or when it cannot be made:
// then the file must not be replaced now.
UniqueHandle YVK_LockForWriting(std::string_view path);
// The same, waiting a moment while another writer holds the lock: that one's work on the file is
// short, as another host's save of a cache or a list, or its batch of moves, and what waits would
// otherwise have to be given up or kept for later.
UniqueHandle YVK_LockForWritingInTurn(std::string_view path);
