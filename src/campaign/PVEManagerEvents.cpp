// The PvE manager's events, battle start check, drop lists and jumps out of the campaign screens.
#include <algorithm>

#include "app/tutorial/TutorialManager.h"
#include "battle/host/data/PVELevel.h"
#include "campaign/BattleStatsManager.h"
#include "campaign/LevelWaves.h"
#include "campaign/PVEManager.h"
#include "campaign/pvp/PlayerInfoUIForGlobe.h"
#include "campaign/pvp/PvpListController.h"
#include "campaign/screens/LevelSlot.h"
#include "campaign/screens/MonsterSlotsController.h"
#include "campaign/screens/PveListController.h"
#include "campaign/screens/ScreenHandler_SelectBattleModeUI.h"
#include "city/scene/CityObjManager.h"
#include "city/screens/ScreenHandler_MainUI.h"
#include "collection/management/ScreenHandler_MonsterManagementUI.h"
#include "collection/model/CardManager.h"
#include "collection/model/MonsterInfoLibrary.h"
#include "datatables/ConfigLibInterface.h"
#include "datatables/texts/TextManager.h"
#include "foundation/DebugUtils.h"
#include "foundation/GameTime.h"
#include "net/facade/NetworkGame.h"
#include "shop/currency/CurrencyManager.h"
#include "ui/MenuManager.h"
#include "ui/boxes/MsgBox.h"

namespace {

// Gives callers a shared empty list in place of a null table answer, so they can hold the result
// by reference and test it with empty() alone.
const std::vector<std::string>& EventLevels(int32_t sid) {
  static const std::vector<std::string> none;
  const auto* ids = ConfigLib::ConfigLibInterface::Instance().GetAllPveLevelIdsForSID(sid, true);
  return ids ? *ids : none;
}

// The yellow image of the message box's buttons.
constexpr int kYellowButton = 1;

}  // namespace

// Joins id and name into the key shared by EventUpdateTime and LimitTimeEvent: event 12 named
// "Rush" gives "12_Rush", and one without a name gives "12_".
std::string PVEManager::EventKey(const TorvProtocol::OpenEventData& data) {
  return std::to_string(data.EventId) + "_" + data.EventName.value_or("");
}

// Replaces the event list and rebuilds both time maps with it, so no entry of an earlier list
// survives. The time of receipt is kept per event because LeftTimeSpan is a span counted from that
// moment, not a clock time.
void PVEManager::ResponseEventData(const TorvProtocol::R_GetEventPveInfo& request) {
  m_EventPassInfo = request.sOpenEvent.value_or(std::vector<TorvProtocol::OpenEventData>{});
  EventUpdateTime = {};
  LimitTimeEvent = {};
  const int64_t now = GameTime::GetSecTime();
  for (const TorvProtocol::OpenEventData& event : m_EventPassInfo) {
    const std::string key = EventKey(event);
    // A key named twice keeps its first receipt.
    if (!EventUpdateTime.try_emplace(key, now).second) continue;
    // A negative span is kept as a positive wait: -300 becomes 300, and CheckLimitTimeEvent asks
    // for a new list once 300 seconds have passed since receipt.
    if (event.OpenTime != "-1" && event.LeftTimeSpan < 0) LimitTimeEvent[key] = -event.LeftTimeSpan;
  }
}

// Counts the span down from its receipt: 600 seconds received at 1000 leave 350 at 1250, and 0
// from 1600 on. The result -1 is different from 0: it means there is no countdown, because the
// event is null, has a negative span or has no receipt under its key.
int64_t PVEManager::GetEventLeftTime(const TorvProtocol::OpenEventData* eventData) const {
  if (!eventData || eventData->LeftTimeSpan < 0) return -1;
  auto receipt = EventUpdateTime.find(EventKey(*eventData));
  if (receipt == EventUpdateTime.end()) return -1;
  return std::max<int64_t>(0, eventData->LeftTimeSpan - (GameTime::GetSecTime() - receipt->second));
}

