/*
 * Fills the battle result screen from a reply and plays it. A result entry copies the reply, lets
 * ResultInit set isWin, gathers the rewards into the m_Final totals and card lists, then builds a
 * timed step sequence for a win or shows a loss directly. The steps are method pointers in
 * m_StepFunList; the sequence and the show-all button both run them by index, and a step nulls its
 * entry so that it runs once. The stars run on a task of their own. The starting experience has to
 * be read in OnScreenInit, before the show stores the new total.
 */
#include "campaign/results/ScreenHandler_BattleResultUI.h"

#include <algorithm>
#include <cmath>

#include "app/sound/SovoSound.h"
#include "app/tutorial/TutorialManager.h"
#include "base/Format.h"
#include "battle/screens/BattleSkillNameUI.h"
#include "campaign/BattleStatsManager.h"
#include "campaign/PveHintManager.h"
#include "campaign/screens/LevelSlot.h"
#include "city/scene/CityStatsManager.h"
#include "collection/model/CardManager.h"
#include "collection/ui/ItemSlotBase.h"
#include "datatables/CampaignTables.h"
#include "datatables/ConfigLibInterface.h"
#include "datatables/ProgressTables.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/templates/Fields.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIImage.h"
#include "foundation/UIUtility.h"
#include "net/facade/NetworkGame.h"
#include "shop/currency/CurrencyManager.h"
#include "ui/GlissaTweens.h"
#include "ui/MenuManager.h"
#include "ui/Shown.h"
#include "ui/UIText.h"
#include "ui/lists/ScrollList.h"

TORV_COMPONENT(ScreenHandler_BattleResultUI);
TORV_SCREEN(ScreenHandler_BattleResultUI, "VictoryUI");

namespace {

// The scripted first battle of a new player reports no mission.
constexpr const char* kFirstBattleLevel = "1_1_0";
constexpr int32_t kMissionLevelWon = 101;
constexpr int32_t kMissionPveBattle = 102;
constexpr float kLootCountSeconds = 0.5f;
constexpr float kEarlierStarFadeSeconds = 0.2f;
constexpr float kNewStarSpacing = 0.4f;
constexpr float kShowAllFadeSeconds = 0.5f;

// The highest total experience the player level table knows.
float MaxTotalExp() {
  ConfigLib::ConfigLibInterface& tables = ConfigLib::ConfigLibInterface::Instance();
  return static_cast<float>(tables.GetPlayerLevelData(tables.GetPlayerMaxLevel()).TotalExp);
}

// The cast assigns the shared reward part in one go; the fields that belong to this reply type
// follow one by one. A field added to the reply has to be added here too, or the screen's copy
// keeps its default value. The copy is needed because the screen goes on using the result after
// the entry method has returned.
std::shared_ptr<TorvProtocol::R_PveResult> CopyReply(const TorvProtocol::R_PveResult& reply) {
  auto copy = std::make_shared<TorvProtocol::R_PveResult>();
  static_cast<TorvProtocol::BattleRewardReply&>(*copy) = reply;
  copy->cRes = reply.cRes;
  copy->cLId = reply.cLId;
  copy->cReport = reply.cReport;
  copy->cReportParse = reply.cReportParse;
  copy->sAddKeys = reply.sAddKeys;
  return copy;
}

// Works like the overload above for the event reply's own fields: it has the event id and the
// remaining tries to carry, and no key count.
std::shared_ptr<TorvProtocol::R_EventPveResult> CopyReply(const TorvProtocol::R_EventPveResult& reply) {
  auto copy = std::make_shared<TorvProtocol::R_EventPveResult>();
  static_cast<TorvProtocol::BattleRewardReply&>(*copy) = reply;
  copy->cRes = reply.cRes;
  copy->cEventId = reply.cEventId;
  copy->cLId = reply.cLId;
  copy->cReport = reply.cReport;
  copy->cReportParse = reply.cReportParse;
  copy->sLeftTimes = reply.sLeftTimes;
  return copy;
}

// A star condition's words from its row of the star table, with the row's number put in; a condition without
// a row shows nothing.
std::string ConditionText(int32_t index) {
  // Catching here keeps one missing row from breaking off SetStarAndComditionText, which would
  // otherwise lose the remaining texts and not start the star reveal.
  try {
    return UIUtility::GetStarConditionText(index);
  } catch (const std::exception&) {
    return {};
  }
}

}  // namespace

