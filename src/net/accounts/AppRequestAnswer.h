#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What the social network answers when the player has sent the game's request to friends. Any bytes read.
namespace apprequest {

// The recipients the answer names: the text of its "to" member (a text as it stands, any other value by
// its JSON text) split at commas, empty parts kept, so a "to" of any kind names at least one part. Absent
// when the answer is no JSON object or has no "to", as when the player cancelled.
std::optional<std::vector<std::string>> Recipients(std::string_view answer);

}  // namespace apprequest