// Asks for a new event list when a wait recorded by ResponseEventData is over. A wait of 300
// received at 1000 is due at 1300, where 300 + 1000 - 1300 is 0. One call handles at most one due
// entry.
void PVEManager::CheckLimitTimeEvent() {
  const int64_t now = GameTime::GetSecTime();
  for (auto entry = LimitTimeEvent.begin(); entry != LimitTimeEvent.end(); ++entry) {
    auto receipt = EventUpdateTime.find(entry->first);
    if (receipt == EventUpdateTime.end() || entry->second + receipt->second - now >= 1) continue;
    // The key is copied because the entry it belongs to is erased below. The erase keeps later
    // calls from repeating the request for this entry, and the return leaves the loop before the
    // erased iterator could be advanced.
    const std::string key = entry->first;
    NetworkGame::RequestUpdateEventList();
    LimitTimeEvent.erase(key);
    return;
  }
}

// Finds the level to play next by using the number of passes as an index: with five levels and two
// passes it is ids.at(2), the third. This relies on levels being passed in list order, once each.
// An event without levels gives an empty id.
std::string PVEManager::GetEventNewLevelID(const TorvProtocol::OpenEventData& data) const {
  const std::vector<std::string>& ids = EventLevels(data.SId);
  if (ids.empty()) return "";
  const size_t passed = data.Pass ? data.Pass->size() : 0;
  if (passed == 0) return ids.front();
  // With everything passed the last level stays the answer. The size test also keeps the index
  // below within the list.
  if (data.Pass->back().LId == ids.back() || passed >= ids.size()) return ids.back();
  return ids.at(passed);
}

// Uses the same count as GetEventNewLevelID but differs at the end: once the last level is passed
// nothing is new, so it returns false where the other still names the last level.
bool PVEManager::CheckIsNewEventLevel(const TorvProtocol::OpenEventData& data, std::string_view LID) const {
  const size_t passed = data.Pass ? data.Pass->size() : 0;
  if (passed == 0) return true;
  const std::vector<std::string>& ids = EventLevels(data.SId);
  if (ids.empty() || data.Pass->back().LId == ids.back() || passed >= ids.size()) return false;
  return ids.at(passed) == LID;
}

// Updates the event held in m_OpenEventData, which is an object of its own beside the list in
// m_EventPassInfo. A level already recorded is not added again, since a duplicate would push the
// pass count, and with it the next level, one too far.
void PVEManager::SetPveEventResult(const TorvProtocol::R_EventPveResult& result) {
  if (!m_OpenEventData || !m_OpenEventData->Pass) return;
  std::vector<TorvProtocol::PassLevelInfo>& passes = *m_OpenEventData->Pass;
  if (std::any_of(passes.begin(), passes.end(), [&](const auto& pass) { return pass.LId == result.cLId; }))
    return;
  // The record goes to the end because the new-level checks read back() as the latest pass.
  passes.push_back(TorvProtocol::PassLevelInfo{result.cLId, 0, kEventPassStars});
  m_OpenEventData->LeftTimes = result.sLeftTimes;
}

// Returns the first obstacle found, so the order of the checks decides which reason the player
// sees when several apply. It only asks: no stamina or key is spent here.
CHECK_BATTLE_RESULT PVEManager::CheckStartBattle(const std::vector<int32_t>& ids, bool again) {
  const MonsterInfoLibrary& library = MonsterInfoLibrary::instance();
  // One owned monster is enough to pass. An empty selection fails as well, because none_of is true
  // for an empty range.
  if (std::none_of(ids.begin(), ids.end(),
                   [&](int32_t id) { return library.GetMyMonsterInfoById(id) != nullptr; }))
    return CHECK_BATTLE_RESULT::HAVE_NOT_MONSTER;
  // Stands before the stamina check, so this tutorial step gets its own result even when stamina
  // is short.
  if (TutorialManager::Instance()->CurSubStep() == kFirstPveSubStep) return CHECK_BATTLE_RESULT::FIRST_PVE;
  if (!CheckEnoughStamina(again)) return CHECK_BATTLE_RESULT::STAMIN_NOT_ENOUGH;
  if (CityObjManager::Instance().GetMaxResearchLabLv() >= 1 && CardManager::Instance().IsTrainerCardFull())
    return CHECK_BATTLE_RESULT::TRAINER_FULL;
  const BattleStatsManager& battle = BattleStatsManager::instance();
  if (battle.m_CurLevelData && battle.m_CurLevelData->IsEvent == 1 && m_OpenEventData &&
      !EventTimeData(*m_OpenEventData).EventAvalaible())
    return CHECK_BATTLE_RESULT::EVENT_NOT_AVAILABLE;
  if (battle.BattleMode() != eBattleMode::Pvp) return CHECK_BATTLE_RESULT::SUCCESS;
  if (const PvpListController* list = PvpListController::Instance()) {
    // With no opponent selected there is nobody to raid.
    const PlayerInfoUIForGlobe* selected = list->PlayerInfoUISelected();
    if (!selected || !selected->HasMonster()) return CHECK_BATTLE_RESULT::HAVE_NOT_MONSTER;
    if (selected->OppInfo.Status == 1) return CHECK_BATTLE_RESULT::PVP_OPP_HAS_DEFEATED;
  }
  return CHECK_BATTLE_RESULT::SUCCESS;
}

