#pragma once

#include <stdexcept>
#include <string>

namespace TorvProtocol {

// A request or reply that does not have the shape its command's field list gives. The text names the key
// path ("Monsters[2].TCS1") and what was wrong; it never carries the offending value.
class ProtocolError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace TorvProtocol
