#include "app/tutorial/TutorialManager.h"

#include <algorithm>
#include <exception>
#include <string>
#include <vector>

#include "app/AnalyticsManager.h"
#include "battle/agents/SovoAILibOstraAgent.h"
#include "battle/control/ATBAction.h"
#include "battle/control/ATBMonsterInfo.h"
#include "battle/control/ATBattleManager.h"
#include "battle/control/ActiveMonsterController.h"
#include "battle/control/BattleTeam.h"
#include "battle/host/data/SovoOstraLibInterface.h"
#include "city/buildings/BuildingHandler.h"
#include "city/buildings/BuildingHandlerManager.h"
#include "city/scene/CityManager.h"
#include "city/screens/ScreenHandler_BottomMenuUI.h"
#include "city/screens/ScreenHandler_BuildCfmUI.h"
#include "city/screens/ScreenHandler_BuildingUnlock.h"
#include "city/screens/ScreenHandler_MainUI.h"
#include "city/screens/ScreenHandler_RightMenuUI.h"
#include "datatables/ConfigLibInterface.h"
#include "engine/graphics/Color.h"
#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"
#include "foundation/DebugUtils.h"
#include "net/facade/NetworkGame.h"
#include "shop/rewards/PlayerLevelUpUI.h"
#include "shop/rewards/SignInManager.h"
#include "simulation/brain/SovoAIBrain.h"
#include "ui/MenuManager.h"

namespace {

const engine::Color kGreen{0, 1, 0, 1};

// The sub-steps that the per-frame tick and the pause treat apart.
constexpr int kNightTransition = 301;
constexpr int kFirstStrikeLesson = 606;
constexpr int kMoveLesson = 608;
constexpr int kWaitAtLootPos = 609;
constexpr int kWaitUseSkill = 610;
constexpr int kDefenceLastDialogue = 612;
constexpr int kRoadEndDialogue = 4103;
constexpr int kDefenceStep = 60;
constexpr int kSpeedupBoothStep = 50;
constexpr int kLastDialogues[] = {102, 612, 753};

// The move lesson's spot is marked as Move is chosen during it. Move chosen on the same turn before the
// lesson began drew no marker, and choosing it again changes nothing, while the lesson takes no other action
// and no spot away from the marker: the chosen Move is aimed again, now with the marker.
void ShowMoveLessonMarker() {
  ATBattleManager* battle = ATBattleManager::instance();
  if (!battle) return;
  ActiveMonsterController& controller = battle->GetActiveMonsterCtlr();
  const ATBAction* awaited = controller.AwaitingTargetForAction();
  if (awaited && awaited->IsMoveToLocation()) controller.ResetControlIndicators();
}

// The stored step picks its branch: the branch is the largest id at or below it (University covers
// 1100 to 1299, FireStation 500 to 699).
eTutorialBranch BranchOf(int step) {
  constexpr eTutorialBranch kBranches[] = {eTutorialBranch::CraftGem,      eTutorialBranch::AttackLab,
                                           eTutorialBranch::University,    eTutorialBranch::Hospital,
                                           eTutorialBranch::PvpIntro,      eTutorialBranch::AddMonster,
                                           eTutorialBranch::PoliceStation, eTutorialBranch::FireStation,
                                           eTutorialBranch::BuildRoad,     eTutorialBranch::TrainerCard};
  for (eTutorialBranch branch : kBranches)
    if (step >= static_cast<int>(branch)) return branch;
  return eTutorialBranch::Main;
}

int FirstStepOf(eTutorialBranch branch) {
  return static_cast<int>(branch) + 10;
}

std::string StepText(int step, int subStep) {
  return std::to_string(step) + "-" + std::to_string(subStep);
}

float FrameSeconds() {
  return engine::Scene::HasCurrent() ? engine::Scene::Current().GetTime().DeltaTime() : 0;
}

// The player has already beaten an enemy of the running battle.
bool AnEnemyHasFallen() {
  ATBattleManager* battle = ATBattleManager::instance();
  if (!battle || !battle->Enemy()) return false;
  const std::vector<engine::Ref<ATBMonsterInfo>>& enemies = battle->Enemy()->MonsterInfos();
  return std::any_of(enemies.begin(), enemies.end(),
                     [](const engine::Ref<ATBMonsterInfo>& info) { return info && info->CurrentHP() <= 0; });
}

// Holds or releases the animations of every battle monster the simulation still has.
void PauseMonsterAnimators(bool pause) {
  AILib::SovoContextObject* context = SovoOstraLibInterface::Instance().ContextObjOrNull();
  if (!context) return;
  AILib::Param param;
  AILib::SovoAIBrainIterator monsters(context, AILib::eSovoAIType::ATBMonster);
  while (monsters.GetNext(param)) {
    if (param.m_Info.m_State == AILib::eSovoAIState::Destroyed) continue;
    if (SovoAILibOstraAgent* agent = SovoAILibOstraAgent::FromHandle(param.m_Info.m_AgentObject))
      agent->PauseAnimators(pause);
  }
}

}  // namespace

