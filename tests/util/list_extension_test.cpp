/*
 * Checks the list helpers: edits at the front and end, moving an item to the front, random picks
 * and sorting. Random picks are tested in two ways: with scripted draws, which fix the index and
 * show whether a draw was taken, and with the seeded generator, which shows that every index can
 * come up. The generator is shared static state, so the fixture seeds it again around each test.
 */
#include "util/list_extension.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/math/random.h"

namespace ka {
namespace {

using Ints = std::vector<int>;

class ListExtensionTest : public ::testing::Test {
 protected:
  // Starting from a fixed seed makes the tests with real draws give the same result on every run.
  void SetUp() override { Random::InitState(3); }
  void TearDown() override { Random::InitState(3); }
};

TEST_F(ListExtensionTest, FrontAndEnd) {
  Ints list{2, 3};
  ListExtension::AddToFront(list, 1);
  EXPECT_EQ(list, (Ints{1, 2, 3}));
  ListExtension::RemoveAtEnd(list);
  EXPECT_EQ(list, (Ints{1, 2}));

  Ints empty;
  ListExtension::RemoveAtEnd(empty);  // a caller that forgot to check must not corrupt anything
  EXPECT_TRUE(empty.empty());
  ListExtension::AddToFront(empty, 5);
  EXPECT_EQ(empty, (Ints{5}));
}

TEST_F(ListExtensionTest, MoveItemAtIndexToFront) {
  struct Case {
    int index;
    Ints expected;
  };
  // The moved item goes first and the others keep their order, so index 2 turns 10, 20, 30, 40
  // into 30, 10, 20, 40. A negative index, or one at or past the size of 4, leaves the list alone.
  const Case cases[] = {
      {2, {30, 10, 20, 40}}, {3, {40, 10, 20, 30}}, {1, {20, 10, 30, 40}},
      {0, {10, 20, 30, 40}}, {-1, {10, 20, 30, 40}}, {4, {10, 20, 30, 40}}, {99, {10, 20, 30, 40}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.index);
    Ints list{10, 20, 30, 40};
    ListExtension::MoveItemAtIndexToFront(list, c.index);
    EXPECT_EQ(list, c.expected);
  }
  Ints empty;
  ListExtension::MoveItemAtIndexToFront(empty, 0);
  EXPECT_TRUE(empty.empty());
}

TEST_F(ListExtensionTest, RandomPicksOnEmptyListsGiveDefaultsWithoutADraw) {
  Ints ints;
  std::vector<std::string*> objects;
  // This single scripted draw is a tripwire: it must still be waiting after all the calls below,
  // which proves that none of them drew.
  Random::ScriptRanges({0});
  EXPECT_EQ(ListExtension::GetRandomItem(ints), 0);
  EXPECT_EQ(ListExtension::GetRandomItem(objects), nullptr);
  EXPECT_EQ(ListExtension::GetAndRemoveRandomItem(ints), 0);
  EXPECT_EQ(ListExtension::GetAndRemoveRandomItem(objects), nullptr);
  // The answer 0 is also a real index, so a caller must check for an empty list itself to tell the
  // two apart.
  EXPECT_EQ(ListExtension::GetIndexOfRemovedRandomItem(ints), 0);
  EXPECT_EQ(ListExtension::GetAndReplaceRandomItem(ints, 7), 0);
  EXPECT_TRUE(ints.empty()) << "replacing in an empty list must not add the item";
  EXPECT_EQ(Random::ScriptedLeft(), 1);
}

TEST_F(ListExtensionTest, RandomPicksUseTheDrawnIndex) {
  Ints list{10, 20, 30};
  // The scripted number is the index picked, so 2 gives the third item, 30.
  Random::ScriptRanges({2});
  EXPECT_EQ(ListExtension::GetRandomItem(list), 30);
  EXPECT_EQ(list, (Ints{10, 20, 30}));

  Random::ScriptRanges({1});
  EXPECT_EQ(ListExtension::GetAndRemoveRandomItem(list), 20);
  EXPECT_EQ(list, (Ints{10, 30}));

  // The list is now 10, 30, so index 1 removes the 30. The returned index is the position before
  // the removal.
  Random::ScriptRanges({1});
  EXPECT_EQ(ListExtension::GetIndexOfRemovedRandomItem(list), 1);
  EXPECT_EQ(list, (Ints{10}));

  // The old item is returned and the new one takes its slot, so the size does not change.
  Random::ScriptRanges({0});
  EXPECT_EQ(ListExtension::GetAndReplaceRandomItem(list, 99), 10);
  EXPECT_EQ(list, (Ints{99}));

  // Move-only elements are moved out, not copied.
  std::vector<std::unique_ptr<int>> owned;
  owned.push_back(std::make_unique<int>(1));
  owned.push_back(std::make_unique<int>(2));
  Random::ScriptRanges({1});
  const auto taken = ListExtension::GetAndRemoveRandomItem(owned);
  ASSERT_NE(taken, nullptr);
  EXPECT_EQ(*taken, 2);
  EXPECT_EQ(owned.size(), 1u);
}

TEST_F(ListExtensionTest, RandomPicksReachEveryIndexAndNoOther) {
  // Each element equals its own index, so a picked value names the index drawn, and a value gone
  // from the copy names the index removed.
  const Ints list{0, 1, 2, 3, 4};
  std::set<int> seen;
  // With five items, the chance that 500 even draws miss a given one is 0.8 to the power 500,
  // practically zero.
  for (int i = 0; i < 500; ++i) seen.insert(ListExtension::GetRandomItem(list));
  EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3, 4}));

  std::set<int> removedAt;
  for (int i = 0; i < 500; ++i) {
    Ints copy = list;
    const int at = ListExtension::GetIndexOfRemovedRandomItem(copy);
    removedAt.insert(at);
    ASSERT_EQ(copy.size(), 4u);
    EXPECT_EQ(std::count(copy.begin(), copy.end(), at), 0) << "the element at the returned index was removed";
  }
  EXPECT_EQ(removedAt, (std::set<int>{0, 1, 2, 3, 4}));
}

TEST_F(ListExtensionTest, Sorting) {
  Ints scores{5, -1, 12, 5, 0};
  ListExtension::SortLowestToHighest(scores);
  EXPECT_EQ(scores, (Ints{-1, 0, 5, 5, 12}));
  ListExtension::SortHighestToLowest(scores);
  EXPECT_EQ(scores, (Ints{12, 5, 5, 0, -1}));

  // A NaN sorts below every number instead of breaking the sort.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  std::vector<float> values{2.5f, nan, -1.0f, 2.5f, nan, 0.0f};
  ListExtension::SortLowestToHighest(values);
  ASSERT_EQ(values.size(), 6u);
  // NaN is not equal to itself, so the NaN slots are tested with isnan and only the numbers are
  // compared as a vector.
  EXPECT_TRUE(std::isnan(values[0]) && std::isnan(values[1]));
  EXPECT_EQ(std::vector<float>(values.begin() + 2, values.end()), (std::vector<float>{-1.0f, 0.0f, 2.5f, 2.5f}));
  // The descending order is the exact mirror, so the NaN values now come last.
  ListExtension::SortHighestToLowest(values);
  EXPECT_EQ(std::vector<float>(values.begin(), values.begin() + 4), (std::vector<float>{2.5f, 2.5f, 0.0f, -1.0f}));
  EXPECT_TRUE(std::isnan(values[4]) && std::isnan(values[5]));
}

}  // namespace
}  // namespace ka
