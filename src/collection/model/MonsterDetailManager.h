#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "collection/model/MonsterValueType.h"
#include "engine/scene/Ref.h"
#include "foundation/Singletons.h"
#include "protocol/records/ResourceRecords.h"

class MonsterInfo;
class MonsterDetailAttrubuteSlot;

// One stat row of the detail screen: the value without trainer cards and lab bonuses, and the value with
// them, both whole numbers.
struct MonsterDetailAttrubuteData {
  MonsterDetailAttrubuteData(float baseValue, float finalValue, bool isPre, UI_MONSTER_VALUE_TYPE valueType)
      : m_baseValue(static_cast<int32_t>(baseValue)),
        m_finalValue(static_cast<int32_t>(finalValue)),
        m_isPre(isPre),
        m_valueType(valueType) {}

  int32_t m_baseValue = 0;
  int32_t m_finalValue = 0;
  bool m_isPre = false;  // shown as a percentage
  UI_MONSTER_VALUE_TYPE m_valueType = UI_MONSTER_VALUE_TYPE::Monster_Stats_HitPoint;
};

// The state the monster detail screen shares with its panels and rows: the monster shown, its stat rows, its
// trainer slots and the rules of its passive skill.
class MonsterDetailManager : public ManagerBase<MonsterDetailManager> {
 public:
  enum class TRAINER_STATE : int32_t { EMPTY = 0, HAVE_CARD = 1, CAN_UNLOCK = 2, LEVEL_NOT_ENOUGH = 3 };
  // NONE stands for a skill level below zero.
  enum class DETAILUI_PASSIVESKILL_STATE : int32_t { NONE = 0, UNLOCK = 1, CAN_UPGRADE = 2, MAX_LEVEL = 3 };

  static constexpr int32_t kRuneResearchLabId = 30;
  static constexpr int32_t kFaithId = 63;

  const std::shared_ptr<MonsterInfo>& CurMonsterInfo() const { return m_CurMonsterInfo; }
  void SetCurMonsterInfo(std::shared_ptr<MonsterInfo> info) { m_CurMonsterInfo = std::move(info); }

  // The detail screen's row of a stat; a second row of the same stat replaces the first.
  void AddSlot(UI_MONSTER_VALUE_TYPE valueType, engine::Ref<MonsterDetailAttrubuteSlot> slot);
  // Absent when no row of the stat is registered.
  engine::Ref<MonsterDetailAttrubuteSlot> GetPosByType(UI_MONSTER_VALUE_TYPE valueType) const;

  // Whether a working trainer centre stands in the city: the trainer panel opens only then.
  bool CheckRuneResearchLabBuiled() const;

  // Hit points, attack, physical defence, speed, agility, critical rate and critical damage, in that order.
  std::vector<MonsterDetailAttrubuteData> GetMonsterDetailAttrubuteDatas(const MonsterInfo& info) const;
  // The stat of the level row, plus the evolution row's bonus from two stars; a row the tables lack throws.
  int32_t GetBaseAttributeValue(const MonsterInfo& tarInfo, UI_MONSTER_VALUE_TYPE valueType) const;

  // HAVE_CARD while the slot's card is still in the card inventory; a card sold or fed away reads EMPTY.
  TRAINER_STATE CheckTrainerState(const MonsterInfo& mMonsterInfo, int32_t index) const;

  DETAILUI_PASSIVESKILL_STATE CheckPassiveSKillState(const MonsterInfo& info) const;
  // The items (faith is id 63) of the next passive step, in the table's order.
  std::vector<TorvProtocol::GeneralCardData> GetPassiveSkillCost(const MonsterInfo& info) const;
  // False without a monster, or as soon as one entry is not covered.
  bool CheckPassiveSKillEnoughCost(const MonsterInfo* info) const;
  // Whether a passive unlock or upgrade waits for its answer. The level rises only with the answer, so a
  // second step asked meanwhile would be priced and checked at the old level.
  bool PassiveStepOnItsWay() const;
  // The answer of the passive unlock and upgrade commands: the shown monster's passive level goes up by one
  // when the server accepted (status 1); the waiting hint closes whatever it said.
  void ResponsePassiveSkill(int32_t status);

  void Clear() override {}

  // Set while the upgrade success panel plays; the stat rows hold back new values until they animate.
  bool InUpgradeSuccess = false;

 private:
  std::shared_ptr<MonsterInfo> m_CurMonsterInfo;
  std::map<UI_MONSTER_VALUE_TYPE, engine::Ref<MonsterDetailAttrubuteSlot>> m_ValueSlot;
};
