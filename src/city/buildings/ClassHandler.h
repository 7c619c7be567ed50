#pragma once

#include "city/buildings/BuildingHandler.h"

// A lab of a monster class: its buff for that class grows with the city's population.
class ClassHandler : public BuildingHandler {};