// A raid needs at least one key, whatever the opponent; any other battle needs the StaminaCost of
// the chosen level, and having exactly that amount is enough.
bool PVEManager::CheckEnoughStamina(bool again) const {
  (void)again;
  const BattleStatsManager& battle = BattleStatsManager::instance();
  CurrencyManager& currency = *CurrencyManager::Instance();
  if (battle.BattleMode() == eBattleMode::Pvp) return currency.Keys() >= 1;
  // Asked only once a level is chosen; without one nothing may start.
  if (!battle.m_CurLevelData) return false;
  return currency.CurStaminaInfo().Points() >= battle.m_CurLevelData->StaminaCost;
}

// Repaints the team slots from the shared monsterIds, and only if their screen exists; the waiting
// hint is closed either way.
void PVEManager::FinishResExchange() {
  MsgBox::Instance().CloseWaitingHint();
  if (MonsterSlotsController* slots = MonsterSlotsController::Instance) {
    slots->RefrshSuppliesUI();
    slots->UpdateUI(monsterIds);
  }
}

// Builds the table on first use. An empty table counts as not built, so a build that found no
// levels is tried again at the next call.
const base::OrderedMap<std::string, std::vector<int32_t>>& PVEManager::LevelDropDic() {
  if (levelDropDic.empty()) SetDropInfos();
  return levelDropDic;
}

// Collects into a local table and moves it into place at the end, so levelDropDic keeps its former
// content until the new one is complete.
void PVEManager::SetDropInfos() {
  auto& tables = ConfigLib::ConfigLibInterface::Instance();
  base::OrderedMap<std::string, std::vector<int32_t>> drops;
  for (const std::string& id : tables.GetAllPveLevelIds(false)) {
    const ConfigLib::LevelData* level = tables.GetPveLevelDataByType(id, false);
    if (!level) continue;
    std::vector<int32_t> list;
    // The drops of the repeat reward come first in the list; those of the monsters are appended
    // after them.
    if (const ConfigLib::TableRewardsData* reward = tables.GetTableRewardsData(level->RepeatRewardsId))
      list.assign(reward->m_DropIds.begin(), reward->m_DropIds.end());
    SetMonsterDropInfos(*level, list);
    drops[id] = std::move(list);
  }
  levelDropDic = std::move(drops);
}

// Merges the drops of all the level's waves into dropList, skipping ids that are not positive and
// ids already there. A list holding 5 that meets 0, 7, 5, 7 ends as 5, 7.
void PVEManager::SetMonsterDropInfos(const ConfigLib::LevelData& levelData, std::vector<int32_t>& dropList) {
  std::vector<int32_t> gathered;
  for (const LevelWave& wave : LevelWaves(ConfigLib::ConfigLibInterface::Instance(), levelData)) {
    const std::vector<int32_t> found = LoadLevel(wave.monsters, wave.file, wave.lid, wave.sublevel);
    gathered.insert(gathered.end(), found.begin(), found.end());
  }
  for (int32_t drop : gathered)
    if (drop > 0 && std::find(dropList.begin(), dropList.end(), drop) == dropList.end())
      dropList.push_back(drop);
}

