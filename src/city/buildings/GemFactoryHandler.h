#pragma once

#include "city/buildings/BuildingHandler.h"

// The gem workshop: it crafts gems in slots over time.
class GemFactoryHandler : public BuildingHandler {};
