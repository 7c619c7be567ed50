/*
 * Holds the working copy of the attack team and keeps the slots, the cost labels and the attack
 * button in line with it. Append and remove change the saved team through the two static helpers,
 * then pass the new ids to UpdateUI, which also stores them in PVEManager. Taps on slots are
 * raised as OnClicked, and MonsterSelectorUI decides what they do. While the panel is not hidden,
 * OnFrame repeats the start check every frame and refreshes the cost labels about once a second.
 */
#include "campaign/screens/MonsterSlotsController.h"

#include <algorithm>

#include "base/Format.h"
#include "campaign/BattleStatsManager.h"
#include "campaign/PVEManager.h"
#include "campaign/SavedTeamInfo.h"
#include "campaign/screens/MapDetailUI.h"
#include "campaign/screens/MonsterSelectorUI.h"
#include "collection/model/MonsterInfo.h"
#include "collection/model/MonsterInfoLibrary.h"
#include "collection/ui/MonsterSlotBase.h"
#include "datatables/ConfigLibInterface.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/templates/Fields.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIImage.h"
#include "foundation/ClientUtils.h"
#include "foundation/UIUtility.h"
#include "shop/currency/CurrencyManager.h"
#include "ui/CanvasGroupRevealer.h"
#include "ui/MenuManager.h"
#include "ui/UIText.h"

TORV_COMPONENT(MonsterSlotsController);

MonsterSlotsController* MonsterSlotsController::Instance = nullptr;

namespace {

// An id that is set but names none of the player's monsters counts as not owned, just like an
// empty one.
bool Owned(int32_t id) {
  return !SavedTeamInfo::IsEmpty(id) && MonsterInfoLibrary::instance().GetMyMonsterInfoById(id) != nullptr;
}

}  // namespace

void MonsterSlotsController::Describe(engine::Fields& fields) {
  engine::Component::Describe(fields);
  fields.Add("MonsterSlotsPanel", MonsterSlotsPanel)
      .Add("m_AttackButton", m_AttackButton)
      .Add("m_TextTotalMonsterSupplies", m_TextTotalMonsterSupplies)
      .Add("m_KeyText", m_KeyText);
  fields.Add("m_SlotGroup", m_SlotGroup).Add("m_MonsterSlotBase", m_MonsterSlotBase);
}

void MonsterSlotsController::OnCreate() {
  Instance = this;
  if (!MonsterSlotsPanel) MonsterSlotsPanel = Object().GetComponent<CanvasGroupRevealer>();
  m_MonsterSlots.clear();
  // One slot is made per team place, up to GetkBoothNum; the order in m_MonsterSlots is the team
  // order UpdateUI relies on.
  for (int32_t i = 0; i < MonsterInfoLibrary::GetkBoothNum(); ++i) {
    auto* slot = ClientUtils::GetSlot<MonsterSlotBase>(m_SlotGroup.Get(), m_MonsterSlotBase.Get(), i);
    if (!slot) break;
    slot->InitScale();
    slot->AddClickFun(MonsterSlotBase::OnClickItemBySlot(
        [this](MonsterSlotBase& tapped) { OnClicked.Raise(*this, tapped); }));
    m_MonsterSlots.emplace_back(slot);
  }
}

void MonsterSlotsController::OnDestroy() {
  // Another controller may have taken over Instance since, and its pointer must survive this one's
  // end.
  if (Instance == this) Instance = nullptr;
}

void MonsterSlotsController::LoadMonsters() {
  SavedTeamInfo& teams = SavedTeamInfo::instance();
  teams.LoadFromPrefs();
  teams.SetCurrentIdx(DEFAULT_TEAM_IDX);
  UpdateUI(teams.GetMonsterIds(DEFAULT_TEAM_IDX, false));
}

