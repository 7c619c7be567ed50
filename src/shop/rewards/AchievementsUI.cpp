/*
 * Fills the achievements screen from AchievementManager and turns a tap on a completed level into
 * a reward claim. RefreshList copies the selected tab's chains into AvailableItems, and a row
 * finds its entry there by index in OnUpdateInfo, so the copy has to be made before the scroll
 * list is rebuilt. The row joins the entry's id and level with the config tables to get its texts,
 * target and reward. The claim goes out as a network request, and no achievement state is changed
 * here.
 */
#include "shop/rewards/AchievementsUI.h"

#include "city/screens/ScreenHandler_MainUI.h"
#include "datatables/ConfigLibInterface.h"
#include "engine/graphics/Color.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/templates/Fields.h"
#include "engine/ui/Label.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIImage.h"
#include "foundation/DebugUtils.h"
#include "foundation/UIUtility.h"
#include "net/facade/NetworkGame.h"
#include "shop/ShopCells.h"
#include "ui/MenuManager.h"
#include "ui/boxes/MsgBox.h"

TORV_COMPONENT(AchievementsUI);
TORV_COMPONENT(ScrollListItemAchievement);
TORV_SCREEN(AchievementsUI, "AchievementsUI");

namespace {

constexpr int kInProgressTab = 0;
constexpr int kRewardedTab = 1;
// Ids below this are shown as a single step, "0/1" or "1/1"; ids from 1000 up show a value against
// the level's target.
constexpr int32_t kOneStepBelow = 1000;
constexpr int kSpriteConsumable = 25;
constexpr engine::Color kClickColour{0, 1, 0, 1};
constexpr engine::Color kWrongColour{1, 0, 0, 1};

void Show(const engine::Ref<engine::Label>& label, const std::string& text) {
  if (label) label->SetText(text);
}
void Fill(const engine::Ref<engine::UIImage>& bar, float amount) {
  if (bar) bar->SetFillAmount(amount);
}

}  // namespace

void AchievementsUI::Describe(engine::Fields& fields) {
  ScreenHandlerUI5::Describe(fields);
  fields.Add("AllScrollList", AllScrollList).Add("m_Frame", m_Frame).Add("m_Counter", m_Counter);
  fields.Action("ClickTab", this, &AchievementsUI::ClickTab);
  fields.Action("ClickCloseButton", this, &AchievementsUI::ClickCloseButton);
}

// The tab is set before RefreshList because the refresh reads it. The main screen's achievement
// notice is switched off only if that menu is found.
void AchievementsUI::OnFirstFrame() {
  ScreenHandlerUI5::OnFirstFrame();
  m_SelTab = kInProgressTab;
  RefreshList();
  if (auto* main = MenuManagerTorv::Instance()->FindMenu<ScreenHandler_MainUI>())
    main->ShowAchNotification(false);
}

void AchievementsUI::ClickTab(int tab) {
  m_SelTab = tab;
  RefreshList();
}

void AchievementsUI::RefreshList() {
  AchievementManager* achievements = AchievementManager::Instance();
  // Both choices end as the screen's own copy, so a later change in the manager does not appear
  // until RefreshList runs again.
  AvailableItems =
      m_SelTab == kRewardedTab ? achievements->GetRewardedAchList() : achievements->GetOnGoingAchList();
  // The tab number is also the index into AllScrollList, so the order of the lists there must
  // match the tab constants.
  for (size_t tab = 0; tab < AllScrollList.size(); ++tab) {
    if (AllScrollList[tab]) AllScrollList[tab]->Object().SetActive(int(tab) == m_SelTab);
  }
  // The negative test comes first, since the cast to size_t would turn -1 into a huge index. On
  // this return AvailableItems has already been replaced.
  if (m_SelTab < 0 || size_t(m_SelTab) >= AllScrollList.size() || !AllScrollList[size_t(m_SelTab)]) return;
  ScrollList& list = *AllScrollList[size_t(m_SelTab)];
  if (list.sampleItem) list.sampleItem->parentListCapacity = int32_t(AvailableItems.size());
  list.ClearTheList();
  list.InitTheList();
}

// The entry is the copy taken when the row was filled, so the claim names the level that the row
// showed.
void AchievementsUI::ClickOneAchievement(const AchData& entry) {
  DebugUtils::LogWithColor("Click Completed ach!!!", kClickColour);
  MsgBox::Instance().OpenWaitingHint();
  NetworkGame::RequestGetAchievementReward(entry.Id, entry.Level);
}

void AchievementsUI::ClickCloseButton() {
  engine::Destroy(Object());
}

// --- a row
// --------------------------------------------------------------------------------------------------

