/*
 * Fills the screen that shows a level before its battle and records that level as the one to be
 * played. RefreshNormal and RefreshEvent are the ways in: both hide the level list, bring up the
 * monster selector and fill enemies, drops, stars, name and attack glow. SetEnemyMonster has to
 * run before SetDropRewardData, because it stores the MonsterDropIds from which the drop grid is
 * built together with the level's own reward. OnClickBack reverses the switch and brings the level
 * list back.
 */
#include "campaign/screens/MapDetailUI.h"

#include <algorithm>

#include "app/tutorial/TutorialEnums.h"
#include "app/tutorial/TutorialManager.h"
#include "battle/driver/TorvATBDemo.h"
#include "campaign/BattleStatsManager.h"
#include "campaign/LevelWaves.h"
#include "campaign/PVEManager.h"
#include "campaign/SavedTeamInfo.h"
#include "campaign/screens/LevelSelectUI.h"
#include "campaign/screens/LootDisplayer.h"
#include "campaign/screens/PveListController.h"
#include "campaign/screens/PveMapNode.h"
#include "city/scene/CityObjManager.h"
#include "collection/model/MonsterInfo.h"
#include "collection/ui/ItemSlotBase.h"
#include "collection/ui/MonsterSlotBase.h"
#include "datatables/CampaignTables.h"
#include "datatables/ConfigLibInterface.h"
#include "datatables/texts/TextManager.h"
#include "engine/graphics/SpriteLibrary.h"
#include "engine/scene/SceneObject.h"
#include "engine/templates/Fields.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UIImage.h"
#include "foundation/ClientUtils.h"
#include "foundation/UIUtility.h"
#include "ui/MenuManager.h"
#include "ui/Shown.h"
#include "ui/UIText.h"
#include "ui/lists/UpdateGridContent.h"

TORV_COMPONENT(MapDetailUI);
TORV_SCREEN(MapDetailUI, "SelectBattleModeUI/MapDetailUI");

namespace {

constexpr const char* kTutorialLevel = "1_1_2";

}  // namespace

void MapDetailUI::Describe(engine::Fields& fields) {
  ScreenHandlerUI5::Describe(fields);
  fields.Add("m_LevelName", m_LevelName).Add("m_StarsText", m_StarsText).Add("StarIcons", StarIcons);
  fields.Add("StarSprites", StarSprites)
      .Add("m_SlotGroup", m_SlotGroup)
      .Add("m_MonsterSlotBase", m_MonsterSlotBase);
  fields.Add("m_GridLayoutGroup", m_GridLayoutGroup).Add("m_ItemSlotBase", m_ItemSlotBase);
  fields.Add("ScrollRectParent", ScrollRectParent)
      .Add("btnBack", btnBack)
      .Add("m_AttackEffect", m_AttackEffect);
  fields.Add("TutorArrow", TutorArrow).Add("m_LootDisplayer", m_LootDisplayer);
  fields.Action("OnClickBack", this, &MapDetailUI::OnClickBack);
}

void MapDetailUI::OnScreenInit() {
  SetShown(TutorArrow, false);
  if (ScrollRectParent && m_GridLayoutGroup)
    ScrollRectParent->SetContent(m_GridLayoutGroup->GetComponent<engine::RectTransform>());
}

void MapDetailUI::OnScreenHide() {
  ScreenHandlerUI5::OnScreenHide();
  SetAttackEffect(false);
}

void MapDetailUI::SetVisible(bool visible) {
  ScreenHandlerUI5::SetVisible(visible);
  // The glow is put out here as well as in OnScreenHide, so it goes off whichever of the two runs.
  if (!visible) SetAttackEffect(false);
}

void MapDetailUI::OnUpdate() {
  ScreenHandlerUI5::OnUpdate();
  if (!TutorArrow) return;
  TutorialManager& tutorial = *TutorialManager::Instance();
  const CHECK_BATTLE_RESULT result = PVEManager::getInst()->battleResult;
  const bool fine = result == CHECK_BATTLE_RESULT::SUCCESS || result == CHECK_BATTLE_RESULT::FIRST_PVE;
  bool on = false;
  // The two cases exclude each other. In the first-battle sub-step the arrow needs a fitting
  // result and the level list out of the way; if that fails, step 810 is not tried. In step 810 it
  // waits until GetMonsterIds gives at least two ids.
  if (tutorial.CurSubStep() == PVEManager::kFirstPveSubStep) {
    on = fine && !MenuManagerTorv::Instance()->IsMenuEnabled<LevelSelectUI>();
  } else if (tutorial.CurStep() == 810) {
    on = SavedTeamInfo::instance().GetMonsterIds(0, true).size() > 1;
  }
  TutorArrow->SetActive(on);
}