void ScreenHandler_BattleResultUI::Describe(engine::Fields& fields) {
  ScreenHandlerUI5::Describe(fields);
  fields.Add("intervalTime", intervalTime).Add("intervalTimeForDropItems", intervalTimeForDropItems);
  fields.Add("m_InserTime", m_InserTime).Add("m_DOFadeTime", m_DOFadeTime).Add("TweenID", TweenID);
  fields.Add("WaitSetStarTime", WaitSetStarTime);
  fields.Add("VictoryPanel", VictoryPanel).Add("DefeatPanel", DefeatPanel).Add("m_PveVictory", m_PveVictory);
  fields.Add("m_PvpVictory", m_PvpVictory).Add("starRoot", starRoot).Add("m_StarsImg", m_StarsImg);
  fields.Add("m_StarConditions", m_StarConditions);
  fields.Add("TextStarText1", TextStarText1).Add("TextStarText2", TextStarText2);
  fields.Add("TextStarText3", TextStarText3).Add("SldPlayerExp", SldPlayerExp).Add("TxtLevel", TxtLevel);
  fields.Add("TxtNextLevelExp", TxtNextLevelExp).Add("TxtPlayerExpAdd", TxtPlayerExpAdd);
  fields.Add("TxtLootGold", TxtLootGold)
      .Add("TxtLootSupply", TxtLootSupply)
      .Add("TxtLootFaith", TxtLootFaith);
  fields.Add("TxtLootKey", TxtLootKey).Add("TxtLeagueGold", TxtLeagueGold);
  fields.Add("TxtLeagueSupply", TxtLeagueSupply).Add("TxtLeagueFaith", TxtLeagueFaith);
  fields.Add("TxtReputation", TxtReputation).Add("TxtReputatinAdd", TxtReputatinAdd);
  fields.Add("imgRepIcon", imgRepIcon).Add("m_StepList", m_StepList);
  fields.Add("m_CardsGroup", m_CardsGroup).Add("m_CardSlot", m_CardSlot);
  fields.Add("m_MonsDropEft_Common", m_MonsDropEft_Common).Add("m_MonsDropEft_Rare", m_MonsDropEft_Rare);
  fields.Add("m_MonsDropEft_Epic", m_MonsDropEft_Epic).Add("m_Lootlist", m_Lootlist);
  fields.Add("m_HorizontalLayoutGroup", m_HorizontalLayoutGroup).Add("m_MonsterSlotBase", m_MonsterSlotBase);
  fields.Add("m_BtnAgain", m_BtnAgain).Add("m_BtnConfirmAgain", m_BtnConfirmAgain);
  fields.Add("m_BtnCancelAgain", m_BtnCancelAgain).Add("m_PlayAgainRoot", m_PlayAgainRoot);
  fields.Add("m_TextStamina", m_TextStamina).Add("m_FullScreenMask", m_FullScreenMask);
  fields.Add("m_ShowAllButton", m_ShowAllButton);
  // These two handlers are registered by name, while the play-again, confirm and cancel buttons
  // get theirs in OnScreenInit.
  fields.Action("OnClickShowAll", this, &ScreenHandler_BattleResultUI::OnClickShowAll);
  fields.Action("ClickReturnButton", this, &ScreenHandler_BattleResultUI::ClickReturnButton);
}

void ScreenHandler_BattleResultUI::OnScreenInit() {
  ScreenHandlerUI5::OnScreenInit();
  if (m_BtnAgain) {
    m_BtnAgain->Object().SetActive(false);
    m_BtnAgain->OnClick.Add(this, &ScreenHandler_BattleResultUI::onClickPlayAgain);
  }
  if (m_BtnConfirmAgain)
    m_BtnConfirmAgain->OnClick.Add(this, &ScreenHandler_BattleResultUI::onConfirmPlayAgain);
  if (m_BtnCancelAgain) m_BtnCancelAgain->OnClick.Add(this, &ScreenHandler_BattleResultUI::onCancelPlayAgain);
  // The experience bar counts from this value. ShowPlayerInfo overwrites the statistics with the
  // new total before it draws anything, so a later reading would already give the end point and
  // leave nothing to count.
  m_InitExp = static_cast<float>(CityStatsManager::getInst()->PlayerExp());
  for (const engine::Ref<engine::Label>& loot : {TxtLootGold, TxtLootSupply, TxtLootFaith})
    if (loot) ShowText(loot.Get(), "0");
  GetScene().GetTime().SetTimeScale(1);
}

