#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "base/Enum.h"
#include "engine/graphics/Color.h"

namespace ConfigLib {
class ConfigLibInterface;
}
namespace engine {
struct Sprite;
}
class TextManager;

// The passive skills; 27 to 34 make the monster immune to burn, freeze, paralysis, poison, sleep, confusion,
// deceleration and fear.
TORV_ENUM(ePassiveSkillId, int32_t, None = 0, HP = 1, Attack = 2, PhysDef = 3, MagDef = 4, CritRate = 5,
          CritDmg = 6, MovSpeed = 7, Accuracy = 8, Evasion = 9, BerserkerSpirit = 10, UndeadSpirit = 11,
          BroSpirit = 12, VampireSpirit = 13, DamageReflector = 14, Acceleration = 15, PhyDmgReduction = 16,
          MagDmgReduction = 17, SkillMultiplier = 18, PreemptiveStrike = 19, BuffExtender = 20,
          AttackerKiller = 21, RangerKiller = 22, MageKiller = 23, SupportKiller = 24, TankKiller = 25,
          AssassinKiller = 26, ImmuneBurn = 27, ImmuneFreeze = 28, ImmuneParalysis = 29, ImmunePoison = 30,
          ImmuneSleep = 31, ImmuneConfusion = 32, ImmuneDeceleration = 33, ImmuneFear = 34);
TORV_ENUM(ePassiveSkillTier, int32_t, Negative = 0, Bronze = 1, Silver = 2, Gold = 3, Platina = 4);

// A passive skill at a tier, as the monster, trainer-card and shop screens show it: its name, its
// description filled with the tier's value, its icon and its tier's colours. A monster's passive is its
// second skill (its list row's passive at its second skill level); a trainer card carries its own and up to
// two set passives.
class PassiveSkill {
 public:
  // From the passive table's row of id (which must exist). Names and descriptions are per tier from Bronze
  // (tier - 1); the value is the tier's own entry of the tier list (tier). A tier without a name shows none.
  PassiveSkill(int id, int tier);
  PassiveSkill(int id, int tier, ConfigLib::ConfigLibInterface& tables, const TextManager& texts);

  // The description with the value as {0} and, when the first parameter is not 0, that parameter as {1}.
  std::string GetDes() const;
  // The description's text as GetDes fills it.
  static std::string FormatDescription(const std::string& format, int32_t value, float param1);

  engine::Color GetTierColor() const;
  engine::Color GetTierUpColor() const;
  engine::Color GetTierDownColor() const;

  ePassiveSkillId Id = ePassiveSkillId::None;
  std::string Name;
  std::string Desc;  // the description's text key
  std::shared_ptr<engine::Sprite> Icon;
  std::string IconName;
  std::string TypeName;
  int32_t Type = 0;
  ePassiveSkillTier Tier = ePassiveSkillTier::Negative;
  int32_t SkillValue = 0;
  bool Stackable = false;
  float pSkillParam1 = 0;
  float pSkillParam2 = 0;
  float pSkillParam3 = 0;
  float pSkillParam4 = 0;

 private:
  const TextManager* m_Texts = nullptr;
};
