// The battle driver's states: loading the world, spawning the teams, the running battle, the result and
// the step to the next sub-level.

#include <random>

#include "app/dialogue/DialogueHandler.h"
#include "app/scenes/LevelManager.h"
#include "app/tutorial/TutorialManager.h"
#include "battle/agents/SovoAILibOstraAgent.h"
#include "battle/control/ATBMonsterInfo.h"
#include "battle/control/ATBattleManager.h"
#include "battle/driver/TorvATBDemo.h"
#include "battle/host/data/SovoOstraLibInterface.h"
#include "battle/host/data/SovoPlatform.h"
#include "battle/host/data/TeamSpawn.h"
#include "battle/screens/ScreenHandler_ATBattleUI.h"
#include "campaign/BattleLogManager.h"
#include "campaign/BattleStatsManager.h"
#include "campaign/PVEManager.h"
#include "campaign/PVPManager.h"
#include "campaign/results/ScreenHandler_BattleResultUI.h"
#include "city/buildings/BuildingHandlerManager.h"
#include "city/roads/SovoRoadManager.h"
#include "city/scene/CityManager.h"
#include "city/scene/CityObjManager.h"
#include "city/scene/RegionManager.h"
#include "datatables/CampaignTables.h"
#include "datatables/ConfigLibInterface.h"
#include "engine/assets/AssetCache.h"
#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "input/InputController.h"
#include "net/accounts/AccountManager.h"
#include "net/facade/NetworkGame.h"
#include "net/transport/NetworkEngine.h"
#include "render/BatchRendererManager.h"
#include "ui/MenuManager.h"
#include "ui/boxes/Masks.h"
#include "ui/boxes/MsgBox.h"

namespace {

using S = TorvATBDemo::eTorvDemoGameState;

// Tutorial steps the driver treats apart. At 10 and 60 LoadMonsterFromExcel leaves the teams
// alone, 60 also brings its own level id, and battles at 60 and 75 end in the tutorial instead of
// the result state.
constexpr int32_t kTutorialFirstBattleStep = 10;
constexpr int32_t kTutorialDefenseStep = 60;
constexpr int32_t kTutorialSecondBattleStep = 75;
const char* const kDefenseTutorialLevel = "0_0_0";
// The road grid leaves out the map's border of seven cells on every side.
constexpr int32_t kMapBorder = 14;
constexpr float kFadeSeconds = 1.0f;
constexpr float kFadeHold = 0.5f;

AILib::SovoContextObject* Context() {
  return SovoOstraLibInterface::Instance().ContextObjOrNull();
}
AILib::SovoAILibInterface& Facade() {
  return AILib::SovoAILibInterface::Instance();
}
// Without a tutorial manager the tutorial counts as finished, so callers need no null test before
// comparing steps.
int32_t TutorialStep() {
  TutorialManager* tutorial = TutorialManager::Instance();
  return tutorial ? tutorial->CurStep() : TutorialManager::kAllFinishedStep;
}
// An account id of 0 means nobody is logged in; the battle still runs, but its PvE start and its
// result are not sent.
bool LoggedIn() {
  return AccountManager::instance().AccountInfo().mUId() != 0;
}
// Advances the simulation by scaled frame time. SpawnMonsters, InGame and GameResult call it;
// NextLevel does not, so the simulation gets no tick from the driver between two sub-levels.
void TickDriver() {
  if (SovoPlatform* platform = SovoOstraLibInterface::Instance().Platform())
    platform->Update(engine::Scene::Current().GetTime().DeltaTime());
}
// Loading the next wave drops the last one's fallen enemies and its walls from the simulation. Their
// objects go with them: left standing, they would go on asking every frame for units that are no more.
void DropUnitsOfTheLastWave() {
  AILib::SovoContextObject* context = Context();
  if (!context) return;
  constexpr int32_t kWaveUnits = static_cast<int32_t>(AILib::eSovoAIType::ATBMonster) |
                                 static_cast<int32_t>(AILib::eSovoAIType::Wall) |
                                 static_cast<int32_t>(AILib::eSovoAIType::WallGroup);
  engine::Scene& scene = engine::Scene::Current();
  AILib::Param param;
  for (SovoAILibOstraAgent* agent : scene.FindComponents<SovoAILibOstraAgent>(true)) {
    if ((static_cast<int32_t>(agent->AIType()) & kWaveUnits) == 0 || agent->IdForAILib() < 1) continue;
    // A successful GetParam means the simulation still holds the unit, so attackers carried into
    // the next wave keep their objects.
    if (Facade().GetParam(context, agent->IdForAILib(), param)) continue;
    scene.DestroyImmediate(agent->Object());
  }
}
bool DialogueOpen() {
  MenuManagerTorv* menus = MenuManagerTorv::Instance();
  return menus && menus->FindMenu<DialogueHandler>() != nullptr;
}

}  // namespace

