/*
 * Checks a map that finds entries by key but walks them in the order they were first inserted.
 * Order and lookup have to stay in step through erase, copy, move, assignment and swap, so the
 * tests check the walk through Keys and the lookup through find or at.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/OrderedMap.h"

namespace {

using Map = base::OrderedMap<std::string, int>;

std::vector<std::string> Keys(const Map& map) {
  std::vector<std::string> keys;
  for (const auto& [key, value] : map)
    keys.push_back(key);
  return keys;
}

TEST(OrderedMap, WalksInFirstInsertionOrder) {
  Map map;
  map["zeta"] = 1;
  map["alpha"] = 2;
  map.insert({"mid", 3});
  map["zeta"] = 4;                                // an update keeps the place
  EXPECT_FALSE(map.insert({"alpha", 9}).second);  // insert keeps the old value
  map.insert_or_assign("mid", 5);
  EXPECT_EQ(Keys(map), (std::vector<std::string>{"zeta", "alpha", "mid"}));
  EXPECT_EQ(map.at("zeta"), 4);
  EXPECT_EQ(map.at("alpha"), 2);
  EXPECT_EQ(map.at("mid"), 5);
  EXPECT_THROW(map.at("none"), std::out_of_range);
}

TEST(OrderedMap, EraseKeepsTheRestInOrderAndReinsertGoesLast) {
  Map map{{"a", 1}, {"b", 2}, {"c", 3}, {"d", 4}};
  auto c = map.find("c");
  EXPECT_EQ(map.erase("b"), 1u);
  EXPECT_EQ(map.erase("b"), 0u);
  EXPECT_EQ(c->second, 3);  // other iterators stay valid
  map["b"] = 5;
  EXPECT_EQ(Keys(map), (std::vector<std::string>{"a", "c", "d", "b"}));
  // Erasing by iterator returns the entry after the removed one. The old b is gone from that
  // place, so this is c.
  auto next = map.erase(map.find("a"));
  EXPECT_EQ(next->first, "c");
  EXPECT_EQ(map.size(), 3u);
  EXPECT_FALSE(map.contains("a"));
}

TEST(OrderedMap, CopiesAreIndependentAndMovesKeepTheIndex) {
  Map original{{"x", 1}, {"y", 2}};
  Map copy = original;
  // If the copy's lookup still led to the entries of original, these two changes would show up
  // there.
  copy["x"] = 10;
  copy.erase("y");
  EXPECT_EQ(original.at("x"), 1);
  EXPECT_TRUE(original.contains("y"));
  EXPECT_EQ(copy.find("x")->second, 10);

  Map moved = std::move(original);
  EXPECT_EQ(moved.at("y"), 2);
  // Erasing by key after the move works only if lookup came along with the entries.
  moved.erase("x");
  EXPECT_EQ(Keys(moved), (std::vector<std::string>{"y"}));
  EXPECT_EQ(moved, (Map{{"y", 2}}));
  EXPECT_NE(moved, (Map{{"y", 3}}));
}

TEST(OrderedMap, CopyAssignmentReplacesEntriesAndIndex) {
  Map source{{"p", 1}, {"q", 2}};
  Map target{{"q", 7}, {"old", 8}};
  target = source;
  EXPECT_EQ(Keys(target), (std::vector<std::string>{"p", "q"}));
  EXPECT_FALSE(target.contains("old"));
  // The copy's index points into its own entries, not the source's.
  target.at("q") = 20;
  target.erase("p");
  target["r"] = 3;
  EXPECT_EQ(Keys(source), (std::vector<std::string>{"p", "q"}));
  EXPECT_EQ(source.at("q"), 2);
  EXPECT_EQ(Keys(target), (std::vector<std::string>{"q", "r"}));
  EXPECT_EQ(target.find("q")->second, 20);

  const Map& self = target;
  // A self-assignment through the reference: clearing the target before copying would lose both
  // entries.
  target = self;
  EXPECT_EQ(target, (Map{{"q", 20}, {"r", 3}}));
  EXPECT_EQ(target.find("r")->second, 3);

  using std::swap;
  // The unqualified call can pick a swap from the map's own namespace, with std::swap as the
  // fallback. Whole contents change places: source now holds q = 20 and r = 3, target p = 1 and q
  // = 2.
  swap(source, target);
  EXPECT_EQ(Keys(source), (std::vector<std::string>{"q", "r"}));
  EXPECT_EQ(source.find("r")->second, 3);
  EXPECT_EQ(target.at("p"), 1);
}

}  // namespace
