#pragma once

#include <cstdint>

#include "city/economy/EconomyFrame.h"
#include "city/economy/EconomyRecords.h"

// The integer formulas that turn a stored record and the server time into amounts: a factory's supplies,
// a house's happiness, the gold and faith a house has made, and the hourly rates that new records store.
// The order of operations is fixed and every division truncates toward zero, so that the server, which
// runs the same formulas, gets the same numbers. Time counts at most 40 days a stretch.
namespace CityLib::CityLibUtility {

// Supplies in hundredths, capped by the storage of the level the rate was set at.
int64_t SupplyAmountFormula(SupplyInfo supplyInfo, int32_t timeNow);

// The basic services (fire protection, safety, water, electricity, education, hospital) that the city
// hall's level makes available but the house does not receive, plus pollution and traffic jams when it
// does receive them; 0 when it lacks nothing.
int32_t LackBasicHappinessBuff(Context& context, const BuildingInfo& houseBuildingInfo,
                               int32_t cityHallLevel);

// When the happiness reaches its destination, rounded up to the next second. A stored rate of 0 cannot
// move the happiness at all: it counts as at its destination from the check time on.
int32_t GetTimeOfDestination(HappinessInfo happinessInfo);

// Happiness in hundredths of a percent: moving from the stored value toward the destination at the rate's
// percent points an hour, held between 40 % and 90 % scaled by the record's bonus.
int32_t HappinessAmountFormula(HappinessInfo happinessInfo, int64_t timeNow);

int32_t PopulationToGoldRateFormula(int32_t population, int32_t level);
int64_t GoldAmount(int64_t goldPerHour, int64_t averageHappiness, int64_t extraHappiness, int64_t timeStart,
                   int64_t timeEnd);
// A house's accumulated gold in hundredths, rounded half down.
int64_t GoldAmountFormula(Context& context, GoldInfo goldInfo, HappinessInfo happinessInfo, int32_t timeNow);

int32_t PopulationToFaithHouseRateFormula(int32_t population, int32_t level);
int64_t FaithHouseAmount(int64_t faithPerHour, int64_t averageHappiness, int64_t extraHappiness,
                         int64_t buffExtra, int64_t timeStart, int64_t timeEnd);
// A house's accumulated faith in hundredths; 0 for a house that pays no shrine.
int64_t FaithHouseAmountFormula(FaithHouseInfo faithHouseInfo, HappinessInfo happinessInfo, int32_t timeNow);

}  // namespace CityLib::CityLibUtility