bool MapDetailUI::HandleDeviceBack() {
  OnClickBack();
  return true;
}

// Reads the enemies from the text named levelFile plus "_json", so "abc" is looked up as
// "abc_json"; monstersJson plays no part in the result. Besides returning the list it changes
// shared battle state, so calling it just to look at a level has side effects.
std::vector<std::shared_ptr<MonsterInfo>> MapDetailUI::LoadLevel(const std::string& monstersJson,
                                                                 const std::string& levelFile,
                                                                 const std::string& levelId, bool sublevel) {
  (void)monstersJson;
  if (!sublevel) BattleStatsManager::instance().SetPveLevelId(levelId);
  std::vector<std::shared_ptr<MonsterInfo>> list;
  PveMapNode::ParseJsonMonstersFromTxt(levelId, levelFile + "_json", list);
  // Former defenders are dropped only when this level yields enemies; an empty result leaves them
  // in place.
  if (!list.empty()) TorvATBDemo::s_MonsterDefenders.clear();
  CityObjManager::LevelName = levelId;
  return list;
}

// Reads both pointers without a check, so a list sorted with it must hold no null entries.
bool MapDetailUI::CompareEnemyIcon(const std::shared_ptr<MonsterInfo>& info1,
                                   const std::shared_ptr<MonsterInfo>& info2) {
  return info1->Icon() < info2->Icon();
}

std::vector<std::shared_ptr<MonsterInfo>> MapDetailUI::CollectEnemies(const ConfigLib::LevelData& levelData) {
  auto& tables = ConfigLib::ConfigLibInterface::Instance();
  // The level shown is the one the battle plays, whatever its monster list holds.
  BattleStatsManager::instance().SetPveLevelId(levelData.LId);
  std::vector<std::shared_ptr<MonsterInfo>> all;
  for (const LevelWave& wave : LevelWaves(tables, levelData)) {
    std::vector<std::shared_ptr<MonsterInfo>> found =
        LoadLevel(wave.monsters, wave.file, wave.lid, wave.sublevel);
    all.insert(all.end(), found.begin(), found.end());
  }
  // A stable sort keeps enemies with the same icon in wave order, so the slots show the same ones
  // each time.
  std::stable_sort(all.begin(), all.end(), CompareEnemyIcon);
  return all;
}

// Enemies with icon 0 are passed over, unless all have it, in which case the first one is shown.
// The result is padded to exactly kShownEnemies entries. Icons 0, 0, 4, 7 give 2, 3, -1; icons 0,
// 0 give 0, -1, -1; an empty list gives three times -1.
std::vector<int32_t> MapDetailUI::ShownEnemySlots(const std::vector<std::shared_ptr<MonsterInfo>>& sorted) {
  std::vector<int32_t> slots;
  for (size_t i = 0; i < sorted.size() && slots.size() < kShownEnemies; ++i)
    if (sorted[i]->Icon() != 0) slots.push_back(static_cast<int32_t>(i));
  if (slots.empty() && !sorted.empty()) slots.push_back(0);
  slots.resize(kShownEnemies, -1);
  return slots;
}

// A linear search drops repeats while keeping the order of first appearance: drop ids 0, 7, 3, 7
// give 7, 3.
std::vector<int32_t> MapDetailUI::DistinctDropIds(const std::vector<std::shared_ptr<MonsterInfo>>& sorted) {
  std::vector<int32_t> ids;
  for (const auto& info : sorted)
    if (info->DropId() > 0 && std::find(ids.begin(), ids.end(), info->DropId()) == ids.end())
      ids.push_back(info->DropId());
  return ids;
}

