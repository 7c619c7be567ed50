#include "support/TestIsolation.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace testsupport {
namespace {

std::vector<std::function<void()>>& Resets() {
  static std::vector<std::function<void()>> resets;
  return resets;
}

class ResetListener : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override { RunResetsNow(); }
};

}  // namespace

void RunResetsNow() {
  for (const auto& reset : Resets())
    reset();
}

bool ResetBeforeEachTest(std::function<void()> reset) {
  // The listener joins with the first registration; gtest owns it from then on.
  if (Resets().empty()) ::testing::UnitTest::GetInstance()->listeners().Append(new ResetListener);
  Resets().push_back(std::move(reset));
  return true;
}

}  // namespace testsupport
