#pragma once

#include <functional>

namespace testsupport {

// Puts process-wide state back before every test of the program, so that no test sees what an earlier one
// loaded, installed or left behind, whatever order they run in. Each test folder registers what its
// libraries keep (tables, caches, handlers) from a file of its own:
//
//   const bool kRegistered = testsupport::ResetBeforeEachTest([] { SomeCache::ForgetForTests(); });
//
// Resets run in the order they were registered, before the test's fixture is made.
bool ResetBeforeEachTest(std::function<void()> reset);

// Runs the registered resets at once, as before a test: for a test of what they put back.
void RunResetsNow();

}  // namespace testsupport
