#pragma once

#include "city/economy/EconomyFrame.h"

// Road reach: for every building of the context's building list, whether its front faces a road
// (m_ConnectToRoad 1), does not (0), or, for a house, reaches the roads only through an overloaded road
// cell (the jammed road's uid, negated). Roads themselves keep -1.
namespace CityLib::CityLibUtility {

// From the city's layout: labels the road networks, routes each house's base population onto the cells
// in front of it, marks overloaded cells and tests every building's front.
void ParseRoad(Context& context);

// The step of ParseRoad that judges the roads once every house has routed its population: a road cell
// carrying more than its level supports is marked jammed; a load equal to the capacity is not.
void MarkJammedRoads(Context& context);

// From each building's stored buff record, as the last full recomputation left it: count -1 means no
// road, and a house's traffic-jam entry names the jammed road. Buildings without a stored record keep
// their value.
void ParseRoadByOldBuff(Context& context);

}  // namespace CityLib::CityLibUtility
