#include "simulation/facade/SovoAILibInterface.h"

#include <algorithm>
#include <cmath>

#include "simulation/brain/SovoAIBrain.h"
#include "simulation/brain/SovoAIBrainKinds.h"
#include "simulation/brain/SovoAIDatabase.h"
#include "simulation/brain/SovoUtility.h"
#include "simulation/core/SovoDebug.h"
#include "simulation/level/LELoaderManager.h"
#include "simulation/math/SovoCell.h"
#include "simulation/replay/SovoReplayManager.h"
#include "simulation/state/SovoAIState.h"
#include "simulation/state/SovoAIStateStep.h"
#include "simulation/task/SovoAITask.h"

namespace AILib {

namespace {

using ReplayFunction = SovoReplayManager::ReplayFunction;
constexpr int32_t kCityMapSize = 50;

// Opens a record when a recording runs and closes it when the work is done. A failure leaves the record open,
// as the replay text then has no sound end either.
class RecordFrame {
 public:
  RecordFrame(SovoReplayManager& replay, ReplayFunction function) : m_Replay(replay) {
    replay.BeginRecord(function);
  }
  void End() { m_Replay.EndRecord(); }

 private:
  SovoReplayManager& m_Replay;
};

SovoAIBrain* FindBrain(SovoContext& context, int32_t id) {
  return context.SovoAIDatabaseInstance().GetBrain(id);
}

}  // namespace

SovoContext& SovoAILibInterface::Enter(SovoContextObject* contextObj, const char* guardMessage) {
  SovoContext& context = SovoContext::Convert(contextObj);
  const SovoReplayManager& replay = context.SovoReplayManagerInstance();
  SovoDebug::Assert(!replay.IsReplaying() || replay.CallingInterfaceFunction(), guardMessage);
  return context;
}

std::unique_ptr<SovoContextObject> SovoAILibInterface::CreateContext() {
  return std::make_unique<SovoContext>();
}

void SovoAILibInterface::RegisterDebugHandler(SovoDebug::DebugLogHandler log,
                                              SovoDebug::DebugLogHandler logWarning,
                                              SovoDebug::DebugLogHandler logError,
                                              SovoDebug::DebugLogHandler logGameResult) {
  SovoDebug::LogHandler(std::move(log));
  SovoDebug::LogWarningHandler(std::move(logWarning));
  SovoDebug::LogErrorHandler(std::move(logError));
  SovoDebug::LogGameResultHandler(std::move(logGameResult));
}

void SovoAILibInterface::Init(SovoContextObject* contextObj, eSovoPeerType gameType, uint32_t randomSeed,
                              bool tutorial) {
  SovoContext& context = Enter(contextObj);
  SovoReplayManager& replay = context.SovoReplayManagerInstance();
  RecordFrame frame(replay, ReplayFunction::Init);
  replay.Record_Init(static_cast<int32_t>(gameType), randomSeed, tutorial);
  context.SovoAIRandomInstance().seed(randomSeed);
  (void)tutorial;  // PENDING(battle-referee): the referee's tutorial flag = tutorial
  SovoDebug::Assert(static_cast<bool>(m_AILibConstantsHandler), "no constants callback installed");
  SovoConstants::Constants(m_AILibConstantsHandler());
  context.SetPeerType(gameType);
  context.SetBrainId(0);
  context.SovoTimeInstance().Reset();
  context.SovoMapManagerInstance().Init(kCityMapSize, kCityMapSize);
  // PENDING(battle-loop): initialise each side's action-point pool and gain speed from the constants
  context.SovoAIDatabaseInstance().ClearAll();
  frame.End();
}

void SovoAILibInterface::RegisterAgentHandler(
    SovoContextObject* contextObj, int32_t idForAILib, SovoAgentHandle agent,
    std::shared_ptr<SovoAIStateStepHandler> stepHandler,
    std::shared_ptr<SovoAITaskChangeHandler> taskChangeHandler,
    std::shared_ptr<SovoAIStateChangeHandler> stateChangeHandler,
    std::shared_ptr<SovoAIBuffChangeHandler> buffChangeHandler,
    std::shared_ptr<SovoAIHpChangeHandler> hpChangeHandler,
    std::shared_ptr<SovoAIComboShieldPointChangeHandler> comboShieldPointChangeHandler,
    std::shared_ptr<SovoAIDeathHandler> deathHandler, std::shared_ptr<SovoAITargetedHandler> targetedHandler,
    std::shared_ptr<SovoAIATBEventHandler> atbEventHandler, std::shared_ptr<SovoAIPauseHandler> pauseHandler,
    std::shared_ptr<SovoAIVisibleHandler> visibleHandler,
    std::shared_ptr<SovoAITrajectoryHandler> trajectoryHandler) {
  SovoContext& context = SovoContext::Convert(contextObj);
  SovoAIBrain* brain = FindBrain(context, idForAILib);
  if (!brain) return;
  brain->RegisterAgentHandler(std::move(agent), std::move(stepHandler), std::move(taskChangeHandler),
                              std::move(stateChangeHandler), std::move(buffChangeHandler),
                              std::move(hpChangeHandler), std::move(deathHandler), std::move(targetedHandler),
                              std::move(pauseHandler), std::move(visibleHandler),
                              std::move(trajectoryHandler));
  if (brain->AIType() == eSovoAIType::ATBMonster) {
    (void)atbEventHandler;
    (void)comboShieldPointChangeHandler;
    // PENDING(battle-monster): keep the event and shield callbacks; report (0, points, max) if any
  }
}

void SovoAILibInterface::Preload_ForBackEndOnly() {
  SovoAIStateStep::GetStepInstance(eSovoCmd::UseBrain);
  SovoAIStateStepData::ParseDataFromFile("ATBMB");
  // PENDING(buffs): build the buff category table
}

void SovoAILibInterface::CreateAI(SovoContextObject* contextObj, const SpawningInfo& info) {
  SovoContext& context = Enter(contextObj);
  SovoReplayManager& replay = context.SovoReplayManagerInstance();
  RecordFrame frame(replay, ReplayFunction::CreateAI);
  replay.Record_CreateAI(info);
  auto holder = std::make_shared<CSpawningInfo>(info);
  SovoAIBrain& brain = SovoUtility::CreateAI(context, holder);
  if (info.m_TypeAI == eSovoAIType::ATBMonster) {
    // A team's monsters take the side's spots in turn; m_RNum says how many the team brings.
    const LELoaderManager::SpawnSpot spot =
        context.LEManager().PopUnusedSpawnPoint(info.m_IsDefense, info.m_RNum);
    SovoUtility::Teleport(context, &brain, spot.position, spot.direction, false);
    brain.SpawningInfo()->m_SpawningInfo.m_Position = spot.position;
    // PENDING(battle-monster): the monster's level id := the level loader manager's m_LevelId
  }
  frame.End();
}

void SovoAILibInterface::DeleteAI(SovoContextObject* contextObj, int32_t brainId) {
  SovoContext& context = Enter(contextObj);
  SovoReplayManager& replay = context.SovoReplayManagerInstance();
  RecordFrame frame(replay, ReplayFunction::DeleteAI);
  replay.Record_DeleteAI(brainId);
  if (SovoAIBrain* brain = FindBrain(context, brainId)) {
    if (brain->AIType() == eSovoAIType::Building || brain->AIType() == eSovoAIType::Turret)
      context.SovoMapManagerInstance().RemoveObjOnMapWithId(brainId);
    context.SovoAIDatabaseInstance().DelBrain(brain);
  }
  frame.End();
}

void SovoAILibInterface::UpdateAI(SovoContextObject* contextObj) {
  SovoContext& context = Enter(contextObj);
  RecordFrame frame(context.SovoReplayManagerInstance(), ReplayFunction::UpdateAI);
  _SovoTime& clock = context.SovoTimeInstance();
  if (!clock.Pause()) {
    clock.Update(SovoConstants::TICK_TIME_INTERVAL_SOVOFLOAT);
    context.SovoAIDatabaseInstance().UpdateAllBrain();
    // PENDING(battle-referee): unless the game ended, the battle loop, then the referee (result key)
  }
  frame.End();
}

void SovoAILibInterface::InputATBForInterludeActor(SovoContextObject* contextObj, int32_t actionId,
                                                   int32_t targetId, SovoVector2 battleGridSpot) {
  SovoContext& context = Enter(contextObj);
  SovoReplayManager& replay = context.SovoReplayManagerInstance();
  RecordFrame frame(replay, ReplayFunction::InputATBForInterludeActor);
  replay.Record_InputATBForInterludeActor(actionId, targetId, battleGridSpot);
  // PENDING(battle-loop): the interlude's attacking actor ("defense") takes InputATB ("result")
  SovoDebug::Fail("paused");
}

void SovoAILibInterface::CreateRoad(SovoContextObject* contextObj, const RoadSpawningInfo& spawningInfo) {
  SovoContext& context = Enter(contextObj);
  SovoReplayManager& replay = context.SovoReplayManagerInstance();
  RecordFrame frame(replay, ReplayFunction::CreateRoad);
  replay.Record_CreateRoad(spawningInfo);
  SovoUtility::CreateRoad(context, spawningInfo);
  frame.End();
}

void SovoAILibInterface::RemoveRoad(SovoContextObject* contextObj, SovoFloat posX, SovoFloat posZ,
                                    int32_t sizeX, int32_t sizeZ) {
  SovoContext& context = Enter(contextObj);
  SovoReplayManager& replay = context.SovoReplayManagerInstance();
  RecordFrame frame(replay, ReplayFunction::RemoveRoad);
  replay.Record_RemoveRoad(posX, posZ, sizeX, sizeZ);
  const int64_t x = SovoCellOf(posX - SovoWhole(sizeX / 2));
  const int64_t z = SovoCellOf(posZ - SovoWhole(sizeZ / 2));
  context.SovoMapManagerInstance().RemoveRoadOnMap(x, z, sizeX, sizeZ);
  frame.End();
}

void SovoAILibInterface::SetAIDriven(SovoContextObject* contextObj, int32_t brainId, bool aiDriven) {
  SovoContext& context = Enter(contextObj, "Can't call SetAIDriven during a Replay!");
  SovoReplayManager& replay = context.SovoReplayManagerInstance();
  RecordFrame frame(replay, ReplayFunction::SetAIDriven);
  replay.Record_SetAIDriven(brainId, aiDriven);
  SovoAIBrain* brain = FindBrain(context, brainId);
  if (brain && brain->AIType() == eSovoAIType::ATBMonster) {
    // PENDING(battle-monster): set AIDriven; decide at once in its own PlayerMakeDecision interlude
  }
  frame.End();
}

void SovoAILibInterface::MonsterDataReady(SovoContextObject* contextObj) {
  SovoContext& context = Enter(contextObj);
  RecordFrame frame(context.SovoReplayManagerInstance(), ReplayFunction::MonsterDataReady);
  context.SovoReplayManagerInstance().Record_MonsterDataReady();
  frame.End();
}

void SovoAILibInterface::Surrender(SovoContextObject* contextObj) {
  SovoContext& context = Enter(contextObj);
  RecordFrame frame(context.SovoReplayManagerInstance(), ReplayFunction::Surrender);
  context.SovoReplayManagerInstance().Record_Surrender();
  // PENDING(battle-referee): the referee's Check(Surrender, "")
  frame.End();
}

void SovoAILibInterface::LoadLevel(SovoContextObject* contextObj, eGameMode gameMode,
                                   const std::string& levelId, bool switchDefAtkPosition) {
  SovoContext& context = Enter(contextObj);
  SovoReplayManager& replay = context.SovoReplayManagerInstance();
  RecordFrame frame(replay, ReplayFunction::LoadLevel);
  replay.Record_LoadLevel(static_cast<int32_t>(gameMode), levelId, switchDefAtkPosition);
  SovoUtility::LoadLevel(context, gameMode, levelId, switchDefAtkPosition);
  frame.End();
}

void SovoAILibInterface::LoadNextLevel(SovoContextObject* contextObj) {
  SovoContext& context = Enter(contextObj);
  RecordFrame frame(context.SovoReplayManagerInstance(), ReplayFunction::LoadNextLevel);
  context.SovoReplayManagerInstance().Record_LoadNextLevel();
  // PENDING(battle-referee): reset, load m_NextLevel, move the living attackers to spawn points, heal them
  frame.End();
}

void SovoAILibInterface::GiveRespawnYesNoResult(SovoContextObject* contextObj, bool respawn) {
  SovoContext& context = Enter(contextObj);
  SovoReplayManager& replay = context.SovoReplayManagerInstance();
  RecordFrame frame(replay, ReplayFunction::GiveRespawnYesNoResult);
  replay.Record_GiveRespawnYesNoResult(respawn);
  // PENDING(battle-referee): the referee receives the answer
  frame.End();
}

void SovoAILibInterface::StartRecord(SovoContextObject* contextObj) {
  SovoContext::Convert(contextObj).SovoReplayManagerInstance().ConstructRecord();
}

std::string SovoAILibInterface::RetrieveRecorded(SovoContextObject* contextObj) {
  return SovoContext::Convert(contextObj).SovoReplayManagerInstance().RetrieveRecorded();
}

std::string SovoAILibInterface::EndRecord(SovoContextObject* contextObj) {
  return SovoContext::Convert(contextObj).SovoReplayManagerInstance().EndRecordAndRetrieve();
}

void SovoAILibInterface::StartReplay(SovoContextObject* contextObj, const std::string& content) {
  SovoContext::Convert(contextObj).SovoReplayManagerInstance().ConstructReplay(content);
}

bool SovoAILibInterface::HasReplayStreamReachedEnd(SovoContextObject* contextObj) {
  return SovoContext::Convert(contextObj).SovoReplayManagerInstance().HasReplayStreamReachedEnd();
}

void SovoAILibInterface::UpdateReplay(SovoContextObject* contextObj) {
  SovoContext::Convert(contextObj).SovoReplayManagerInstance().UpdateReplay();
}

bool SovoAILibInterface::GetIsReplaying(SovoContextObject* contextObj) {
  return SovoContext::Convert(contextObj).SovoReplayManagerInstance().IsReplaying();
}

eSovoPeerType SovoAILibInterface::GetPeerType(SovoContextObject* contextObj) {
  return SovoContext::Convert(contextObj).PeerType();
}

bool SovoAILibInterface::GetPause(SovoContextObject* contextObj) {
  return SovoContext::Convert(contextObj).SovoTimeInstance().Pause();
}

int32_t SovoAILibInterface::GetBrainListSize(SovoContextObject* contextObj) {
  return SovoContext::Convert(contextObj).SovoAIDatabaseInstance().BrainListSize();
}

bool SovoAILibInterface::GetGameResultInfo(SovoContextObject* contextObj, GameResult& result) {
  SovoContext& context = SovoContext::Convert(contextObj);
  // PENDING(battle-referee): a copy of the referee's GameResult
  result = GameResult{};
  result.m_ResultKey = context.SovoReplayManagerInstance().ResultKey();
  return true;
}

SovoFloat SovoAILibInterface::GetBattleTimePassed(SovoContextObject* contextObj) {
  SovoContext::Convert(contextObj);
  // PENDING(battle-referee): the referee's elapsed battle time
  return SovoFloat::ZERO;
}

bool SovoAILibInterface::GetParam(SovoContextObject* contextObj, int32_t id, Param& param) {
  SovoAIBrain* brain = FindBrain(SovoContext::Convert(contextObj), id);
  if (!brain) return false;
  brain->FillParam(param);
  return true;
}

bool SovoAILibInterface::GetSpawningInfo(SovoContextObject* contextObj, int32_t id,
                                         SpawningInfo& spawningInfo) {
  SovoAIBrain* brain = FindBrain(SovoContext::Convert(contextObj), id);
  if (!brain) {
    spawningInfo = SpawningInfo{};
    return false;
  }
  spawningInfo = brain->SpawningInfo()->m_SpawningInfo;
  return true;
}

bool SovoAILibInterface::GetAmmoParam(SovoContextObject* contextObj, int32_t id, AmmoParam& param) {
  SovoAIBrain* brain = FindBrain(SovoContext::Convert(contextObj), id);
  (void)brain;
  // PENDING(battle-ammo): for a projectile brain a copy of its AmmoParam and true
  param = AmmoParam{};
  return false;
}

SovoAILibInterface::InterludeType SovoAILibInterface::GetATBInterludeType(SovoContextObject* contextObj) {
  SovoContext::Convert(contextObj);
  // PENDING(battle-loop): the current interlude type and the interlude stack depth
  return {};
}

bool SovoAILibInterface::GetATBInterludeActorParam(SovoContextObject* contextObj, Param&) {
  SovoContext::Convert(contextObj);
  // PENDING(battle-loop): the interlude's main actor fills the record
  return false;
}

bool SovoAILibInterface::GetATBInterludeSupportingActorParam(SovoContextObject* contextObj, int32_t, Param&) {
  SovoContext::Convert(contextObj);
  // PENDING(battle-loop): while paused by an interlude, its index-th supporting actor fills the record
  return false;
}

int32_t SovoAILibInterface::GetATBInterludeUnSpawnedActorInfoCount(SovoContextObject* contextObj) {
  SovoContext::Convert(contextObj);
  // PENDING(battle-loop): while paused, the number of the interlude's actors not yet spawned
  return 0;
}

bool SovoAILibInterface::GetATBInterludeUnSpawnedActorInfo(SovoContextObject* contextObj, int32_t,
                                                           SpawningInfo& unSpawnedInfo) {
  SovoContext::Convert(contextObj);
  // PENDING(battle-loop): while paused, a copy of the index-th unspawned actor's record
  unSpawnedInfo = SpawningInfo{};
  return false;
}

SovoAILibInterface::ActionPoints SovoAILibInterface::GetATBActionPoint(SovoContextObject* contextObj) {
  SovoContext::Convert(contextObj);
  // PENDING(battle-loop): the action-point pools of the attackers and the defenders
  return {};
}

bool SovoAILibInterface::GetATBActionParam(SovoContextObject* contextObj, int32_t, ATBActionParam& param) {
  SovoContext::Convert(contextObj);
  // PENDING(battle-loop): the interlude actor's available action of that id
  param = ATBActionParam{};
  return false;
}

SovoAILibInterface::InputCheck SovoAILibInterface::CanInputATBForInterludeActor(SovoContextObject* contextObj,
                                                                                int32_t) {
  SovoContext::Convert(contextObj);
  // PENDING(battle-loop): the action's cost against the pool and its cool-down against the turns
  return {};
}

SovoFloat SovoAILibInterface::GetStateStepTimer(SovoContextObject* contextObj, int32_t id) {
  SovoAIBrain* brain = FindBrain(SovoContext::Convert(contextObj), id);
  const SovoAIState* state = brain ? brain->CurState() : nullptr;
  return state ? state->AIStepTimer() : SovoFloat::ZERO;
}

SovoFloat SovoAILibInterface::GetStateTimeUntilUpdateAI(SovoContextObject* contextObj, int32_t brainId) {
  SovoAIBrain* brain = FindBrain(SovoContext::Convert(contextObj), brainId);
  SovoDebug::Assert(brain != nullptr, "brain != null");
  const SovoAIState* state = brain->CurState();
  SovoDebug::Assert(state != nullptr, "state != null");
  SovoFloat total;
  if (const SovoAIStepList* steps = state->AISteps()) {
    for (const SovoAIStep& step : *steps) {
      total += step.t;
      if (step.c == eSovoCmd::UpdateAI) break;
    }
  }
  return total;
}

bool SovoAILibInterface::GetIsAIDriven(SovoContextObject* contextObj, int32_t brainId) {
  SovoAIBrain* brain = FindBrain(SovoContext::Convert(contextObj), brainId);
  if (!brain || !AITypeHasAny(brain->AIType(), AITypeBits(eSovoAIType::ATB))) return true;
  // PENDING(battle-brain): the battle brain's AIDriven flag
  return true;
}

SovoVector2 SovoAILibInterface::GetPositionProgressionOffset(SovoContextObject* contextObj) {
  SovoContext::Convert(contextObj);
  return {};
}

const SovoAIStateStepDataValue& SovoAILibInterface::GetAIStateStepDataValue(
    eSovoCmd cmd, const std::string& dataName, const SovoAIStateStepDataTable& dataTable) {
  return SovoAIStateStep::GetValue(cmd, dataName, dataTable);
}

void SovoAILibInterface::PreviewState(SovoContextObject* contextObj, int32_t brainId,
                                      eSovoAIState statePreview1, eSovoAIState statePreview2,
                                      eSovoAIState statePreview3) {
  auto* brain = dynamic_cast<SovoAIBrain_Preview*>(FindBrain(SovoContext::Convert(contextObj), brainId));
  SovoDebug::Assert(brain != nullptr, "brain != null");
  auto first = std::make_shared<SovoAITask_Preview>(*brain, eTaskSource::FromLocalInput, statePreview1);
  if (statePreview2 != eSovoAIState::None) {
    auto second = std::make_shared<SovoAITask_Preview>(*brain, eTaskSource::FromLocalInput, statePreview2);
    first->SetNextTask(second);
    if (statePreview3 != eSovoAIState::None)
      second->SetNextTask(
          std::make_shared<SovoAITask_Preview>(*brain, eTaskSource::FromLocalInput, statePreview3));
  }
  brain->PushTask(first);
}

std::string SovoAILibInterface::GetLevelId(SovoContextObject* contextObj) {
  SovoContext::Convert(contextObj);
  // PENDING(battle-referee): the level id of the referee's battle set-up
  return {};
}

std::string SovoAILibInterface::GetFirstLevelId(SovoContextObject* contextObj) {
  SovoContext::Convert(contextObj);
  // PENDING(battle-referee): the referee's first level id
  return {};
}

int32_t SovoAILibInterface::ATB_MAP_SIZE_X(SovoContextObject* contextObj) {
  return SovoContext::Convert(contextObj).ATB_MAP_SIZE_X();
}

int32_t SovoAILibInterface::ATB_MAP_SIZE_Z(SovoContextObject* contextObj) {
  return SovoContext::Convert(contextObj).ATB_MAP_SIZE_Z();
}

std::optional<std::vector<DecisionParam>> SovoAILibInterface::ConstructDecisionParams(
    eATBActionType actionType, eDecisionTarget target) const {
  SovoDebug::Assert(static_cast<bool>(m_AILibDecisionParamReadHandler), "no decision callback installed");
  std::optional<SovoDecisionParamAnswer> answer = m_AILibDecisionParamReadHandler(actionType, target);
  if (!answer) {
    SovoDebug::LogError("ConstructDecision Error: " + base::EnumToString(actionType));
    return std::nullopt;
  }
  std::vector<DecisionParam> entries = std::move(answer->paramList);
  // Each parent's entries follow its child's; a chain that comes back to an action already read ends there.
  std::vector<eATBActionType> seen{actionType};
  eATBActionType parent = answer->parentActionType;
  while (parent != eATBActionType::None && std::find(seen.begin(), seen.end(), parent) == seen.end()) {
    seen.push_back(parent);
    std::optional<SovoDecisionParamAnswer> parentAnswer = m_AILibDecisionParamReadHandler(parent, target);
    if (!parentAnswer) {
      SovoDebug::LogError("ConstructDecision Error: " + base::EnumToString(parent));
      break;
    }
    entries.insert(entries.end(), parentAnswer->paramList.begin(), parentAnswer->paramList.end());
    parent = parentAnswer->parentActionType;
  }
  return entries;
}

}  // namespace AILib
