/*
 * Checks how the text of evolution options becomes named groups of records, and how a number is
 * read from a record. The text parser accepts a JSON object and gives nothing for other input,
 * while the strictness about single records lies in RecordNumber.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "base/Json.h"
#include "collection/model/RequirementText.h"

namespace {

// An evolution option's record number too wide for 32 bits is no number: wrapped, 4294967359 would ask for
// 63 (faith) and 4294967297 for one of it.
TEST(RequirementText, EvolveOptionNumbersAreReadOnlyWhenTheyFitThirtyTwoBits) {
  const auto options = RequirementText::EvolveOptions(
      R"({"normal": [{"id": "2001", "num": 8}, {"id": 4294967359, "num": "4294967297"}, 7], "rare": {}})");
  ASSERT_TRUE(options);
  ASSERT_EQ(options->size(), 2u);
  const base::Json& records = options->at("normal");
  // The stray 7 stays in the list, so a caller meets it as a record and gets no number from it.
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(RequirementText::RecordNumber(records[0], "id"), 2001);
  EXPECT_EQ(RequirementText::RecordNumber(records[0], "num"), 8);
  EXPECT_EQ(RequirementText::RecordNumber(records[1], "id"), std::nullopt);
  EXPECT_EQ(RequirementText::RecordNumber(records[1], "num"), std::nullopt);
  EXPECT_EQ(RequirementText::RecordNumber(records[2], "id"), std::nullopt) << "no record";
  EXPECT_EQ(RequirementText::RecordNumber(records[0], "count"), std::nullopt);
  // A fraction is refused rather than cut to 1.
  EXPECT_EQ(RequirementText::RecordNumber(base::Json::parse(R"({"id": 1.5})"), "id"), std::nullopt);
  EXPECT_TRUE(options->at("rare").is_object());
  for (const char* none : {"", "[]", R"(["normal"])", "{", "null"})
    EXPECT_EQ(RequirementText::EvolveOptions(none), std::nullopt) << none;
}

}  // namespace
