/*
 * Answers how many of an id the player has, from a small map of live resource amounts or from the
 * card inventory. Init copies the present amounts out of the currency manager and subscribes to
 * its change events; from then on the handlers overwrite the entries. GetConsumableCount looks in
 * the map first and asks the card manager only for ids not found there.
 */
#include "collection/model/TorvInventory.h"
#include "shop/currency/CurrencyManager.h"

#include "collection/model/CardManager.h"

namespace {

// eResourceType's numbers for the tracked resources.
constexpr int32_t kDiamond = 61;
constexpr int32_t kGold = 62;
constexpr int32_t kFaith = 63;
constexpr int32_t kSupplies = 64;
constexpr int32_t kStamina = 65;

}  // namespace

// The first call creates and subscribes the one instance. The events hold its address, so it is
// never deleted.
TorvInventory& TorvInventory::instance() {
  static TorvInventory* made = [] {
    auto* inventory = new TorvInventory();  // lives for the whole run
    inventory->Init();
    return inventory;
  }();
  return *made;
}

void TorvInventory::ResetForTests() {
  TorvInventory& inventory = instance();
  CurrencyManager& currencies = *CurrencyManager::Instance();
  // The old listeners must go before Init runs again, or each change would reach the inventory
  // twice. This also covers a first call to instance() just above, which has already subscribed
  // once.
  for (CurrencyManager::ChangedEvent* event :
       {&currencies.OnGoldChanged, &currencies.OnFaithChanged, &currencies.OnSuppliesChanged,
        &currencies.OnDiamondsChanged, &currencies.OnStaminasChanged})
    event->RemoveAll(&inventory);
  inventory.m_ConsumablesCounts.clear();
  inventory.Init();
}

// Each call adds another set of listeners, so a repeated call needs the earlier ones removed
// first, as ResetForTests does.
void TorvInventory::Init() {
  CurrencyManager& currencies = *CurrencyManager::Instance();
  m_ConsumablesCounts.insert_or_assign(kGold, currencies.Gold());
  m_ConsumablesCounts.insert_or_assign(kFaith, currencies.Faith());
  m_ConsumablesCounts.insert_or_assign(kSupplies, currencies.Supplies());
  m_ConsumablesCounts.insert_or_assign(kDiamond, currencies.Diamonds());
  m_ConsumablesCounts.insert_or_assign(kStamina, currencies.CurStaminaInfo().Points());
  currencies.OnGoldChanged.Add(this, &TorvInventory::OnGoldChanged);
  currencies.OnFaithChanged.Add(this, &TorvInventory::OnFaithChanged);
  currencies.OnSuppliesChanged.Add(this, &TorvInventory::OnSuppliesChanged);
  currencies.OnDiamondsChanged.Add(this, &TorvInventory::OnDiamondsChanged);
  currencies.OnStaminasChanged.Add(this, &TorvInventory::OnStaminasChanged);
}

int32_t TorvInventory::GetConsumableCount(int32_t id) const {
  auto tracked = m_ConsumablesCounts.find(id);
  // A tracked resource with an amount of 0 is still found, so 0 is returned without asking the
  // card inventory.
  if (tracked != m_ConsumablesCounts.end()) return tracked->second;
  return CardManager::Instance().GetConsumableCardNum(id);
}

// The value is the new total and not a difference: after a fall from 100 to 80 the handler stores
// 80. The old amount and the limit are ignored, here and in the handlers below.
void TorvInventory::OnGoldChanged(int32_t value, int32_t, int32_t) {
  m_ConsumablesCounts[kGold] = value;
}
void TorvInventory::OnFaithChanged(int32_t value, int32_t, int32_t) {
  m_ConsumablesCounts[kFaith] = value;
}
void TorvInventory::OnSuppliesChanged(int32_t value, int32_t, int32_t) {
  m_ConsumablesCounts[kSupplies] = value;
}
void TorvInventory::OnDiamondsChanged(int32_t value, int32_t, int32_t) {
  m_ConsumablesCounts[kDiamond] = value;
}
void TorvInventory::OnStaminasChanged(int32_t value, int32_t, int32_t) {
  m_ConsumablesCounts[kStamina] = value;
}
