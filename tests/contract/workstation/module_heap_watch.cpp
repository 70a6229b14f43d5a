#include "tests/contract/workstation/module_heap_watch.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <mutex>

namespace {

ModuleHeapWatch::Note* gNote = nullptr;
// One block is given out and noted before another thread may be given it again.
std::mutex gHeapMutex;

// By address: a freed block is only named.
void Tell(uintptr_t block, bool freed) {
  if (block && gNote) gNote(reinterpret_cast<void*>(block), freed ? 1 : 0);
}

uintptr_t Address(const void* block) {
  return reinterpret_cast<uintptr_t>(block);
}

void* WatchedMalloc(size_t bytes) {
  const std::scoped_lock lock(gHeapMutex);
  void* const block = std::malloc(bytes);
  Tell(Address(block), false);
  return block;
}

void* WatchedCalloc(size_t count, size_t bytes) {
  const std::scoped_lock lock(gHeapMutex);
  void* const block = std::calloc(count, bytes);
  Tell(Address(block), false);
  return block;
}

// A failed growth leaves the old block as it was; a size of 0 frees it.
void* WatchedRealloc(void* old, size_t bytes) {
  const std::scoped_lock lock(gHeapMutex);
  const uintptr_t oldAddress = Address(old);
  void* const block = std::realloc(old, bytes);
  if (block || bytes == 0) Tell(oldAddress, true);
  Tell(Address(block), false);
  return block;
}

void WatchedFree(void* block) {
  const std::scoped_lock lock(gHeapMutex);
  const uintptr_t address = Address(block);
  std::free(block);
  Tell(address, true);
}

}  // namespace

ModuleHeapWatch::ModuleHeapWatch(HMODULE module, Note* note) {
  gNote = note;
  const std::pair<const char*, void*> functions[] = {
      {"malloc", reinterpret_cast<void*>(&WatchedMalloc)},
      {"calloc", reinterpret_cast<void*>(&WatchedCalloc)},
      {"realloc", reinterpret_cast<void*>(&WatchedRealloc)},
      {"free", reinterpret_cast<void*>(&WatchedFree)},
  };
  for (const auto& [name, standIn] : functions) {
    patches_.push_back(std::make_unique<test::ImportPatch>(module, name, standIn));
  }
}

ModuleHeapWatch::~ModuleHeapWatch() {
  const std::scoped_lock lock(gHeapMutex);
  patches_.clear();
  gNote = nullptr;
}

bool ModuleHeapWatch::Applied() const {
  return std::ranges::all_of(patches_, [](const auto& patch) { return patch->Applied(); });
}
