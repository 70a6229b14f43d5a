// Dating a file as though it were last written at a given time, as another program's write leaves
// it.
#pragma once

#include <cstdint>
#include <string>

namespace test {

// `ticks` count the system's steps of 100 ns, in UTC. The test fails when the file cannot be
// dated, for it would not see the date that it depends on.
void SetWriteTime(const std::string& path, uint64_t ticks);

}  // namespace test
