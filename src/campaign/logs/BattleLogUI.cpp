/*
 * Runs the battle-log screen and the options box that opens beside an entry. Both tabs share one
 * item list: choosing a tab fills it with a first batch, and dragging past its foot appends the
 * next. New entries are measured some frames later, so a countdown in OnUpdate delays sizing the
 * list. OnUpdate also compares the manager's revision with the one last placed and rebuilds the
 * list when they differ. The options box works on the record chosen by the entry's options button,
 * which the manager holds for it, so that choice must be made before its buttons are used.
 */
#include "campaign/logs/BattleLogUI.h"

#include "app/modes/Bootstrap.h"
#include "campaign/BattleLogManager.h"
#include "campaign/logs/BattleLogRows.h"
#include "datatables/texts/TextManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/templates/Fields.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIImage.h"
#include "foundation/UIUtility.h"
#include "net/accounts/AccountManager.h"
#include "net/facade/NetworkGame.h"
#include "textidx/BattleLogs.h"
#include "ui/MenuManager.h"
#include "ui/boxes/Dialogs.h"
#include "ui/lists/ScrollList.h"
#include "ui/widgets/Tabs.h"

TORV_COMPONENT(BattlelogOptionsBox);
TORV_COMPONENT(BattleLogUI);
TORV_SCREEN(BattleLogUI, "BattleLogUI");

namespace {

void Toast(int32_t text) {
  if (auto* pop = MenuManagerTorv::Instance()->CreateMenu<PopUI>(true))
    pop->Show(TextManager::GetInstance().GetText(text));
}

// Gives null for an unbound button as well as for one whose object carries no image.
engine::UIImage* ImageOf(engine::Button* button) {
  return button ? button->Object().GetComponent<engine::UIImage>() : nullptr;
}

// Beside an entry at the list's top or foot the box would reach past the screen: it is moved up or down by
// what it overhangs its parent, the screen-wide layer it opens on.
void KeepInside(engine::RectTransform& box) {
  engine::RectTransform* area = box.ParentRect();
  if (!area) return;
  const auto inner = box.WorldCorners();
  const auto outer = area->WorldCorners();
  float shift = 0;
  // Corner 0 gives the lower edge and corner 2 the upper. A box from -30 to 170 in an area from 0
  // to 600 moves up by 30; one from 450 to 650 moves down by 50. If the box is taller than the
  // area, the second test overrides the first and the upper edges are lined up.
  if (inner[0].y < outer[0].y) shift = outer[0].y - inner[0].y;
  if (inner[2].y > outer[2].y) shift = outer[2].y - inner[2].y;
  if (shift == 0) return;
  engine::Vec3 at = box.Object().Position();
  at.y += shift;
  box.Object().SetPosition(at);
}

void CloseLogs() {
  MenuManagerTorv* menus = MenuManagerTorv::Instance();
  if (menus && menus->FindMenu<BattleLogUI>()) menus->CloseMenu<BattleLogUI>();
}

}  // namespace

// --- the options box ---------------------------------------------------------------------------------------

void BattlelogOptionsBox::Describe(engine::Fields& fields) {
  fields.Add("theOptionsBox", theOptionsBox)
      .Add("BtnReplay", BtnReplay)
      .Add("BtnShare", BtnShare)
      .Add("BtnRevenge", BtnRevenge)
      .Add("canRevenge", canRevenge)
      .Add("canReplay", canReplay);
  fields.Action("OnClickReplay", this, &BattlelogOptionsBox::OnClickReplay);
  fields.Action("OnClickVisit", this, &BattlelogOptionsBox::OnClickVisit);
  fields.Action("OnClickRevenge", this, &BattlelogOptionsBox::OnClickRevenge);
}

void BattlelogOptionsBox::OnRepositionThePopup(ScrollListItemBattleLog* item) {
  if (!item) return;
  // Replay reads the record set here, while visit and revenge read Curdata, which OnSetButton
  // fills. Both have to come from the same entry, as they do when OnClickOptions makes the two
  // calls.
  BattleLogManager::Instance()->SetSelItem(item->m_CurData);
  // Both flags are set before OnCheckButtons, which colours the buttons by them. The click
  // handlers test the same flags again, because a grey button still answers a tap.
  canReplay = item->CanReplay();
  canRevenge = item->m_CurData && item->m_CurData->revenged == 0;
  OnCheckButtons(item);
  if (theOptionsBox) {
    // The box fits the buttons it shows now (no room left for a hidden Revenge), before it is kept inside.
    if (auto* column = theOptionsBox->Object().GetComponent<engine::LayoutGroup>()) column->Arrange();
    // Only the height follows the entry; the box keeps its side and depth.
    engine::Vec3 at = theOptionsBox->Object().Position();
    at.y = item->Object().Position().y;
    theOptionsBox->Object().SetPosition(at);
    KeepInside(*theOptionsBox);
  }
}

