/*
 * Packs file paths into one movable block of global memory: a DROPFILES header, then the names.
 * DropBlock_Build settles on one character width for the whole block, and DropBlock_Drag passes
 * such a block to the host's drag.
 */
#include "preview/insert/drop_block.h"

#include <shlobj.h>

#include <algorithm>
#include <cstring>

#include "foundation/utf8.h"
#include "foundation/wide_text.h"
#include "host_api/host_functions.h"

namespace {

bool NeedsWideName(const std::string& path) {
  return YVK_HasUTF8(path) == kMultiByteUTF8;
}

// Every name with its terminator, and one more that ends the list.
template <typename Text, typename Convert>
Text NameList(std::span<const std::string> paths, Convert convert) {
  Text list;
  for (const std::string& path : paths) {
    const auto& name = convert(path);
    // An empty name would leave a lone zero, which readers take for the end of the list. The paths
    // "a" and "b" give a, 0, b, 0, 0.
    if (!name.empty()) list.append(name).push_back(0);
  }
  list.push_back(0);
  return list;
}

template <typename Character>
UniqueGlobal BlockOf(const std::basic_string<Character>& names) {
  const size_t nameBytes = names.size() * sizeof(Character);
  UniqueGlobal block(
      GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT | GMEM_SHARE, sizeof(DROPFILES) + nameBytes));
  const LockedGlobal bytes(block.get());
  if (!bytes) return nullptr;

  DROPFILES* const header = bytes.Get<DROPFILES>();
  // The offset from the start of the block to the names, which are copied right behind the header.
  header->pFiles = sizeof(DROPFILES);
  header->fWide = sizeof(Character) > 1;
  std::memcpy(header + 1, names.data(), nameBytes);
  return block;
}

}  // namespace

UniqueGlobal DropBlock_Build(std::span<const std::string> paths, DropNames names) {
  // The header has one width flag for all names, so a single path that needs UTF-16 widens the
  // whole list.
  if (names == DropNames::Wide || std::ranges::any_of(paths, NeedsWideName)) {
    return BlockOf(NameList<std::wstring>(paths, Widen));
  }
  return BlockOf(NameList<std::string>(paths, std::identity()));
}

void DropBlock_Drag(std::span<const std::string> paths, int (*provideFiles)()) {
  if (!Ole_doDragDrop) return;
  if (const UniqueGlobal block = DropBlock_Build(paths, DropNames::WideIfNeeded)) {
    Ole_doDragDrop(block.get(), provideFiles);
  }
}