// --- LoadWorld ---

void TorvATBDemo::State_LoadWorld::EnterState() {
  // A new battle: the duplicate-kind letters of the last one are gone.
  ATBMonsterInfo::ClearNameSuffixes();
  LevelManager::Instance().LoadLevel(Level::City, true, true);
}

void TorvATBDemo::State_LoadWorld::UpdateState() {
  // Must come before the state change: SpawnMonsters hands s_LevelId to the simulation's
  // LoadLevel.
  SetLevelId();
  m_Fsm->ChangeState(S::SpawnMonsters);
}

// Settles the level id and, for a PvE level, announces the start to the server and sizes the road
// grid. An empty id skips both, and an id missing from the level table throws before the state can
// change.
void TorvATBDemo::State_LoadWorld::SetLevelId() {
  BattleStatsManager& stats = BattleStatsManager::instance();
  if (stats.BattleMode() != eBattleMode::Pve || TutorialStep() == kTutorialDefenseStep) {
    s_LevelId.clear();
    return;
  }
  s_LevelId = stats.PveLevelId();
  if (s_LevelId.empty()) return;
  if (LoggedIn()) NetworkGame::RequestPveStartBattle(s_LevelId);
  const ConfigLib::LevelData* level = ConfigLib::ConfigLibInterface::Instance().GetPveLevelData(s_LevelId);
  if (!level) throw std::runtime_error("The battle's level " + s_LevelId + " is not in the level table");
  // A map size of 54, for example, gives a road grid of 40 by 40.
  SovoRoadManager::instance().Init(level->m_MapSize - kMapBorder, level->m_MapSize - kMapBorder);
}

// --- SpawnMonsters ---

void TorvATBDemo::State_SpawnMonsters::EnterState() {
  m_Frame = 0;
  m_Exception.clear();
  m_LevelLoaded = false;
  m_FailureReported = false;
  // The same state object serves every sub-level, so its fields are reset on entry, and the
  // previous state tells a first load from a following wave.
  const FSM::SovoState* before = m_Fsm->PreState();
  m_AfterNextLevel = before && before->mStateName == S::NextLevel;
}

// Any exception from Step is final for this state: it is reported to the server once with the
// recording so far, and later updates just log it again without stepping or ticking.
void TorvATBDemo::State_SpawnMonsters::UpdateState() {
  if (!m_Exception.empty()) {
    engine::LogError("{}", m_Exception);
    return;
  }
  try {
    Step();
  } catch (const std::exception& error) {
    m_Exception = error.what();
    engine::LogError("{}", m_Exception);
    std::string recorded;
    if (Context()) recorded = Facade().RetrieveRecorded(Context());
    NetworkEngine::instance().SendBugReport("Exception When Loading:\r\n" + m_Exception + "\r\n" + recorded);
  }
}

// Works in two phases. With m_Frame at 0 it waits for the city, loads the level and spawns the
// teams, over several frames if need be; with m_Frame at 1, one update later, it moves on to
// InGame.
void TorvATBDemo::State_SpawnMonsters::Step() {
  if (CityManager::sInitReady && m_Frame == 0) {
    // The level is loaded once; a team member that could not be made is tried again next frame alone.
    if (!m_LevelLoaded) {
      m_LevelLoaded = true;
      if (m_AfterNextLevel) {
        // The order matters: DropUnitsOfTheLastWave finds leftovers by asking which units the
        // simulation no longer knows, and that is true only after the next level is loaded.
        Facade().LoadNextLevel(Context());
        DropUnitsOfTheLastWave();
      } else {
        // SetLevelId left the id empty for this step, so the tutorial's level is filled in here,
        // just before it is needed.
        if (TutorialStep() == kTutorialDefenseStep) s_LevelId = kDefenseTutorialLevel;
        Facade().LoadLevel(Context(), AILib::eGameMode::Battle, s_LevelId,
                           TutorialStep() == kTutorialDefenseStep);
      }
    }
    // Returns past the tick below as well, so the simulation does not advance while a team is
    // incomplete.
    if (!ProcessMonsters()) return;
    CityObjManager::Instance().BornCity();
    SovoRoadManager::instance().ReConstructAll(true);
    if (RegionManager* regions = RegionManager::Instance()) regions->RefreshLinesAndTrees();
    // A following wave resets the existing battle manager instead of reporting the monsters ready
    // again. Clearing m_NeedReset drops a request left from the last wave, which would otherwise
    // cause a second rebuild on the first InGame update.
    if (m_AfterNextLevel) {
      if (ATBattleManager* manager = ATBattleManager::instance()) manager->Reset(true);
      m_Demo->m_NeedReset = 0;
    } else {
      Facade().MonsterDataReady(Context());
    }
    m_Frame = 1;
  } else if (m_Frame == 1) {
    // Pauses before the battle state begins, so an open dialogue does not have the fight running
    // behind it.
    if (DialogueOpen()) SovoOstraLibInterface::Instance().SetPause(true);
    m_Fsm->ChangeState(S::InGame);
  }
  // Also reached while the city is still loading, when neither branch above applies.
  TickDriver();
}