std::vector<std::shared_ptr<MonsterInfo>> MapDetailUI::SetEnemyMonster(
    const ConfigLib::LevelData& levelData) {
  std::vector<std::shared_ptr<MonsterInfo>> sorted = CollectEnemies(levelData);
  // Taken from the whole list, not just the enemies shown: of five enemies at most three get a
  // slot, but the drops of all five count.
  MonsterDropIds = DistinctDropIds(sorted);
  const std::vector<int32_t> shown = ShownEnemySlots(sorted);
  for (int32_t k = 0; k < kShownEnemies; ++k) {
    auto* slot = ClientUtils::GetSlot<MonsterSlotBase>(m_SlotGroup.Get(), m_MonsterSlotBase.Get(), k);
    if (!slot) break;
    // In range for every k, because ShownEnemySlots returns exactly kShownEnemies entries.
    const int32_t index = shown.at(static_cast<size_t>(k));
    if (index >= 0) {
      slot->SetData(sorted.at(static_cast<size_t>(index)), {}, true, false);
      slot->SetButBorderVisible(true);
    } else {
      // A place without an enemy keeps its slot, with a gray background and no border.
      slot->SetIconBgGray(true);
      slot->SetButBorderVisible(false);
    }
  }
  return sorted;
}

void MapDetailUI::SetDropRewardData(const ConfigLib::LevelData& levelData) {
  ClientUtils::ClearTransformChidren(m_GridLayoutGroup.Get(), false);
  auto& tables = ConfigLib::ConfigLibInterface::Instance();
  // Points at rows inside the drop tables instead of copying them, so it is kept only for the
  // length of this call.
  std::vector<const ConfigLib::TableDropsData*> rows;
  auto collect = [&](int32_t rewardId) {
    const ConfigLib::TableRewardsData* reward = tables.GetTableRewardsData(rewardId);
    // A reward or drop group missing from the tables raises an exception instead of being skipped,
    // and this happens before any slot is filled.
    if (!reward) throw std::out_of_range("level " + levelData.LId + " names a missing reward");
    for (int dropId : reward->m_DropIds) {
      const ConfigLib::TableDropGroupData* group = tables.GetTableDropGroupData(dropId);
      if (!group) throw std::out_of_range("level " + levelData.LId + " names a missing drop group");
      for (const ConfigLib::TableDropsData& drop : group->m_Drops) {
        if (drop.m_ConsumableId <= kLastCurrencyId) continue;
        // A consumable gets one slot however many groups list it; the row met first is the one
        // shown.
        const bool known = std::any_of(rows.begin(), rows.end(), [&](const ConfigLib::TableDropsData* row) {
          return row->m_ConsumableId == drop.m_ConsumableId;
        });
        if (!known) rows.push_back(&drop);
      }
    }
  };
  // The level's own reward goes first, so its row is kept when an enemy drops the same consumable.
  // The enemies' drop ids are looked up in the same rewards table.
  collect(levelData.RepeatRewardsId);
  for (int32_t reward : MonsterDropIds)
    collect(reward);
  // Groups the slots by m_IdType and keeps the collected order within a type: types 2, 1, 2 become
  // 1, 2, 2, with the two 2s in their former order.
  std::stable_sort(rows.begin(), rows.end(),
                   [](const auto* a, const auto* b) { return a->m_IdType < b->m_IdType; });
  for (size_t i = 0; i < rows.size(); ++i) {
    auto* slot = ClientUtils::GetSlot<ItemSlotBase>(m_GridLayoutGroup.Get(), m_ItemSlotBase.Get(),
                                                    static_cast<int>(i));
    if (!slot) break;
    slot->SetBaseData(*rows[i]);
    slot->SetScrollRect(ScrollRectParent.Get());
  }
  // Comes after the loop, so that the grid is positioned with all its slots in place.
  if (auto* grid = m_GridLayoutGroup ? m_GridLayoutGroup->GetComponent<UpdateGridContent>() : nullptr)
    grid->ResetPosition();
}

void MapDetailUI::SetStar(const ConfigLib::LevelData& levelData) {
  const int conditions[] = {levelData.Star1Config, levelData.Star2Config, levelData.Star3Config};
  // The star row's own words, with its number filled in, as the battle and its result tell the condition
  // ("Lose no monsters", not "no more than 0").
  for (size_t k = 0; k < m_StarsText.size() && k < 3; ++k)
    ShowText(m_StarsText[k].Get(), UIUtility::GetStarConditionText(conditions[k]));
}

