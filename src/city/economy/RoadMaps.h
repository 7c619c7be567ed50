#pragma once

#include <cstdint>

#include "city/economy/EconomyFrame.h"

// The two 64 x 64 cell maps behind road reach: which road network a cell belongs to, and how much house
// population is routed onto it. Cell (x, z) is element x + 64 z. A building's front side is the line of
// cells just outside its (rotated) footprint on the side it faces; houses route their population onto the
// same line moved one cell along it, which skips the corner and takes the cell past the far end.
namespace CityLib::CityLibUtility {

// Connectivity cells: -1 no road, 0 a road not yet labelled, above 0 the label of its network.
inline constexpr int16_t CONNECTIVITY_NO_ROAD = -1;
inline constexpr int16_t CONNECTIVITY_UNLABELLED = 0;
inline constexpr int32_t MAP_CELL_COUNT = 4096;

inline int32_t GetMapSizeX() {
  return 64;
}
inline bool IsOnMap(int32_t x, int32_t z) {
  return x >= 0 && x < 64 && z >= 0 && z < 64;
}
inline int32_t GetMapSizeZ() {
  return 64;
}

// Kept when already 4096 cells or more (length set to 0, cells unchanged), else a new zeroed map.
ShortList& CreateRoadConnectivityMapList(Context& context);
ShortList& CreateRoadPopulationMapList(Context& context);
ShortList* GetRoadConnectivityMapList(Context& context);
ShortList* GetRoadPopulationMapList(Context& context);
void DestroyRoadConnectivityMapList(Context& context);
void DestroyRoadPopulationMapList(Context& context);

// Element posX + 64 posZ, unchecked per axis; callers keep both within 0 to 63.
int16_t GetRoadConnectivityMapItem(Context& context, int32_t posX, int32_t posZ);
void SetRoadConnectivityMapItem(Context& context, int32_t posX, int32_t posZ, int16_t item);
int16_t GetRoadPopulationMapItem(Context& context, int32_t posX, int32_t posZ);
void SetRoadPopulationMapItem(Context& context, int32_t posX, int32_t posZ, int16_t item);
void SetRoadConnectivityMapItemWithSize(Context& context, int32_t posX, int32_t posZ, int32_t sizeX,
                                        int32_t sizeZ, int16_t item);

// Labels the 4-connected road cells holding 0 that are reachable from (posX, posZ).
void SetConnectivity(Context& context, int32_t posX, int32_t posZ, int16_t connectivity);
// Labels every network with 64 x + z + 1 of its first cell in x-major scan order.
void SetRoadConnectivity(Context& context);

// The corner cell of the front side; (-1, -1) and error 170 for an orientation outside 1 to 4.
IntVector2 GetBuildingConnectedRoadPos(Context& context, int32_t posX, int32_t posZ, int32_t buildingSizeX,
                                       int32_t buildingSizeZ, int32_t orientation);
// The connectivity cell at the front road position, 0 when that lies off the map.
int32_t GetBuildingRoadConnectivity(Context& context, int32_t posX, int32_t posZ, int32_t buildingSizeX,
                                    int32_t buildingSizeZ, int32_t orientation);
// 1 when both buildings' front roads belong to one network.
int32_t IsConnectedByRoad(Context& context, int32_t generator_PosX, int32_t generator_PosZ,
                          int32_t generator_BuildingSizeX, int32_t generator_BuildingSizeZ,
                          int32_t generator_Orientation, int32_t receiver_PosX, int32_t receiver_PosZ,
                          int32_t receiver_SizeX, int32_t receiver_SizeZ, int32_t receiver_Orientation);
// 1 when every cell of the front side is road; error 190 for a bad orientation.
int32_t GetConnectedByRoad(Context& context, int32_t posX, int32_t posZ, int32_t buildingSizeX,
                           int32_t buildingSizeZ, int32_t orientation);
// Adds the population to every road cell of the population run (16-bit sums); error 180 for a bad
// orientation.
void SetPopulationSupportedByConnectedRoad(Context& context, int32_t housePopulation, int32_t posX,
                                           int32_t posZ, int32_t buildingSizeX, int32_t buildingSizeZ,
                                           int32_t orientation);
// Marks the road cell jammed by the road object `roadUId`: the population cell takes the uid negated in 16
// bits; a uid above 32,767 gets the most negative mark instead while the jam map keeps the whole uid.
void MarkRoadJammed(Context& context, int32_t posX, int32_t posZ, int32_t roadUId);

// The first jam met along the run, as the jammed road's uid negated (a negative population cell without a
// jam entry is returned as it stands), else 1; 0 off the map and, with error
// 200, for a bad orientation.
int32_t GetConnectedByFunctionalRoad(Context& context, int32_t posX, int32_t posZ, int32_t buildingSizeX,
                                     int32_t buildingSizeZ, int32_t orientation);

// A house's level population raised by its population buffs.
int32_t GetHousePopulation(Context& context, const BuildingInfo& houseBuildingInfo);

}  // namespace CityLib::CityLibUtility
