#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "base/Enum.h"

class ATBMonsterInfo;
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
};
