#pragma once

#include <cstdint>

#include "base/Enum.h"

// Which set of gesture handlers the input router drives: the city, a real-time battle, the spawn-point choice
// before one, or an active-time battle.
TORV_ENUM(eControlMode, int32_t, eNone = 0, eBuilding = 1, eBattle = 2, ePreBattle = 3, eATBattle = 4);
