#pragma once

#include <string>

class CanvasGroupRevealer;
class ScreenHandlerUIBase;

// Small things the upgrade, evolve and awaken screens all do.
namespace upgradescreen {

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
