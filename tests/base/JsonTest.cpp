/*
 * Checks JSON parsing that keeps object keys in source order, limits nesting depth, and reports
 * bad input as JsonError or, in the Try form, as an empty optional. A small generator builds the
 * deeply nested input.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "base/Json.h"

namespace {

std::string Nested(int depth, std::string_view open, std::string_view close) {
  std::string text;
  for (int i = 0; i < depth; ++i)
    text += open;
  text += "1";
  for (int i = 0; i < depth; ++i)
    text += close;
  return text;
}

TEST(Json, ParsesKeepingKeyOrder) {
  const base::Json value = base::ParseJson(R"({"z": 1, "a": [true, null, "x\u00e9"], "m": {"k": 2.5}})");
  std::string keys;
  for (const auto& [key, item] : value.items())
    keys += key;
  // Sorted keys would give amz instead.
  EXPECT_EQ(keys, "zam");
  EXPECT_EQ(value["a"][2].get<std::string>(), "x\xC3\xA9");
  EXPECT_EQ(value["m"]["k"].get<double>(), 2.5);
  EXPECT_EQ(value.dump(), R"({"z":1,"a":[true,null,"xé"],"m":{"k":2.5}})");
}

TEST(Json, RefusesNestingPastTheBound) {
  EXPECT_NO_THROW(base::ParseJson(Nested(64, "[", "]")));
  EXPECT_NO_THROW(base::ParseJson(Nested(63, "{\"k\":", "}")));
  EXPECT_THROW(base::ParseJson(Nested(65, "[", "]")), base::JsonError);
  EXPECT_THROW(base::ParseJson(Nested(100000, "[", "]")), base::JsonError);  // would overflow the stack
  // Each repeat opens an array and an object, so this is 130 levels deep; both kinds of bracket
  // count toward the bound.
  EXPECT_FALSE(base::TryParseJson(Nested(65, "[{\"a\":", "}]")).has_value());
  EXPECT_THROW(base::ParseJson(Nested(3, "[", "]"), 2), base::JsonError);
  // Brackets inside strings do not count, escaped quotes do not end them.
  const std::string text = R"(["[[[[[[\"[[[[", 1])";
  EXPECT_EQ(base::JsonNestingDepth(text), 1);
  EXPECT_NO_THROW(base::ParseJson(text, 1));
}

TEST(Json, ReportsBadInputAsJsonError) {
  // The byte C3 starts a two-byte UTF-8 sequence that the quote cuts short. The last entry is a
  // complete value followed by extra text.
  for (const char* bad : {"", "{", "[1,]", "{\"a\" 1}", "nul", "\"\xC3\"", "[1] x"}) {
    EXPECT_THROW(base::ParseJson(bad), base::JsonError) << bad;
    EXPECT_FALSE(base::TryParseJson(bad).has_value()) << bad;
  }
  EXPECT_EQ(base::TryParseJson(" [1, 2] ")->size(), 2u);
}

}  // namespace
