#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace engine {
struct Sprite;
}

// What the alliance screen and the older alliance panel share beyond the commands themselves.

// The account's alliance follows the id: a player is in an alliance exactly when it is above 0.
void SetAccountAlliance(int32_t aid);

// The emblem "alliance_<symbol>" from the alliance archive; null when there is none of that number.
std::shared_ptr<engine::Sprite> AllianceEmblemSprite(int32_t symbol);

// "12/20".
std::string AllianceMembersText(int32_t members, int32_t total);
