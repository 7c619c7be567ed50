#pragma once

#include "city/buildings/BuildingHandler.h"

// The monster dorm: it caps the monsters' levels.
class DormHandler : public BuildingHandler {};
