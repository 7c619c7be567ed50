#pragma once

#include <string>
#include <string_view>

// The reward an invited friend brings, as the property table's cell holds it: an array of {"id", "num"}
// objects. Any bytes read.
namespace invitedreward {

// The first entry's "num" text, shown in the invitation's words; "10" when the cell has none.
std::string Count(std::string_view cell);

}  // namespace invitedreward
