// What remaining time and missing resources cost in diamonds. The arithmetic is in single-precision floats
// in the order the prices were tuned with, then cut toward zero.

#include <cmath>
#include <limits>

#include "datatables/ConfigLibInterface.h"
#include "shop/currency/CurrencyManager.h"

namespace {

constexpr int32_t kMinute = 60;
constexpr int32_t kHour = 3600;
constexpr int32_t kDay = 86400;
constexpr float kMinuteToHour = 3540;  // the spans between the anchors, in seconds
constexpr float kHourToDay = 82800;
constexpr float kDayToWeek = 518400;
constexpr float kFirstBand = 0.1f;  // fill bands of a store: 0 to 10 %, 10 to 50 %, 50 to 100 %
constexpr float kSecondBand = 0.5f;
constexpr float kSecondBandWidth = 0.4f;

// A float price as diamonds: cut toward zero, kept inside 32 bits.
int32_t Truncate(float price) {
  if (std::isnan(price)) return 0;
  if (price >= 2147483520.0f) return std::numeric_limits<int32_t>::max();
  if (price <= -2147483648.0f) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(price);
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
  if (time < 1) return 0;
  const ConfigLib::PropertyData& p = ConfigLib::ConfigLibInterface::Instance().GetPropertyData();
  if (time <= kMinute) return p.TimeCvtCpSec;
  float price;
  if (time <= kHour) {
    price = float(p.TimeCvtCpHour - p.TimeCvtCpMin) / kMinuteToHour * float(time - kMinute) +
            float(p.TimeCvtCpMin);
  } else if (time <= kDay) {
    price =
        float(p.TimeCvtCpDay - p.TimeCvtCpHour) / kHourToDay * float(time - kHour) + float(p.TimeCvtCpHour);
  } else {
    // Past a week the last line keeps its slope.
    price = float(p.TimeCvtCpWeek - p.TimeCvtCpDay) / kDayToWeek * float(time - kDay) + float(p.TimeCvtCpDay);
  }
  return Truncate(price);
}

const ConfigLib::ResExData* CurrencyManager::GetResExData(int type, int32_t amount) {
  const std::vector<ConfigLib::ResExData>* rows =
      ConfigLib::ConfigLibInterface::Instance().GetShopResExchangeDatas(type);
  if (!rows || rows->empty()) return nullptr;
  for (const ConfigLib::ResExData& row : *rows) {
    if (row.Max >= amount) return &row;
  }
  return &rows->back();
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
  int32_t limit = 0;
  switch (type) {
    case eResourceType::Supplies:
      limit = currencies->SuppliesLimit;
      break;
    case eResourceType::Faith:
      limit = currencies->FaithLimit;
      break;
    case eResourceType::Gold:
      limit = currencies->GoldLimit;
      break;
    default: {
      Rates r = RatesOf(int(type), 0);
      return r.found ? AtLeastOne(float(amount) / (r.rate * r.c0)) : 1;
    }
  }
  Rates r = RatesOf(int(type), limit);
  if (!r.found) return 1;
  float l = float(limit);
  float a = float(amount);
  float band0 = r.rate * r.c0;
  float band1 = r.rate * r.c1;
  float band2 = r.rate * r.c2;
  float share = limit == 0 ? 0.0f : a / l;
  if (limit == 0 || share < kFirstBand) return AtLeastOne(a / band0);
  if (share < kSecondBand) return AtLeastOne(kFirstBand * l / band0 + (a - kFirstBand * l) / band1);
  return AtLeastOne(kFirstBand * l / band0 + kSecondBandWidth * l / band1 + (a - kSecondBand * l) / band2);
}
