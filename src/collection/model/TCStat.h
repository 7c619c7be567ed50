#pragma once

#include <cstdint>

#include "collection/model/MonsterValueType.h"

// A trainer stat as a (type, value) pair, and the monster stat that shows it.
struct TCStat {
  enum class eTCStatType : int32_t { None = 0, HP = 1, ATK = 2, DEF = 3, AGL = 4, SPD = 5, CRIT = 6 };

  eTCStatType StatType = eTCStatType::None;
  int32_t StatValue = 0;

  UI_MONSTER_VALUE_TYPE GetValueType() const;
};