void ScrollListItemAchievement::Describe(engine::Fields& fields) {
  ScrollListItem::Describe(fields);
  fields.Add("ImgAchIcon", ImgAchIcon).Add("TxtName", TxtName).Add("TxtDesc", TxtDesc);
  fields.Add("SldProgress", SldProgress).Add("TxtProgress", TxtProgress).Add("ImgRwdIcon", ImgRwdIcon);
  fields.Add("TxtRwdNum", TxtRwdNum).Add("BtnGetRwd", BtnGetRwd);
}

// Nothing in the row is written until the screen, the entry, its table row and the reward's item
// have all been found; an early return before that leaves the row's former contents in place.
void ScrollListItemAchievement::OnUpdateInfo(int index) {
  AchievementsUI* screen = Object().GetComponentInParent<AchievementsUI>();
  if (!screen || index < 0 || size_t(index) >= screen->AvailableItems.size()) return;
  const AchData entry = screen->AvailableItems[size_t(index)];
  ConfigLib::ConfigLibInterface& tables = ConfigLib::ConfigLibInterface::Instance();
  const ConfigLib::AchievementData* row = tables.GetAchievementData(entry.Id, entry.Level);
  if (!row) {
    DebugUtils::Log("Achievment Data is empty! Id: " + std::to_string(entry.Id) +
                    " Lv: " + std::to_string(entry.Level));
    return;
  }
  // A level's reward: {"Id": consumable, "Num": count}.
  const shopcells::Reward reward = shopcells::AchievementReward(row->Rewards);
  const ConfigLib::TableConsumablesData* item = tables.GetTableConsumablesData(reward.id);
  if (!item) {
    DebugUtils::Log("Csm Data is empty! Id: " + std::to_string(entry.Id) +
                    " Lv: " + std::to_string(entry.Level) + " CsmId: " + std::to_string(reward.id));
    return;
  }
  if (ImgAchIcon) ImgAchIcon->SetSprite(nullptr);
  Show(TxtName, row->Name);
  Show(TxtDesc, row->Description);
  if (ImgRwdIcon) ImgRwdIcon->SetSprite(UIUtility::Sprite(item->m_IconSubpath, kSpriteConsumable));
  Show(TxtRwdNum, "X" + std::to_string(reward.num));

  // Off the first tab the status is not consulted: the bar is full and the claim button hidden.
  if (screen->SelTab() != 0) {
    Fill(SldProgress, 1);
    Show(TxtProgress, "Completed!");
    if (BtnGetRwd) BtnGetRwd->Object().SetActive(false);
    return;
  }
  bool completed = entry.Status == int(eAchStatus::Completed);
  if (BtnGetRwd) {
    BtnGetRwd->SetInteractable(completed);
    // Filling a row again must first drop its earlier handler, or one tap would also claim the
    // entry shown before. It is dropped for unfinished levels too.
    BtnGetRwd->OnClick.RemoveAll(this);
    if (completed)
      BtnGetRwd->OnClick.Add(this, [screen = engine::Ref<AchievementsUI>(screen), entry] {
        if (screen) screen->ClickOneAchievement(entry);
      });
  }
  // The state alone decides the bar here; neither CurValue nor the table's target is read.
  if (entry.Id < kOneStepBelow) {
    Fill(SldProgress, completed ? 1.0f : 0.0f);
    Show(TxtProgress, completed ? "1/1" : "0/1");
  } else if (entry.Status == int(eAchStatus::OnGoing)) {
    // The bar measures progress within the level, starting from the previous level's target. With
    // targets 100 and 300 and a value of 150, base is 100 and span 200, so the bar stands at 0.25
    // while the text reads "150/300". Without a previous row the base is 0.
    const ConfigLib::AchievementData* previous = tables.GetAchievementData(entry.Id, entry.Level - 1);
    int32_t base = previous ? previous->TargetValue : 0;
    int32_t span = row->TargetValue - base;
    Fill(SldProgress, span > 0 ? float(entry.CurValue - base) / float(span) : 0.0f);
    Show(TxtProgress, std::to_string(entry.CurValue) + "/" + std::to_string(row->TargetValue));
  } else if (completed) {
    // The target is printed on both sides, so a value that ran past it still reads as exactly
    // complete.
    Fill(SldProgress, 1);
    Show(TxtProgress, std::to_string(row->TargetValue) + "/" + std::to_string(row->TargetValue));
  } else {
    // Reached on the first tab by a state that is neither in progress nor completed. The bar and
    // its text are left alone, and a number outside 0 to 3 is logged as it stands, since it has no
    // name in the array.
    static const char* const kNames[] = {"Locked", "OnGoing", "Completed", "Rewarded"};
    bool named = entry.Status >= 0 && entry.Status < 4;
    DebugUtils::LogWithColor(std::string("Wrong Achievement Stat: ") +
                                 (named ? kNames[entry.Status] : std::to_string(entry.Status).c_str()),
                             kWrongColour);
  }
}
