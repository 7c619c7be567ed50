/*
 * Gives control code an ATBAction whose answers a test knows in advance. The constructor fixes the
 * id, kind, target type and both ranges for the object's life, and the remaining getters return
 * constants, such as 1 for the scales of preparation and damage. The owner is the one thing that
 * can change after construction.
 */
#pragma once

#include <cstdint>
#include <string>

#include "battle/control/ATBAction.h"

namespace battlecontrol::testing {

// An action whose identity, kind, target type and ranges a test sets; it is no skill, so it has no area.
class TestAction : public ATBAction {
 public:
  TestAction(int32_t id, int32_t type, eTargetType target, float inner = 0, float range = 6)
      : m_Id(id), m_Type(type), m_Target(target), m_Inner(inner), m_Range(range) {}
  ATBMonsterInfo* Owner() const override { return m_Owner; }
  // The pointer is kept as it is and never deleted here, so the monster must outlive its use
  // through the action; until this is called, Owner() returns null.
  void SetOwner(ATBMonsterInfo* owner) { m_Owner = owner; }
  int32_t ID() const override { return m_Id; }
  std::string ActionName() const override { return "Test"; }
  int32_t ActionPoint() const override { return 1; }
  int32_t ActionType() const override { return m_Type; }
  float PreparationSpeedScale() const override { return 1; }
  float DamageScale() const override { return 1; }
  float StaminaBreakDamage() const override { return 0; }
  float ActionReadinessDamage() const override { return 0; }
  eTargetType TargetType() const override { return m_Target; }
  float LifeStealScale() const override { return 0; }
  std::string IconName() const override { return {}; }
  float CastRange() const override { return m_Range; }
  float CastInnerRange() const override { return m_Inner; }
  std::string Info() const override { return {}; }
  std::string Detail() const override { return {}; }

 private:
  int32_t m_Id;
  int32_t m_Type;
  eTargetType m_Target;
  float m_Inner;
  float m_Range;
  ATBMonsterInfo* m_Owner = nullptr;
};

}  // namespace battlecontrol::testing
