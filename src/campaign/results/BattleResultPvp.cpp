// The result screen's raid and replay entries and the row of the team's three monsters: a raid shows its
// loot and bonus, the stamina returned, the reputation and medals won, and goes first into the attack logs;
// the team row darkens the monsters that fell.

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/Format.h"
#include "battle/agents/SovoAILibOstraAgent.h"
#include "battle/control/ATBMonsterInfo.h"
#include "battle/driver/TorvATBDemo.h"
#include "battle/host/data/SovoOstraLibInterface.h"
#include "campaign/BattleLogManager.h"
#include "campaign/BattleStatsManager.h"
#include "campaign/PVEManager.h"
#include "campaign/SavedTeamInfo.h"
#include "campaign/results/ScreenHandler_BattleResultUI.h"
#include "city/scene/CityStatsManager.h"
#include "collection/model/MonsterInfoLibrary.h"
#include "collection/ui/MonsterSlotBase.h"
#include "datatables/texts/SovoDataBundleHash.h"
#include "engine/graphics/Color.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIImage.h"
#include "foundation/ClientUtils.h"
#include "foundation/Constants.h"
#include "foundation/GameTime.h"
#include "net/facade/NetworkGame.h"
#include "shop/currency/CurrencyManager.h"
#include "simulation/brain/SovoAIBrain.h"
#include "simulation/facade/SovoAILibInterface.h"
#include "ui/Shown.h"
#include "ui/UIText.h"
#include "ui/lists/ScrollList.h"

namespace {

// The raid's mission report: a raid fought.
constexpr int32_t kMissionRaid = 103;
// Places in the team row.
constexpr int kTeamPlaces = 3;
// A gain in the words' own navy (the window is cream, where white would not read), a loss in red.
constexpr engine::Color kGain = engine::Color::Hex(0x27365B);
constexpr engine::Color kLoss{1, 0, 0, 1};

// A number as a player reads it: whole numbers without decimals.
std::string Plain(float value) {
  // 12.0 becomes "12", while 2.5 goes on to Format. The size limit keeps the cast to an integer
  // well within range, and a value that is not a number fails the first comparison and so is never
  // cast.
  if (std::floor(value) == value && std::abs(value) < 1e9f)
    return std::to_string(static_cast<int64_t>(value));
  return base::Format("{0}", value);
}

// The caller decides what counts as a gain; the text is not examined. A plain "0" passed with gain
// false is therefore shown in red.
void ShowColoured(const engine::Ref<engine::Label>& label, const std::string& text, bool gain) {
  if (!label) return;
  ShowText(label.Get(), text);
  label->SetColor(gain ? kGain : kLoss);
}

// Gives the screen a copy of its own that does not depend on how long the caller keeps the reply.
// The fields are listed by hand, so a field added to R_GetPvpResult stays at its default in
// m_PVPResult until it is added here as well.
std::shared_ptr<TorvProtocol::R_GetPvpResult> CopyReply(const TorvProtocol::R_GetPvpResult& reply) {
  auto copy = std::make_shared<TorvProtocol::R_GetPvpResult>();
  copy->cRes = reply.cRes;
  copy->cOUid = reply.cOUid;
  copy->cReport = reply.cReport;
  copy->crevenge_id = reply.crevenge_id;
  copy->cReportParse = reply.cReportParse;
  copy->sStatus = reply.sStatus;
  copy->sCards = reply.sCards;
  copy->sAddRes = reply.sAddRes;
  copy->sAddBonues = reply.sAddBonues;
  copy->sRes = reply.sRes;
  copy->sMyRep = reply.sMyRep;
  copy->sOppRep = reply.sOppRep;
  copy->sId = reply.sId;
  copy->sAddStamina = reply.sAddStamina;
  return copy;
}

std::vector<TorvProtocol::MonsterForLog> LogMonsters(
    const std::vector<engine::Ref<SovoAILibOstraAgent>>& side) {
  std::vector<TorvProtocol::MonsterForLog> monsters;
  for (const engine::Ref<SovoAILibOstraAgent>& agent : side) {
    // Null agents are left out, so the list can be shorter than the side and a position in it is
    // not a position in the side.
    if (!agent) continue;
    TorvProtocol::MonsterForLog monster;
    const AILib::SpawningInfo info = agent->GetSpawningInfo();
    monster.Id = info.m_IdAI;
    monster.Level = info.m_Level;
    monster.Star = info.m_Stars;
    monster.Fr = 1;
    monsters.push_back(monster);
  }
  return monsters;
}

// Each condition met counts as 1, so the result runs from 0 to 3. The first and third met with the
// second missed gives 2.
int32_t StarsMet(const AILib::StarConditions& stars) {
  return static_cast<int32_t>(stars.m_ConditionParam1.m_Success) +
         static_cast<int32_t>(stars.m_ConditionParam2.m_Success) +
         static_cast<int32_t>(stars.m_ConditionParam3.m_Success);
}

}  // namespace

