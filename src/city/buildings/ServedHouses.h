#pragma once

#include <cstdint>
#include <vector>

#include "city/economy/CityObjData.h"

class BuildingHandler;
enum class eBuildingAoeType : int32_t;

// Lays a supply building's area on the ground (`area` cells about where it stands), greys the houses it
// served before (`lastServed`) and greens those the city's buff table finds it serving from its spot facing
// `facing`; answers the houses it serves now.
std::vector<int32_t> ShowServedHouses(BuildingHandler& building, eBuildingAoeType type, int32_t receiverBId,
                                      Dimension2D area, int32_t facing,
                                      const std::vector<int32_t>& lastServed);
