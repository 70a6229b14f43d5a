#include "explorer/view/key_sort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <string>
#include <vector>

namespace {

using Keys = std::vector<std::string>;

// The records in the order of a stable sort of their keys, compared as unsigned bytes.
std::vector<uint32_t> ExpectedOrder(const Keys& keys) {
  std::vector<uint32_t> order(keys.size());
  std::iota(order.begin(), order.end(), 0);
  std::ranges::stable_sort(order, [&](uint32_t a, uint32_t b) { return keys[a] < keys[b]; });
  return order;
}

std::vector<uint32_t> SortedRecords(KeySort& sort, const Keys& keys) {
  sort.Start(keys.size());
  for (const std::string& key : keys) sort.Add(key);
  std::vector<uint32_t> order;
  for (const KeySort::Item& item : sort.Sort()) order.push_back(item.record);
  return order;
}

// Texts of bytes from a few values, each ended by the only 0 in it, so that no key begins another.
Keys EndedTexts(size_t count, size_t longest, std::string_view prefix) {
  const char bytes[] = {'\x01', '\x02', '\x7F', '\x80', '\xFF'};
  std::mt19937 random(7);
  Keys keys;
  for (size_t i = 0; i < count; ++i) {
    std::string key(prefix);
    for (size_t length = random() % (longest + 1); length > 0; --length) {
      key += bytes[random() % std::size(bytes)];
    }
    keys.push_back(key + '\0');
  }
  return keys;
}

// Numbers of one width, high byte first, as a sort by size or date writes them.
Keys FixedWidth(size_t count, size_t width) {
  std::mt19937 random(3);
  Keys keys;
  for (size_t i = 0; i < count; ++i) {
    std::string key(width, '\0');
    key[random() % width] = static_cast<char>(random() % 3);
    key[width - 1] = static_cast<char>(random() % 256);
    keys.push_back(key);
  }
  return keys;
}

TEST(KeySort, OrdersAsAStableSortOfTheBytes) {
  const struct {
    const char* what;
    Keys keys;
  } cases[] = {
      {"short texts, many alike", EndedTexts(5000, 12, "")},
      {"a long shared beginning", EndedTexts(3000, 30, std::string(300, 'a'))},
      {"numbers that hold zeros", FixedWidth(4000, 9)},
      {"numbers of two words and more", FixedWidth(4000, 17)},
      {"keys longer than a block of the store", EndedTexts(3, 4, std::string(300'000, 'k'))},
      {"one key", {"x"}},
      {"none", {}},
  };
  KeySort sort;  // One for all, as its memory is kept from one sort to the next.
  for (const auto& [what, keys] : cases) {
    EXPECT_EQ(SortedRecords(sort, keys), ExpectedOrder(keys)) << what;
  }
}

}  // namespace