// Defenders are not started until every attacker has its unit, because the && stops at the first
// side that fails.
bool TorvATBDemo::State_SpawnMonsters::ProcessMonsters() {
  return SpawnSide(s_MonsterAttackers, false) && SpawnSide(s_MonsterDefenders, true);
}

// Stops at the first failure and picks up there next frame. If the second of three records fails,
// the first keeps its brain id and is skipped on the retry. The same test keeps attackers from
// being spawned again for a later wave, as their records still carry their ids.
bool TorvATBDemo::State_SpawnMonsters::SpawnSide(std::vector<MonsterToSpawn>& side, bool defense) {
  const auto count = static_cast<int32_t>(side.size());
  for (int32_t i = 0; i < count; ++i) {
    MonsterToSpawn& record = side.at(static_cast<size_t>(i));
    if (record.Id < 1 || record.m_BrainId >= 1) continue;
    record.m_BrainId = AddMonster(i, record.Level, record.Id, record.Name, {}, {}, defense, record.Star,
                                  record.Skill1Level, record.Skill2Level, record.PassiveLevel, count,
                                  record.Trainers, record.LabInfo, record.PveMonsterCoef, record.AwakenLevel);
    if (record.m_BrainId == 0) {
      if (!m_FailureReported) {
        m_FailureReported = true;
        engine::LogError("Monster {} of the {} could not be spawned; trying again", record.Id,
                         defense ? "defenders" : "attackers");
      }
      return false;
    }
  }
  return true;
}

int32_t TorvATBDemo::State_SpawnMonsters::AddMonster(
    int32_t, int32_t level, int32_t monsterId, const std::string&, AILib::SovoVector2 position,
    AILib::SovoVector2 direction, bool defense, int32_t stars, int32_t skillOneLv, int32_t skillTwoLv,
    int32_t passiveLv, int32_t listCount, std::shared_ptr<AILib::TCSpawningInfo> tcInfo,
    const std::optional<std::vector<AILib::SovoFloat>>& labInfo,
    const std::optional<std::vector<AILib::SovoFloat>>& pveMonCoef, int32_t awakenLevel) {
  if (monsterId < 1) return 0;
  try {
    // Each unit starts with its own random readiness between 0 and kMaxInitialReadiness, so units
    // do not all begin level. A retried member draws anew.
    std::uniform_real_distribution<float> draw(0.0f, kMaxInitialReadiness);
    const AILib::SovoFloat readiness(draw(m_Demo->GetScene().Random()));
    const TeamMemberFigures figures{monsterId,
                                    level,
                                    stars,
                                    skillOneLv,
                                    skillTwoLv,
                                    passiveLv,
                                    awakenLevel,
                                    std::move(tcInfo),
                                    labInfo.value_or(std::vector<AILib::SovoFloat>{}),
                                    pveMonCoef.value_or(std::vector<AILib::SovoFloat>{})};
    AILib::SpawningInfo info = TeamSpawningInfo(figures, defense, listCount, readiness);
    info.m_Position = position;
    info.m_Direction = direction;
    engine::SceneObject* object = SovoAILibOstraAgent::CreateAI(info);
    SovoAILibOstraAgent* agent = object ? object->GetComponent<SovoAILibOstraAgent>() : nullptr;
    // The 0 tells SpawnSide that no unit exists, so the record is tried again on the next update.
    if (!agent) return 0;
    (defense ? m_Demo->m_DefenderList : m_Demo->m_AttackerList).emplace_back(agent);
    return agent->IdForAILib();
  } catch (const std::exception& error) {
    // A failing member is tried again every frame; what went wrong is told once.
    if (!m_FailureReported)
      engine::LogError("Exception when loading monster {}\r\n{}\r\n", monsterId, error.what());
    // Shared with SpawnSide, whose own message is thereby held back once the exception has been
    // logged.
    m_FailureReported = true;
    return 0;
  }
}

// --- InGame ---