void ScreenHandler_BattleResultUI::OnDisable() {
  // The statistics object is shared and does not belong to this screen, so a handler left in it
  // could be called after the screen has gone. OnDestroy clears it again.
  CityStatsManager::getInst()->PlayerLevelUp = nullptr;
  ScreenHandlerUI5::OnDisable();
}

void ScreenHandler_BattleResultUI::OnDestroy() {
  CityStatsManager::getInst()->PlayerLevelUp = nullptr;
  if (m_Seq) m_Seq->Kill(false);
  ScreenHandlerUI5::OnDestroy();
}

bool ScreenHandler_BattleResultUI::HandleDeviceBack() {
  ClickReturnButton();
  return true;
}

// --- result entries ---------------------------------------------------------------------------------------

void ScreenHandler_BattleResultUI::ResultInit(RESULT_TYPE type, const AILib::GameResult& gameResult) {
  if (BattleSkillNameUI::IsLoaded()) BattleSkillNameUI::Hide();
  // Only PVP is told apart: a REPLAY result takes the same branch as a campaign result and gets
  // the campaign panel, the stars and the conditions.
  const bool pvp = type == RESULT_TYPE::PVP;
  SetShown(m_PveVictory, false);
  SetShown(m_PvpVictory, false);
  SetShown(starRoot, !pvp);
  SetShown(m_StarConditions, !pvp);
  SetShown(m_PveVictory, !pvp);
  SetShown(m_PvpVictory, pvp);

  SovoSound& sound = SovoSound::Instance();
  sound.StopBGM();
  // FillRewards reads isWin for the mission reports and the result entries read it to choose the
  // panel, so ResultInit has to run before both.
  isWin = gameResult.m_Win;
  const std::vector<std::string> track{isWin ? "snd_victory" : "snd_defeat"};
  sound.PlayBGM(SovoSound::BGMType::Battle, &track, false);

  if (isWin)
    PveHintManager::Instance().Save();
  else
    PveHintManager::Instance().Clear();
}

void ScreenHandler_BattleResultUI::SetPveResult(const TorvProtocol::R_PveResult* result,
                                                AILib::GameResult gameResult) {
  BattleStatsManager::instance().SetbNeedGoToMap(true);
  m_PVEResult = result ? CopyReply(*result) : nullptr;
  m_ResultType = RESULT_TYPE::PVE;
  m_PveClientResult = gameResult;
  ResultInit(RESULT_TYPE::PVE, gameResult);

  if (result) {
    FillRewards(*result, result->sAddKeys);
    // A defeat builds no step sequence, so the bar and the loot counters are started by hand. This
    // must follow FillRewards, which works out the totals they count to. The argument is false
    // because there is no step entry to clear.
    if (!isWin) {
      ShowPlayerInfo(false);
      ShowResource();
    }
  }
  SetStarAndComditionText(gameResult);
  SetShown(TxtReputation, false);
  SetShown(TxtReputatinAdd, false);
  SetShown(imgRepIcon, false);

  SetShown(VictoryPanel, isWin);
  SetShown(DefeatPanel, !isWin);
  if (isWin) AutoShowStep(RESULT_TYPE::PVE);

  // A repeat of a campaign level is offered only once the tutorial is finished; the event entry
  // below shows the button without that condition.
  if (TutorialManager::Instance()->AllFinished()) ShowPlayAgainButton();
}

void ScreenHandler_BattleResultUI::SetPveResult(const TorvProtocol::R_EventPveResult& result,
                                                AILib::GameResult gameResult) {
  BattleStatsManager::instance().SetbNeedGoToMap(true);
  m_EventPveResult = CopyReply(result);
  m_ResultType = RESULT_TYPE::PVE;
  m_PveClientResult = gameResult;
  SetShown(TxtReputatinAdd, false);
  SetShown(imgRepIcon, false);
  ResultInit(RESULT_TYPE::PVE, gameResult);

  // The event reply brings no keys, so 0 is passed and the key total is 0.
  FillRewards(result, 0);
  SetStarAndComditionText(gameResult);
  SetShown(TxtReputation, false);
  SetShown(TxtReputatinAdd, false);
  SetShown(imgRepIcon, false);

  SetShown(VictoryPanel, isWin);
  SetShown(DefeatPanel, !isWin);
  if (isWin) AutoShowStep(RESULT_TYPE::PVE);

  ShowPlayAgainButton();
  if (!isWin) ShowPlayerInfo(false);
}

