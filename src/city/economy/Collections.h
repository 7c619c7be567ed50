#pragma once

#include <cstdint>

#include "city/economy/EconomyFrame.h"

// Collections bring one building's economy record up to a time: collect what it holds into the city (as
// far as the city's storage allows), only update it, or loot a share of it for a raid. They return whole
// units and never touch the city's totals; the caller adds the result. A record is renewed by appending a
// new one and pointing the building at it; an unchanged record stays, and production goes on from it.
// Containers (the city hall for gold, shrines for faith) gather what their houses have made.
namespace CityLib::CityLibUtility {

// What a house handed its shrine: its accumulated faith, and 1 when its faith record was renewed by an
// update (2 when it was left in place); otherwise the action it was given.
struct CollectResourceToContainerResult {
  int64_t m_ResultAmount = 0;
  int32_t m_ActionType = 0;
};

// The city's free storage for the resource being collected, in hundredths; 0 when it is already over.
int64_t CityFreeSpace(const Context& context);

int32_t CollectSupply(Context& context, int32_t factoryBuildingInfoIndex, int32_t timeNow, int32_t actionType,
                      int32_t lootPercentage);
// The house's happiness in percent at timeNow.
int32_t CollectHappiness(Context& context, int32_t houseBuildingInfoIndex, int32_t timeNow,
                         int32_t cityHallLevel);

// The house's accumulated gold in hundredths.
int64_t CollectHouseGold(Context& context, int32_t houseBuildingInfoIndex, int32_t timeNow,
                         int32_t actionType);
int32_t CollectCityHallGold(Context& context, int32_t cityHallBuildingInfoIndex, int32_t timeNow,
                            int32_t actionType, int32_t lootPercentage);
CollectResourceToContainerResult CollectFaithHouse(Context& context, int32_t houseBuildingInfoIndex,
                                                   int32_t timeNow, int32_t actionType);
int32_t CollectFaithShrine(Context& context, int32_t shrineBuildingInfoIndex, int32_t timeNow,
                           int32_t actionType, int32_t lootPercentage);

}  // namespace CityLib::CityLibUtility