void TorvATBDemo::State_InGame::EnterState() {
  // The manager is initialised before the control mode is requested, since the battle's input
  // hands its taps to that manager.
  if (ATBattleManager* manager = ATBattleManager::instance()) manager->Init();
  InputController::SetNextControlMode(eControlMode::eATBattle);
  m_ReplayUpdateTime = 0;
  m_EndTime = 0;
}

void TorvATBDemo::State_InGame::UpdateState() {
  int32_t& needReset = m_Demo->m_NeedReset;
  if (needReset == 1) {
    if (ATBattleManager* manager = ATBattleManager::instance()) manager->Reset(false);
    needReset = 0;
  } else if (needReset > 1) {
    // Larger values count down one per update: 3 becomes 2, then 1, and the third update does the
    // reset.
    --needReset;
  }
  AILib::GameResult result;
  // Without a context or a result, known stays false and the battle is treated as still running.
  const bool known = Context() && Facade().GetGameResultInfo(Context(), result);
  if (known && result.m_GameEnded) {
    m_EndTime += m_Demo->GetTime().DeltaTime();
    // The end must last longer than the delay: at 0.2 seconds a frame, the third update after the
    // end passes 0.5. Until then the simulation goes on ticking.
    if (m_EndTime > kEndDelay) {
      TutorialManager* tutorial = TutorialManager::Instance();
      const int32_t step = TutorialStep();
      if (tutorial &&
          (tutorial->IsFirstLaunch() || step == kTutorialDefenseStep || step == kTutorialSecondBattleStep)) {
        // Takes the opposite of the win flag: a won battle passes false.
        tutorial->SetBattleResult(!result.m_Win);
        tutorial->TriggerStart(eTutorialStartCond::BattleEnd);
        // The tutorial branch does not leave InGame, so it runs again on each later update;
        // m_TutorStepSet keeps the request and the mission report to one.
        if (step == kTutorialSecondBattleStep && !m_TutorStepSet) {
          NetworkGame::RequestSetTutorialStep(kTutorialSecondBattleStep);
          // The campaign battle counts for the missions although no result screen shows it.
          ScreenHandler_BattleResultUI::ReportMissions(result.m_Win);
          m_TutorStepSet = true;
        }
      } else {
        m_Fsm->ChangeState(S::GameResult);
        return;
      }
    }
  } else if (known && result.m_LevelEnded) {
    if (ATBattleManager::instance() && ScreenHandler_ATBattleUI::Instance)
      ScreenHandler_ATBattleUI::Instance->GreenTargetsOff();
    // Stored before the state change because NextLevel reads s_LevelId on entry to find the next
    // monsters.
    s_LevelId = result.m_InitInput.m_NextLevel;
    m_Fsm->ChangeState(S::NextLevel);
    return;
  } else {
    SavePvpProgress();
  }
  TickDriver();
}

// Sends the whole recording so far, not just what is new since the last save. It counts unscaled
// time, so a faster or slower battle does not change the interval.
void TorvATBDemo::State_InGame::SavePvpProgress() {
  if (BattleStatsManager::instance().BattleMode() != eBattleMode::Pvp) return;
  m_ReplayUpdateTime += m_Demo->GetTime().UnscaledDeltaTime();
  if (m_ReplayUpdateTime < kPvpSaveInterval) return;
  m_ReplayUpdateTime = 0;
  const std::string recorded = Context() ? Facade().RetrieveRecorded(Context()) : std::string();
  const std::string revenge = State_GameResult::RevengeId();
  NetworkGame::RequestSaveCurrentPvpResult(BattleStatsManager::instance().PvpOppData().Uid, recorded,
                                           revenge);
}

// --- GameResult ---

void TorvATBDemo::State_GameResult::EnterState() {
  // Puts time back to normal speed, whatever scale the battle was running at.
  engine::Scene::Current().GetTime().SetTimeScale(1);
  MenuManagerTorv::Instance()->CloseMenu<ScreenHandler_ATBattleUI>();
  MsgBox::Instance().CloseMsgBox();
  // The recording is closed before the pause and before the login test, so a battle without an
  // account is wound up in the same way and merely sends nothing. Without a context the replay is
  // empty.
  const std::string replay = Context() ? Facade().EndRecord(Context()) : std::string();
  SovoOstraLibInterface::Instance().SetPause(true);
  const std::string parsed = LocalReplayValidater::ValidateReplay(replay);
  if (!LoggedIn()) return;
  BattleStatsManager& stats = BattleStatsManager::instance();
  switch (stats.BattleMode()) {
    case eBattleMode::Pvp: {
      NetworkGame::RequestPvpResult(stats.PvpOppData().Uid, replay, RevengeId(), parsed);
      break;
    }
    case eBattleMode::Pve: {
      const ConfigLib::LevelData* level = stats.m_CurLevelData;
      const auto& openEvent = PVEManager::getInst()->GetOpenEventData();
      // Event levels are played in Pve mode and told apart by the level's own flag; event id 0 is
      // sent when no event is open. With no current level the result goes out as an ordinary PvE
      // one.
      if (level && level->IsEvent != 0) {
        NetworkGame::RequestEventResult(openEvent ? openEvent->EventId : 0, level->LId, replay, parsed);
      } else {
        NetworkGame::RequestPveResult(stats.PveLevelId(), replay, parsed);
      }
      break;
    }
    case eBattleMode::Event:
      break;
  }
}