void ScreenHandler_BattleResultUI::ReportMissions(bool won) {
  // A won level reports both missions, the first with the level's id; a lost one reports just the
  // battle fought. Level "1_1_0" reports neither. With no current level the battle still counts,
  // but there is no id to report a win for.
  const ConfigLib::LevelData* level = BattleStatsManager::instance().m_CurLevelData;
  const bool firstBattle = level && level->LId == kFirstBattleLevel;
  if (level && !firstBattle && won) NetworkGame::RequestMissionSetConds(kMissionLevelWon, 0, level->LId);
  if (!firstBattle) NetworkGame::RequestMissionSetConds(kMissionPveBattle, 0, "1");
}

void ScreenHandler_BattleResultUI::FillRewards(const TorvProtocol::BattleRewardReply& reply,
                                               int32_t addKeys) {
  ReportMissions(isWin);

  // The currencies are credited at once, whatever the show does later; the counters only display
  // the totals. Medals are credited but have no total here. Gold and faith are added to their
  // totals, while the card lists below are cleared first, so the method expects to run once for a
  // result.
  if (reply.sAdditionAddSource) {
    const TorvProtocol::ResData& added = *reply.sAdditionAddSource;
    m_FinalGold += static_cast<float>(added.Gold);
    m_FinalFaith += static_cast<float>(added.Faith);
    CurrencyManager& currency = *CurrencyManager::Instance();
    currency.SetGold(currency.Gold() + added.Gold);
    currency.SetFaith(currency.Faith() + added.Faith);
    currency.SetMedals(currency.Medals() + added.Medals);
  }

  // Caps the total at the end of the level table: 900 plus a reward of 250 with a table maximum of
  // 1000 gives 1000. ShowPlayerInfo stores this value and recognises the cap by comparing with the
  // same maximum.
  m_FinalExp = std::min(m_InitExp + static_cast<float>(reply.sExp), MaxTotalExp());

  m_GeneralCards.clear();
  m_GeneralCardsIDs.clear();
  m_TrainerCards.clear();
  m_MonDropCards.clear();
  m_MonDropTrainerCards.clear();
  m_FinalKey = static_cast<float>(addKeys);

  CardManager& cards = CardManager::Instance();
  // Either card list may be absent from the reply, so each is tested before it is walked. Both
  // feed the same AddCards, unlike the monster drops further down, which are kept in containers of
  // their own.
  for (const auto* list : {&reply.sAdditionCards, &reply.sAdditionMCards})
    if (*list)
      for (const TorvProtocol::GeneralCardData& card : **list)
        AddCards(card);
  if (reply.sAdditionTrainerCards) {
    for (const TorvProtocol::TrainerCardInfo& card : *reply.sAdditionTrainerCards)
      AddTrainerCard(card);
    cards.Analy_AllTrainers();
  }
  if (reply.sMonsterDropCards)
    for (const TorvProtocol::GeneralCardData& card : *reply.sMonsterDropCards)
      AddMonsterDropCards(card);
  if (reply.sMonsterDropTrainerCards) {
    for (const TorvProtocol::TrainerCardInfo& card : *reply.sMonsterDropTrainerCards)
      AddMonsterTrainerCard(card);
    cards.Analy_AllTrainers();
  }
  SetRewardCards();
}

void ScreenHandler_BattleResultUI::ShowPlayAgainButton() {
  if (!m_BtnAgain) return;
  m_BtnAgain->Object().SetActive(true);
  m_BtnAgain->Object().SetAsFirstSibling();
}

// --- stars ------------------------------------------------------------------------------------------------

const std::vector<engine::Ref<GlissaPosition>>& ScreenHandler_BattleResultUI::StarTweenPos() {
  // The search result is kept for later calls; while nothing has been found the list stays empty
  // and the next call searches again. SetStarText picks a tween by its place in this list, so the
  // order of the children under starRoot decides which star each tween moves.
  if (m_StarTweenPos.empty() && starRoot) {
    for (GlissaPosition* tween : starRoot->GetComponentsInChildren<GlissaPosition>(true))
      m_StarTweenPos.emplace_back(tween);
  }
  return m_StarTweenPos;
}

