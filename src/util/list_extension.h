// ListExtension: front insertion, random picks and sorting on growable lists (std::vector).
// Random picks use the shared random stream; an empty list gives the element type's default
// (nullptr for object pointers, 0 for numbers) and makes no draw.
#pragma once
#include <algorithm>
#include <cmath>
#include <concepts>
#include <cstddef>
#include <utility>
#include <vector>

#include "platform/math/random.h"

namespace ka {

class ListExtension {
 public:
  /// Inserts `item` at index 0.
  template <typename T, typename U>
  static void AddToFront(std::vector<T>& list, U&& item) {
    list.insert(list.begin(), std::forward<U>(item));
  }

  /// Moves the element at `index` to the front when 0 < index < count; any other index does nothing.
  template <typename T>
  static void MoveItemAtIndexToFront(std::vector<T>& list, int index) {
    if (index <= 0 || static_cast<std::size_t>(index) >= list.size()) return;
    const auto at = list.begin() + index;
    std::rotate(list.begin(), at, at + 1);
  }

  /// Removes the last element; an empty list is left as it is.
  template <typename T>
  static void RemoveAtEnd(std::vector<T>& list) {
    if (!list.empty()) list.pop_back();
  }

  /// An element at a uniform random index.
  template <typename T>
  static T GetRandomItem(const std::vector<T>& list) {
    if (list.empty()) return T{};
    return list[RandomIndex(list.size())];
  }

  /// Removes an element at a uniform random index and returns it.
  template <typename T>
  static T GetAndRemoveRandomItem(std::vector<T>& list) {
    if (list.empty()) return T{};
    const std::size_t i = RandomIndex(list.size());
    T item = std::move(list[i]);
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    return item;
  }

  /// Removes an element at a uniform random index and returns that index (0 for an empty list).
  template <typename T>
  static int GetIndexOfRemovedRandomItem(std::vector<T>& list) {
    if (list.empty()) return 0;
    const std::size_t i = RandomIndex(list.size());
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    return static_cast<int>(i);
  }

  /// Returns the element at a uniform random index and stores `itemToReplace` in its place.
  template <typename T, typename U>
  static T GetAndReplaceRandomItem(std::vector<T>& list, U&& itemToReplace) {
    if (list.empty()) return T{};
    return std::exchange(list[RandomIndex(list.size())], std::forward<U>(itemToReplace));
  }

  /// Ascending order. NaN sorts below every number.
  template <typename T>
    requires std::integral<T> || std::floating_point<T>
  static void SortLowestToHighest(std::vector<T>& list) {
    std::sort(list.begin(), list.end(), Less<T>);
  }

  /// Ascending order, then the whole list reversed: descending.
  template <typename T>
    requires std::integral<T> || std::floating_point<T>
  static void SortHighestToLowest(std::vector<T>& list) {
    SortLowestToHighest(list);
    std::reverse(list.begin(), list.end());
  }

 private:
  static std::size_t RandomIndex(std::size_t count) {
    return static_cast<std::size_t>(Random::Range(0, static_cast<int>(count)));
  }

  // A strict weak order even with NaN in the list (std::sort needs one).
  template <typename T>
  static bool Less(T a, T b) {
    if constexpr (std::floating_point<T>) {
      if (std::isnan(a)) return !std::isnan(b);
    }
    return a < b;
  }
};

}  // namespace ka