// Call this once for each raid reply. It adds stamina, reputation and cards to the player's stock
// and writes an attack log entry, so a second call with the same reply would do all of that twice.
void ScreenHandler_BattleResultUI::SetPvpResult(const TorvProtocol::R_GetPvpResult& result,
                                                AILib::GameResult gameResult) {
  BattleStatsManager& battle = BattleStatsManager::instance();
  battle.SetbNeedGoToMap(true);
  PVEManager& pve = *PVEManager::getInst();
  pve.IsLastBattleWin = gameResult.m_Win;
  pve.JustEndBattleMode = 2;

  m_ResultType = RESULT_TYPE::PVP;
  m_PVPResult = CopyReply(result);
  m_PveClientResult = gameResult;
  ResultInit(RESULT_TYPE::PVP, gameResult);
  NetworkGame::RequestMissionSetConds(kMissionRaid, 0, "1");

  // Cleared first, because a reply may carry neither loot nor bonus, and the medals of an earlier
  // result would then be shown again.
  m_FineMedals = 0;
  // Loot sets the counters and the bonus is added on top: 300 gold and a bonus of 50 show as 350.
  // Both must come before the loop over sCards, as addToRes adds any resources found there to the
  // same counters.
  if (result.sAddRes) {
    m_FinalGold = static_cast<float>(result.sAddRes->Gold);
    m_FinalFaith = static_cast<float>(result.sAddRes->Faith);
    m_FineMedals = static_cast<float>(result.sAddRes->Medals);
  }
  if (result.sAddBonues) {
    m_FinalGold += static_cast<float>(result.sAddBonues->Gold);
    m_FinalFaith += static_cast<float>(result.sAddBonues->Faith);
    m_FineMedals += static_cast<float>(result.sAddBonues->Medals);
  }
  // Emptied before the raid's own cards are added. Anything left here would be drawn again by
  // SetRewardCards.
  m_GeneralCards.clear();
  m_GeneralCardsIDs.clear();
  m_MonDropCards.clear();
  m_MonDropTrainerCards.clear();

  // The supplies counter shows the stamina the raid gave back.
  m_FinalSupply = static_cast<float>(result.sAddStamina);
  StaminaInfo& stamina = CurrencyManager::Instance()->CurStaminaInfo();
  stamina.SetPoints(stamina.Points() + result.sAddStamina);

  // Entries that are resources go into the counters and the player's balance; the rest become
  // cards. The loop has to finish before SetRewardCards builds the slots.
  if (result.sCards)
    for (const TorvProtocol::GeneralCardData& card : *result.sCards)
      AddCards(card);
  // A raid gives the player no experience, so the final value equals the starting one and the
  // added amount is hidden below.
  m_FinalExp = m_InitExp;

  SetShown(TxtPlayerExpAdd, false);
  SetShown(TxtReputation, true);
  CityStatsManager& stats = *CityStatsManager::getInst();
  // The change is added with its sign, so a negative value lowers the player's reputation.
  stats.SetReputation(stats.Reputation() + result.sMyRep);
  m_Reputatin = static_cast<float>(result.sMyRep);
  SetShown(TxtReputatinAdd, true);
  SetShown(imgRepIcon, true);
  // The order matters: LayOutRaidColumns decides whether to hide the reward box by looking at
  // m_CardSlotList, which SetRewardCards has just rebuilt.
  SetRewardCards();
  LayOutRaidColumns();

  const TorvProtocol::OpponentData& opponent = battle.PvpOppData();
  TorvProtocol::BattleLogData log;
  log.OUid = opponent.Uid;
  log.Win = isWin ? 1 : 0;
  log.Id = result.sId;
  log.Version =
      std::string(Constants::EXE_VERSION_STR) + "." + SovoDataBundleHash::Instance().HashValue().value_or("");
  log.Star = StarsMet(gameResult.m_StarConditions);
  log.Time = static_cast<int32_t>(GameTime::GetSecTime());
  log.AddRep = result.sMyRep;
  // The log takes the loot alone, without the bonus. In the example of 300 and 50 the entry says
  // 300 while the counter shows 350.
  log.Gold = result.sAddRes ? result.sAddRes->Gold : 0;
  log.Faith = result.sAddRes ? result.sAddRes->Faith : 0;
  // The supplies carried off, as the server's own record of the raid has them.
  log.Supplies = result.sAddStamina;
  log.Name = opponent.NickName;
  log.Level = opponent.Level;
  // The sum is made in 64 bits so that it cannot overflow before it is clamped. A reputation of 10
  // with a change of -25 gives -15 and is stored as 0.
  const int64_t total = static_cast<int64_t>(opponent.Reputation) + result.sOppRep;
  log.TotalRep = static_cast<int32_t>(std::clamp<int64_t>(total, 0, std::numeric_limits<int32_t>::max()));
  log.AName = opponent.AName;
  log.AIcon = opponent.ASymbol;
  // The monsters come from the running battle driver. Without one both lists are still created,
  // but empty, so the entry always has them.
  if (TorvATBDemo* driver = TorvATBDemo::Instance()) {
    log.AMon = LogMonsters(driver->AttackerList());
    log.DMon = LogMonsters(driver->DefenderList());
  } else {
    log.AMon.emplace();
    log.DMon.emplace();
  }
  // The whole list goes into the log, resources included. A reply without cards is logged as an
  // empty list, which a replay then counts as no drops.
  log.Drops = result.sCards.value_or(std::vector<TorvProtocol::GeneralCardData>{});
  // The entry is moved away here, so nothing below may read log any more.
  BattleLogManager::Instance()->AddOneAttackLog(std::move(log));
  battle.SetBackFromPvp(true);

  if (m_BtnAgain) m_BtnAgain->Object().SetActive(false);
  // A lost raid does not go through the steps, so the player's block is shown directly. A win
  // leaves it to AutoShowStep.
  if (!isWin) ShowPlayerInfo(false);
  SetShown(VictoryPanel, isWin);
  SetShown(DefeatPanel, !isWin);
  if (isWin) {
    AutoShowStep(RESULT_TYPE::PVP);
    battle.SetPvpOppStatus(result.cOUid);
  }
}

