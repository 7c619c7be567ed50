#pragma once

#include <exception>
#include <string>

namespace engine {

// What a caught exception says, for a log line: its message, or, when it has none (a check that failed
// without a text, a type that says nothing), its type's name.
std::string ExceptionText(const std::exception& error);

}  // namespace engine
