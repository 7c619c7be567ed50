// The shop's purchases: crates, recruits and their refresh, treasure packs and refills, medal goods, shields
// and the older resource rows.

#include "shop/screens/ShopData.h"

void ShopData::OnPurchaseMonsterCrate(int32_t id) {
  // PENDING(shop): the crate's free opening, else its price box, then R_OpenMonsterCrate
  (void)id;
}

void ShopData::OnPurchaseRuneChest(int32_t id) {
  // PENDING(shop): the card crate's free opening, else its price box, then R_OpenCardCrate
  (void)id;
}

void ShopData::OnPurchaseTrainerCard(int32_t index) {
  // PENDING(shop): the recruit box of the slot, whose buy sends R_BuyTC
  (void)index;
}

void ShopData::OnPurchaseTreasure(int32_t index) {
  // PENDING(shop): a store pack's purchase, or the refill's exchange box
  (void)index;
}

void ShopData::OnPurchaseByMedal(int32_t index) {
  // PENDING(shop): the medal good's box, whose buy sends R_MedalShopBuy
  (void)index;
}

void ShopData::OnPurchaseShield(int32_t index) {
  // PENDING(shop): the shield's price box, whose yes sends R_BuyShield
  (void)index;
}

void ShopData::OnPurchaseResource(int32_t index) {
  // PENDING(shop): the older resource row's exchange box
  (void)index;
}

void ShopData::OnClickRefreshTc() {
  // PENDING(shop): the paid refresh's price box, whose yes asks for a new list
}

void ShopData::RequestTcList(int32_t diamonds) {
  // PENDING(shop): R_RefreshRecruitTC with the diamonds, behind the waiting icon
  (void)diamonds;
}
