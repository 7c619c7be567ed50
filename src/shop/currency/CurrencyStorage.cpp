// The storage limits that banks, depots and monuments give, and the share of a stored total that each of them
// shows.

#include "shop/currency/CurrencyManager.h"
#include "ui/MenuManager.h"

#include "city/buildings/BuildingHandlerManager.h"
#include "city/buildings/kinds/StorageHandler.h"
#include "city/screens/ScreenHandler_MainUI.h"

namespace {

// The storage buildings in function that hold a type, in the building registry's order.
std::vector<CurrencyManager::Store> StoresOf(eResourceType type) {
  std::vector<CurrencyManager::Store> stores;
  for (auto& [uid, handler] : BuildingHandlerManager::instance().HandlerDic) {
    // A null handler, another kind of building or a storage building out of function is skipped,
    // so it adds neither to a limit nor to a split.
    if (!handler || handler->BuildingType() != eBuildingType::Storage || !handler->InFunction()) continue;
    const auto* storage = dynamic_cast<const StorageHandler*>(handler.Get());
    if (storage && storage->ResType() == type) stores.push_back({uid, storage->StorageLimit()});
  }
  return stores;
}

}  // namespace

void CurrencyManager::ChangeStorageLimit(eResourceType type, int32_t oldValue, int32_t newValue) {
  if (type == eResourceType::Faith) {
    // The limit moves by the difference instead of being counted anew: at a limit of 5000, a
    // building going from 1000 to 1500 gives 5500. The old capacity must therefore already be part
    // of the limit, and each change may be passed in only once.
    FaithLimit += newValue - oldValue;
    // Writing the amount back unchanged sends it through the setter's clamp, against the limit set
    // just above.
    SetFaith(Faith());
    if (auto* main = MenuManagerTorv::Instance()->FindMenu<ScreenHandler_MainUI>()) main->RefreshResGauge();
  } else if (type == eResourceType::Gold) {
    GoldLimit += newValue - oldValue;
    SetGold(Gold());
  }
}

void CurrencyManager::CalcStorageLimit() {
  // The limits start again from zero, so calling this repeatedly does not add the same buildings
  // twice.
  GoldLimit = 0;
  FaithLimit = 0;
  SuppliesLimit = 0;
  for (const Store& store : StoresOf(eResourceType::Gold))
    GoldLimit += store.capacity;
  for (const Store& store : StoresOf(eResourceType::Faith))
    FaithLimit += store.capacity;
  for (const Store& store : StoresOf(eResourceType::Supplies))
    SuppliesLimit += store.capacity;
}

int32_t CurrencyManager::GetCurrentStorageEvenly(int32_t uId, eResourceType type) {
  int key = int(type);
  int32_t total = type == eResourceType::Gold       ? Gold()
                  : type == eResourceType::Supplies ? Supplies()
                                                    : Faith();
  auto& shares = m_StorageDic[key];
  // The split is kept per type and made again only when the total differs from the one last split.
  if (total != m_LastTotalAmount[key]) {
    m_LastTotalAmount[key] = total;
    shares.clear();
    // The shares are already cleared here, so later calls with the same total find no entry and
    // also return 0.
    if (total < 1) return 0;
    shares = SplitEvenly(total, StoresOf(type));
  }
  auto found = shares.find(uId);
  return found == shares.end() ? 0 : found->second;
}

// Each round fills the stores that are too small for the even share and divides the rest again.
// With 101 over capacities 10, 50 and 80, the share is 33 and the 10 is filled; 91 over two gives
// 45 with 1 left over, so the result is 10, 46 and 45.
base::OrderedMap<int32_t, int32_t> CurrencyManager::SplitEvenly(int32_t total, std::vector<Store> stores) {
  base::OrderedMap<int32_t, int32_t> shares;
  int64_t remaining = total;
  while (!stores.empty()) {
    int64_t share = remaining / int64_t(stores.size());
    bool filledAny = false;
    // From the last to the first, every store that the share would overflow takes its capacity.
    for (size_t i = stores.size(); i-- > 0;) {
      // Going backwards keeps the smaller indexes valid after an erase. The share stays fixed
      // during the pass, and a filled store takes no more than it, so the share of the remaining
      // stores cannot shrink.
      if (stores[i].capacity <= share) {
        shares[stores[i].uid] = stores[i].capacity;
        remaining -= stores[i].capacity;
        stores.erase(stores.begin() + std::ptrdiff_t(i));
        filledAny = true;
      }
    }
    if (filledAny) continue;
    // No store was filled in this round, so each has room for at least one more than the share.
    // What a store cannot take of the leftover moves on to the next one.
    int64_t leftover = remaining - int64_t(stores.size()) * share;
    for (const Store& store : stores) {
      int64_t taken = share + leftover;
      if (taken > store.capacity) {
        shares[store.uid] = store.capacity;
        leftover = taken - store.capacity;
      } else {
        shares[store.uid] = static_cast<int32_t>(taken);
        leftover = 0;
      }
    }
    break;
  }
  return shares;
}
