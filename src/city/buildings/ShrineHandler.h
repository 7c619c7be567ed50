#pragma once

#include "city/buildings/BuildingHandler.h"

// A shrine: it gathers faith from the houses around it.
class ShrineHandler : public BuildingHandler {};
