#pragma once

#include <cstdint>
#include <string>

#include "engine/graphics/Color.h"

class CanvasGroupRevealer;
class ScreenHandlerUIBase;

// Small things the upgrade, evolve and awaken screens all do.
namespace upgradescreen {

// A cost the player cannot pay, and a gain.
inline constexpr engine::Color kRed{1, 0, 0, 1};
inline constexpr engine::Color kGreen{0, 1, 0, 1};
// The faith resource's item id.
inline constexpr int32_t kFaithId = 63;
// How long a confirmation panel takes to fade in or out.
inline constexpr float kConfirmFade = 0.5f;

// The words of a text key in the player's language.
std::string Words(const std::string& key);
// The rising toast with these words.
void Toast(const std::string& text);
// Starts showing or hiding a panel; a missing panel is skipped.
void Reveal(CanvasGroupRevealer* panel, bool shown);
// The back key on a screen of the monster family: the management screen, when it is open, closes the whole
// family; a screen opened on its own closes itself.
bool FamilyBack(ScreenHandlerUIBase& screen);

}  // namespace upgradescreen
