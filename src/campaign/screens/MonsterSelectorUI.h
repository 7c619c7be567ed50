#pragma once

#include <cstdint>
#include <memory>

#include "base/OrderedMap.h"
#include "engine/scene/Ref.h"
#include "ui/ScreenHandlerUIBase.h"

namespace engine {
class Button;
class Label;
class SceneObject;
class ScrollRect;
}  // namespace engine
class CanvasGroupRevealer;
class MonsterInfo;
class MonsterSlotBase;
class MonsterSlotsController;

// Battle preparation: the attack team's three slots over a grid of the player's monsters. A grid tap adds
// the monster to the team, a team slot tap takes it out again (or opens the grid while it is closed), and
// the need row shows the stamina (campaign) or the key (raids) the battle costs.
class MonsterSelectorUI : public ScreenHandlerUI5 {
 public:
  void Describe(engine::Fields& fields) override;
  void OnScreenInit() override;
  void OnUpdate() override;
  // The back key closes the open grid; otherwise it belongs to the map and the level's details.
  bool HandleDeviceBack() override;

  void SetNeededRoot();
  void OpenMonsterScrollviewGrid();
  void OnRefreshScrollView(bool checkUsed);
  void PopulateMonsterSlots();
  void OnClickRemove(int32_t id);
  void Destroy();

  void OnMonsterSlotClicked(MonsterSlotsController& controller, MonsterSlotBase& slot);
  void OnClickItemByMonsterInfo(const std::shared_ptr<MonsterInfo>& monster);
  void OnOpenStart();
  void OnSortBtnClicked();
  void OnCloseBtnClicked();

  engine::Ref<CanvasGroupRevealer> m_MonsterSelectorPanel;
  engine::Ref<MonsterSlotsController> m_MonsterSlotsController;
  engine::Ref<CanvasGroupRevealer> m_MonsterScrollviewGrid;
  engine::Ref<engine::Button> m_ButtonShowSort;
  engine::Ref<engine::SceneObject> m_NeededRoot, m_KeyRoot;
  engine::Ref<engine::Label> m_KeyText;
  engine::Ref<engine::SceneObject> m_SlotGroup, m_MonsterSlotBase;
  engine::Ref<engine::ScrollRect> m_ScrollRect;
  int32_t m_SecondAvailableMonsterIdx = 0;
  bool checkUsedOnRefresh = true;
  base::OrderedMap<int32_t, MonsterSlotBase*> m_MonsterSlotDic;

 private:
  void RefreshScrollviewGrid();
};
