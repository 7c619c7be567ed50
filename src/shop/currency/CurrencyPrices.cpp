// What remaining time and missing resources cost in diamonds: the table library's prices
// (datatables/DiamondPrices.h), which the server charges too, over the player's own stores and limits.

#include "datatables/ConfigLibInterface.h"
#include "datatables/DiamondPrices.h"
#include "shop/currency/CurrencyManager.h"

// The method is static, so the price depends only on the table library's data and the time, not on
// what the player holds.
int32_t CurrencyManager::TimeToDiamond(int32_t time) {
  return ConfigLib::TimeToDiamond(ConfigLib::ConfigLibInterface::Instance(), time);
}

const ConfigLib::ResExData* CurrencyManager::GetResExData(int type, int32_t amount) {
  return ConfigLib::ResExchangeRow(ConfigLib::ConfigLibInterface::Instance(), type, amount);
}

// Only gold and faith have a store to fill here. For another type the price is asked with a limit
// of 1 and nothing held, so the call still has a limit above zero.
int32_t CurrencyManager::ResToDiamond(int type, int coefIdx, int32_t amount) {
  CurrencyManager* currencies = Instance();
  int32_t limit = 1;
  int32_t held = 0;
  if (type == int(eResourceType::Gold)) {
    limit = currencies->GoldLimit;
    held = currencies->Gold();
  } else if (type == int(eResourceType::Faith)) {
    limit = currencies->FaithLimit;
    held = currencies->Faith();
  }
  return ConfigLib::FillToDiamond(ConfigLib::ConfigLibInterface::Instance(), type, coefIdx, limit, held,
                                  amount);
}

// Unlike the overload with coefIdx, this one passes no held amount, so the price is the same
// however full the store is. Types other than supplies, faith and gold go in with a limit of 0.
int32_t CurrencyManager::ResToDiamond(eResourceType type, int32_t amount) {
  CurrencyManager* currencies = Instance();
  const int32_t limit = type == eResourceType::Supplies ? currencies->SuppliesLimit
                        : type == eResourceType::Faith  ? currencies->FaithLimit
                        : type == eResourceType::Gold   ? currencies->GoldLimit
                                                        : 0;
  return ConfigLib::ResourceToDiamond(ConfigLib::ConfigLibInterface::Instance(), int(type), limit, amount);
}