// Each refusal comes before SetMonsterIds, so a false result means the saved team is unchanged: no
// place left, each slot already held by an owned monster, or the id already in the team.
bool MonsterSlotsController::AppendMonsterId(SavedTeamInfo& teams, int32_t monsterId) {
  std::vector<int32_t> list = teams.GetMonsterIds(DEFAULT_TEAM_IDX, true);
  if (list.size() >= static_cast<size_t>(MonsterInfoLibrary::GetkBoothNum())) return false;
  const std::vector<int32_t> slots = teams.GetMonsterIds(DEFAULT_TEAM_IDX, false);
  const auto firstFree = std::find_if(slots.begin(), slots.end(), [](int32_t id) { return !Owned(id); });
  if (firstFree == slots.end()) return false;
  if (std::find(list.begin(), list.end(), monsterId) != list.end()) return false;
  const size_t position = static_cast<size_t>(firstFree - slots.begin());
  if (list.size() > position + 1)
    list.at(position) = monsterId;
  else
    list.push_back(monsterId);
  teams.SetMonsterIds(DEFAULT_TEAM_IDX, list);
  return true;
}

bool MonsterSlotsController::RemoveMonsterId(SavedTeamInfo& teams, int32_t monsterId) {
  std::vector<int32_t> ids = teams.GetMonsterIds(DEFAULT_TEAM_IDX, false);
  const auto found = std::find(ids.begin(), ids.end(), monsterId);
  // The list can hold empty places, and without this test an empty id could match one and erase
  // it.
  if (SavedTeamInfo::IsEmpty(monsterId) || found == ids.end()) return false;
  ids.erase(found);
  teams.SetMonsterIds(DEFAULT_TEAM_IDX, ids);
  return true;
}

void MonsterSlotsController::AppendMonster(const MonsterInfo& monster) {
  SavedTeamInfo& teams = SavedTeamInfo::instance();
  if (AppendMonsterId(teams, monster.Id)) UpdateUI(teams.GetMonsterIds(DEFAULT_TEAM_IDX, false));
}

void MonsterSlotsController::RemoveMonster(MonsterSlotBase& slot) {
  const std::shared_ptr<MonsterInfo>& shown = slot.mMonsterInfo();
  if (!shown) return;
  SavedTeamInfo& teams = SavedTeamInfo::instance();
  // Copied out now, because UpdateUI below gives the slot new data.
  const int32_t id = shown->Id;
  if (!RemoveMonsterId(teams, id)) return;
  // Comes after the team is changed, since OnClickRemove reads that team to decide the grid slot's
  // used mark.
  if (auto* selector = MenuManagerTorv::Instance()->FindMenu<MonsterSelectorUI>())
    selector->OnClickRemove(id);
  UpdateUI(teams.GetMonsterIds(DEFAULT_TEAM_IDX, false));
}

void MonsterSlotsController::UpdateUI(const std::vector<int32_t>& ids) {
  // Has to be set before UpdateAttackBtn at the end, which checks this list.
  curMonsterIds = ids;
  PVEManager::getInst()->monsterIds = ids;
  const MonsterInfoLibrary& library = MonsterInfoLibrary::instance();
  for (const engine::Ref<MonsterSlotBase>& slot : m_MonsterSlots)
    if (slot) slot->Object().SetActive(false);
  for (size_t i = 0; i < m_MonsterSlots.size(); ++i) {
    MonsterSlotBase* slot = m_MonsterSlots[i].Get();
    if (!slot) continue;
    slot->Object().SetActive(true);
    // A short list is filled up with 0: if ids holds just 12, the first slot gets 12 and the slots
    // after it get 0.
    const int32_t id = i < ids.size() ? ids[i] : 0;
    std::shared_ptr<MonsterInfo> monster =
        SavedTeamInfo::IsEmpty(id) ? nullptr : library.GetMyMonsterInfoById(id);
    // Taken before the move below, which leaves monster null.
    const bool filled = monster != nullptr;
    slot->SetData(
        std::move(monster), [slot] { slot->UpdateUI(); }, false, true);
    // An empty slot shows only its frame: the parts a monster fills are hidden, not left as drawn before.
    slot->SetLevelVisible(filled);
    if (!filled) slot->SetStar(-1), slot->SetName("");
    for (engine::UIImage* part : {slot->m_Icon.Get(), slot->m_Affinity.Get(), slot->m_Profession.Get()})
      if (part) part->Object().SetActive(filled);
    // The level's pill stays as the fill left it: hidden where the level is not told.
    if (!filled && slot->m_Awake) slot->m_Awake->Object().SetActive(false);
  }
  RefrshSuppliesUI();
  UpdateAttackBtn();
}

