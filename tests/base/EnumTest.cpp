/*
 * Checks that enums declared through the macros can be counted, listed, named and looked up by
 * name, both at run time and in constant expressions. Values follow the usual C++ rules: explicit,
 * one more than the previous, or computed from earlier members.
 */
#include <gtest/gtest.h>

#include "base/Enum.h"

namespace {

TORV_ENUM(eResourceType, int, Diamond = 61, Gold, Faith = 63, Supplies, Alias = 61);

struct Holder {
  TORV_NESTED_ENUM(eState, unsigned char, Idle, Running = 5, Done);
};

constexpr int kBase = 100;
TORV_ENUM(eDerived, int, First = kBase, Second = First + 10, Flag = 1 << 4, Negative = -(Second));

TEST(Enum, KnowsNamesAndValuesInDeclarationOrder) {
  EXPECT_EQ(static_cast<int>(eResourceType::Gold), 62);
  EXPECT_EQ(static_cast<int>(eResourceType::Supplies), 64);
  // The count is of declared members, not distinct values, so Alias counts although it shares 61
  // with Diamond. ASSERT stops the test before the indexing below could run past the end.
  ASSERT_EQ(base::EnumCount<eResourceType>(), 5u);
  const auto values = base::EnumValues<eResourceType>();
  EXPECT_EQ(values[0], eResourceType::Diamond);
  EXPECT_EQ(values[3], eResourceType::Supplies);
  EXPECT_EQ(base::EnumName(eResourceType::Faith), "Faith");
  // Members sharing a value read back as the first of them.
  EXPECT_EQ(base::EnumName(eResourceType::Alias), "Diamond");
  // A value without a member has an empty name, while EnumToString falls back to its digits.
  EXPECT_EQ(base::EnumName(static_cast<eResourceType>(99)), "");
  EXPECT_EQ(base::EnumToString(static_cast<eResourceType>(99)), "99");
  EXPECT_EQ(base::EnumFromName<eResourceType>("Supplies"), eResourceType::Supplies);
  EXPECT_EQ(base::EnumFromName<eResourceType>("Alias"), eResourceType::Diamond);
  EXPECT_FALSE(base::EnumFromName<eResourceType>("gold").has_value());
  EXPECT_TRUE(base::IsEnumMember<eResourceType>(63));
  EXPECT_FALSE(base::IsEnumMember<eResourceType>(60));
}

TEST(Enum, WorksInsideClassesAndAtCompileTime) {
  static_assert(base::EnumName(Holder::eState::Done) == "Done");
  static_assert(base::EnumFromName<Holder::eState>("Running") == Holder::eState::Running);
  static_assert(static_cast<int>(Holder::eState::Done) == 6);
  // std::byte is an enum too, but it was not declared through the macro, so NamedEnum must be
  // false for it.
  static_assert(!base::NamedEnum<std::byte>);
  EXPECT_EQ(base::EnumCount<Holder::eState>(), 3u);
}

TEST(Enum, MembersMayBeComputedFromEarlierOnes) {
  const auto values = base::EnumValues<eDerived>();
  ASSERT_EQ(values.size(), 4u);
  EXPECT_EQ(static_cast<int>(values[1]), 110);
  EXPECT_EQ(static_cast<int>(values[2]), 16);
  EXPECT_EQ(static_cast<int>(values[3]), -110);
  EXPECT_EQ(base::EnumName(eDerived::Negative), "Negative");
}

}  // namespace
