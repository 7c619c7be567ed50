#pragma once

#include "base/Enum.h"

namespace AILib {

// What a model shows: the kinds of scene models the game parks and reuses by name.
TORV_ENUM(eSovoModelType, int, None = 0, Monster = 1, Building = 2, Ammo = 3, Turret = 4, Unit = 5, Wall = 6);

}  // namespace AILib