void ScreenHandler_BattleResultUI::SetStarAndComditionText(const AILib::GameResult& gameResult) {
  for (const engine::Ref<engine::UIImage>& star : m_StarsImg)
    SetShown(star, false);

  // Stays at three zeros when there is no current level or the level has no pass record, so that
  // each star met now counts as newly won.
  std::array<int, 3> earlier{0, 0, 0};
  if (const ConfigLib::LevelData* level = BattleStatsManager::instance().m_CurLevelData) {
    if (const TorvProtocol::PassLevelInfo* pass =
            PVEManager::getInst()->GetPassLevelInfobyLevelId(level->LId))
      earlier = UIUtility::ParseBattleStarData(pass->Star.value_or(""));
  }
  const AILib::StarConditions& conditions = gameResult.m_StarConditions;
  if (TextStarText1) ShowText(TextStarText1.Get(), ConditionText(conditions.m_ConditionParam1.m_Index));
  if (TextStarText2) ShowText(TextStarText2.Get(), ConditionText(conditions.m_ConditionParam2.m_Index));
  if (TextStarText3) ShowText(TextStarText3.Get(), ConditionText(conditions.m_ConditionParam3.m_Index));

  // A reveal still waiting from an earlier call is stopped first. Two of them would both write
  // StarDelayTime and start the star tweens twice.
  if (m_StarTask.value != 0) StopTask(m_StarTask);
  m_StarTask = StartTask(RevealStars(conditions, earlier));
}

// The parameters are taken by value because the task resumes long after the caller's result has
// gone out of scope. The three calls must stay in star order and follow the reset of
// StarDelayTime, since each newly won star adds its spacing to that shared delay.
engine::Task ScreenHandler_BattleResultUI::RevealStars(AILib::StarConditions conditions,
                                                       std::array<int, 3> earlier) {
  co_await engine::Seconds(WaitSetStarTime);
  StarDelayTime = 0;
  SetStarText(0, conditions.m_ConditionParam1, earlier[0]);
  SetStarText(1, conditions.m_ConditionParam2, earlier[1]);
  SetStarText(2, conditions.m_ConditionParam3, earlier[2]);
}

void ScreenHandler_BattleResultUI::SetStarText(size_t place, const AILib::StarConditionParam& condition,
                                               int earlier) {
  engine::UIImage* star = place < m_StarsImg.size() ? m_StarsImg[place].Get() : nullptr;
  const std::vector<engine::Ref<GlissaPosition>>& tweens = StarTweenPos();
  GlissaPosition* position = place < tweens.size() ? tweens[place].Get() : nullptr;
  // A layout may lack the image or the tween for a place: the image's object is preferred, then
  // the tween's, and with neither the place is skipped.
  engine::SceneObject* starObject = star ? &star->Object() : position ? &position->Object() : nullptr;
  if (!starObject) return;
  GlissaAlpha* alpha = starObject->GetComponent<GlissaAlpha>();
  // The image may ride on the object its position tween moves.
  if (position) position->Object().SetActive(true);

  if (earlier != 0) {
    starObject->SetActive(true);
    if (position) {
      // The position tween is not played for a star earned before, so the star is set directly to
      // the tween's end point.
      if (engine::RectTransform* rect = position->GetRectTr())
        rect->SetAnchoredPosition({position->To.x, position->To.y});
    }
    if (star) engine::FadeTo(*star, 1, kEarlierStarFadeSeconds);
    return;
  }
  // Hiding comes after the position object was switched on above, so when both are the same object
  // the star ends up hidden.
  if (!condition.m_Success) {
    starObject->SetActive(false);
    return;
  }
  StarDelayTime += kNewStarSpacing;
  starObject->SetActive(true);
  if (position) {
    position->m_DelayTime = StarDelayTime;
    position->Play([] { SovoSound::Instance().PlaySoundFx(SoundDefine::general_button_success_001); });
  }
  if (alpha) {
    alpha->m_DelayTime = StarDelayTime;
    alpha->Play();
  }
}

// --- player information -----------------------------------------------------------------------------------