void ScreenHandler_BattleResultUI::LayOutRaidColumns() {
  auto moveToTop = [](engine::SceneObject* object) {
    auto* rect = object ? object->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect) return;
    // The anchors stretch the object along its parent's top edge and the pivot is the middle of
    // its own top edge. Position zero therefore puts the two edges together, whatever the object's
    // height.
    rect->SetAnchors({0, 1}, {1, 1});
    rect->SetPivot({0.5f, 1});
    rect->SetAnchoredPosition({0, 0});
  };
  // A raid has no star conditions: the player's block takes their place at the top of the left column.
  if (m_StepList.size() > kPlayerStep && m_StepList[kPlayerStep])
    moveToTop(&m_StepList[kPlayerStep]->Object());
  // A raid that brought no cards shows no empty reward box: the team stands at the top of the right column.
  if (!m_CardSlotList.empty()) return;
  // Returning above when there are slots keeps this step visible for raids that did bring cards.
  if (m_StepList.size() > kRewardsStep && m_StepList[kRewardsStep])
    m_StepList[kRewardsStep]->Object().SetActive(false);
  // The block to move is the parent of the monster row, not the row itself, so whatever else it
  // holds moves along.
  if (m_HorizontalLayoutGroup) moveToTop(m_HorizontalLayoutGroup->Parent());
}

