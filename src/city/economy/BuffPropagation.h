#pragma once

#include "city/economy/EconomyFrame.h"

// Buff propagation: which buffs every house and factory receives from the service buildings, power plants,
// pumps, shrines, labs and polluters around it or on its road network. Runs after the building list has
// been sorted by uid and road reach has set every m_ConnectToRoad; writes one buff record per building
// whose stored record is not already right into the new info list, from position 0.
namespace CityLib::CityLibUtility {

// Unique buffs (shrine, lab) go to receivers inside the generator's area, one per type from the lowest
// uid; path buffs (water, electricity) go along a shared road network to the first receivers in uid order
// until the generator's capacity is used up; every other buff comes from every generator covering the
// receiver. A jammed house starts its list with a traffic-jam entry from the jammed road.
void ParseBuffFromGeneratorReceiver(Context& context);

}  // namespace CityLib::CityLibUtility
