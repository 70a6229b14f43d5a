/*
 * Replays the differences between two states of one shortcut list on another list. Removals come
 * first, then a walk through the changed list retitles or inserts, with targets compared without
 * regard to case.
 */
#include "explorer/tree/shortcut_carry_over.h"

#include <algorithm>
#include <memory>
#include <string_view>

#include "foundation/ascii.h"

namespace {

std::string_view TargetOf(const ShortcutCopy& copy) {
  return copy.target;
}
std::string_view TargetOf(const std::unique_ptr<ShortcutEntry>& entry) {
  return entry->target.View();
}

auto Targeting(std::string_view target) {
  return [target](const auto& shortcut) { return EqualsNoCase(TargetOf(shortcut), target); };
}

template <class List>
auto FindTarget(List& list, std::string_view target) {
  return std::ranges::find_if(list, Targeting(target));
}

void RemoveThoseRemoved(const std::vector<ShortcutCopy>& shown, const ShortcutList& changed,
                        ShortcutList& stored) {
  for (const ShortcutCopy& before : shown) {
    if (FindTarget(changed, before.target) == changed.end()) {
      std::erase_if(stored, Targeting(before.target));
    }
  }
}

void Retitle(ShortcutList& stored, const ShortcutEntry& changed) {
  const auto kept = FindTarget(stored, changed.target.View());
  // A shortcut that the stored list no longer has is not brought back by a new title.
  if (kept != stored.end()) (*kept)->title = changed.title;
}

void AddAfter(ShortcutList& stored, std::string_view previous,
              std::unique_ptr<ShortcutEntry> added) {
  const auto found = FindTarget(stored, previous);
  // Stepping past end() would be invalid, so an unknown predecessor means the last place.
  stored.insert(found == stored.end() ? found : found + 1, std::move(added));
}

}  // namespace

std::vector<ShortcutCopy> Shortcuts_Copy(const ShortcutList& list) {
  std::vector<ShortcutCopy> copies;
  for (const auto& entry : list) copies.push_back({entry->target.Get(), entry->title.Get()});
  return copies;
}

void Shortcuts_CarryOver(const std::vector<ShortcutCopy>& shown, ShortcutList& changed,
                         ShortcutList& stored) {
  // This has to run before the loop, which leaves null entries in `changed` that a search there
  // would dereference.
  RemoveThoseRemoved(shown, changed, stored);
  std::string previous;
  for (std::unique_ptr<ShortcutEntry>& entry : changed) {
    // Copied because the entry may be moved away before its target becomes `previous`.
    std::string target = entry->target.Get();
    const auto before = FindTarget(shown, target);
    if (before == shown.end()) {
      AddAfter(stored, previous, std::move(entry));
    } else if (before->title != entry->title.View()) {
      Retitle(stored, *entry);
    }
    // Added neighbours thus keep their order: with A, X, Y changed from A, and B, A, C stored, X
    // goes after A and Y after X, giving B, A, X, Y, C.
    previous = std::move(target);
  }
}
