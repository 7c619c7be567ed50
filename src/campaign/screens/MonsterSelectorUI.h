#pragma once

#include <cstdint>
#include <memory>
#include <string>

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
template <class T>
class ScrollviewContent_Grid;
template <class T>
class ScrollviewContentItem;

// Battle preparation: the attack team's three slots over a grid of the player's monsters. A grid tap adds
// the monster to the team, a team slot tap takes it out again (or opens the grid while it is closed), and
// the need row shows the stamina (campaign) or the key (raids) the battle costs.
class MonsterSelectorUI : public ScreenHandlerUI5 {
 public:
  using MonsterGrid = ScrollviewContent_Grid<MonsterInfo>;

  // The tutorial's team lesson: at its step only the monsters it points at join, and a press on attack
  // waits for two of them.
  static constexpr int32_t kTeamTutorialStep = 810;
  static constexpr int32_t kFirstPveSubStep = 751;
  static constexpr int32_t kKeyHighlightSubStep = 9101;
  // How far the arrow at the second monster stands from the one at the first, a grid position further.
  static constexpr float kArrowStep = 95;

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
  void OnMonsterFromGridClicked(const std::string& eventStr, ScrollviewContentItem<MonsterInfo>& cell);
  void OnClickItemByMonsterInfo(const std::shared_ptr<MonsterInfo>& monster);
  void OnOpenStart();
  void OnSortBtnClicked();
  void onClickMoreHiddenButton();
  void OnSortFinished();
  void OnCloseBtnClicked();
  void InitSortUI();

  engine::Ref<CanvasGroupRevealer> m_MonsterSelectorPanel;
  engine::Ref<MonsterSlotsController> m_MonsterSlotsController;
  engine::Ref<CanvasGroupRevealer> m_MonsterScrollviewGrid;
  engine::Ref<engine::Button> m_ButtonShowSort;
  engine::Ref<engine::SceneObject> m_NeededRoot, m_KeyRoot;
  engine::Ref<engine::Label> m_KeyText;
  engine::Ref<engine::SceneObject> KeyHighlight;
  engine::Ref<engine::SceneObject> TutorArrowFirstEmptySlot, TutorArrowSecondEmptySlot,
      TutorArrowFirstMonster, TutorArrowSecondMonster;
  engine::Ref<MonsterGrid> m_MonsterGrid;
  engine::Ref<engine::SceneObject> m_SlotGroup, m_MonsterSlotBase;
  engine::Ref<engine::ScrollRect> m_ScrollRect;
  int32_t m_SecondAvailableMonsterIdx = 0;
  bool checkUsedOnRefresh = true;
  base::OrderedMap<int32_t, engine::Ref<MonsterSlotBase>> m_MonsterSlotDic;

 private:
  void RefreshScrollviewGrid();
  void UpdateTutorialArrows();
  bool GridHidden() const;
};