void MapDetailUI::SetStarCount(const std::string& star) {
  // Sprite 0 is for a star not earned and sprite 1 for an earned one. With fewer than two sprites
  // the icons keep their look.
  if (StarSprites.size() < 2) return;
  // Empty star data means nothing earned and is not parsed. Parsed values of 1, 0, 1 give the
  // first and third icon the earned sprite.
  const std::array<int, 3> earned =
      star.empty() ? std::array<int, 3>{0, 0, 0} : UIUtility::ParseBattleStarData(star);
  for (size_t k = 0; k < StarIcons.size() && k < 3; ++k)
    if (StarIcons[k]) StarIcons[k]->SetSprite(StarSprites[earned[k] != 0 ? 1 : 0]);
}

void MapDetailUI::SetLevelName(const ConfigLib::LevelData& levelData) {
  ShowText(m_LevelName.Get(), TextManager::GetInstance().GetText(levelData.Name));
}

void MapDetailUI::SetButton(const ConfigLib::LevelData& levelData) {
  (void)levelData;
  SetShown(btnBack, true);
}

void MapDetailUI::CheckAttackBtn() {
  const CHECK_BATTLE_RESULT result = PVEManager::getInst()->battleResult;
  // Sets the glow both ways: a result other than these two puts it out.
  SetAttackEffect(result == CHECK_BATTLE_RESULT::SUCCESS || result == CHECK_BATTLE_RESULT::FIRST_PVE);
}

void MapDetailUI::SetAttackEffect(bool on) {
  SetShown(m_AttackEffect, on);
}

void MapDetailUI::Show(const ConfigLib::LevelData& levelData) {
  SetStar(levelData);
  SetDropRewardData(levelData);
  SetLevelName(levelData);
  CheckAttackBtn();
}

void MapDetailUI::RefreshNormal(PveMapNode* mapNode, const ConfigLib::LevelData* levelData,
                                const std::string& star) {
  // Without level data nothing changes, not even the visibility of the screen.
  if (!levelData) return;
  if (!IsVisible()) SetVisible(true);
  Object().SetActive(true);
  SetButton(*levelData);
  SetStarCount(star);
  if (auto* list = MenuManagerTorv::Instance()->FindMenu<LevelSelectUI>(); list && list->IsVisible())
    list->SetVisible(false);
  if (PveListController* map = PveListController::Instants) map->SetMonsterSelectorPanelVisible(true);
  std::vector<std::shared_ptr<MonsterInfo>> enemies = SetEnemyMonster(*levelData);
  // The node receives the full sorted list, including enemies that got no slot. The list is moved,
  // so enemies must not be used after this.
  if (mapNode) mapNode->SetMonsterInfos(std::move(enemies));
  Show(*levelData);
  // Asks for the branch while GetMonsterIds gives no id or one; with two or more the player needs
  // no prompt to add a monster.
  if (PVEManager::getInst()->m_HighestLevelId == kTutorialLevel &&
      SavedTeamInfo::instance().GetMonsterIds(0, true).size() <= 1)
    TutorialManager::Instance()->TriggerBranch(eTutorialBranch::AddMonster);
}

void MapDetailUI::RefreshEvent(const ConfigLib::LevelData* levelData, const std::string& star) {
  if (!levelData) return;
  if (!IsVisible()) SetVisible(true);
  SetButton(*levelData);
  if (auto* list = MenuManagerTorv::Instance()->FindMenu<LevelSelectUI>(); list && list->IsVisible())
    list->SetVisible(false);
  if (PveListController* map = PveListController::Instants) map->SetMonsterSelectorPanelVisible(true);
  // There is no map node to hand the enemies to, so the returned list is dropped. The call still
  // matters, as it fills the slots and stores the drop ids that Show needs.
  SetEnemyMonster(*levelData);
  Show(*levelData);
  SetStarCount(star);
}

void MapDetailUI::OnClickBack() {
  SetVisible(false);
  if (auto* list = MenuManagerTorv::Instance()->FindMenu<LevelSelectUI>()) {
    // Switched off for this one SetVisible call and on again right after, so that later openings
    // of the list use it as usual.
    list->UseDefultPosTween = false;
    list->SetVisible(true);
    list->UseDefultPosTween = true;
  }
  // Done whether or not the level list was found, so the monster selector is put away in both
  // cases.
  if (PveListController* map = PveListController::Instants) {
    map->SetMonsterSelectorPanelVisible(false);
    map->SetEventBtnVisible(true);
  }
}