TutorialManager* TutorialManager::Instance() {
  static TutorialManager* instance = DataManagerBase::Make<TutorialManager>();
  return instance;
}

TutorialManager::TutorialManager() : m_State(eTutorialState::Idle) {}

void TutorialManager::Reset() {
  SetValidPos();
  m_AllFinished = false;
  m_BattleLose = false;
}

void TutorialManager::ResetForTests() {
  curStep = 0;
  curSubStep = 0;
  m_CurBranch = eTutorialBranch::Main;
  m_CurStepData = nullptr;
  m_CurSubStepData = {};
  m_State = eTutorialState::Idle;
  m_Timer = 0;
  m_Delay = 0;
  FinishPvpIntro = false;
  Reset();
}

// --- queries
// ------------------------------------------------------------------------------------------------

bool TutorialManager::IsInSubStep(int subStep) const {
  return subStep == curSubStep &&
         (m_State == eTutorialState::Action || m_State == eTutorialState::WaitForFinish);
}

bool TutorialManager::IsFirstLaunch() const {
  return !m_AllFinished && curStep < 11;
}

// --- the step and sub-step ------------------------------------------------------------------------------

void TutorialManager::SetCurStep(int step) {
  if (step == curStep) return;
  AnalyticsManager::Instance().SetTutorial(step, curSubStep);
  curStep = step;
}

void TutorialManager::SetCurSubStep(int subStep) {
  if (subStep == curSubStep) return;
  AnalyticsManager::Instance().SetTutorial(curStep, subStep);
  curSubStep = subStep;
}

const ConfigLib::StepData* TutorialManager::StepRows(int step) const {
  try {
    return ConfigLib::ConfigLibInterface::Instance().GetTutorialData(step);
  } catch (const std::exception& error) {
    // Without its table the tutorial has no steps, and so it is over.
    engine::LogWarning("No tutorial steps: {}", error.what());
    return nullptr;
  }
}

void TutorialManager::ParseDataFromServer(int step) {
  InitStepData(step);
}

void TutorialManager::InitStepData(int step) {
  m_CurBranch = BranchOf(step);
  int first = FirstStepOf(m_CurBranch);
  SetCurStep(std::max(step, first));
  const ConfigLib::StepData* rows = StepRows(curStep);
  if (!rows) {
    m_AllFinished = true;
    return;
  }
  m_CurStepData = rows;
  SetCurSubStep(rows->FirstSubStepId);
  auto sub = rows->SubSteps.find(curSubStep);
  if (sub == rows->SubSteps.end()) {
    engine::LogError("Tutorial step {} has no row for its first sub-step {}", curStep, curSubStep);
    m_AllFinished = true;
    return;
  }
  m_CurSubStepData = sub->second;
  m_State = eTutorialState::WaitForStart;
  // The stored step was reached already: go on after it.
  if (step >= first) ToNextStep();
}

void TutorialManager::ToNextSubStep() {
  if (m_CurSubStepData.NextSubStepId < 1) {
    ToNextStep();
    return;
  }
  if (TakeSubStep(m_CurSubStepData.NextSubStepId)) SetState(eTutorialState::WaitForStart);
}

bool TutorialManager::TakeSubStep(int subStep) {
  SetCurSubStep(subStep);
  auto sub = m_CurStepData->SubSteps.find(curSubStep);
  if (sub == m_CurStepData->SubSteps.end()) {
    // A table fault: end the tutorial rather than leave every gated button locked.
    engine::LogError("Tutorial step {} has no sub-step {}", curStep, curSubStep);
    m_AllFinished = true;
    SetState(eTutorialState::Idle);
    return false;
  }
  m_CurSubStepData = sub->second;
  return true;
}

void TutorialManager::ToNextStep() {
  m_BattleLose = false;
  SetCurStep(m_CurStepData ? m_CurStepData->NextStepId : 0);
  const ConfigLib::StepData* rows = curStep >= 1 ? StepRows(curStep) : nullptr;
  if (curStep >= 1 && rows) {
    auto sub = rows->SubSteps.find(rows->FirstSubStepId);
    if (sub != rows->SubSteps.end()) {
      m_CurStepData = rows;
      SetCurSubStep(rows->FirstSubStepId);
      m_CurSubStepData = sub->second;
      SetState(eTutorialState::WaitForStart);
      return;
    }
  }
  if (curStep >= 1) engine::LogError("Tutorial step {} has no rows; the tutorial ends here", curStep);
  m_AllFinished = true;
  SetState(eTutorialState::Idle);
  if (auto* main = MenuManagerTorv::Instance()->FindMenu<ScreenHandler_MainUI>()) {
    main->RefreshUIForTutorial();
    main->InitHubOnTutorialEnd();
  }
  if (CityManager::Instance() && SignInManager::getInst()->bNeedShowMonthDaySign)
    SignInManager::getInst()->AutoGetSignInReward();
  DebugUtils::LogWithColor("Tutorial All Finished!!!", kGreen);
}

