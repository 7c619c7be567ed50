#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle/control/ATBAction.h"
#include "datatables/BattleTables.h"

// A monster's basic battle action, read from its row of the action table.
class MonAction : public ATBAction {
 public:
  MonAction(int32_t actionID, ATBMonsterInfo* owner);

  // The action of that id with no owner, made on the first request and kept for the run.
  static std::shared_ptr<MonAction> Lookup(int32_t actionID);
  // One action per id in order; ids of 0 are no action and are skipped.
  static std::vector<std::shared_ptr<MonAction>> CreateActionsForMonsterInfo(
      const std::vector<int32_t>& actionIds, ATBMonsterInfo* owner);

  ATBMonsterInfo* Owner() const override { return m_Owner; }
  int32_t ID() const override { return m_Data.m_ActionId; }
  std::string ActionName() const override { return m_Data.m_ActionName; }
  int32_t ActionPoint() const override { return m_Data.m_ActionPoint; }
  int32_t ActionType() const override { return m_Data.m_ActionType; }
  float PreparationSpeedScale() const override { return m_Data.m_PreparationSpeedScale; }
  float DamageScale() const override { return m_Data.m_DamageScale; }
  float StaminaBreakDamage() const override { return m_Data.m_StaminaBreakDamage; }
  float ActionReadinessDamage() const override { return m_Data.m_ActionReadinessDamage; }
  eTargetType TargetType() const override { return static_cast<eTargetType>(m_Data.m_TargetType); }
  float LifeStealScale() const override { return m_Data.m_LifeStealScale; }
  std::string IconName() const override { return m_Data.m_Icon; }
  float CastRange() const override { return m_Data.m_CastRange; }
  float CastInnerRange() const override { return m_Data.m_CastInnerRange; }
  std::string Info() const override { return m_Data.m_ActionInfo; }
  std::string Detail() const override { return m_Data.m_ActionDetail; }

  ConfigLib::TableATBActionsListData m_Data;
  ATBMonsterInfo* m_Owner = nullptr;
};

// A monster's skill at a level: the action row inside the skill's level row, its area and cool-down. A
// skill id below 1 makes an invalid skill (ID 0, level 0).
class MonSkill : public ATBAction {
 public:
  MonSkill(int32_t skillId, int32_t level, ATBMonsterInfo* owner);

  // Kept by skill id alone: the level of the first request is the one kept.
  static std::shared_ptr<MonSkill> Lookup(int32_t skillID, int32_t level);
  // One skill per id in order, each at level 1; ids of 0 give invalid skills in their place.
  static std::vector<std::shared_ptr<MonSkill>> CreateSkillsForMonsterInfo(
      const std::vector<int32_t>& skillIds, ATBMonsterInfo* owner);

  ATBMonsterInfo* Owner() const override { return m_Owner; }
  int32_t ID() const override { return Action().m_ActionId; }
  std::string ActionName() const override { return Action().m_ActionName; }
  int32_t ActionPoint() const override { return Action().m_ActionPoint; }
  int32_t ActionType() const override { return Action().m_ActionType; }
  float PreparationSpeedScale() const override { return Action().m_PreparationSpeedScale; }
  float DamageScale() const override { return Action().m_DamageScale; }
  float StaminaBreakDamage() const override { return Action().m_StaminaBreakDamage; }
  float ActionReadinessDamage() const override { return Action().m_ActionReadinessDamage; }
  eTargetType TargetType() const override { return static_cast<eTargetType>(Action().m_TargetType); }
  float LifeStealScale() const override { return Action().m_LifeStealScale; }
  std::string IconName() const override { return Action().m_Icon; }
  float CastRange() const override { return Action().m_CastRange; }
  float CastInnerRange() const override { return Action().m_CastInnerRange; }
  std::string Info() const override { return Action().m_ActionInfo; }
  std::string Detail() const override { return Action().m_ActionDetail; }

  float AOERange() const { return m_Data.m_AOERange; }
  int32_t CoolDown() const { return m_Data.m_CoolDown; }
  bool IsValid() const { return ID() > 0; }

  ConfigLib::TableATBSkillLevelData m_Data;
  ATBMonsterInfo* m_Owner = nullptr;
  int32_t SkillLevel = 0;

 private:
  const ConfigLib::TableATBActionsListData& Action() const { return m_Data.m_ActionData; }
};
