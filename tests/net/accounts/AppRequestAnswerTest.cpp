/*
 * Checks how an app request's answer becomes a list of recipients, with a table that pairs answer
 * texts with the expected parts or with no list.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "net/accounts/AppRequestAnswer.h"

namespace {

using Parts = std::vector<std::string>;

// An empty "to" still gives one empty part, unlike a missing key. An array is split as its JSON
// text.
TEST(AppRequestAnswer, TheRecipientsAreTheToTextSplitAtCommas) {
  const struct {
    const char* answer;
    std::optional<Parts> recipients;
  } cases[] = {
      {R"({"request":"1","to":"friend-a,friend-b"})", Parts{"friend-a", "friend-b"}},
      {R"({"request":"2","to":""})", Parts{""}},
      {R"({"to":"a,,b,"})", Parts{"a", "", "b", ""}},
      {R"({"to":["a","b"]})", Parts{R"(["a")", R"("b"])"}},
      {R"({"to":null})", Parts{"null"}},
      {R"({"request":"3"})", std::nullopt},
      {R"(["to"])", std::nullopt},
      {R"("to")", std::nullopt},
      {"not json", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases)
    EXPECT_EQ(apprequest::Recipients(c.answer), c.recipients) << c.answer;
}

}  // namespace
