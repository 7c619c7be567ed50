#pragma once

#include "city/buildings/BuildingHandler.h"

// A building that lifts its neighbourhood: an area buff (police, fire, health, shops) or a supply line along
// the roads (power, water).
class BuffHanlder : public BuildingHandler {};