// Shows a recorded raid from the selected log entry. Unlike SetPvpResult it adds nothing to the
// player's balance, reputation or cards, so it may be opened as often as the player likes.
void ScreenHandler_BattleResultUI::SetReplayResult(AILib::GameResult gameResult) {
  m_ReplayResult = gameResult;
  m_ResultType = RESULT_TYPE::REPLAY;
  isWin = gameResult.m_Win;
  SetShown(isWin ? VictoryPanel : DefeatPanel, true);
  SetStarAndComditionText(gameResult);
  if (TxtPlayerExpAdd) ShowText(TxtPlayerExpAdd.Get(), "");

  const std::optional<TorvProtocol::BattleLogData>& log = BattleLogManager::Instance()->SelItem();
  // With no entry selected, or an entry without drops, the count is 0 and the list is built empty.
  const size_t drops = log && log->Drops ? log->Drops->size() : 0;
  if (m_Lootlist) {
    // The list lies over the reward row, which a replay leaves empty; other results keep it hidden.
    m_Lootlist->Object().SetActive(true);
    // The number of drops is set before the list is cleared and built again. DropIconItem then
    // reads the drops of the same log entry by index.
    if (m_Lootlist->sampleItem) m_Lootlist->sampleItem->parentListCapacity = static_cast<int32_t>(drops);
    m_Lootlist->ClearTheList();
    m_Lootlist->InitTheList();
  }
  // Here the label shows the player's present total; after a raid ShowReputationTexts uses the
  // same label for the change.
  if (TxtReputation) ShowText(TxtReputation.Get(), std::to_string(CityStatsManager::getInst()->Reputation()));
  const int32_t added = log ? log->AddRep : 0;
  // A change of 12 is shown as "+12" in the gain colour. 0 and -8 are shown as they are, in red,
  // and the minus sign comes from the number itself.
  ShowColoured(TxtReputatinAdd, added > 0 ? "+" + std::to_string(added) : std::to_string(added), added > 0);
  SetMonsterInfo(log && log->AMon ? *log->AMon : std::vector<TorvProtocol::MonsterForLog>{});
}

// The plus sign of the reputation follows the outcome of the raid, not the number: 15 after a win
// reads "+15", and -8 after a defeat reads "-8". Medals go by their own value, so none at all
// reads "0" in red.
void ScreenHandler_BattleResultUI::ShowReputationTexts() {
  ShowColoured(TxtReputation, isWin ? "+" + Plain(m_Reputatin) : Plain(m_Reputatin), isWin);
  const bool medals = m_FineMedals > 0;
  ShowColoured(TxtReputatinAdd, medals ? "+" + Plain(m_FineMedals) : Plain(m_FineMedals), medals);
}

// Reads the battle simulation itself, so it must be called while its context still exists. Without
// a context the set is empty, and both SetMonsterInfo methods would then darken every monster in
// the row.
std::set<int32_t> ScreenHandler_BattleResultUI::getSurvivedMonsterId() {
  std::set<int32_t> survivors;
  AILib::SovoContextObject* context = SovoOstraLibInterface::Instance().ContextObjOrNull();
  if (!context) return survivors;
  AILib::SovoAIBrainIterator monsters(context, AILib::eSovoAIType::ATBMonster);
  AILib::Param param;
  while (monsters.GetNext(param)) {
    // Only the player's side: an enemy of the same kind must not keep a fallen team member lit.
    if (param.m_Info.m_Defense || param.m_Info.m_State == AILib::eSovoAIState::Destroyed) continue;
    SovoAILibOstraAgent* agent = SovoAILibOstraAgent::FromHandle(param.m_Info.m_AgentObject);
    const ATBMonsterInfo* info = agent ? agent->GetComponent<ATBMonsterInfo>() : nullptr;
    // Being in a state other than Destroyed is not enough: a monster counts as a survivor only
    // with health left. The set holds ids, so two monsters with the same id share one entry.
    if (info && info->CurrentHP() > 0) survivors.insert(info->Id);
  }
  return survivors;
}

