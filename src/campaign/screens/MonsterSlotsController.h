#pragma once

#include <cstdint>
#include <vector>

#include "base/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Label;
class SceneObject;
}  // namespace engine
class CanvasGroupRevealer;
class MonsterInfo;
class MonsterSlotBase;
class SavedTeamInfo;

// The attack team before a battle: the three slots of saved team 0, the stamina (or key) the battle needs
// and the look of the attack button. Adding and removing a monster writes team 0's settings keys at once,
// and every change runs the start check again, whose result the attack button acts on.
class MonsterSlotsController : public engine::Component {
 public:
  static constexpr int32_t DEFAULT_TEAM_IDX = 0;

  static MonsterSlotsController* Instance;

  void Describe(engine::Fields& fields) override;
  void OnCreate() override;
  void OnDestroy() override;
  void OnFrame() override;

  void LoadMonsters();
  void AppendMonster(const MonsterInfo& monster);
  void RemoveMonster(MonsterSlotBase& slot);
  // Removes the first occurrence of the id from team 0, closing the gap; false when it is not there.
  static bool RemoveMonsterId(SavedTeamInfo& teams, int32_t monsterId);
  // Adds the id to team 0 at its first slot without an owned monster; false when the team is full or
  // already holds it.
  static bool AppendMonsterId(SavedTeamInfo& teams, int32_t monsterId);
  void UpdateUI(const std::vector<int32_t>& ids);
  void RefrshSuppliesUI();
  void UpdateAttackBtn();

  base::Event<MonsterSlotsController&, MonsterSlotBase&> OnClicked;
  std::vector<engine::Ref<MonsterSlotBase>> m_MonsterSlots;
  engine::Ref<CanvasGroupRevealer> MonsterSlotsPanel;
  engine::Ref<engine::Label> m_TextTotalMonsterSupplies;
  engine::Ref<engine::Label> m_KeyText;
  engine::Ref<engine::SceneObject> m_AttackButton;
  engine::Ref<engine::SceneObject> m_SlotGroup, m_MonsterSlotBase;
  int32_t staminaTotalCost = 0;
  std::vector<int32_t> curMonsterIds;
  float timeLoop = 0;

 private:
  void RefreshNeedTexts();
};
