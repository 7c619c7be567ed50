#pragma once

#include <cstdint>

#include "simulation/facade/SovoFacadeRecords.h"

// The spawning record of a monster shown as a model in a screen: a preview unit of that monster at level 1
// with one star and first-level skills, no trainer cards, lab bonuses or campaign coefficients, standing at
// the origin with the given starting readiness (in readiness points).
AILib::SpawningInfo PreviewSpawningInfo(int32_t monsterId, float readiness);
