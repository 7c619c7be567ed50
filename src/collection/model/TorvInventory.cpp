#include "collection/model/TorvInventory.h"

#include "collection/model/CardManager.h"

namespace {

// eResourceType's numbers for the tracked resources.
constexpr int32_t kDiamond = 61;
constexpr int32_t kGold = 62;
constexpr int32_t kFaith = 63;
constexpr int32_t kSupplies = 64;
constexpr int32_t kStamina = 65;

}  // namespace

TorvInventory& TorvInventory::instance() {
  static TorvInventory* made = [] {
    auto* inventory = new TorvInventory();  // lives for the whole run
    inventory->Init();
    return inventory;
  }();
  return *made;
}

void TorvInventory::Init() {
  for (int32_t id : {kGold, kFaith, kSupplies, kDiamond, kStamina})
    m_ConsumablesCounts.insert_or_assign(id, 0);
  // PENDING(shop): the current gold, faith, supplies, diamonds and stamina points of CurrencyManager under
  // 62, 63, 64, 61 and 65, and OnGoldChanged .. OnStaminasChanged subscribed to its change events
}

int32_t TorvInventory::GetConsumableCount(int32_t id) const {
  auto tracked = m_ConsumablesCounts.find(id);
  if (tracked != m_ConsumablesCounts.end()) return tracked->second;
  return CardManager::Instance().GetConsumableCardNum(id);
}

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
