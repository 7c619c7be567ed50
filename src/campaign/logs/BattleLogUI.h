#pragma once

#include <cstdint>
#include <vector>

#include "campaign/logs/BattleLogRows.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "protocol/records/PvpRecords.h"
#include "ui/ScreenHandlerUIBase.h"

namespace engine {
class Button;
class Label;
class RectTransform;
class SceneObject;
class UIImage;
}  // namespace engine
class MultitabPanel;
class ScrollItemList;
class ScrollList;
class SovoScrollRect;

// The box of a log entry's choices: replay, visit and revenge (sharing is not offered). It stands beside the
// entry whose options button opened it.
class BattlelogOptionsBox : public engine::Component {
 public:
  void Describe(engine::Fields& fields) override;

  void OnRepositionThePopup(ScrollListItemBattleLog* item);
  void OnCheckButtons(ScrollListItemBattleLog* item);
  void OnClickReplay();
  void OnClickVisit();
  void OnClickRevenge();

  engine::Ref<engine::RectTransform> theOptionsBox;
  engine::Ref<engine::Button> BtnReplay;
  engine::Ref<engine::Button> BtnShare;
  engine::Ref<engine::Button> BtnRevenge;
  bool canRevenge = false;
  bool canReplay = false;
};

// The player's raids in two tabs: the defences of the city and the player's own attacks, placed four at a
// time as the list is dragged past its end. An entry opens its options or its loot.
class BattleLogUI : public ScreenHandlerUI5 {
 public:
  static constexpr int32_t kEntriesPerFill = 4;
  static constexpr int32_t kFramesUntilPlaced = 2;

  void Describe(engine::Fields& fields) override;
  void OnScreenInit() override;
  void OnUpdate() override;
  bool HandleDeviceBack() override;

  void ClickTab(int32_t i);
  void RefreshList(const std::vector<TorvProtocol::BattleLogData>& logList, ScrollItemList* itemList,
                   bool defense, int32_t& itemCount);
  void OnDragEnd(SovoScrollRect& rect);
  void ClickLoot(ScrollListItemBattleLog* item);
  void OnSetButton(ScrollListItemBattleLog* itemBattleLog);
  void OnClickSetOpitionsBox(engine::SceneObject* go);
  void OnResetButton();
  // The layout's ways out of the options box (a tap beside it) and of the loot panel.
  void OnCloseOptions();
  void OnCloseLoot();
  void ClickCloseButton();
  ScrollListItemBattleLog* SelItem() const { return m_SelItem.Get(); }
  void SetSelItem(ScrollListItemBattleLog* item) { m_SelItem = item; }

  int32_t m_AtkItemCount = 0;
  int32_t m_DefItemCount = 0;
  engine::Ref<engine::SceneObject> LootPanel;
  engine::Ref<engine::Label> TxtGold;
  engine::Ref<engine::Label> TxtSupplies;
  engine::Ref<engine::Label> TxtFaith;
  engine::Ref<ScrollList> ScrLootItems;
  // Says so when the battle took no items, over the empty row.
  engine::Ref<engine::Label> TxtNoLootItems;
  engine::Ref<engine::Label> TextNoLogTips;
  engine::Ref<MultitabPanel> MultiTabControll;
  engine::Ref<BattlelogOptionsBox> OptionBox;
  engine::Ref<engine::Button> pressedOptionsButton;
  engine::Ref<ScrollItemList> m_ScrollItemList;

 private:
  void SizeList();
  void PlaceAnew();

  engine::Ref<ScrollListItemBattleLog> m_SelItem;
  // Frames left until the list is sized to its new entries; 0 when nothing waits. A count rather than a task,
  // because the screen registry stops a screen's tasks when it opens it.
  int32_t m_FramesUntilSized = 0;
  // The lists' revision the entries were placed from.
  uint32_t m_PlacedRevision = 0;
};
