#pragma once

#include "city/buildings/BuildingHandler.h"

// A factory: it makes supplies over time for the player to collect.
class FactoryHandler : public BuildingHandler {};
