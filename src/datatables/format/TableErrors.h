#pragma once

#include <stdexcept>
#include <string>

namespace ConfigLib {

// A table file that could not be read or parsed. The table is not kept, so the next request tries again.
class TableError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A look-up whose key must exist did not find it.
class KeyError : public std::out_of_range {
 public:
  using std::out_of_range::out_of_range;
};

}  // namespace ConfigLib