void ScreenHandler_BattleResultUI::ShowPlayerInfo(bool clearStep) {
  const float target = m_FinalExp;
  m_FinalExp = m_InitExp;
  CityStatsManager& stats = *CityStatsManager::getInst();
  // The statistics receive the final total immediately and only the display lags behind. That is
  // why the level shown first is worked out from m_InitExp and not taken from the statistics.
  stats.SetPlayerExp(static_cast<int32_t>(target));

  const int32_t initExp = static_cast<int32_t>(m_InitExp);
  int32_t level = stats.GetLevelByExp(initExp);
  if (TxtLevel) ShowText(TxtLevel.Get(), std::to_string(level));

  ConfigLib::ConfigLibInterface& tables = ConfigLib::ConfigLibInterface::Instance();
  // At the cap there is no next level to count towards, so the bar is simply shown full. The test
  // also protects the loop below: with target under the maximum, the last row's total exceeds it
  // and the loop stops before reading past the table.
  if (target >= MaxTotalExp()) {
    if (SldPlayerExp) {
      SldPlayerExp->SetRange(0, 1);
      SldPlayerExp->SetValue(1, false);
    }
    if (TxtNextLevelExp) ShowText(TxtNextLevelExp.Get(), "");
  } else {
    // A row's TotalExp is the total at which its level is reached and Exp is the size of the step
    // up to it. With 250 points, TotalExp 300 and Exp 200, the step began at 100, so the bar
    // stands at 150 of 200 and the text says 50.
    const ConfigLib::PlayerLevelData& next = tables.GetPlayerLevelData(level + 1);
    if (SldPlayerExp) {
      SldPlayerExp->SetRange(0, static_cast<float>(next.Exp));
      SldPlayerExp->SetValue(m_InitExp - static_cast<float>(next.TotalExp - next.Exp), false);
    }
    if (TxtNextLevelExp)
      ShowText(TxtNextLevelExp.Get(), std::to_string(static_cast<int32_t>(next.TotalExp - m_InitExp)));

    // Splits the count into one routine per level crossed, each starting when the one before ends.
    // Going from 250 to 400 with rows (total 300, size 200) and (total 700, size 400), the first
    // runs from 150 to 200 in 2 * 50 / 200 = 0.5 seconds, and the second starts at 0.5 and runs
    // from 0 to 100 in another 0.5.
    float startTime = 0;
    float from = m_InitExp;
    while (true) {
      const ConfigLib::PlayerLevelData& row = tables.GetPlayerLevelData(level + 1);
      const float end = std::min(static_cast<float>(row.TotalExp), target);
      const float duration = COUNT_DURATION * (end - from) / static_cast<float>(row.Exp);
      const float levelStart = static_cast<float>(row.TotalExp - row.Exp);
      StartTask(ExpBarRoutine(startTime, duration, static_cast<int32_t>(from - levelStart),
                              static_cast<int32_t>(end - levelStart), row.Exp, level));
      startTime += duration;
      from = end;
      ++level;
      // The comparison is strict, so a target that lands exactly on a row's total gets one more
      // pass of zero length. That pass shows the new level with an empty bar.
      if (static_cast<float>(row.TotalExp) > target) break;
    }
  }

  if (m_ResultType != RESULT_TYPE::PVE) ShowReputationTexts();
  if (clearStep) ClearStepFun(&ScreenHandler_BattleResultUI::ShowPlayerInfoStep2);
}

// All routines of one count are started together and take turns by waiting for startTime. Each
// sets the range before the value, because the size of a level differs from row to row.
engine::Task ScreenHandler_BattleResultUI::ExpBarRoutine(float startTime, float duration, int32_t from,
                                                         int32_t to, int32_t levelSize, int32_t level) {
  co_await engine::Seconds(startTime);
  if (SldPlayerExp) {
    SldPlayerExp->SetRange(0, static_cast<float>(levelSize));
    SldPlayerExp->SetValue(static_cast<float>(from), false);
  }
  if (TxtLevel) ShowText(TxtLevel.Get(), std::to_string(level));
  if (TxtNextLevelExp) ShowText(TxtNextLevelExp.Get(), std::to_string(levelSize - from));
  engine::Ref<ScreenHandler_BattleResultUI> self(this);
  // An integer count: the bar and the text move in whole points.
  auto value = std::make_shared<float>(static_cast<float>(from));
  engine::TweenTo<float>([value] { return *value; },
                         [self, value, levelSize](const float& now) {
                           *value = now;
                           // The tween may still tick when the screen is gone, so the reference is
                           // checked on each update before a widget is touched.
                           ScreenHandler_BattleResultUI* live = self.Get();
                           if (!live) return;
                           const int32_t whole = static_cast<int32_t>(now);
                           if (live->SldPlayerExp)
                             live->SldPlayerExp->SetValue(static_cast<float>(whole), false);
                           if (live->TxtNextLevelExp)
                             ShowText(live->TxtNextLevelExp.Get(), std::to_string(levelSize - whole));
                         },
                         static_cast<float>(to), duration)
      ->SetTarget(engine::Ref<engine::Trackable>(this));
}

// --- loot counters ----------------------------------------------------------------------------------------

