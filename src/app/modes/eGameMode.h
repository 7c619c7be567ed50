#pragma once

#include "base/Enum.h"

// What the city scene is showing: the own city, another player's, a battle or a replay.
TORV_ENUM(eGameMode, int, Building = 0, Visit = 1, Battle = 2, Replay = 3);
