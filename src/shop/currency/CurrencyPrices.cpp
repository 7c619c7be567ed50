// What remaining time and missing resources cost in diamonds. Time and an amount counted from an empty store
// are priced by the table library (datatables/DiamondPrices.h), as the server prices them; filling the
// player's own stores is priced here. The arithmetic is in single-precision floats in the order the prices
// were tuned with, then cut toward zero.

#include <algorithm>

#include "datatables/ConfigLibInterface.h"
#include "datatables/DiamondPrices.h"
#include "shop/currency/CurrencyManager.h"

namespace {

constexpr float kFirstBand = 0.1f;  // fill bands of a store: 0 to 10 %, 10 to 50 %, 50 to 100 %
constexpr float kSecondBand = 0.5f;
constexpr float kSecondBandWidth = 0.4f;

int32_t Truncate(float price) {
  return ConfigLib::DiamondsOf(price);
}

int32_t AtLeastOne(float price) {
  return std::max(1, Truncate(price));
}

// One exchange row's rate and band coefficients; a type without rows prices as one diamond.
struct Rates {
  float rate = 0;
  float c0 = 0;
  float c1 = 0;
  float c2 = 0;
  bool found = false;
};

Rates RatesOf(int type, int32_t limit) {
  const ConfigLib::ResExData* row = CurrencyManager::GetResExData(type, limit);
  if (!row) return {};
  return {float(row->Rate), row->Coef[0], row->Coef[1], row->Coef[2], true};
}

}  // namespace

int32_t CurrencyManager::TimeToDiamond(int32_t time) {
  return ConfigLib::TimeToDiamond(ConfigLib::ConfigLibInterface::Instance(), time);
}

const ConfigLib::ResExData* CurrencyManager::GetResExData(int type, int32_t amount) {
  return ConfigLib::ResExchangeRow(ConfigLib::ConfigLibInterface::Instance(), type, amount);
}

int32_t CurrencyManager::ResToDiamond(int type, int coefIdx, int32_t amount) {
  CurrencyManager* currencies = Instance();
  float limit = 1;
  float held = 0;
  if (type == int(eResourceType::Gold)) {
    limit = float(currencies->GoldLimit);
    held = float(currencies->Gold());
  } else if (type == int(eResourceType::Faith)) {
    limit = float(currencies->FaithLimit);
    held = float(currencies->Faith());
  }
  Rates r = RatesOf(type, Truncate(limit));
  if (!r.found) return 1;
  float fill = limit == 0 ? 0.0f : held / limit;
  float band0 = r.rate * r.c0;
  float band1 = r.rate * r.c1;
  float band2 = r.rate * r.c2;
  switch (coefIdx) {
    case 2:
      if (fill < kFirstBand)
        return AtLeastOne((kFirstBand * limit - held) / band0 + kSecondBandWidth * limit / band1 +
                          kSecondBand * limit / band2);
      if (fill < kSecondBand)
        return AtLeastOne((kSecondBand * limit - held) / band1 + kSecondBand * limit / band2);
      return AtLeastOne((limit - held) / band2);
    case 1:
      if (fill < kFirstBand)
        return AtLeastOne((kFirstBand * limit - held) / band0 + kSecondBandWidth * limit / band1);
      if (fill < kSecondBand) return AtLeastOne((kSecondBand * limit - held) / band1);
      return 1;
    case 0:
      if (amount != 0) return AtLeastOne(float(amount) / band0);
      return AtLeastOne((kFirstBand * limit - held) / band0);
    default:
      return 1;
  }
}

int32_t CurrencyManager::ResToDiamond(eResourceType type, int32_t amount) {
  CurrencyManager* currencies = Instance();
  const int32_t limit = type == eResourceType::Supplies ? currencies->SuppliesLimit
                        : type == eResourceType::Faith  ? currencies->FaithLimit
                        : type == eResourceType::Gold   ? currencies->GoldLimit
                                                        : 0;
  return ConfigLib::ResourceToDiamond(ConfigLib::ConfigLibInterface::Instance(), int(type), limit, amount);
}
