#pragma once

#include <cstdint>
#include <string>

class MenuManagerBase;
class TextManager;

// What the monster screens share: the texts, the screen registry, the toast that answers a refusal, and
// how much of a cost's id the player holds.
namespace monsterdetail {

const TextManager& Texts();
MenuManagerBase& Menus();
void Toast(const std::string& text);
// Faith (id 63) from the purse, any other id from the card stock.
int32_t Held(int32_t id);

}  // namespace monsterdetail
