#pragma once

#include <optional>
#include <string>

namespace TorvProtocol {

// A text on the wire: absent or null is nullopt, which differs from the empty text.
using Text = std::optional<std::string>;

}  // namespace TorvProtocol
