#pragma once

#include "city/buildings/BuildingHandler.h"

// A storage building (bank, supply depot): it raises the city's resource limits.
class StorageHandler : public BuildingHandler {};