// --- states -----------------------------------------------------------------------------------------------

void TutorialManager::SetState(eTutorialState state) {
  m_State = state;
  switch (state) {
    case eTutorialState::WaitForStart:
    case eTutorialState::Idle:
      return;
    case eTutorialState::Action:
      DebugUtils::LogWithColor("Tutorial Sub Step Action: " + StepText(curStep, curSubStep), kGreen);
      TakeAction();
      return;
    case eTutorialState::WaitForFinish:
      if (m_CurSubStepData.FinishCondition <= 0) SetState(eTutorialState::Delay);
      return;
    case eTutorialState::Delay:
      if (m_CurSubStepData.Delay > 0) {
        m_Delay = m_CurSubStepData.Delay;
        m_Timer = 0;
      } else {
        SetState(eTutorialState::Finish);
      }
      return;
    case eTutorialState::Finish:
      FinishSubStep();
      return;
  }
}

void TutorialManager::FinishSubStep() {
  if (m_CurSubStepData.KeyStep) NetworkGame::RequestSetTutorialStep(m_CurSubStepData.StepId);
  if (m_CurSubStepData.Action == static_cast<int>(eTutorialAction::PlayDialogue) ||
      m_CurSubStepData.StartCondition == static_cast<int>(eTutorialStartCond::MyTurn))
    SetPause(false);
  if (curSubStep == kRoadEndDialogue) NetworkGame::RequestGetShopStatus();
  ToNextSubStep();
}

bool TutorialManager::WaitsBehindAScreen() const {
  const MenuManagerTorv* menus = MenuManagerTorv::Instance();
  return menus->FindMenu<PlayerLevelUpUI>() != nullptr ||
         menus->FindMenu<ScreenHandler_BuildingUnlock>() != nullptr;
}

void TutorialManager::Update() {
  if (m_AllFinished || WaitsBehindAScreen()) return;
  switch (m_State) {
    case eTutorialState::WaitForStart:
      StartSkipCheck();
      if (m_State == eTutorialState::WaitForStart && m_CurSubStepData.StartCondition <= 0 &&
          !WaitsForTheBuilders())
        SetState(eTutorialState::Action);
      return;
    case eTutorialState::Action:
      SetState(eTutorialState::WaitForFinish);
      return;
    case eTutorialState::WaitForFinish:
      if (curSubStep == kNightTransition) {
        m_Timer += FrameSeconds();
        if (m_Timer >= 0) TriggerFinish(eTutorialFinishCond::TransitEnd, -1);
        return;
      }
      FinishSkipCheck();
      return;
    case eTutorialState::Delay:
      m_Timer += FrameSeconds();
      if (m_Timer >= m_Delay) SetState(eTutorialState::Finish);
      return;
    case eTutorialState::Finish:
    case eTutorialState::Idle:
      return;
  }
}

void TutorialManager::StartSkipCheck() {
  // The player beat an enemy before the lessons from the first strike to the skill were all given (a strong
  // guard or a lucky strike can end the defence battle early): straight to the last dialogue, since a lesson
  // that waits for a turn or a skill would wait for ever once the battle is over.
  if (curSubStep < kFirstStrikeLesson || curSubStep > kWaitUseSkill || !m_CurStepData || !AnEnemyHasFallen())
    return;
  if (TakeSubStep(kDefenceLastDialogue)) SetState(eTutorialState::Action);
}

bool TutorialManager::WaitsForTheBuilders() const {
  // The words before an unveiling ("the builders are done, tap the new house") wait until the building
  // they speak of stands finished: the server confirms a placement long before its construction ends.
  if (!m_CurStepData || m_CurSubStepData.Action != static_cast<int>(eTutorialAction::PlayDialogue))
    return false;
  auto next = m_CurStepData->SubSteps.find(m_CurSubStepData.NextSubStepId);
  if (next == m_CurStepData->SubSteps.end() ||
      next->second.FinishCondition != static_cast<int>(eTutorialFinishCond::UnVeilEnd))
    return false;
  const std::vector<BuildingHandler*> buildings = BuildingHandlerManager::instance().GetOneTypeOfBuildingList(
      static_cast<eBuildingID>(next->second.FinishV), false);
  return std::any_of(buildings.begin(), buildings.end(), [](const BuildingHandler* building) {
    return building->BuildingState() == eBuildingState::Building;
  });
}

