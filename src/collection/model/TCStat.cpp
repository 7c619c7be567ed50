/*
 * Maps a trainer stat's type to the monster stat that a screen labels it with. A stat of type None
 * shares the hit point label, and the value plays no part.
 */
#include "collection/model/TCStat.h"

UI_MONSTER_VALUE_TYPE TCStat::GetValueType() const {
  using V = UI_MONSTER_VALUE_TYPE;
  switch (StatType) {
    case eTCStatType::None:
    case eTCStatType::HP:
      return V::Monster_Stats_HitPoint;
    case eTCStatType::ATK:
      return V::Monster_Stats_Attack;
    case eTCStatType::DEF:
      return V::Monster_Stats_PhysicalDefence;
    case eTCStatType::AGL:
      return V::Monster_Stats_Agility;
    case eTCStatType::SPD:
      return V::Monster_Stats_Speed;
    case eTCStatType::CRIT:
      return V::Monster_Stats_Evasion;
  }
  return V::Monster_Stats_Crital;
}
