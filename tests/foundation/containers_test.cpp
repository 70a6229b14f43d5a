#include <gtest/gtest.h>

#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "foundation/byte_reader.h"
#include "foundation/heap_buffer.h"
#include "foundation/pointer_list.h"
#include "foundation/queue.h"
#include "foundation/sorted_map.h"
#include "foundation/typed_buffer.h"

namespace {

constexpr std::int64_t kImpossibleSize = std::int64_t{INT32_MAX} + 1;

template <class Range>
auto ToVector(const Range& range) {
  return std::vector(range.begin(), range.end());
}

TEST(HeapBuffer, GrowsByItsGranularityOrByHalf) {
  const struct {
    int granularity, size, capacity;
  } cases[] = {{4096, 1, 4000},      {4096, 3999, 4000},   {4096, 4000, 8096},
               {4096, 10000, 12192}, {4096, 20000, 24480}, {4096, 20'000'000, 24'190'880},
               {128, 1, 129},        {128, 200, 328},      {128, 300, 450}};
  for (const auto& c : cases) {
    YVK_HeapBuffer buffer(c.granularity);
    buffer.Resize(c.size);
    EXPECT_EQ(buffer.GetCapacity(), c.capacity) << c.granularity << ", " << c.size;
  }
}

TEST(HeapBuffer, GivesMemoryBackOnlyWhenAskedAndFarBelowCapacity) {
  YVK_HeapBuffer buffer;
  buffer.Resize(100'000)[0] = 42;
  const int large = buffer.GetCapacity();

  buffer.Resize(large / 2, true);
  buffer.Resize(10);
  buffer.Resize(10, true);
  EXPECT_EQ(buffer.GetCapacity(), large);

  EXPECT_EQ(buffer.Resize(9, true)[0], 42);
  EXPECT_EQ(buffer.GetCapacity(), 4000);
  buffer.Clear();
  EXPECT_EQ(buffer.Get(), nullptr);
  EXPECT_EQ(buffer.GetCapacity(), 4000);

  buffer.Resize(1);
  buffer.Resize(-5, true);
  EXPECT_EQ(buffer.GetCapacity(), 0);
}

TEST(TypedBuffer, CopiesAreIndependentAndMovesEmptyTheSource) {
  YVK_TypedBuffer<int> original;
  std::iota(original.Resize(3), original.Resize(3) + 3, 1);
  YVK_TypedBuffer<int> copy = original;
  YVK_TypedBuffer<int> assigned;
  assigned = original;
  original[0] = 9;
  EXPECT_EQ(ToVector(copy), (std::vector{1, 2, 3}));
  EXPECT_EQ(ToVector(assigned), (std::vector{1, 2, 3}));

  copy = std::move(original);
  EXPECT_EQ(ToVector(copy), (std::vector{9, 2, 3}));
  EXPECT_TRUE(original.IsEmpty());  // NOLINT(bugprone-use-after-move): what a move leaves.
}

TEST(TypedBuffer, AnImpossibleCountKeepsTheElements) {
  YVK_TypedBuffer<double> buffer;
  buffer.Add(1.5);
  // In 32 bits the first size would wrap to 0 and the second to 8.
  for (const std::int64_t count : {std::int64_t{1} << 29, (std::int64_t{1} << 29) + 1, INT64_MAX}) {
    EXPECT_FALSE(buffer.TryResize(count));
    EXPECT_EQ(ToVector(buffer), std::vector{1.5});
  }
}

TEST(TypedBuffer, InvertsAPermutation) {
  std::vector table = {2, 0, 1};
  YVK_InvertPermutation(table.data(), 3);
  EXPECT_EQ(table, (std::vector{1, 2, 0}));
}

TEST(Queue, RestartsOnceDrainedAndRefusesBadLengths) {
  YVK_Queue queue;
  const std::uint8_t* const start = queue.Add("abc", 3);
  queue.Advance(1);
  queue.Add("de", 2);
  EXPECT_EQ(queue.Add("x", -1), nullptr);
  EXPECT_EQ(queue.Add(nullptr, kImpossibleSize - 2), nullptr);
  EXPECT_EQ(AsText(queue.Bytes()), "bcde");

  queue.Advance(100);
  EXPECT_EQ(queue.Get(), nullptr);
  EXPECT_EQ(queue.Add(nullptr, 10), start);
  EXPECT_EQ(queue.Available(), 10);
}

TEST(PointerList, ChecksAndClampsIndexes) {
  int a = 1, b = 2, c = 3;
  YVK_PointerList<int> list;
  list.Add(&b);
  list.Insert(-5, &a);
  list.Insert(9, &c);
  list.Insert(1, nullptr);
  EXPECT_EQ(list.Set(4, &a), nullptr);
  list.Delete(-1);
  list.Delete(4);
  EXPECT_EQ(ToVector(list), (std::vector<int*>{&a, nullptr, &b, &c}));
  EXPECT_EQ(ToVector(list.AsRecord().Items()), ToVector(list));
  EXPECT_EQ(list.Get(-1), nullptr);
  EXPECT_EQ(list.Get(4), nullptr);
  EXPECT_EQ(list.Find(&c), 3);
  EXPECT_EQ(list.Find(nullptr), -1);

  list.Delete(1);
  const auto compare = [](int key, const int* element) { return key - *element; };
  for (int key = 0; key <= 4; ++key) {
    EXPECT_EQ(list.FindSorted(key, compare), key <= 3 ? key - 1 : -1);
  }
}

TEST(PointerList, EmptyDeletesLastFirstWhileStillListed) {
  int a = 1, b = 2;
  YVK_PointerList<int> list;
  for (int* element : {&a, static_cast<int*>(nullptr), &b}) list.Add(element);
  std::vector<std::pair<int, int>> valueAndCount;
  list.Empty([&](int* element) { valueAndCount.emplace_back(*element, list.GetSize()); });
  EXPECT_EQ(valueAndCount, (std::vector<std::pair<int, int>>{{2, 3}, {1, 1}}));
  EXPECT_TRUE(list.IsEmpty());
}

TEST(PointerList, OnlyTheOwningListDeletesOnItsOwn) {
  using Element = std::shared_ptr<int>;
  const Element counter = std::make_shared<int>();
  {
    YVK_OwningPointerList<Element> owning;
    for (int i = 0; i < 3; ++i) owning.Add(new Element(counter));
    YVK_PointerList<Element>().Add(owning.Get(0));
    owning.Delete(1, true);
    EXPECT_EQ(counter.use_count(), 3);
  }
  EXPECT_EQ(counter.use_count(), 1);
}

template <class Map>
std::string Describe(const Map& map) {
  std::string text;
  for (const auto& [key, value] : map) text += key + "=" + std::to_string(value) + " ";
  return text;
}

TEST(SortedMap, OrdersTextWithOrWithoutCaseAndKeepsTheFirstSpelling) {
  YVK_SortedMap<std::string, int> sensitive;
  YVK_SortedMap<std::string, int> blind(KeyCase::Ignored);
  int value = 0;
  for (const char* key : {"é", "Z", "a", "_", "z"}) {
    sensitive.Insert(key, value);
    blind.Insert(key, value++);
  }
  EXPECT_EQ(Describe(sensitive), "Z=1 _=3 a=2 z=4 é=0 ");
  EXPECT_EQ(Describe(blind), "_=3 a=2 Z=4 é=0 ");
  EXPECT_EQ(blind.Get("A", -1), 2);
  EXPECT_EQ(sensitive.Get("A", -1), -1);
}

TEST(SortedMap, OrdersNumbersByTheirOwnSignedness) {
  YVK_SortedMap<std::int32_t, int> small;
  small.Insert(1, 0);
  EXPECT_EQ(small.Insert(INT32_MIN, 0), 0);
  YVK_SortedMap<std::uint64_t, int> large;
  large.Insert(1, 0);
  EXPECT_EQ(large.Insert(UINT64_MAX, 0), 1);
}

TEST(SortedMap, ReleasesAValueWhenItIsReplacedOrDeleted) {
  const auto counter = std::make_shared<int>();
  YVK_SortedMap<std::string, std::shared_ptr<int>> map;
  for (const char* key : {"a", "b", "c"}) map.Insert(key, counter);
  map.Insert("a", nullptr);
  EXPECT_TRUE(map.Delete("b"));
  EXPECT_FALSE(map.Delete("b"));
  EXPECT_EQ(counter.use_count(), 2);
  map.DeleteAll();
  EXPECT_EQ(counter.use_count(), 1);
}

TEST(SortedMap, ResortDropsDuplicatesUnlessTheOrderIsNew) {
  YVK_SortedMap<std::string, int> map;
  int value = 0;
  for (const char* key : {"b", "a", "b", "B"}) map.AddUnsorted(key, value++);
  map.Resort();
  EXPECT_EQ(Describe(map), "B=3 a=1 b=0 ");
  map.Resort(map.CompareKeysNoCase);
  EXPECT_EQ(Describe(map), "a=1 B=3 b=0 ");
}

TEST(ByteReader, ReadsBothByteOrdersAndNeverPassesTheEnd) {
  using namespace std::string_view_literals;
  ByteReader in("ID\x01\x02\x01\x02\x03name\0\xFF\xFE\xFD"sv);
  EXPECT_FALSE(in.SkipIf("IX"));
  EXPECT_TRUE(in.SkipIf("ID"));
  EXPECT_EQ(in.ReadU16LE(), 0x0201);
  EXPECT_EQ(in.ReadU24BE(), 0x010203u);
  EXPECT_EQ(in.TakeTerminatedText(), "name");

  EXPECT_FALSE(in.ReadU32LE());
  EXPECT_FALSE(in.TakeTerminatedText());
  EXPECT_FALSE(in.Take((std::uint64_t{1} << 32) + 1));
  EXPECT_EQ(in.ReadU24LE(), 0xFDFEFFu);
  EXPECT_TRUE(in.AtEnd());
}

}  // namespace
