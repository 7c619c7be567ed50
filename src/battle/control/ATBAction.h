#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/Enum.h"

#include "engine/scene/Ref.h"

class ATBMonsterInfo;
class MonSkill;
namespace engine {
struct Sprite;
}

// One action a battle monster can choose: a normal action or a skill. It tells its identity, its cost, what
// it may target and from how far, and how it shows on the action buttons.
class ATBAction {
 public:
  TORV_NESTED_ENUM(eTargetType, int32_t, Self = 0, Enemy_TargetCentered = 1, OtherAlly = 2, AnyAlly = 3,
                   TargetLineEnemy = 4, TargetFanShapedEnemy = 5, TargetSpotEnemy = 6, TargetBuilding = 7,
                   Enemy_SelfCentered = 8);

  virtual ~ATBAction() = default;

  // The monster that owns the action; none for a looked-up action.
  virtual ATBMonsterInfo* Owner() const = 0;
  virtual int32_t ID() const = 0;
  virtual std::string ActionName() const = 0;
  virtual int32_t ActionPoint() const = 0;
  virtual int32_t ActionType() const = 0;
  virtual float PreparationSpeedScale() const = 0;
  virtual float DamageScale() const = 0;
  virtual float StaminaBreakDamage() const = 0;
  virtual float ActionReadinessDamage() const = 0;
  virtual eTargetType TargetType() const = 0;
  virtual float LifeStealScale() const = 0;
  virtual std::string IconName() const = 0;
  // The outer cast range; 0 stands for the owner's attack range.
  virtual float CastRange() const = 0;
  virtual float CastInnerRange() const = 0;
  // The sprite of IconName among the skill sprites; none without a name.
  virtual std::shared_ptr<engine::Sprite> Icon() const;
  virtual std::string Info() const = 0;
  virtual std::string Detail() const = 0;

  // Combo and double combo.
  bool IsCombo() const;
  // A move to a ground spot.
  bool IsMoveToLocation() const;
  // Any target type but the ground-targeted line, fan and spot.
  bool IsSingleTargetType() const;
  bool RequiresConfirm() const { return IsCombo() || IsSingleTargetType(); }
  bool IsSkill() const { return AsSkill() != nullptr; }
  // The action as a skill, or null.
  const MonSkill* AsSkill() const;
  // A skill whose area of effect is above 0.
  bool HasAOE() const;
  // The monsters the action may be aimed at, of the battle manager's two teams, with HP above 0, in team
  // order.
  std::vector<engine::Ref<ATBMonsterInfo>> GetValidTargets() const;
};
