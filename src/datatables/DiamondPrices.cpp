/*
 * Time past the first minute is priced on straight lines between property anchors, and resources
 * by dividing amounts by a row's Rate times the Coef of each fill band. Float prices become whole
 * diamonds only at the last step, through DiamondsOf. The two resource functions share
 * ResExchangeRow for the row and AtLeastOne for the minimum, and no state is kept here between
 * calls.
 */
#include "datatables/DiamondPrices.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "datatables/ConfigLibInterface.h"

namespace ConfigLib {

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
// The resource types whose price depends on the store's limit.
constexpr int kGold = 62;
constexpr int kFaith = 63;
constexpr int kSupplies = 64;

// The cut comes before the minimum: 0.9 becomes 0 and then 1, 1.9 becomes 1, and a negative or NaN
// price also ends at 1.
int32_t AtLeastOne(float price) {
  return std::max(1, DiamondsOf(price));
}

}  // namespace

int32_t DiamondsOf(float price) {
  if (std::isnan(price)) return 0;
  // Both limits are tested before the cast, because converting a float outside the int32 range is
  // undefined. 2147483520 is the largest float below 2^31.
  if (price >= 2147483520.0f) return std::numeric_limits<int32_t>::max();
  if (price <= -2147483648.0f) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(price);
}

int32_t TimeToDiamond(ConfigLibInterface& tables, int32_t seconds) {
  if (seconds < 1) return 0;
  const PropertyData& p = tables.GetPropertyData();
  if (seconds <= kMinute) return p.TimeCvtCpSec;
  float price;
  if (seconds <= kHour) {
    // At 1830 seconds the fraction is 1770 / 3540, so the price is halfway between the minute and
    // hour anchors.
    price = float(p.TimeCvtCpHour - p.TimeCvtCpMin) / kMinuteToHour * float(seconds - kMinute) +
            float(p.TimeCvtCpMin);
  } else if (seconds <= kDay) {
    price = float(p.TimeCvtCpDay - p.TimeCvtCpHour) / kHourToDay * float(seconds - kHour) +
            float(p.TimeCvtCpHour);
  } else {
    price =
        float(p.TimeCvtCpWeek - p.TimeCvtCpDay) / kDayToWeek * float(seconds - kDay) + float(p.TimeCvtCpDay);
  }
  return DiamondsOf(price);
}

const ResExData* ResExchangeRow(ConfigLibInterface& tables, int type, int32_t limit) {
  const std::vector<ResExData>* rows = tables.GetShopResExchangeDatas(type);
  if (!rows || rows->empty()) return nullptr;
  for (const ResExData& row : *rows) {
    if (row.Max >= limit) return &row;
  }
  return &rows->back();
}

int32_t ResourceToDiamond(ConfigLibInterface& tables, int type, int32_t limit, int32_t amount) {
  const bool stored = type == kGold || type == kFaith || type == kSupplies;
  const ResExData* row = ResExchangeRow(tables, type, stored ? limit : 0);
  if (!row) return 1;
  const float rate = float(row->Rate);
  const float band0 = rate * row->Coef[0];
  const float band1 = rate * row->Coef[1];
  const float band2 = rate * row->Coef[2];
  const float a = float(amount);
  if (!stored) return AtLeastOne(a / band0);
  const float l = float(limit);
  // A zero limit is kept out of the division, and the next line prices it wholly at the first
  // band's rate.
  const float share = limit == 0 ? 0.0f : a / l;
  if (limit == 0 || share < kFirstBand) return AtLeastOne(a / band0);
  if (share < kSecondBand) return AtLeastOne(kFirstBand * l / band0 + (a - kFirstBand * l) / band1);
  // With limit 1000, amount 700 and bands giving 10, 20 and 40 units per diamond, this is 100/10 +
  // 400/20 + 200/40 = 35.
  return AtLeastOne(kFirstBand * l / band0 + kSecondBandWidth * l / band1 + (a - kSecondBand * l) / band2);
}

int32_t FillToDiamond(ConfigLibInterface& tables, int type, int band, int32_t limit, int32_t held,
                      int32_t amount) {
  const float l = float(limit);
  const float h = float(held);
  const ResExData* row = ResExchangeRow(tables, type, DiamondsOf(l));
  if (!row) return 1;
  const float rate = float(row->Rate);
  const float band0 = rate * row->Coef[0];
  const float band1 = rate * row->Coef[1];
  const float band2 = rate * row->Coef[2];
  const float fill = limit == 0 ? 0.0f : h / l;
  switch (band) {
    case 2:
      // With limit 1000, held 50 and bands giving 10, 20 and 40 units per diamond, this is 5 + 20
      // + 12.5, cut to 37.
      if (fill < kFirstBand)
        return AtLeastOne((kFirstBand * l - h) / band0 + kSecondBandWidth * l / band1 +
                          kSecondBand * l / band2);
      if (fill < kSecondBand) return AtLeastOne((kSecondBand * l - h) / band1 + kSecondBand * l / band2);
      return AtLeastOne((l - h) / band2);
    case 1:
      if (fill < kFirstBand) return AtLeastOne((kFirstBand * l - h) / band0 + kSecondBandWidth * l / band1);
      if (fill < kSecondBand) return AtLeastOne((kSecondBand * l - h) / band1);
      // At 50 % or more there is nothing left to fill for this band, so only the minimum is
      // charged.
      return 1;
    case 0:
      if (amount != 0) return AtLeastOne(float(amount) / band0);
      // A store already above 10 % makes this negative, which AtLeastOne raises to 1.
      return AtLeastOne((kFirstBand * l - h) / band0);
    default:
      return 1;
  }
}

}  // namespace ConfigLib
