#pragma once

#include "city/buildings/BuildingHandler.h"

// The city hall: the city's gold store and the level that unlocks regions and buildings.
class CityHallHanlder : public BuildingHandler {};
