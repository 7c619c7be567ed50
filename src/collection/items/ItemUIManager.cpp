/*
 * Resets the items screen's choices and tests whether an added amount still fits under a
 * currency's storage limit.
 */
#include "collection/items/ItemUIManager.h"

#include "collection/model/Cards.h"
#include "collection/model/TrainerCard.h"
#include "shop/currency/CurrencyManager.h"

void ItemUIManager::Clear() {
  m_SelTab = kTabNormal;
  m_SelectedCard.reset();
}

bool ItemUIManager::CheckStorageIsFull(int32_t id, int64_t Num) {
  const CurrencyManager& currencies = *CurrencyManager::Instance();
  switch (static_cast<eResourceType>(id)) {
    case eResourceType::Gold:
      // Filling a store exactly still fits: with 90 held and a limit of 100, adding 10 passes and
      // 11 does not.
      return currencies.Gold() + Num > currencies.GoldLimit;
    case eResourceType::Faith:
      return currencies.Faith() + Num > currencies.FaithLimit;
    case eResourceType::Supplies:
      return currencies.Supplies() + Num > currencies.SuppliesLimit;
    default:
      return false;
  }
}
