// A dictionary kept as one sorted array of {key, value} records.
//
// What the map owns is in its types: std::string keys are copies and std::string_view keys are
// borrowed; a value is destroyed when it is replaced or its record goes. Nothing throws: when
// memory runs out the records stay as they were.
//
//   YVK_SortedMap<std::string, RefPtr<Record>> byName{KeyCase::Ignored};
//   for (auto& [name, record] : byName) ...
//
// An insertion moves the records behind it, so load many with AddUnsorted and one Resort.
#pragma once

#include <algorithm>
#include <compare>
#include <concepts>
#include <new>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "foundation/ascii.h"

enum class KeyCase { Sensitive, Ignored };

template <class Key, class Value>
class YVK_SortedMap {
  static constexpr bool kTextKeys = std::convertible_to<Key, std::string_view>;

 public:
  using KeyView = std::conditional_t<kTextKeys, std::string_view, Key>;
  // Negative, zero or positive as the first key sorts before, with or after the second.
  using Compare = int (*)(KeyView, KeyView);

  struct Record {
    Key key;
    Value value;

    bool operator==(const Record&) const = default;
  };

  // Texts by their bytes, numbers by their value.
  static int CompareKeys(KeyView a, KeyView b) {
    const auto order = a <=> b;
    return std::is_gt(order) - std::is_lt(order);
  }
  static int CompareKeysNoCase(std::string_view a, std::string_view b) {
    return CompareNoCase(a, b);
  }

  constexpr YVK_SortedMap() = default;
  constexpr explicit YVK_SortedMap(KeyCase keyCase) requires kTextKeys
      : compare_(keyCase == KeyCase::Ignored ? CompareKeysNoCase : CompareKeys) {}

  int GetSize() const { return static_cast<int>(records_.size()); }
  bool IsEmpty() const { return records_.empty(); }
  // In key order. Changing a key through an iterator breaks that order.
  auto begin() { return records_.begin(); }
  auto end() { return records_.end(); }
  auto begin() const { return records_.begin(); }
  auto end() const { return records_.end(); }

  // The record at an index, or null.
  const Record* Enumerate(int index) const {
    return index >= 0 && index < GetSize() ? &begin()[index] : nullptr;
  }

  // The stored value, or null; valid until the map changes.
  const Value* Find(KeyView key) const {
    const Place place = Locate(key);
    return place.found ? &begin()[place.index].value : nullptr;
  }
  Value* Find(KeyView key) { return const_cast<Value*>(std::as_const(*this).Find(key)); }
  bool Contains(KeyView key) const { return Locate(key).found; }

  // The index of the first record that does not sort before the key.
  int LowerBound(KeyView key) const { return Locate(key).index; }

  Value Get(KeyView key, Value fallback = {}) const {
    const Value* value = Find(key);
    return value ? *value : fallback;
  }

  // The record's index, or -1 when memory ran out. An existing key keeps its spelling.
  int Insert(KeyView key, Value value) {
    const Place place = Locate(key);
    if (!place.found) return InsertAt(place.index, key, std::move(value)) ? place.index : -1;
    begin()[place.index].value = std::move(value);
    return place.index;
  }

  // False when there was no such key.
  bool Delete(KeyView key) {
    const Place place = Locate(key);
    if (place.found) records_.erase(begin() + place.index);
    return place.found;
  }

  // Does nothing for an index out of range.
  void DeleteAt(int index) {
    if (Enumerate(index)) records_.erase(begin() + index);
  }

  template <std::predicate<const Record&> Predicate>
  void DeleteIf(Predicate predicate) {
    std::erase_if(records_, predicate);
  }

  void DeleteAll(bool freeBlock = false) {
    if (records_.empty()) return;
    records_.clear();
    if (freeBlock) records_.shrink_to_fit();
  }

  // Resort must follow before the next search.
  void AddUnsorted(KeyView key, Value value) { InsertAt(GetSize(), key, std::move(value)); }

  // Sorts, and of equal keys keeps the one added first. With `newCompare` the map takes that
  // order from now on and keeps every record.
  void Resort(Compare newCompare = nullptr) {
    if (newCompare) compare_ = newCompare;
    const auto before = [this](const Record& a, const Record& b) {
      return compare_(a.key, b.key) < 0;
    };
    if (!std::is_sorted(begin(), end(), before)) std::stable_sort(begin(), end(), before);
    if (newCompare) return;
    const auto same = [this](const Record& a, const Record& b) {
      return compare_(a.key, b.key) == 0;
    };
    records_.erase(std::unique(begin(), end(), same), end());
  }

 private:
  struct Place {
    int index;
    bool found;
  };

  Place Locate(KeyView key) const {
    const auto at = std::partition_point(
        begin(), end(), [&](const Record& record) { return compare_(key, record.key) > 0; });
    return {static_cast<int>(at - begin()), at != end() && compare_(key, at->key) == 0};
  }

  bool InsertAt(int index, KeyView key, Value&& value) {
    try {
      records_.insert(begin() + index, Record{Key(key), std::move(value)});
      return true;
    } catch (const std::bad_alloc&) {
      return false;
    }
  }

  std::vector<Record> records_;
  Compare compare_ = CompareKeys;
};
