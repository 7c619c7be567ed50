#pragma once

#include <cstdint>
#include <vector>

#include "city/economy/CityObjData.h"
#include "engine/scene/Math.h"

class BuildingHandler;
enum class eBuildingAoeType : int32_t;

// Lays a supply building's area on the ground (`area` cells about where it stands), greys the houses it
// served before (`lastServed`) and greens those the city's buff table finds it serving from its spot facing
// `facing`; answers the houses it serves now.
std::vector<int32_t> ShowServedHouses(BuildingHandler& building, eBuildingAoeType type, int32_t receiverBId,
                                      Dimension2D area, int32_t facing,
                                      const std::vector<int32_t>& lastServed);

// What a supply building's area preview keeps between showings: where the building stood and which way it
// faced when the preview was last laid, and the houses it served there.
struct ServedHousesPreview {
  engine::Vec3 lastCenter{-100, 0, -100};
  int32_t lastFacing = 0;
  std::vector<int32_t> served;

  // Lays the preview again (`area` cells, already turned the way the building faces) when the building has
  // moved or turned since the last showing, or when forced.
  void Show(BuildingHandler& building, eBuildingAoeType type, int32_t receiverBId, Dimension2D area,
            bool force);
};