namespace {

// The slot of a team place, shown at its own size with its parts.
MonsterSlotBase* TeamSlot(engine::SceneObject* row, engine::SceneObject* slotTemplate, int place) {
  MonsterSlotBase* slot = ClientUtils::GetSlot<MonsterSlotBase>(row, slotTemplate, place);
  if (slot) slot->Object().SetLocalScale({1, 1, 1});
  return slot;
}

// The typed empty pointer selects the SetData that takes a MonsterInfo; SetData also has a form
// for log monsters. ShowVacant comes last, over the cleared slot.
void EmptyPlace(MonsterSlotBase& slot) {
  slot.SetButBorderVisible(false);
  slot.SetData(std::shared_ptr<MonsterInfo>{});
  slot.ShowVacant();
}

void Darken(MonsterSlotBase& slot, bool fallen) {
  if (!slot.m_BlackBg) return;
  engine::SceneObject& dark = slot.m_BlackBg->Object();
  // The flag is applied both ways, so the overlay of a survivor is switched off and not left as
  // the template has it.
  dark.SetActive(fallen);
  // In the monster grids the overlay's mark means "in the team"; here only the dark stays.
  for (engine::SceneObject* mark : dark.Children())
    mark->SetActive(false);
}

}  // namespace

// Draws the row for a battle just fought, from the saved team and the player's own monsters. The
// replay version below takes its monsters from the log instead.
void ScreenHandler_BattleResultUI::SetMonsterInfo() {
  const std::set<int32_t> survivors = getSurvivedMonsterId();
  const std::vector<int32_t> team = SavedTeamInfo::instance().GetMonsterIds(0, true);
  engine::SceneObject* row = m_HorizontalLayoutGroup.Get();
  if (!row) return;
  ClientUtils::ClearTransformChidren(row, false);
  for (int place = 0; place < kTeamPlaces; ++place) {
    MonsterSlotBase* slot = TeamSlot(row, m_MonsterSlotBase.Get(), place);
    if (!slot) continue;
    // The row always goes through three places. A team of two fills places 0 and 1 and leaves
    // place 2 vacant.
    if (static_cast<size_t>(place) >= team.size()) {
      EmptyPlace(*slot);
      continue;
    }
    const int32_t id = team[static_cast<size_t>(place)];
    slot->SetData(MonsterInfoLibrary::instance().GetMyMonsterInfoById(id));
    Darken(*slot, !survivors.contains(id));
  }
}

// Monsters beyond the third are not drawn, and an empty list, as for a replay without a log entry,
// leaves all three places vacant.
void ScreenHandler_BattleResultUI::SetMonsterInfo(const std::vector<TorvProtocol::MonsterForLog>& monsters) {
  engine::SceneObject* row = m_HorizontalLayoutGroup.Get();
  if (!row) return;
  ClientUtils::ClearTransformChidren(row, false);
  const std::set<int32_t> survivors = getSurvivedMonsterId();
  for (int place = 0; place < kTeamPlaces; ++place) {
    MonsterSlotBase* slot = TeamSlot(row, m_MonsterSlotBase.Get(), place);
    if (!slot) continue;
    if (static_cast<size_t>(place) >= monsters.size()) {
      EmptyPlace(*slot);
      continue;
    }
    const TorvProtocol::MonsterForLog& monster = monsters[static_cast<size_t>(place)];
    // The slot is filled from the log record and not from the player's collection, so it shows the
    // level and stars the monster had when the raid was logged.
    slot->SetData(&monster, false);
    Darken(*slot, !survivors.contains(monster.Id));
  }
}