void BattlelogOptionsBox::OnCheckButtons(ScrollListItemBattleLog* item) {
  if (canReplay) {
    UIUtility::RestoreColor(ImageOf(BtnReplay.Get()));
  } else {
    UIUtility::ChangeToGrey(ImageOf(BtnReplay.Get()));
  }
  if (BtnRevenge) {
    // Revenge is offered only for a lost defence. If that loss is already avenged, the button
    // stays visible but grey, and a tap on it explains why in a toast; for a won defence or an
    // attack it is hidden altogether.
    const bool offered =
        BattleLogManager::Instance()->IsDef() && item && item->m_CurData && item->m_CurData->Win == 0;
    BtnRevenge->Object().SetActive(offered);
    if (offered) {
      if (canRevenge) {
        UIUtility::RestoreColor(ImageOf(BtnRevenge.Get()));
      } else {
        UIUtility::ChangeToGrey(ImageOf(BtnRevenge.Get()));
      }
    }
  }
  if (BtnShare) BtnShare->Object().SetActive(false);
}

void BattlelogOptionsBox::OnClickReplay() {
  BattleLogManager& logs = *BattleLogManager::Instance();
  if (!canReplay || !logs.SelItem()) {
    Toast(TextIdx::General_Toast_ReplayOutOfDate);
    return;
  }
  // The request goes out before the logs close. After that only the manager is used and no member
  // of the box, which belongs to the closed screen.
  NetworkGame::RequestGetReplayData(logs.SelItem()->Id.value_or(""));
  CloseLogs();
  logs.GetLogUserAvatar();
}

void BattlelogOptionsBox::OnClickVisit() {
  // The opponent's id is stored before the mode changes, so it is in place when the visit begins.
  AccountManager::instance().FriendAccountInfo().UId = BattleLogManager::Instance()->Curdata.OUid;
  if (Bootstrap* root = Bootstrap::Instance()) root->SelectMode(eGameMode::Visit);
}

void BattlelogOptionsBox::OnClickRevenge() {
  if (!canRevenge) {
    Toast(TextIdx::Warning_Revenge_NotAllowed);
    return;
  }
  // This is a reference to the manager's record, not a copy, so it relies on OnSetButton having
  // stored the entry whose box is open.
  const TorvProtocol::BattleLogData& log = BattleLogManager::Instance()->Curdata;
  NetworkGame::RequestCanRevenge(log.OUid, log.Id.value_or(""));
  CloseLogs();
}

// --- the screen --------------------------------------------------------------------------------------------

void BattleLogUI::Describe(engine::Fields& fields) {
  ScreenHandlerUI5::Describe(fields);
  fields.Add("LootPanel", LootPanel)
      .Add("TxtGold", TxtGold)
      .Add("TxtSupplies", TxtSupplies)
      .Add("TxtFaith", TxtFaith)
      .Add("ScrLootItems", ScrLootItems)
      .Add("TxtNoLootItems", TxtNoLootItems)
      .Add("TextNoLogTips", TextNoLogTips)
      .Add("MultiTabControll", MultiTabControll)
      .Add("OptionBox", OptionBox)
      .Add("m_ScrollItemList", m_ScrollItemList);
  fields.Action("ClickTab", this, &BattleLogUI::ClickTab);
  fields.Action("OnResetButton", this, &BattleLogUI::OnResetButton);
  fields.Action("OnCloseOptions", this, &BattleLogUI::OnCloseOptions);
  fields.Action("OnCloseLoot", this, &BattleLogUI::OnCloseLoot);
  fields.Action("ClickCloseButton", this, &BattleLogUI::ClickCloseButton);
}

void BattleLogUI::OnScreenInit() {
  // Only a SovoScrollRect reports the end of a drag. With another kind of scroll view the list
  // would stay at its first batch.
  if (m_ScrollItemList && m_ScrollItemList->m_ScrollRect)
    if (auto* view = dynamic_cast<SovoScrollRect*>(m_ScrollItemList->m_ScrollRect.Get()))
      view->OnDragEnd.Add(this, &BattleLogUI::OnDragEnd);
  if (OptionBox) OptionBox->Object().SetActive(false);
  if (LootPanel) LootPanel->SetActive(false);
  // The screen opens on the defence tab, whichever tab the manager remembers from before. This
  // first fill shows the lists already held while the new ones are on their way.
  ClickTab(BattleLogManager::kDefenceTab);
  if (MultiTabControll) MultiTabControll->RefreshSelTab();
  // The lists came with the launch: raids on the town since then are only in the server's, which are
  // asked for again and placed anew when they come.
  m_PlacedRevision = BattleLogManager::Instance()->Revision();
  NetworkGame::RequestGetBattleLogs();
}

