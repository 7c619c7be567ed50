/*
 * Gives the monster screens one short way to the text, menu, popup and stock singletons; each call
 * asks the singleton again, so no pointer is kept here.
 */
#include "collection/detail/DetailCommon.h"

#include "collection/model/CardManager.h"
#include "collection/model/MonsterDetailManager.h"
#include "datatables/texts/TextManager.h"
#include "shop/currency/CurrencyManager.h"
#include "ui/MenuManager.h"
#include "ui/boxes/Dialogs.h"

namespace monsterdetail {

const TextManager& Texts() {
  return TextManager::GetInstance();
}

MenuManagerBase& Menus() {
  return *MenuManagerTorv::Instance();
}

// When no popup can be made, the message is dropped silently.
void Toast(const std::string& text) {
  if (auto* pop = Menus().CreateMenu<PopUI>(true)) pop->Show(text);
}

int32_t Held(int32_t id) {
  if (id == MonsterDetailManager::kFaithId) return CurrencyManager::Instance()->Faith();
  return CardManager::Instance().GetConsumableCardNum(id);
}

}  // namespace monsterdetail
