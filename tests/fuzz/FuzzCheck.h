#pragma once

#include <cstdlib>

// A fuzz target's assertion: a broken promise aborts, and the fuzzer keeps the input that broke it.
inline void Check(bool condition) {
  if (!condition) std::abort();
}
