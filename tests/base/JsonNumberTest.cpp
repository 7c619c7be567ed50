/*
 * Checks two ways of reading a 32-bit integer from a JSON value: one takes only JSON integers, the
 * other also text holding one. Each row is parsed once and given to both; an unfit value gives an
 * empty optional, not a shortened number.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>

#include "base/Json.h"
#include "base/JsonNumber.h"

namespace {

TEST(JsonNumber, OnlyIntegersThatFitThirtyTwoBitsAreRead) {
  struct Case {
    const char* json;
    std::optional<int32_t> number;
    std::optional<int32_t> numberOrText;
  };
  // 18446744073709551615 is the top of the unsigned 64-bit range and would become -1 if cast, so
  // the range check has to cover unsigned values too.
  const Case cases[] = {
      {"7", 7, 7},
      {"-2147483648", INT32_MIN, INT32_MIN},
      {"2147483647", INT32_MAX, INT32_MAX},
      {"2147483648", std::nullopt, std::nullopt},
      {"4294967299", std::nullopt, std::nullopt},   // wraps to 3
      {"-4294967296", std::nullopt, std::nullopt},  // wraps to 0
      {"18446744073709551615", std::nullopt, std::nullopt},
      {"1.5", std::nullopt, std::nullopt},
      {"1e300", std::nullopt, std::nullopt},
      {R"("42")", std::nullopt, 42},
      {R"("4294967299")", std::nullopt, std::nullopt},
      {R"(" 42 ")", std::nullopt, 42},
      {R"("4 2")", std::nullopt, std::nullopt},
      {R"("")", std::nullopt, std::nullopt},
      {"null", std::nullopt, std::nullopt},
      {"true", std::nullopt, std::nullopt},
      {"[1]", std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    const base::Json value = base::ParseJson(c.json);
    EXPECT_EQ(base::Int32Of(value), c.number) << c.json;
    EXPECT_EQ(base::Int32OrTextOf(value), c.numberOrText) << c.json;
  }
}

}  // namespace
