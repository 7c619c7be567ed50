#pragma once

#include "city/buildings/BuildingHandler.h"

// A house: population, gold, happiness and the satisfaction bubbles over it.
class HouseHandler : public BuildingHandler {};