void TutorialManager::FinishSkipCheck() {
  StartSkipCheck();
  if (m_State != eTutorialState::WaitForFinish) return;
  const int buildingId = m_CurSubStepData.FinishV;
  std::vector<BuildingHandler*> buildings = BuildingHandlerManager::instance().GetOneTypeOfBuildingList(
      static_cast<eBuildingID>(buildingId), false);
  if (curStep == kSpeedupBoothStep) {
    // The booth was finished by other means (a gem, or the timer ran out): speeding it up is moot.
    if (!buildings.empty() && buildings.front()->BuildingState() == eBuildingState::ReadyToNormal) {
      DebugUtils::LogWithColor("Tutorial Sub Step Skiped: " + StepText(curStep, curSubStep), kGreen);
      SetState(eTutorialState::Delay);
    }
    return;
  }
  // The player unveiled it by other means.
  if (m_CurSubStepData.FinishCondition != static_cast<int>(eTutorialFinishCond::UnVeilEnd) ||
      buildings.empty())
    return;
  const bool allOpen = std::all_of(buildings.begin(), buildings.end(), [](const BuildingHandler* building) {
    return building->BuildingState() == eBuildingState::Normal;
  });
  if (allOpen) SetState(eTutorialState::Delay);
}

// --- triggers
// -----------------------------------------------------------------------------------------------

void TutorialManager::TriggerStart(eTutorialStartCond cond) {
  if (m_State != eTutorialState::WaitForStart || static_cast<int>(cond) != m_CurSubStepData.StartCondition)
    return;
  if (cond == eTutorialStartCond::MyTurn || cond == eTutorialStartCond::APIsFull) SetPause(true);
  SetState(eTutorialState::Action);
  if (curSubStep == kMoveLesson) ShowMoveLessonMarker();
}

void TutorialManager::TriggerFinish(eTutorialFinishCond cond, int v) {
  if (static_cast<int>(cond) != m_CurSubStepData.FinishCondition) return;
  // The action ran but no tick has come since (a level-up screen holds the tutorial): the finish is not lost.
  if (m_State == eTutorialState::Action) SetState(eTutorialState::WaitForFinish);
  if (m_State != eTutorialState::WaitForFinish) return;
  bool anyValue = curStep == kDefenceStep && !m_AllFinished;
  if (!anyValue && m_CurSubStepData.FinishV >= 1 && v != m_CurSubStepData.FinishV) return;
  if (cond == eTutorialFinishCond::AssignMonster) {
    BuildingHandlerManager::instance().SetSelectedBuilding(nullptr);
  } else if (cond == eTutorialFinishCond::EstablishEnd) {
    MenuManagerTorv* menus = MenuManagerTorv::Instance();
    if (v == ScreenHandler_BuildCfmUI::kRoadsBuiltValue) {
      if (auto* right = menus->FindMenu<ScreenHandler_RightMenuUI>()) right->HideSubPanels();
    } else if (auto* bottom = menus->FindMenu<ScreenHandler_BottomMenuUI>()) {
      // Closed as its close button closes it, so the main screen and the ground come back with it.
      bottom->OnCloseBtnClicked();
    }
  }
  DebugUtils::LogWithColor("Tutorial Sub Step Finished: " + StepText(curStep, curSubStep), kGreen);
  SetState(eTutorialState::Delay);
}

void TutorialManager::PlayerMonsterReadiesAgain() {
  // A hit that lands while the guard walks to the marked spot ends the walk there, and the guard readies its
  // next turn with the loot's words still waiting for the spot: without the lesson again, nothing would ever
  // bring them.
  if (m_State != eTutorialState::WaitForStart || curSubStep != kWaitAtLootPos || !m_CurStepData) return;
  if (TakeSubStep(kMoveLesson)) SetState(eTutorialState::WaitForStart);
}

void TutorialManager::TriggerBranch(eTutorialBranch branch) {
  int id = static_cast<int>(branch);
  if (curStep == id) return;
  SetCurStep(id);
  if (branch != eTutorialBranch::AddMonster && branch != eTutorialBranch::PvpIntro)
    NetworkGame::RequestSetTutorialStep(id);
  // Cleared first: a branch whose first step has no rows leaves the tutorial finished, not half-open with
  // every gated control locked.
  m_AllFinished = false;
  InitStepData(id);
}

void TutorialManager::SetBattleResult(bool lose) {
  if (curStep == 10) return;
  m_BattleLose = lose;
}

void TutorialManager::SetPause(bool pause) {
  bool lastDialogue = !m_AllFinished && std::find(std::begin(kLastDialogues), std::end(kLastDialogues),
                                                  curSubStep) != std::end(kLastDialogues);
  // In the battles' last dialogues the monsters go on moving; otherwise they hold still too.
  if (!lastDialogue) PauseMonsterAnimators(pause);
  SovoOstraLibInterface::Instance().SetPause(pause);
}