// A level that fails to load is logged and gives the drops read so far, usually none, so one bad
// file does not stop the table for the other levels.
std::vector<int32_t> PVEManager::LoadLevel(const std::string& monstersJson, const std::string& levelFile,
                                           const std::string& levelId, bool sublevel) {
  (void)monstersJson, (void)sublevel;
  std::vector<int32_t> drops;
  try {
    PVELevel level;
    level.LoadLevelDataFromJson_MonsterOnly(levelFile + "_json");
    if (const auto* records = level.GetLEDataList<AILib::LEData_Monster>()) {
      for (const auto& record : *records)
        drops.push_back(static_cast<const AILib::LEData_Monster&>(*record).m_DropID);
    }
  } catch (const std::exception& error) {
    DebugUtils::Error("Level " + levelId + " monsters: " + error.what());
  }
  return drops;
}

void PVEManager::CheckWaitClickUI() {
  if (!bInReadStory) return;
  if (PveListController* map = PveListController::Instants) map->WaitDestroyUI();
}

// Offers the tip after a battle that was not won, once the tutorial is over. The level limit is
// inclusive: "1_3_5" reads as 135 and still gets the tip, "1_3_6" reads as 136 and does not.
void PVEManager::CheckNeedTipToEvolve() {
  if (!TutorialManager::Instance()->AllFinished() || IsLastBattleWin || JustEndBattleMode <= 0 ||
      ConvertLevelIDStringToInt(m_HighestLevelId) > kTipMaxLevel)
    return;
  IsLastBattleWin = false;
  // Marks the battle as dealt with; otherwise the next call would show the tip again for the same
  // battle.
  JustEndBattleMode = 0;
  TestTip();
}

// Both buttons lead somewhere: yes goes to the shop, no to the monster screens. The delay and
// button styles are set only when this box really opened.
void PVEManager::TestTip() {
  const TextManager& texts = TextManager::GetInstance();
  MsgBox& box = MsgBox::Instance();
  if (!box.OpenMsgBox(
          eMsgStyle::YesNo, texts.GetText("General_Title_GetStronger"),
          texts.GetText("General_ConfirmationMSG_GetStronger"), [this] { JumpToShop(); },
          [this] { JumpToMonsterUI(); }))
    return;
  box.SetDelayShow(-1, false);
  box.SetYesBtnStyle(texts.GetText("Shop_Tab_Monsters"), kYellowButton);
  box.SetNoBtnStyle(texts.GetText("Monster_Button_Upgrade"), kYellowButton);
}

void PVEManager::LeaveBattleScreens() {
  if (BattleStatsManager::instance().BattleMode() == eBattleMode::Pvp) {
    if (PvpListController* list = PvpListController::Instance()) list->OnClickBack();
  } else if (PveListController* map = PveListController::Instants) {
    map->OnClickBack();
  }
  if (auto* modes = MenuManagerTorv::Instance()->FindMenu<ScreenHandler_SelectBattleModeUI>())
    modes->OnClickCloseBtn();
}

// Opens the shop at what the battle mode spends, keys for a raid and stamina otherwise, matching
// CheckEnoughStamina.
void PVEManager::JumpToShop() {
  const bool pvp = BattleStatsManager::instance().BattleMode() == eBattleMode::Pvp;
  if (ScreenHandler_MainUI* main = MenuManagerTorv::Instance()->FindMenu<ScreenHandler_MainUI>())
    main->OpenShopAt(ShopData::eShopTab::eMonster, pvp ? ShopData::kJumpKeys : ShopData::kJumpStamina);
  LeaveBattleScreens();
}

void PVEManager::JumpToMonsterUI() {
  // Each mode has its own flag, held by reference so that the test and the set below act on the
  // same one. It is still set when this function returns, and until it is cleared further calls do
  // nothing.
  bool& underWay = BattleStatsManager::instance().BattleMode() == eBattleMode::Pvp ? JumpToMonsterUpgrade_Pvp
                                                                                   : JumpToMonsterUpgrade_Pve;
  if (underWay) return;
  underWay = true;
  // The monster screens open first: leaving the battle screens shows the city's main screen again, under
  // them, and their close leaves it shown (a jump's close does not show it a second time).
  if (auto* screen = ScreenHandler_MonsterManagementUI::Open()) screen->DontAutoClose = true;
  LeaveBattleScreens();
}