void ScreenHandler_BattleResultUI::ShowResource() {
  const std::pair<engine::Ref<engine::Label>, float> counters[] = {{TxtLootGold, m_FinalGold},
                                                                   {TxtLootFaith, m_FinalFaith},
                                                                   {TxtLootSupply, m_FinalSupply},
                                                                   {TxtLootKey, m_FinalKey}};
  // A missing label still gets its data and tween; TweenText and UpdateText skip the writing.
  for (const auto& [label, target] : counters)
    TweenText(std::make_shared<TextTweenData>(0.0f, target, label ? label->Text() : std::string(), "+{0}"),
              label, kLootCountSeconds);
}

void ScreenHandler_BattleResultUI::TweenText(const std::shared_ptr<TextTweenData>& data,
                                             engine::Ref<engine::Label> label, float duration) {
  // Both lambdas share the data, which keeps it alive for as long as the tween although the
  // callers hold no pointer to it. The start value is written at once, so the label does not show
  // its old text until the first tick.
  data->m_TweenValue = data->m_InitValue;
  if (label) UpdateText(*data, label.Get());
  engine::TweenTo<float>([data] { return data->m_TweenValue; },
                         [data, label](const float& now) {
                           data->m_TweenValue = now;
                           if (engine::Label* live = label.Get()) UpdateText(*data, live);
                         },
                         data->m_FinalValue, duration)
      ->SetTarget(engine::Ref<engine::Trackable>(this));
}

void ScreenHandler_BattleResultUI::UpdateText(const TextTweenData& data, engine::Label* label) {
  if (label) ShowText(label, data.GetTweenString());
}

// --- the show ---------------------------------------------------------------------------------------------

void ScreenHandler_BattleResultUI::AutoShowStep(RESULT_TYPE type) {
  for (const engine::Ref<engine::CanvasGroup>& group : m_StepList)
    if (group) group->SetAlpha(0);
  m_StepFunList.clear();
  // A sequence from an earlier call has to go before the new one is built, as its callbacks would
  // run entries of the new step list by index.
  if (m_Seq) m_Seq->Kill(false);
  std::shared_ptr<engine::Sequence> sequence = engine::MakeSequence();
  sequence->SetTag(TweenID);
  sequence->SetTarget(engine::Ref<engine::Trackable>(this));
  m_Seq = sequence;

  // (start time, step group, step list entry)
  std::vector<std::tuple<float, size_t, size_t>> plan;
  engine::CanvasGroup* league = m_StepList.size() > 3 ? m_StepList[3].Get() : nullptr;
  if (type == RESULT_TYPE::PVP || type == RESULT_TYPE::PVE) {
    m_StepFunList = {&ScreenHandler_BattleResultUI::ShowAnimStep1,
                     &ScreenHandler_BattleResultUI::ShowPlayerInfoStep2,
                     &ScreenHandler_BattleResultUI::ShowResourcesInfoStep3,
                     &ScreenHandler_BattleResultUI::ShowItemsDropsStep5,
                     &ScreenHandler_BattleResultUI::ShowItemsDropsStep6};
    // The league group, number 3, is left out here, so from the fourth step on the group number is
    // one ahead of the entry number. With m_InserTime at 0.3 the steps start at 0, 0.3, 0.6 and
    // 0.9, and the last at 1.2 plus m_fTrainerTotalTime, which is read now; changing it later does
    // not move the step.
    plan = {{0.0f, 0, 0},
            {m_InserTime, 1, 1},
            {2 * m_InserTime, 2, 2},
            {3 * m_InserTime, 4, 3},
            {m_fTrainerTotalTime + 4 * m_InserTime, 5, 4}};
    if (league) league->Object().SetActive(false);
  } else if (type == RESULT_TYPE::REPLAY) {
    m_StepFunList = {&ScreenHandler_BattleResultUI::ShowAnimStep1,
                     &ScreenHandler_BattleResultUI::ShowPlayerInfoStep2,
                     &ScreenHandler_BattleResultUI::ShowResourcesInfoStep3,
                     &ScreenHandler_BattleResultUI::ShowLeagueInfoStep4,
                     &ScreenHandler_BattleResultUI::ShowItemsDropsStep5,
                     &ScreenHandler_BattleResultUI::ShowItemsDropsStep6};
    // A replay uses all six groups, so group, entry and time slot share one number. The step list
    // above must keep kStepGroups entries for this to hold.
    for (size_t k = 0; k < kStepGroups; ++k)
      plan.emplace_back(static_cast<float>(k) * m_InserTime, k, k);
    if (league) league->Object().SetActive(true);
  }

  engine::Ref<ScreenHandler_BattleResultUI> self(this);
  for (const auto& [at, groupIndex, entry] : plan) {
    engine::CanvasGroup* group = groupIndex < m_StepList.size() ? m_StepList[groupIndex].Get() : nullptr;
    // The callback carries the entry's index and not the method, so an entry nulled in the
    // meantime is skipped. A step also runs when its group is missing from the layout; only the
    // fade is left out.
    sequence->InsertCallback(at, [self, entry] {
      if (ScreenHandler_BattleResultUI* live = self.Get()) live->RunStep(entry);
    });
    if (group) sequence->Insert(at, engine::FadeTo(*group, 1, m_DOFadeTime));
  }
  SetShown(m_ShowAllButton, !plan.empty());
  sequence->Play();
}

