#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "support/SandboxProcess.h"

namespace sandbox_test {

// Sends one command of type C, filled in by `fill`, alone in a batch; the exchange itself must go through
// (what the command answered is the caller's to check).
template <class C, class Fill>
std::unique_ptr<C> Ask(WireClient& client, Fill&& fill) {
  auto command = std::make_unique<C>();
  fill(*command);
  EXPECT_EQ(client.Send({command.get()}).Status, 200);
  return command;
}

}  // namespace sandbox_test
