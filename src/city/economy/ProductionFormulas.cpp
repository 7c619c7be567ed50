/*
 * Computes how much a factory or house has accumulated since its last check, without writing
 * anything back. For houses, GetTimeOfDestination feeds both HappinessAmountFormula and
 * AccumulateHouse; the latter cuts the elapsed time into stretches, averages the happiness over
 * each and passes it to GoldAmount or FaithHouseAmount through a lambda. Factories need no
 * happiness and go straight through SupplyAmountFormula. The results rest only on the records and
 * times passed in, apart from the constant tables, so a caller that stores a new amount must move
 * the check time with it or the same time counts twice.
 */
#include "city/economy/ProductionFormulas.h"

#include "city/economy/BuildingTables.h"
#include "city/economy/EconomyUnits.h"
#include "city/economy/PackedRecords.h"

namespace CityLib::CityLibUtility {

namespace {

constexpr int32_t ERROR_GOLD_BEFORE_HAPPINESS = 220;

constexpr int32_t MILLISECONDS_PER_HOUR = 3600000;
constexpr int32_t PERCENT = 100;
constexpr int32_t BASIC_SERVICES = BUFFTYPE_FIREPROTECTION | BUFFTYPE_SAFETY | BUFFTYPE_WATER |
                                   BUFFTYPE_ELECTRICITY | BUFFTYPE_EDUCATION | BUFFTYPE_HOSPITAL;
constexpr int32_t NUISANCES = BUFFTYPE_POLLUTION | BUFFTYPE_TRAFFICJAM;

// Elapsed time in whole hours and the seconds left over, capped at 40 days.
struct Elapsed {
  int64_t hours;
  int64_t seconds;
};

// An end before the start is not clamped: both parts then come out zero or negative. 5400 seconds
// split into 1 hour and 1800 seconds.
Elapsed Split(int64_t start, int64_t end) {
  int64_t dt = Sub64(end, start);
  if (dt > TIME_SECONDS_MAX) dt = TIME_SECONDS_MAX;
  const int64_t hours = dt / SECONDS_PER_HOUR;
  return {hours, dt - SECONDS_PER_HOUR * hours};
}

// Production summed in thousandths, rounded to whole hundredths; 501 to 999 round up.
int64_t RoundThousandths(int64_t total) {
  constexpr int64_t thousand = 1000;
  constexpr int64_t half = 500;
  return total / thousand + (total % thousand > half ? 1 : 0);
}

// Whether the happiness record's rate can move it at all. A rate of 0 (or one whose hundredfold wraps to
// 0) would divide by zero: such a record counts as at its destination.
bool Moves(const StorageInfo& storage) {
  return storage.m_Rate != 0 && Mul32(storage.m_Rate, PERCENT) != 0;
}

// The average happiness in whole percent over one stretch of a house's production, and the stretch's
// production by `amount` (the gold or faith formula).
template <typename Amount>
int64_t AccumulateHouse(const StorageInfo& record, const HappinessInfo& happinessInfo, int32_t timeNow,
                        Amount&& amount) {
  // Happiness changes until tDest and is taken as constant after it, so production is cut there.
  // With t0 = 0, tDest = 7200 and now = 10800, two hours count at the average and one at the
  // destination. The 40-day cap applies to each stretch separately.
  const int64_t tDest = GetTimeOfDestination(happinessInfo);
  const int64_t destination = happinessInfo.m_DestinationValue;
  const int64_t hundredPercent = 2 * PERCENT;
  int64_t t0 = record.m_LastCheckTime;
  // The stored amount is on the same scale as the production, thousandths of a hundredth, and is
  // only scaled down together with it at the end.
  int64_t total = StorageAmount(record);
  int64_t average = 0;
  if (tDest < timeNow) {
    if (t0 < tDest) {
      // Both ends are in hundredths of a percent, so dividing their sum by 200 gives the mean in
      // whole percent: (9000 + 5000) / 200 = 70.
      average = Add64(destination, HappinessAmountFormula(happinessInfo, t0)) / hundredPercent;
      total = Add64(total, amount(average, t0, tDest));
      t0 = tDest;
    }
    average = destination / PERCENT;
  } else {
    average =
        Add64(HappinessAmountFormula(happinessInfo, t0), HappinessAmountFormula(happinessInfo, timeNow)) /
        hundredPercent;
  }
  total = Add64(total, amount(average, t0, timeNow));
  return RoundThousandths(total);
}

}  // namespace

int64_t SupplyAmountFormula(SupplyInfo supplyInfo, int32_t timeNow) {
  const StorageInfo& storage = supplyInfo.m_StorageInfo;
  int64_t produced = 0;
  if (storage.m_Rate != 0) {
    const Elapsed elapsed = Split(storage.m_LastCheckTime, timeNow);
    // The bonus is a percentage on top of 100, which also turns the rate into hundredths. Rate 10
    // with bonus 20 gives 1200 an hour, so 5400 seconds produce 1200 + 600 = 1800, or 18 supplies.
    const int64_t perHour = Mul64(storage.m_Rate, Add32(storage.m_BuffValue, PERCENT));
    produced = Add64(Mul64(elapsed.hours, perHour),
                     Mul64(Mul64(perHour, elapsed.seconds), 1000) / MILLISECONDS_PER_HOUR);
  }
  const int64_t total = Add64(StorageAmount(storage), produced);
  const int64_t cap =
      Mul32(Constants_GetFactoryProductionStorageByLevel(supplyInfo.m_BuildingLevel), PERCENT);
  // The cap covers the stored amount as well as the new production.
  return total <= cap ? total : cap;
}

int32_t LackBasicHappinessBuff(Context& context, const BuildingInfo& houseBuildingInfo,
                               int32_t cityHallLevel) {
  // Buff types are single bits gathered into one mask. An item of an unknown version has type -1,
  // which sets every bit: no service then counts as missing and both nuisances count as present.
  // Without a record the mask stays 0 and each available basic service is missing.
  int32_t received = 0;
  const BuffRecordRef record = FindBuffRecord(context, houseBuildingInfo);
  if (record.list != nullptr) {
    const HeaderInfo header = GetHeaderInfoFromIntList(context, *record.list, record.pos);
    ForEachBuffInfo(context, *record.list, MoveForward_HeaderInfo(record.pos), header,
                    [&](const BuffInfo& buff) { received |= buff.m_BuffType; });
  }
  const int32_t available = BuffConstants_GetAvailableBuffFromCityHallLevel(cityHallLevel);
  return (available & ~received & BASIC_SERVICES) | (received & NUISANCES);
}

int32_t GetTimeOfDestination(HappinessInfo happinessInfo) {
  const StorageInfo& storage = happinessInfo.m_StorageInfo;
  if (!Moves(storage)) return storage.m_LastCheckTime;
  const int32_t rate = storage.m_Rate;
  const int32_t signedDiff = Sub32(happinessInfo.m_DestinationValue, storage.m_LastCheckStorage);
  // Only the distance matters here; whether happiness rises or falls is decided in
  // HappinessAmountFormula.
  const int32_t diff = signedDiff < 0 ? Sub32(0, signedDiff) : signedDiff;
  const int32_t hours = Div32(diff, rate);
  const int32_t ms =
      Div32(Mul32(Sub32(diff, Mul32(rate, hours)), MILLISECONDS_PER_HOUR), Mul32(rate, PERCENT));
  constexpr int32_t msPerSecond = 1000;
  int32_t tDest = Add32(Add32(storage.m_LastCheckTime, Mul32(hours, static_cast<int32_t>(SECONDS_PER_HOUR))),
                        ms / msPerSecond);
  // A started second counts as a full one: 1500 ms add 2 seconds.
  if (ms % msPerSecond != 0) tDest = Add32(tDest, 1);
  return tDest;
}

int32_t HappinessAmountFormula(HappinessInfo happinessInfo, int64_t timeNow) {
  const StorageInfo& storage = happinessInfo.m_StorageInfo;
  const int64_t stored = storage.m_LastCheckStorage;
  const int64_t destination = happinessInfo.m_DestinationValue;
  int64_t value = destination;
  // From this time on the destination itself is used, which drops any rounding left over from the
  // hourly change.
  if (timeNow < GetTimeOfDestination(happinessInfo)) {
    if (storage.m_Rate == 0) {
      // Reached only for a time before the check time, since a rate of 0 puts the time of
      // destination at the check time.
      value = stored;
    } else {
      const Elapsed elapsed = Split(storage.m_LastCheckTime, timeNow);
      const int64_t rate = storage.m_Rate;
      constexpr int64_t hundredthsPerHourDivisor = 36000;
      // Rate 5 over 5400 seconds gives 500 + 250 = 750, or 7.5 percent points.
      const int64_t change = Add64(Mul64(Mul64(PERCENT, rate), elapsed.hours),
                                   Mul64(Mul64(rate, elapsed.seconds), 1000) / hundredthsPerHourDivisor);
      value = destination >= stored ? Add64(stored, change) : Sub64(stored, change);
    }
  }
  const int64_t top = Mul64(Add32(storage.m_BuffValue, PERCENT), HAPPINESS_TOP);
  if (value > top) value = top;
  // Tested after the top, so the floor wins if a negative bonus pulls the top below it.
  if (value < HAPPINESS_FLOOR) value = HAPPINESS_FLOOR;
  return static_cast<int32_t>(value);
}

// The rate is in thousandths of gold an hour. A population under the level's table value makes the
// difference negative and lowers the rate; a level outside 1 to 10 gives 0, for which GoldAmount
// produces nothing.
int32_t PopulationToGoldRateFormula(int32_t population, int32_t level) {
  if (level < 1 || level > 10) return 0;
  constexpr int32_t thousand = 1000;
  return Add32(Mul32(Constants_GetHousePopulationGoldBase(level), thousand),
               Mul32(Constants_GetHousePopulationGoldCofficient(level),
                     Sub32(population, Constants_GetHousePopulationByLevel(level))));
}

// At exactly the table population of level 3 the rate is 30000 + 38000 = 68000.
int32_t PopulationToFaithHouseRateFormula(int32_t population, int32_t level) {
  if (level < 1 || level > 10) return 0;
  constexpr int32_t perLevel = 10000;
  constexpr int32_t base = 38000;
  return Add32(
      Add32(Mul32(perLevel, level), Mul32(Constants_GetHousePopulationFaithCoefficient(level),
                                          Sub32(population, Constants_GetHousePopulationByLevel(level)))),
      base);
}

namespace {

// An unhappy house (40 % or less on average) produces at 40 %.
int64_t HappinessCoefficient(int64_t averageHappiness) {
  // The average was already truncated to whole percent, so 40.99 still falls in the low band. The
  // bonus is not part of this test and cannot lift a house out of it.
  return averageHappiness <= HAPPINESS_BOTTOM ? HAPPINESS_COEFFICIENT_WHEN_BOTTOM : PERCENT;
}

int64_t HappinessSum(int64_t averageHappiness, int64_t extraHappiness) {
  const int64_t sum = Add64(averageHappiness, extraHappiness);
  return sum > HAPPINESS_SUM_MAX ? HAPPINESS_SUM_MAX : sum;
}

}  // namespace

int64_t GoldAmount(int64_t goldPerHour, int64_t averageHappiness, int64_t extraHappiness, int64_t timeStart,
                   int64_t timeEnd) {
  if (goldPerHour == 0) return 0;
  const Elapsed elapsed = Split(timeStart, timeEnd);
  // Rate 5000 at 70 % without bonus gives p = 35000000. Over 5400 seconds that is 350000 + 175000
  // = 525000, which rounds to 525 hundredths. Multiplying before dividing keeps the fractions that
  // truncation would lose.
  const int64_t p = Mul64(Mul64(goldPerHour, HappinessCoefficient(averageHappiness)),
                          HappinessSum(averageHappiness, extraHappiness));
  constexpr int64_t remainderDivisor = 360000000;
  return Add64(Mul64(p, elapsed.hours) / PERCENT, Mul64(Mul64(p, elapsed.seconds), 1000) / remainderDivisor);
}

int64_t FaithHouseAmount(int64_t faithPerHour, int64_t averageHappiness, int64_t extraHappiness,
                         int64_t buffExtra, int64_t timeStart, int64_t timeEnd) {
  if (faithPerHour == 0) return 0;
  const Elapsed elapsed = Split(timeStart, timeEnd);
  // The extra bonus factor is based on 100, so both divisors below are a hundred times those of
  // GoldAmount; with a buffExtra of 0 the two functions agree for the same rate.
  const int64_t p =
      Mul64(Mul64(Mul64(faithPerHour, HappinessCoefficient(averageHappiness)), Add64(buffExtra, PERCENT)),
            HappinessSum(averageHappiness, extraHappiness));
  constexpr int64_t hourDivisor = 10000;
  constexpr int64_t remainderDivisor = 36000000000;
  return Add64(Mul64(p, elapsed.hours) / hourDivisor,
               Mul64(Mul64(p, elapsed.seconds), 1000) / remainderDivisor);
}

int64_t GoldAmountFormula(Context& context, GoldInfo goldInfo, HappinessInfo happinessInfo, int32_t timeNow) {
  const StorageInfo& gold = goldInfo.m_StorageInfo;
  if (gold.m_LastCheckTime < happinessInfo.m_StorageInfo.m_LastCheckTime) {
    // The report does not stop the calculation. Happiness at the earlier gold time is then worked
    // out backward from its stored value, through a negative elapsed time.
    ReportError(context, ERROR_GOLD_BEFORE_HAPPINESS);
  }
  const int64_t extra = happinessInfo.m_StorageInfo.m_BuffValue;
  return AccumulateHouse(gold, happinessInfo, timeNow, [&](int64_t average, int64_t start, int64_t end) {
    return GoldAmount(gold.m_Rate, average, extra, start, end);
  });
}

int64_t FaithHouseAmountFormula(FaithHouseInfo faithHouseInfo, HappinessInfo happinessInfo, int32_t timeNow) {
  // Tested before the stored amount is read, so even faith already in the record counts as 0.
  if (faithHouseInfo.m_ShrineUId < 0) return 0;
  const StorageInfo& faith = faithHouseInfo.m_StorageInfo;
  const int64_t extra = happinessInfo.m_StorageInfo.m_BuffValue;
  return AccumulateHouse(faith, happinessInfo, timeNow, [&](int64_t average, int64_t start, int64_t end) {
    // Two bonuses act here: the happiness record's is added to the average, while the faith
    // record's own multiplies the production. GoldAmountFormula uses only the first.
    return FaithHouseAmount(faith.m_Rate, average, extra, faith.m_BuffValue, start, end);
  });
}

}  // namespace CityLib::CityLibUtility