void BattleLogUI::PlaceAnew() {
  // Every entry shows a record of the old lists: the boxes opened on one close, and the selected tab is
  // filled again from its start.
  BattleLogManager& logs = *BattleLogManager::Instance();
  // The revision is noted at once; otherwise OnUpdate would find a difference and rebuild the list
  // in every frame.
  m_PlacedRevision = logs.Revision();
  OnCloseOptions();
  OnCloseLoot();
  // ClickTab fills a tab only when its count is 0. Without these resets, choosing the current tab
  // again would just scroll it to the top and leave the old records standing.
  m_DefItemCount = 0;
  m_AtkItemCount = 0;
  ClickTab(logs.m_SelTab);
}

void BattleLogUI::ClickTab(int32_t i) {
  BattleLogManager& logs = *BattleLogManager::Instance();
  // The choice is kept in the manager, from where PlaceAnew reads it back to fill the same tab
  // again.
  logs.m_SelTab = i;
  const bool defence = i == BattleLogManager::kDefenceTab;
  const std::vector<TorvProtocol::BattleLogData>& list = defence ? logs.DefLogs() : logs.AttLogs();
  if (TextNoLogTips) {
    TextNoLogTips->SetText(TextManager::GetInstance().GetText(
        defence ? TextIdx::BattleLog_Label_NoDefenseLog : TextIdx::BattleLog_Label_NoAttackLog));
    TextNoLogTips->Object().SetActive(list.empty());
  }
  (defence ? m_AtkItemCount : m_DefItemCount) = 0;
  int32_t& placed = defence ? m_DefItemCount : m_AtkItemCount;
  // The other tab's count has just been cleared, because this fill reuses the same items and
  // overwrites its entries. A tap on the tab already shown finds its count above 0 and keeps the
  // batches loaded so far.
  if (placed == 0) RefreshList(list, m_ScrollItemList.Get(), defence, placed);
  // The cast turns a negative index into a huge one, so this single comparison rejects both ends
  // of the range.
  if (MultiTabControll && size_t(i) < MultiTabControll->AvaliableTabs.size())
    MultiTabControll->OnSetActiveTab(MultiTabControll->AvaliableTabs[size_t(i)].Get());
  if (m_ScrollItemList && m_ScrollItemList->m_ScrollRect)
    m_ScrollItemList->m_ScrollRect->SetVerticalNormalizedPosition(1);
}

void BattleLogUI::RefreshList(const std::vector<TorvProtocol::BattleLogData>& logList,
                              ScrollItemList* itemList, bool defense, int32_t& itemCount) {
  if (!itemList) return;
  // These calls pass the end of the coming batch and the end of the log list. They stand before
  // the early return so that they are made for an empty list too.
  itemList->Disable(itemCount + kEntriesPerFill);
  itemList->Disable(int(logList.size()));
  if (size_t(itemCount) >= logList.size()) return;
  // itemCount is the caller's counter and carries over between calls. If a batch were 10, a list
  // of 23 would take it to 10, 20 and then 23, and a further call would return above. It advances
  // even when no item is obtained, so the loop always ends.
  for (int32_t placed = 0; placed < kEntriesPerFill && size_t(itemCount) < logList.size(); ++placed) {
    if (auto* entry = itemList->GetItem<ScrollListItemBattleLog>(itemCount))
      entry->SetData(logList[size_t(itemCount)], defense);
    ++itemCount;
  }
  // Until the list is sized again its height is the old one, and elastic movement would pull the
  // view back from the new entries. SizeList restores the elastic setting.
  if (itemList->m_ScrollRect) itemList->m_ScrollRect->SetMovementType(engine::ScrollMovement::eUnrestricted);
  // The layout places the new entries by the end of the next frame.
  m_FramesUntilSized = kFramesUntilPlaced;
}

void BattleLogUI::OnUpdate() {
  // New lists from the server are noticed here, by polling the revision, and not through a
  // callback. The check comes first, so a rebuild starts its countdown before the next line counts
  // it down.
  if (BattleLogManager::Instance()->Revision() != m_PlacedRevision) PlaceAnew();
  // At 0 the countdown rests. Set to 2, it would drop to 1 in one update and size the list in the
  // next; a new batch in the meantime starts it afresh.
  if (m_FramesUntilSized > 0 && --m_FramesUntilSized == 0) SizeList();
}

