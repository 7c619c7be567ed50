#pragma once

#include <cstdint>
#include <string>

#include "base/Enum.h"

// A monster stat as the screens name it. A widget labels a stat with the localised text whose key is the
// enumerator's name ("Monster_Stats_HitPoint"); the two critical stats are shown as percentages, as the
// tables keep them (a critical rate of 10, a critical damage of 150).
TORV_ENUM(UI_MONSTER_VALUE_TYPE, int32_t, Monster_Stats_HitPoint = 0, Monster_Stats_Attack = 1,
          Monster_Stats_Crital = 2, Monster_Stats_CritalDamage = 3, Monster_Stats_PhysicalDefence = 4,
          Monster_Stats_MagicalDefence = 5, Monster_Stats_Movement = 6, Monster_Stats_Speed = 7,
          Monster_Stats_Accuracy = 8, Monster_Stats_Evasion = 9, Monster_Stats_Agility = 10);

namespace monstervalue {

// Whether the stat is shown as a percentage.
inline bool IsPercent(UI_MONSTER_VALUE_TYPE type) {
  return type == UI_MONSTER_VALUE_TYPE::Monster_Stats_Crital ||
         type == UI_MONSTER_VALUE_TYPE::Monster_Stats_CritalDamage;
}
// The stat's localised name (its text key is the enumerator's name).
std::string LocalisedName(UI_MONSTER_VALUE_TYPE type);

}  // namespace monstervalue