void MonsterSlotsController::RefrshSuppliesUI() {
  if (BattleStatsManager::instance().BattleMode() == eBattleMode::Event) return;
  RefreshNeedTexts();
}

// Pvp compares the keys with a fixed cost of 1. Otherwise the cost comes from the current level in
// Pve and in other cases stays at its last value; with 8 stamina against a cost of 10 the
// comparison is false, with 10 it is true.
void MonsterSlotsController::RefreshNeedTexts() {
  const BattleStatsManager& battle = BattleStatsManager::instance();
  CurrencyManager& currency = *CurrencyManager::Instance();
  if (battle.BattleMode() == eBattleMode::Pvp) {
    const int32_t keys = currency.Keys();
    ShowText(m_KeyText.Get(), UIUtility::SetCountText(base::Format("{0}", keys), "1", keys > 0, false));
    return;
  }
  if (battle.BattleMode() == eBattleMode::Pve && battle.m_CurLevelData)
    staminaTotalCost = battle.m_CurLevelData->StaminaCost;
  const int32_t have = currency.CurStaminaInfo().Points();
  ShowText(m_TextTotalMonsterSupplies.Get(),
           UIUtility::SetCountText(base::Format("{0}", have), base::Format("{0}", staminaTotalCost),
                                   have >= staminaTotalCost, false));
  if (m_TextTotalMonsterSupplies) m_TextTotalMonsterSupplies->SetColor(engine::Color::White());
}

// The check's result goes to PVEManager::battleResult even where the button's look is then left
// alone. SUPPLIES_NOT_ENOUGH returns before any colour change; SUCCESS and FIRST_PVE give the
// normal colour and other results the grey one. An empty list skips the check altogether.
void MonsterSlotsController::UpdateAttackBtn() {
  if (curMonsterIds.empty()) return;
  PVEManager& pve = *PVEManager::getInst();
  const CHECK_BATTLE_RESULT result = pve.CheckStartBattle(curMonsterIds, false);
  pve.battleResult = result;
  if (result == CHECK_BATTLE_RESULT::SUPPLIES_NOT_ENOUGH) return;
  const bool usable = result == CHECK_BATTLE_RESULT::SUCCESS || result == CHECK_BATTLE_RESULT::FIRST_PVE;
  engine::UIImage* image = m_AttackButton ? m_AttackButton->GetComponent<engine::UIImage>() : nullptr;
  if (image) usable ? UIUtility::RestoreColor(image) : UIUtility::ChangeToGrey(image);
  if (BattleStatsManager::instance().BattleMode() == eBattleMode::Pvp) return;
  // The level details' glow follows: gone with a refusal, back with a start while the details show.
  if (auto* details = MenuManagerTorv::Instance()->FindMenu<MapDetailUI>())
    if (!usable || details->IsVisible()) details->SetAttackEffect(usable);
}

void MonsterSlotsController::OnFrame() {
  if (MonsterSlotsPanel && MonsterSlotsPanel->IsHidden()) return;
  UpdateAttackBtn();
  // Frame times add up until they reach 1, then start from 0 again with the excess dropped: 0.98
  // plus 0.05 triggers a refresh and leaves 0.
  timeLoop += Object().GetScene().GetTime().DeltaTime();
  if (timeLoop < 1) return;
  timeLoop = 0;
  CurrencyManager::Instance()->GetNextStaminaLeftTime();  // brings the stamina points up to date
  RefreshNeedTexts();
}
