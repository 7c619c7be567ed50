#pragma once

#include <cstdint>

#include "base/OrderedMap.h"
#include "engine/scene/Ref.h"
#include "foundation/Singletons.h"

class MonsterInfo;
class MonsterSlotBase;

// The rules of levelling a monster: how far the upgrade screen may preview, what the levels passed cost in
// items and faith or in diamonds, and whether the player can pay. The screens set the state they share.
class MonsterUpgradeManager : public ManagerBase<MonsterUpgradeManager> {
 public:
  // Item id -> count; faith is item 63.
  using Requirements = base::OrderedMap<int32_t, int32_t>;

  static constexpr int32_t kFaithId = 63;

  // nextLevel, at least one above the monster's level and then at most its maximum level.
  int32_t GetPreviewLevel(const MonsterInfo& monInfo, int32_t nextLevel) const;
  // The items and faith of every step from the monster's level up to m_PreviewLevel, summed per id in the
  // order they first appear. Records the faith of the last step that asks for faith in NeedFaithLast.
  Requirements GetTotalRequirements(const MonsterInfo& m_RegisteredMonInfo, int32_t m_PreviewLevel);
  // False only when the requirements ask for more faith than the player holds.
  bool CheckEnoughFaith(const Requirements& reqs) const;
  bool CheckMaxLevel(int32_t PreviewLevel, const MonsterInfo& monInfo) const;
  // True when the level is above what the monster dorm allows: the upgrade is blocked.
  bool CheckDormLevel(int32_t m_PreviewLevel) const;
  int32_t GetDaimondUpgradeCost(const MonsterInfo& monInfo, int32_t appointLevel) const;
  bool CheckEnoughDaimondUpgrade(const MonsterInfo& monInfo, int32_t appointLevel) const;
  // The server accepted a diamond upgrade: the open upgrade screen takes it from here.
  void UpgradeAck();

  void Clear() override {}

  // The monster slot last selected on the detail screen.
  engine::Ref<MonsterSlotBase> m_CurScrollviewContentItem_Monster;
  // The faith of the last step with a faith requirement in the latest summation; never reset.
  int32_t NeedFaithLast = 0;
};