void TorvATBDemo::State_GameResult::UpdateState() {
  // No transition leads out of this state; it keeps ticking the driver until the battle itself is
  // torn down.
  TickDriver();
}

// Falls back to "0" when PvP was opened in another way, a manager is missing or the entry has no
// id.
std::string TorvATBDemo::State_GameResult::RevengeId() {
  const PVPManager* pvp = PVPManager::getInst();
  const BattleLogManager* logs = BattleLogManager::Instance();
  // The entry whose revenge was asked for: the options box lets SelItem go when the log screen closes.
  if (pvp && pvp->m_PVPOpenType == PVPManager::PVP_OPEN_TYPE::REVENGE_IN_GLOBAL && logs) {
    const std::string id = logs->Curdata.Id.value_or("");
    if (!id.empty()) return id;
  }
  return "0";
}

// --- NextLevel ---

void TorvATBDemo::State_NextLevel::EnterState() {
  MsgBox::Instance().CloseMsgBox();
  Fade();
  SovoRoadManager::instance().Reset();
  if (BatchRendererManager* batches = BatchRendererManager::Instance()) batches->Clear();
  m_Demo->LoadMonsterFromExcel();
  BuildingHandlerManager::instance().Reset();
  // Follows the road, batch and building resets, so that assets used by the last sub-level alone
  // can be released.
  engine::UnloadUnusedAssets();
  m_TimeElapse = 0;
}

// Fades to black, then back, then unloads the mask. The callback fetches the mask again rather
// than keeping the pointer, since it may be gone a second later.
void TorvATBDemo::State_NextLevel::Fade() {
  if (!MaskUI::IsLoaded()) MaskUI::Load();
  MaskUI* mask = MaskUI::getInstance();
  if (!mask) return;
  mask->TweenMask(
      1, kFadeSeconds, engine::Color{0, 0, 0, 1},
      [] {
        if (MaskUI* again = MaskUI::getInstance())
          again->TweenMask(
              0, kFadeSeconds, engine::Color{0, 0, 0, 1}, [] { MaskUI::UnLoad(); }, kFadeHold);
      },
      0);
}

void TorvATBDemo::State_NextLevel::UpdateState() {
  m_TimeElapse += m_Demo->GetTime().DeltaTime();
  // The delay equals the first fade's length, so the next wave starts to load at about the time
  // the screen is covered.
  if (m_TimeElapse > kNextLevelDelay) m_Fsm->ChangeState(S::SpawnMonsters);
}

void TorvATBDemo::LoadMonsterFromExcel() {
  const int32_t step = TutorialStep();
  // The two tutorial battles keep the teams already set, and an empty id has nothing to look up.
  if (step == kTutorialFirstBattleStep || step == kTutorialDefenseStep || s_LevelId.empty()) return;
  ConfigLib::ConfigLibInterface& tables = ConfigLib::ConfigLibInterface::Instance();
  PVEManager& pve = *PVEManager::getInst();
  bool listsMonsters = false;
  if (const ConfigLib::LevelData* level = tables.GetPveLevelData(s_LevelId)) {
    listsMonsters = !pve.LoadLevel(level->Monsters, level->File, level->LId, false).empty();
    // Done for full levels but not for sub-levels, so a battle that moves on to a sub-level still
    // reports its result under the main level's id.
    BattleStatsManager::instance().SetPveLevelId(level->LId);
  } else if (const ConfigLib::SubLevelData* sub = tables.FindSubLevelDataByLId(s_LevelId)) {
    listsMonsters = !pve.LoadLevel(sub->Monsters, sub->File, sub->LId, true).empty();
  }
  // Set even when neither table knows the id; in that case the defenders' list is left as it was.
  CityObjManager::LevelName = s_LevelId;
  // The next level's file brings its own defenders.
  if (listsMonsters) s_MonsterDefenders.clear();
}
