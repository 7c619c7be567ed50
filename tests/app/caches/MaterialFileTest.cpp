/*
 * Checks the reader that turns a material's JSON text into shader, queue, colors and floats, and
 * that it refuses malformed text, wrong types and numbers its fields cannot hold with
 * std::invalid_argument.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "app/caches/MaterialFile.h"

namespace {

TEST(MaterialFile, AFileIsReadInItsOwnOrder) {
  const MaterialFile file = ReadMaterialFile(
      R"({"shader": "Engine/UI", "queue": 3000, "colors": {"_Tint": [1, 0.5, 0, 1], "_Color": [0, 0, 0, 0.25]},
          "floats": {"_Glow": 0.5, "_Cut": 2}})");
  EXPECT_EQ(file.shader, "Engine/UI");
  EXPECT_EQ(file.queue, 3000);
  ASSERT_EQ(file.colors.size(), 2u);
  // "_Tint" precedes "_Color" as in the text; a container sorted by name would swap them.
  EXPECT_EQ(file.colors[0].first, "_Tint");
  // 0.25 has an exact float value, so comparing with == is sound here.
  EXPECT_EQ(file.colors[1].second[3], 0.25f);
  ASSERT_EQ(file.floats.size(), 2u);
  EXPECT_EQ(file.floats[1], (std::pair<std::string, float>{"_Cut", 2.0f}));
  // The queue is optional: a file without one is valid and leaves it unset.
  EXPECT_FALSE(ReadMaterialFile(R"({"shader": "Engine/Lit"})").queue);
}

// Numbers out of an int's or a float's range would be converted with undefined results: they are refused.
TEST(MaterialFile, WhatDoesNotDescribeAMaterialIsRefused) {
  // Only the shader is required. 3000000000 is past the int maximum of 2147483647, and 1e39 is
  // past the float maximum of about 3.4e38.
  const char* refused[] = {
      "",
      "[1]",
      R"({"colors": {}})",
      R"({"shader": 7})",
      R"({"shader": "Engine/UI", "queue": 1e300})",
      R"({"shader": "Engine/UI", "queue": 2.5})",
      R"({"shader": "Engine/UI", "queue": 3000000000})",
      R"({"shader": "Engine/UI", "queue": "3000"})",
      R"({"shader": "Engine/UI", "colors": {"_Color": [1, 0, 0]}})",
      R"({"shader": "Engine/UI", "colors": {"_Color": [1, 0, 0, 1e39]}})",
      R"({"shader": "Engine/UI", "colors": {"_Color": [1, 0, 0, "1"]}})",
      R"({"shader": "Engine/UI", "colors": [[1, 0, 0, 1]]})",
      R"({"shader": "Engine/UI", "floats": {"_Glow": -1e300}})",
      R"({"shader": "Engine/UI", "floats": "0.5"})",
  };
  for (const char* text : refused)
    EXPECT_THROW(ReadMaterialFile(text), std::invalid_argument) << text;
}

}  // namespace