void BattleLogUI::SizeList() {
  ScrollItemList* list = m_ScrollItemList.Get();
  if (!list) return;
  list->SetSizeVertical();
  if (list->m_ScrollRect) {
    // The elastic setting returns only after the new height is set, and stopping the movement
    // drops any speed left over from the drag.
    list->m_ScrollRect->SetMovementType(engine::ScrollMovement::eElastic);
    list->m_ScrollRect->StopMovement();
  }
}

void BattleLogUI::OnDragEnd(SovoScrollRect& rect) {
  // Position 1 is the top of the list and 0 its foot, so only a drag released past the foot loads
  // more. A release at -0.1 adds a batch, one at 0.2 does nothing.
  if (rect.VerticalNormalizedPosition() >= 0) return;
  BattleLogManager& logs = *BattleLogManager::Instance();
  if (logs.IsDef()) {
    RefreshList(logs.DefLogs(), m_ScrollItemList.Get(), true, m_DefItemCount);
  } else {
    RefreshList(logs.AttLogs(), m_ScrollItemList.Get(), false, m_AtkItemCount);
  }
}

void BattleLogUI::ClickLoot(ScrollListItemBattleLog* item) {
  if (!item || !item->m_CurData) return;
  // The selection must be set before the list is built below, because the loot rows find their
  // drops through the selected entry.
  m_SelItem = item;
  if (LootPanel) LootPanel->SetActive(true);
  const BattleLogManager& logs = *BattleLogManager::Instance();
  const TorvProtocol::BattleLogData& log = *item->m_CurData;
  if (TxtGold) TxtGold->SetText(logs.LootFormat(log.Gold));
  if (TxtSupplies) TxtSupplies->SetText(logs.LootFormat(log.Supplies));
  if (TxtFaith) TxtFaith->SetText(logs.LootFormat(log.Faith));
  const int32_t items = log.Drops ? int32_t(log.Drops->size()) : 0;
  if (TxtNoLootItems) TxtNoLootItems->Object().SetActive(items == 0);
  if (ScrLootItems) {
    // The row count goes into the sample item before the list is cleared and built anew. Absent
    // drops count as 0 rows, and the label for no items is shown instead.
    if (ScrLootItems->sampleItem) ScrLootItems->sampleItem->parentListCapacity = items;
    ScrLootItems->ClearTheList();
    ScrLootItems->InitTheList();
  }
}

void BattleLogUI::OnSetButton(ScrollListItemBattleLog* itemBattleLog) {
  if (!itemBattleLog) return;
  // A second entry's options while the box is open: the first button takes taps again.
  if (pressedOptionsButton) pressedOptionsButton->SetInteractable(true);
  // Releasing the old button before taking the new one also covers the same entry being chosen
  // twice: its button is enabled, then disabled again.
  pressedOptionsButton = itemBattleLog->btnOptions;
  if (pressedOptionsButton) pressedOptionsButton->SetInteractable(false);
  // The record is copied, so visit and revenge keep their data even if this entry is filled with
  // another log.
  if (itemBattleLog->m_CurData) BattleLogManager::Instance()->Curdata = *itemBattleLog->m_CurData;
}

void BattleLogUI::OnClickSetOpitionsBox(engine::SceneObject* go) {
  if (go) go->SetActive(true);
}

// Makes the pressed options button usable again and drops the selected entry, so loot rows updated
// afterwards find no drops to show.
void BattleLogUI::OnResetButton() {
  if (pressedOptionsButton) pressedOptionsButton->SetInteractable(true);
  pressedOptionsButton = {};
  m_SelItem = {};
}

void BattleLogUI::OnCloseOptions() {
  // Hiding the box alone would leave the entry's options button disabled, so the reset goes with
  // every close made here.
  OnResetButton();
  if (OptionBox) OptionBox->Object().SetActive(false);
}

void BattleLogUI::OnCloseLoot() {
  if (LootPanel) LootPanel->SetActive(false);
}

bool BattleLogUI::HandleDeviceBack() {
  // The loot panel stands over the list as a box of its own: the back key puts it away, not the logs.
  if (LootPanel && LootPanel->ActiveSelf()) {
    OnCloseLoot();
    return true;
  }
  // One press closes one thing: with both boxes open, the first press closes the loot, the second
  // the options, and the third goes to the base screen.
  if (OptionBox && OptionBox->Object().ActiveSelf()) {
    OnCloseOptions();
    return true;
  }
  return ScreenHandlerUI5::HandleDeviceBack();
}

void BattleLogUI::ClickCloseButton() {
  MenuManagerTorv::Instance()->CloseMenu<BattleLogUI>();
}
