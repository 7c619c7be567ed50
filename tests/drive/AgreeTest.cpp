#include <gtest/gtest.h>

#include "drive/ClientRun.h"

namespace {

// The `agree` verb's comparison of what the client holds with what the sandbox stored, id by id.
TEST(Agree, NamesEveryIdTheTwoSidesHoldApart) {
  const struct {
    std::map<int32_t, int64_t> shown;
    std::map<int32_t, int64_t> stored;
    const char* differences;
  } cases[] = {
      {{}, {}, ""},
      {{{61, 100}, {65, 2}}, {{61, 100}, {65, 2}}, ""},
      {{{61, 100}}, {{61, 200}}, " item 61 100:200"},
      {{{61, 100}}, {}, " item 61 100:0"},
      {{}, {{65, 3}}, " item 65 0:3"},
      {{{65, 3}, {61, 1}}, {{61, 2}, {66, 4}}, " item 61 1:2 item 65 3:0 item 66 0:4"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(drive::CountDifferences("item", c.shown, c.stored), c.differences);
}

}  // namespace