void ScreenHandler_BattleResultUI::RunStep(size_t index) {
  // The list may already have been emptied by OnClickShowAll, so an index past its end is ignored.
  if (index >= m_StepFunList.size()) return;
  if (StepFun step = m_StepFunList[index]) (this->*step)();
}

void ScreenHandler_BattleResultUI::ClearStepFun(StepFun step) {
  // The entry is nulled and not erased, because the callbacks still to come address the list by
  // index. Erasing entry 0 would make the callback for entry 1 run the third step. A step called
  // outside the show is not in the list, and then nothing happens.
  auto found = std::find(m_StepFunList.begin(), m_StepFunList.end(), step);
  if (found != m_StepFunList.end()) *found = nullptr;
}

void ScreenHandler_BattleResultUI::ShowAnimStep1() {
  // This step has no work beyond marking itself as run; what the player sees is its group's fade,
  // which AutoShowStep puts in the sequence.
  ClearStepFun(&ScreenHandler_BattleResultUI::ShowAnimStep1);
}

void ScreenHandler_BattleResultUI::ShowPlayerInfoStep2() {
  // Passing true lets ShowPlayerInfo clear this step's entry itself, so no ClearStepFun call is
  // needed here.
  ShowPlayerInfo(true);
}

void ScreenHandler_BattleResultUI::ShowResourcesInfoStep3() {
  ShowResource();
  ClearStepFun(&ScreenHandler_BattleResultUI::ShowResourcesInfoStep3);
}

void ScreenHandler_BattleResultUI::ShowLeagueInfoStep4() {
  const std::pair<engine::Ref<engine::Label>, float> counters[] = {
      {TxtLeagueGold, m_LeagueGold}, {TxtLeagueSupply, m_LeagueSupply}, {TxtLeagueFaith, m_LeagueFaith}};
  // These counters show the bare number, without the plus sign of the loot counters. Of the step
  // lists built above, only the replay's contains this step.
  for (const auto& [label, target] : counters)
    TweenText(std::make_shared<TextTweenData>(0.0f, target, label ? label->Text() : std::string(), "{0}"),
              label, kLootCountSeconds);
  ClearStepFun(&ScreenHandler_BattleResultUI::ShowLeagueInfoStep4);
}

void ScreenHandler_BattleResultUI::ShowItemsDropsStep5() {
  PlayRewardSlots();
  ClearStepFun(&ScreenHandler_BattleResultUI::ShowItemsDropsStep5);
  // Because the entry has been nulled, the hand-off starts once per show, whether the timer or the
  // show-all button ran the step.
  StartTask(StarAwardHandOff());
}

void ScreenHandler_BattleResultUI::ShowItemsDropsStep6() {
  ClearStepFun(&ScreenHandler_BattleResultUI::ShowItemsDropsStep6);
  // This is the last step of the show, so nothing is left to skip and the cover has to stop
  // catching taps.
  SetShown(m_ShowAllButton, false);
}

void ScreenHandler_BattleResultUI::OnClickShowAll() {
  // The sequence is killed first so that its pending callbacks do not run alongside the loop
  // below. The group fades die with it, hence the new ones. With a spacing of 0.3, a tap at 0.7
  // seconds finds entries 0 to 2 already run, and the loop runs 3 and 4. The experience bar, the
  // counters and the stars do not carry this tag, so they go on at their own pace.
  GetScene().Tweens().KillTag(TweenID, false);
  for (const engine::Ref<engine::CanvasGroup>& group : m_StepList)
    if (group && group->Alpha() != 1) engine::FadeTo(*group, 1, kShowAllFadeSeconds);
  // Each step empties its own entry as it runs; the walk goes by index, so that does not disturb it.
  for (size_t i = 0; i < m_StepFunList.size(); ++i)
    RunStep(i);
  m_StepFunList.clear();
  SetShown(m_ShowAllButton, false);
}
