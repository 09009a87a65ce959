/*
 * Exercises a list that keeps up to four values inline before moving to the heap, and a box that
 * holds one value or none. The list tests push contents back and forth across the limit of four
 * and compare them with plain vectors. The box test checks that a copy can change without touching
 * its source.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/box.h"
#include "core/small_list.h"

namespace vex {
namespace {

using List = cSmallList<std::int32_t, 4>;

std::vector<std::int32_t> Values(const List& l) {
  return std::vector<std::int32_t>(l.begin(), l.end());
}

TEST(SmallListTest, GrowsPastItsInlineRoomAndShrinksKeepingValues) {
  List l{1, 2, 3};
  l.push_back(4);
  l.push_back(5);  // now on the heap
  l.resize(7, 9);
  EXPECT_EQ(Values(l), (std::vector<std::int32_t>{1, 2, 3, 4, 5, 9, 9}));
  l.resize(2);
  l.resize(3);  // new values are the fill value, not what was there before
  EXPECT_EQ(Values(l), (std::vector<std::int32_t>{1, 2, 0}));
  l.assign(6, -1);
  EXPECT_EQ(l, std::vector<std::int32_t>(6, -1));
}

TEST(SmallListTest, CopiesAndMovesAreIndependentOnBothSidesOfTheInlineLimit) {
  // Below, exactly at and beyond the inline room of four, so only the last size needs a heap
  // block.
  for (const std::size_t n : {std::size_t{2}, std::size_t{4}, std::size_t{9}}) {
    List a;
    for (std::size_t i = 0; i < n; ++i)
      a.push_back(static_cast<std::int32_t>(i * 10));
    const std::vector<std::int32_t> want = Values(a);

    List copy = a;
    copy[0] = 77;
    EXPECT_EQ(Values(a), want) << n;

    List moved = std::move(a);
    EXPECT_EQ(Values(moved), want) << n;
    EXPECT_TRUE(a.empty()) << n;  // NOLINT(bugprone-use-after-move): moved-from is defined empty

    List target{5, 6, 7, 8, 9, 10};  // assigning over a list that had its own heap block
    target = copy;
    EXPECT_EQ(target, copy) << n;
    // target holds the values of copy at this point, with 77 in front, so a match with want can
    // only come from moved.
    target = std::move(moved);
    EXPECT_EQ(Values(target), want) << n;
  }
}

TEST(SmallListTest, ConvertsFromAndComparesWithVectors) {
  const std::vector<std::int32_t> v{3, 1, 4, 1, 5, 9};
  const List l = v;
  EXPECT_EQ(l, v);
  EXPECT_NE(l, (std::vector<std::int32_t>{3, 1, 4}));
  EXPECT_NE(List{}, (std::vector<std::int32_t>{0}));
}

TEST(BoxTest, CopiesDeeplyAndReadsLikeAnOptional) {
  cBox<std::vector<int>> a;
  EXPECT_FALSE(a.has_value());
  a.emplace().push_back(1);
  cBox<std::vector<int>> b = a;
  b->push_back(2);
  EXPECT_EQ(*a, std::vector<int>{1});
  EXPECT_EQ(*b, (std::vector<int>{1, 2}));
  b = a;  // both hold values: assigned in place
  EXPECT_EQ(*b, std::vector<int>{1});
  a.reset();
  // b still holds {1} here, so assigning the empty a has to clear it.
  b = a;
  EXPECT_FALSE(b);
  b = std::vector<int>{4};
  EXPECT_EQ(b->size(), 1u);
}

}  // namespace
}  // namespace vex
