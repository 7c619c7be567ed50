/*
 * Lets a host program drive and query a simulation through an opaque context object. Calls that
 * steer the battle share one pattern: Enter refuses outside calls during a replay, a RecordFrame
 * opens a record, the arguments are written, the work is done and the frame is closed. Queries
 * convert the context and read from its managers without recording anything. The constants and
 * decision callbacks belong to this interface and not to a context, and they have to be installed
 * before Init and ConstructDecisionParams. A new steering call has to keep the pattern, or a
 * replay will drift from the battle it was recorded from.
 */
#include "simulation/facade/SovoAILibInterface.h"

#include "simulation/buff/SovoAIBuffUtility.h"

#include <algorithm>
#include <cmath>

#include "simulation/ammo/SovoAIBrain_Ammo.h"
#include "simulation/battle/SovoAICinematics.h"
#include "simulation/battle/SovoAIFlowManager.h"
#include "simulation/battle/SovoATBManager.h"
#include "simulation/brain/SovoAIBrain.h"
#include "simulation/brain/SovoAIBrainKinds.h"
#include "simulation/brain/SovoAIBrain_ATB_Monster.h"
#include "simulation/brain/SovoAIDatabase.h"
#include "simulation/brain/SovoTriggerData.h"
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
  // The function's id is written first, so the arguments recorded right after it fall inside this
  // frame.
  RecordFrame(SovoReplayManager& replay, ReplayFunction function) : m_Replay(replay) {
    replay.BeginRecord(function);
  }
  // Has to be called by hand at the end of the work, since no destructor does it. An early return
  // added to a recorded function would need its own call.
  void End() { m_Replay.EndRecord(); }

 private:
  SovoReplayManager& m_Replay;
};

// Callers treat null as an unknown id, and most of them then do nothing or return false.
SovoAIBrain* FindBrain(SovoContext& context, int32_t id) {
  return context.SovoAIDatabaseInstance().GetBrain(id);
}

}  // namespace

// Common entry for the recorded calls. During a replay it lets a call through only while the
// replay manager reports that it is calling the interface itself, so the host can't mix its own
// input into the replayed battle.
SovoContext& SovoAILibInterface::Enter(SovoContextObject* contextObj, const char* guardMessage) {
  SovoContext& context = SovoContext::Convert(contextObj);
  const SovoReplayManager& replay = context.SovoReplayManagerInstance();
  SovoDebug::Assert(!replay.IsReplaying() || replay.CallingInterfaceFunction(), guardMessage);
  return context;
}

// The caller owns the context and must keep it alive for as long as it passes the raw pointer to
// the other functions.
std::unique_ptr<SovoContextObject> SovoAILibInterface::CreateContext() {
  return std::make_unique<SovoContext>();
}

// Takes no context, so the handlers are not tied to a single battle. Installing new ones replaces
// them for whatever else logs through SovoDebug.
void SovoAILibInterface::RegisterDebugHandler(SovoDebug::DebugLogHandler log,
                                              SovoDebug::DebugLogHandler logWarning,
                                              SovoDebug::DebugLogHandler logError,
                                              SovoDebug::DebugLogHandler logGameResult) {
  SovoDebug::LogHandler(std::move(log));
  SovoDebug::LogWarningHandler(std::move(logWarning));
  SovoDebug::LogErrorHandler(std::move(logError));
  SovoDebug::LogGameResultHandler(std::move(logGameResult));
}

// Puts a context into its starting state, so it also serves to begin a new battle in a used one.
// All inputs are recorded, because a replay has to start from the same state.
void SovoAILibInterface::Init(SovoContextObject* contextObj, eSovoPeerType gameType, uint32_t randomSeed,
                              bool tutorial) {
  SovoContext& context = Enter(contextObj, "Can't call Init during a Replay!");
  SovoReplayManager& replay = context.SovoReplayManagerInstance();
  RecordFrame frame(replay, ReplayFunction::Init);
  replay.Record_Init(static_cast<int32_t>(gameType), randomSeed, tutorial);
  // The recorded seed makes the random draws repeat in a replay. This holds only while the same
  // draws happen in the same order, so an extra draw anywhere in the simulation changes what
  // follows it.
  context.SovoAIRandomInstance().seed(randomSeed);
  context.SovoAIFlowManagerInstance().SetTutorial(tutorial);
  // The constants come from the host and are fetched again at each Init. Without the callback
  // there is nothing to run the battle with, so this fails at once.
  SovoDebug::Assert(static_cast<bool>(m_AILibConstantsHandler), "no constants callback installed");
  SovoConstants::Constants(m_AILibConstantsHandler());
  context.SetPeerType(gameType);
  // Recorded calls such as DeleteAI name brains by id, so the numbering has to restart from the
  // same value each time.
  context.SetBrainId(0);
  context.SovoTimeInstance().Reset();
  context.SovoMapManagerInstance().Init(kCityMapSize, kCityMapSize);
  context.SovoATBManagerInstance().Init();
  context.SovoAIDatabaseInstance().ClearAll();
  frame.End();
}

// Goes around Enter and is not recorded: the handlers are the host's own objects, which a replay
// can't restore, and a host needs to attach them during a replay too. An unknown id is ignored and
// the handlers passed with it are dropped.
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
  // ATB events and combo shield points exist only for ATB monsters. For other brains these two
  // handlers are released unused.
  if (auto* monster = dynamic_cast<SovoAIBrain_ATB_Monster*>(brain))
    monster->RegisterAgentHandler(std::move(atbEventHandler), std::move(comboShieldPointChangeHandler));
}

// Takes no context, so what it loads does not belong to one battle. The step instance returned by
// the first call is not kept.
void SovoAILibInterface::Preload_ForBackEndOnly() {
  SovoAIStateStep::GetStepInstance(eSovoCmd::UseBrain);
  SovoAIStateStepData::ParseDataFromFile("ATBMB");
  SovoAIBuffUtility::InitBuffCategoryInfoTable();
}

// Creates a brain from the host's description and, for an ATB monster, places it on one of the
// level's spawn spots. The order of these calls matters, since each monster takes a spot that the
// next one no longer gets.
void SovoAILibInterface::CreateAI(SovoContextObject* contextObj, const SpawningInfo& info) {
  SovoContext& context = Enter(contextObj, "Can't call CreateAI during a Replay!");
  SovoReplayManager& replay = context.SovoReplayManagerInstance();
  RecordFrame frame(replay, ReplayFunction::CreateAI);
  // Written before the position is changed below, so the record holds the description as the host
  // gave it, and a replay works out the spot again.
  replay.Record_CreateAI(info);
  // The brain gets a shared copy, so the host's own structure can go away after the call.
  auto holder = std::make_shared<CSpawningInfo>(info);
  SovoAIBrain& brain = SovoUtility::CreateAI(context, holder);
  if (info.m_TypeAI == eSovoAIType::ATBMonster) {
    // A team's monsters take the side's spots in turn; m_RNum says how many the team brings.
    const LELoaderManager::SpawnSpot spot =
        context.LEManager().PopUnusedSpawnPoint(info.m_IsDefense, info.m_RNum);
    SovoUtility::Teleport(context, &brain, spot.position, spot.direction, false);
    // Replaces the host's position with the real one, so GetSpawningInfo reports where the monster
    // was placed.
    brain.SpawningInfo()->m_SpawningInfo.m_Position = spot.position;
    if (auto* monster = dynamic_cast<SovoAIBrain_ATB_Monster*>(&brain))
      monster->SetLevelId(context.LEManager().LevelId().value_or(std::string()));
  }
  frame.End();
}

// An unknown id is recorded all the same but changes nothing.
void SovoAILibInterface::DeleteAI(SovoContextObject* contextObj, int32_t brainId) {
  SovoContext& context = Enter(contextObj, "Can't call DeleteAI during a Replay!");
  SovoReplayManager& replay = context.SovoReplayManagerInstance();
  RecordFrame frame(replay, ReplayFunction::DeleteAI);
  replay.Record_DeleteAI(brainId);
  if (SovoAIBrain* brain = FindBrain(context, brainId)) {
    // Buildings and turrets also occupy the map. They are taken off it by id before the brain
    // goes, as nothing would clear their cells afterwards.
    if (brain->AIType() == eSovoAIType::Building || brain->AIType() == eSovoAIType::Turret)
      context.SovoMapManagerInstance().RemoveObjOnMapWithId(brainId);
    // The pointer must not be used past this call.
    context.SovoAIDatabaseInstance().DelBrain(brain);
  }
  frame.End();
}

// Advances the simulation by one fixed step. The host decides how often to call it, and the length
// of a step does not depend on real time, which keeps a replay in line with the recording.
void SovoAILibInterface::UpdateAI(SovoContextObject* contextObj) {
  SovoContext& context = Enter(contextObj, "Can't call UpdateAI during a Replay!");
  RecordFrame frame(context.SovoReplayManagerInstance(), ReplayFunction::UpdateAI);
  _SovoTime& clock = context.SovoTimeInstance();
  // While paused, the call is still recorded but the clock, the brains and the battle all stand
  // still.
  if (!clock.Pause()) {
    // The clock moves first, so the brains and the battle work with the new time in this step.
    clock.Update(SovoConstants::TICK_TIME_INTERVAL_SOVOFLOAT);
    context.SovoAIDatabaseInstance().UpdateAllBrain();
    SovoAIFlowManager& referee = context.SovoAIFlowManagerInstance();
    // Brains keep updating after the game has ended, while the battle and the referee stop. The
    // referee runs last, so it judges the state after this step's actions.
    if (!referee.GameEnded()) {
      context.SovoATBManagerInstance().Update();
      referee.Update();
    }
  }
  frame.End();
}

// Passes the player's choice of action, target and grid spot to the monster the interlude is held
// for. The battle has to be paused, and the monster has to be an attacker.
void SovoAILibInterface::InputATBForInterludeActor(SovoContextObject* contextObj, int32_t actionId,
                                                   int32_t targetId, SovoVector2 battleGridSpot) {
  SovoContext& context = Enter(contextObj, "Can't call InputATBForInterludeActor during a Replay!");
  SovoReplayManager& replay = context.SovoReplayManagerInstance();
  RecordFrame frame(replay, ReplayFunction::InputATBForInterludeActor);
  replay.Record_InputATBForInterludeActor(actionId, targetId, battleGridSpot);
  SovoATBManager& battle = context.SovoATBManagerInstance();
  SovoDebug::Assert(battle.Paused(), "paused");
  // No actor, or an actor that is not an ATB monster, leaves the battle as it was.
  if (auto* monster = dynamic_cast<SovoAIBrain_ATB_Monster*>(battle.InterludeActor())) {
    SovoDebug::Assert(!monster->Defense(), "defense");
    // Input that comes when the monster is not waiting for any is dropped without an error. Input
    // that is taken must be accepted by InputATB, or the assertion fails.
    if (monster->WaitingForInput())
      SovoDebug::Assert(monster->InputATB(actionId, targetId, battleGridSpot), "result");
  }
  frame.End();
}

void SovoAILibInterface::CreateRoad(SovoContextObject* contextObj, const RoadSpawningInfo& spawningInfo) {
  SovoContext& context = Enter(contextObj, "Can't call CreateRoad during a Replay!");
  SovoReplayManager& replay = context.SovoReplayManagerInstance();
  RecordFrame frame(replay, ReplayFunction::CreateRoad);
  replay.Record_CreateRoad(spawningInfo);
  SovoUtility::CreateRoad(context, spawningInfo);
  frame.End();
}

// Takes the centre of the road and its size in cells, while the map wants the corner, so half the
// size is subtracted on each axis.
void SovoAILibInterface::RemoveRoad(SovoContextObject* contextObj, SovoFloat posX, SovoFloat posZ,
                                    int32_t sizeX, int32_t sizeZ) {
  SovoContext& context = Enter(contextObj, "Can't call RemoveRoad during a Replay!");
  SovoReplayManager& replay = context.SovoReplayManagerInstance();
  RecordFrame frame(replay, ReplayFunction::RemoveRoad);
  replay.Record_RemoveRoad(posX, posZ, sizeX, sizeZ);
  // The halving is a whole number division: a size of 4 around 10 starts at 8, and a size of 3
  // starts at 9 because 3 / 2 is 1. CreateRoad has to place its cells to match.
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
  // An unknown id gives null, and the cast below then gives null as well, so nothing changes
  // beyond the record.
  SovoAIBrain* brain = FindBrain(context, brainId);
  if (auto* monster = dynamic_cast<SovoAIBrain_ATB_Monster*>(brain)) {
    monster->SetAIDriven(aiDriven);
    const SovoATBManager& battle = context.SovoATBManagerInstance();
    const SovoAIBrain* actor = battle.InterludeActor();
    // Only the monster that a player decision interlude is currently held for goes on to
    // AIMakeDecision. For any other monster, just the flag changes.
    if (battle.InterludeType() == eATBInterludeType::PlayerMakeDecision && actor &&
        actor->BrainId() == monster->BrainId())
      monster->AIMakeDecision();
  }
  frame.End();
}

// Changes nothing in the simulation; the call only leaves a mark in the recording, at its place
// among the other calls.
void SovoAILibInterface::MonsterDataReady(SovoContextObject* contextObj) {
  SovoContext& context = Enter(contextObj, "Can't call MonsterDataReady during a Replay!");
  RecordFrame frame(context.SovoReplayManagerInstance(), ReplayFunction::MonsterDataReady);
  context.SovoReplayManagerInstance().Record_MonsterDataReady();
  frame.End();
}

// Hands the surrender to the referee as one of its checks, so the result is reached through the
// flow manager and not set here.
void SovoAILibInterface::Surrender(SovoContextObject* contextObj) {
  SovoContext& context = Enter(contextObj, "Can't call Surrender during a Replay!");
  RecordFrame frame(context.SovoReplayManagerInstance(), ReplayFunction::Surrender);
  context.SovoReplayManagerInstance().Record_Surrender();
  context.SovoAIFlowManagerInstance().Check(SovoAIFlowManager::CheckType::Surrender, std::string());
  frame.End();
}

// The game mode is recorded as a plain integer, so changing the values of eGameMode would change
// the meaning of existing recordings.
void SovoAILibInterface::LoadLevel(SovoContextObject* contextObj, eGameMode gameMode,
                                   const std::string& levelId, bool switchDefAtkPosition) {
  SovoContext& context = Enter(contextObj, "Can't call LoadLevel during a Replay!");
  SovoReplayManager& replay = context.SovoReplayManagerInstance();
  RecordFrame frame(replay, ReplayFunction::LoadLevel);
  replay.Record_LoadLevel(static_cast<int32_t>(gameMode), levelId, switchDefAtkPosition);
  SovoUtility::LoadLevel(context, gameMode, levelId, switchDefAtkPosition);
  frame.End();
}

// Moves the surviving attackers on to the next level of the same battle. The referee is reset and
// the level loaded first; only then are there new spawn spots to place the survivors on and to
// heal them at.
void SovoAILibInterface::LoadNextLevel(SovoContextObject* contextObj) {
  SovoContext& context = Enter(contextObj, "Can't call LoadNextLevel during a Replay!");
  RecordFrame frame(context.SovoReplayManagerInstance(), ReplayFunction::LoadNextLevel);
  context.SovoReplayManagerInstance().Record_LoadNextLevel();
  SovoAIFlowManager& referee = context.SovoAIFlowManagerInstance();
  referee.ResetForNextLevel();
  // A copy and not a reference, so the name stays the same while LoadLevel works on the context.
  const std::string next = referee.GetBattleInitInput().m_NextLevel;
  SovoUtility::LoadLevel(context, eGameMode::Battle, next, false);
  // An attacker that fell and is still playing its death keeps its footprint, which the rebuilt path map no
  // longer has: lifting it when the death ends would take it off the new map.
  context.SovoAIDatabaseInstance().IterateAllBrain_AIType_Defense(
      eSovoAIType::ATBMonster, false, [](SovoAIBrain& brain) {
        if (brain.Destroyed() && brain.PathInfoAdded()) brain.ResetPathInfo();
        return eBrainHandlerReturnValue::Continue;
      });
  // The survivors are gathered before any of them is moved, because each request for a spawn spot
  // needs their total number. With three alive, all three requests pass 3.
  std::vector<SovoAIBrain_ATB_Monster*> attackers;
  context.SovoAIDatabaseInstance().IterateAliveBrain_AIType_Defense(
      eSovoAIType::ATBMonster, false, [&](SovoAIBrain& brain) {
        // The level id is updated here because these monsters were created under the previous
        // level, where CreateAI set it.
        if (auto* monster = dynamic_cast<SovoAIBrain_ATB_Monster*>(&brain)) {
          monster->SetLevelId(context.LEManager().LevelId().value_or(std::string()));
          attackers.push_back(monster);
        }
        return eBrainHandlerReturnValue::Continue;
      });
  // The recovery is a percentage of maximum HP: 25 gives a ratio of 0.25.
  const SovoFloat ratio = SovoWhole(referee.GetBattleInitInput().m_HpRecovery) / SovoFloat(100.0f);
  for (SovoAIBrain_ATB_Monster* monster : attackers) {
    const LELoaderManager::SpawnSpot spot =
        context.LEManager().PopUnusedSpawnPoint(false, static_cast<int32_t>(attackers.size()));
    // Must come after LoadLevel, as the spots belong to the new level.
    SovoUtility::Teleport(context, monster, spot.position, spot.direction, true);
    // A monster with 900 of 1000 HP and a ratio of 0.25 would reach 1150 and is held at 1000. A
    // ratio of zero leaves the HP as it is.
    if (ratio > SovoFloat::ZERO)
      monster->SetHP(SovoFloat::Min(monster->HP() + monster->MaxHP() * ratio, monster->MaxHP()));
  }
  frame.End();
}

// Recorded because it is the player's answer, which a replay can't work out from the simulation.
void SovoAILibInterface::GiveRespawnYesNoResult(SovoContextObject* contextObj, bool respawn) {
  SovoContext& context = Enter(contextObj, "Can't call GiveRespawnYesNoResult during a Replay!");
  SovoReplayManager& replay = context.SovoReplayManagerInstance();
  RecordFrame frame(replay, ReplayFunction::GiveRespawnYesNoResult);
  replay.Record_GiveRespawnYesNoResult(respawn);
  context.SovoAIFlowManagerInstance().GiveRespawnYesNoResult(respawn);
  frame.End();
}

// The recording and replay controls below use neither Enter nor a frame: they manage the recording
// itself, so they must not end up in it.
void SovoAILibInterface::StartRecord(SovoContextObject* contextObj) {
  SovoContext::Convert(contextObj).SovoReplayManagerInstance().ConstructRecord();
}

// Returns the text so far without ending the recording, which EndRecord does.
std::string SovoAILibInterface::RetrieveRecorded(SovoContextObject* contextObj) {
  return SovoContext::Convert(contextObj).SovoReplayManagerInstance().RetrieveRecorded();
}

std::string SovoAILibInterface::EndRecord(SovoContextObject* contextObj) {
  return SovoContext::Convert(contextObj).SovoReplayManagerInstance().EndRecordAndRetrieve();
}

// From here on Enter refuses the host's own steering calls, for as long as the manager says it is
// replaying.
void SovoAILibInterface::StartReplay(SovoContextObject* contextObj, const std::string& content) {
  SovoContext::Convert(contextObj).SovoReplayManagerInstance().ConstructReplay(content);
}

bool SovoAILibInterface::HasReplayStreamReachedEnd(SovoContextObject* contextObj) {
  return SovoContext::Convert(contextObj).SovoReplayManagerInstance().HasReplayStreamReachedEnd();
}

// Takes the place of UpdateAI for the host during a replay, since a direct UpdateAI call would
// fail the guard.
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

// Returns true in every case, even before the battle has been decided, so the return value says
// nothing about whether there is a result.
bool SovoAILibInterface::GetGameResultInfo(SovoContextObject* contextObj, GameResult& result) {
  SovoContext& context = SovoContext::Convert(contextObj);
  result = context.SovoAIFlowManagerInstance().ResultInfo();
  return true;
}

SovoFloat SovoAILibInterface::GetBattleTimePassed(SovoContextObject* contextObj) {
  return SovoContext::Convert(contextObj).SovoAIFlowManagerInstance().TimePassed();
}

// For an unknown id param keeps what the caller had in it, so the return value has to be checked.
bool SovoAILibInterface::GetParam(SovoContextObject* contextObj, int32_t id, Param& param) {
  SovoAIBrain* brain = FindBrain(SovoContext::Convert(contextObj), id);
  if (!brain) return false;
  brain->FillParam(param);
  return true;
}

// Unlike GetParam, this clears the output for an unknown id, so no values from an earlier call
// remain.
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

// Fails for an unknown id, for a brain that is not ammo and for ammo without parameters. In all
// three cases the output is cleared.
bool SovoAILibInterface::GetAmmoParam(SovoContextObject* contextObj, int32_t id, AmmoParam& param) {
  const auto* ammo = dynamic_cast<const SovoAIBrain_Ammo*>(FindBrain(SovoContext::Convert(contextObj), id));
  if (!ammo || !ammo->AmmoParam()) {
    param = AmmoParam{};
    return false;
  }
  param = ammo->AmmoParam()->m_AmmoParam;
  return true;
}

SovoAILibInterface::InterludeType SovoAILibInterface::GetATBInterludeType(SovoContextObject* contextObj) {
  const SovoATBManager& battle = SovoContext::Convert(contextObj).SovoATBManagerInstance();
  return {static_cast<int32_t>(battle.InterludeType()), battle.InterludeStackCount()};
}

// The output is untouched when no interlude actor is set.
bool SovoAILibInterface::GetATBInterludeActorParam(SovoContextObject* contextObj, Param& mainActorParam) {
  const SovoAIBrain* actor = SovoContext::Convert(contextObj).SovoATBManagerInstance().InterludeActor();
  if (!actor) return false;
  actor->FillParam(mainActorParam);
  return true;
}

// Needs a paused battle with a cinematic running. A supporting actor that can't be found for the
// index also gives false, with the output untouched.
bool SovoAILibInterface::GetATBInterludeSupportingActorParam(SovoContextObject* contextObj, int32_t index,
                                                             Param& coStarParam) {
  SovoATBManager& battle = SovoContext::Convert(contextObj).SovoATBManagerInstance();
  const SovoAICinematics* current = battle.CinematicsManager().CurCinematics();
  if (!battle.Paused() || !current) return false;
  const SovoAIBrain* actor = current->GetSupportingActor(index);
  if (!actor) return false;
  actor->FillParam(coStarParam);
  return true;
}

// Gives the upper limit for the index of GetATBInterludeUnSpawnedActorInfo. It is zero when the
// battle is not paused or no cinematic runs, so a loop over it simply does nothing.
int32_t SovoAILibInterface::GetATBInterludeUnSpawnedActorInfoCount(SovoContextObject* contextObj) {
  SovoATBManager& battle = SovoContext::Convert(contextObj).SovoATBManagerInstance();
  const SovoAICinematics* current = battle.CinematicsManager().CurCinematics();
  return battle.Paused() && current ? current->GetUnSpawnedActorsCount() : 0;
}

bool SovoAILibInterface::GetATBInterludeUnSpawnedActorInfo(SovoContextObject* contextObj, int32_t index,
                                                           SpawningInfo& unSpawnedInfo) {
  SovoATBManager& battle = SovoContext::Convert(contextObj).SovoATBManagerInstance();
  const SovoAICinematics* current = battle.CinematicsManager().CurCinematics();
  // Null covers three cases: battle not paused, no cinematic, or no record for the index. The
  // output is then cleared and the result is false.
  const auto record = battle.Paused() && current ? current->GetUnSpawnedActorInfo(index) : nullptr;
  unSpawnedInfo = record ? record->m_SpawningInfo->m_SpawningInfo : SpawningInfo{};
  return record != nullptr;
}

// The attackers' points come first, then the defenders'.
SovoAILibInterface::ActionPoints SovoAILibInterface::GetATBActionPoint(SovoContextObject* contextObj) {
  const SovoATBManager& battle = SovoContext::Convert(contextObj).SovoATBManagerInstance();
  return {battle.GetActionPoint(false), battle.GetActionPoint(true)};
}

// Looks only among the actions of the current interlude actor. The output is cleared up front, so
// it is blank whenever the result is false.
bool SovoAILibInterface::GetATBActionParam(SovoContextObject* contextObj, int32_t actionId,
                                           ATBActionParam& param) {
  param = ATBActionParam{};
  auto* monster = dynamic_cast<SovoAIBrain_ATB_Monster*>(
      SovoContext::Convert(contextObj).SovoATBManagerInstance().InterludeActor());
  const SovoAvailableActionData* data = monster ? monster->GetActionDataOfId(actionId) : nullptr;
  if (!data) return false;
  param = data->ActionParam()->m_ATBActionParam;
  return true;
}

// Tells the host whether an action could be chosen, and if not, why: points and cooldown are
// tested separately, so both reasons can show at once. It does not test whether the monster is
// waiting for input.
SovoAILibInterface::InputCheck SovoAILibInterface::CanInputATBForInterludeActor(SovoContextObject* contextObj,
                                                                                int32_t actionId) {
  SovoATBManager& battle = SovoContext::Convert(contextObj).SovoATBManagerInstance();
  InputCheck check;
  auto* monster = dynamic_cast<SovoAIBrain_ATB_Monster*>(battle.InterludeActor());
  const SovoAvailableActionData* data = monster ? monster->GetActionDataOfId(actionId) : nullptr;
  // No actor, an actor of another kind or an unknown action gives the default answer.
  if (!data) return check;
  check.enoughActionPoint = battle.CanUseActionPoint(*monster, *data->ActionParam());
  // Cooldowns are measured in the monster's own turns, which is why its turn count is passed in;
  // the remaining cooldown goes into the same answer.
  check.coolDownReady = data->IsCoolDownReady(monster->TurnsCount(), check.leftCoolDown);
  return check;
}

// Zero is also the answer for an unknown brain or one without a state, so it can't be told apart
// from a timer that stands at zero.
SovoFloat SovoAILibInterface::GetStateStepTimer(SovoContextObject* contextObj, int32_t id) {
  SovoAIBrain* brain = FindBrain(SovoContext::Convert(contextObj), id);
  const SovoAIState* state = brain ? brain->CurState() : nullptr;
  return state ? state->AIStepTimer() : SovoFloat::ZERO;
}

// Adds up step times from the start of the state, not from where its timer stands now. Unlike
// GetStateStepTimer, it fails for an unknown brain or a missing state.
SovoFloat SovoAILibInterface::GetStateTimeUntilUpdateAI(SovoContextObject* contextObj, int32_t brainId) {
  SovoAIBrain* brain = FindBrain(SovoContext::Convert(contextObj), brainId);
  SovoDebug::Assert(brain != nullptr, "brain != null");
  const SovoAIState* state = brain->CurState();
  SovoDebug::Assert(state != nullptr, "state != null");
  SovoFloat total;
  if (const SovoAIStepList* steps = state->AISteps()) {
    for (const SovoAIStep& step : *steps) {
      total += step.t;
      // The time of the UpdateAI step itself is included. Steps of 0.5, 1 and an UpdateAI step of
      // 0.25 give 1.75, whatever follows. Without such a step, the sum covers the whole list.
      if (step.c == eSovoCmd::UpdateAI) break;
    }
  }
  return total;
}

// Brains that are not of an ATB kind have no such switch and count as driven by the AI; so does an
// unknown id.
bool SovoAILibInterface::GetIsAIDriven(SovoContextObject* contextObj, int32_t brainId) {
  SovoAIBrain* brain = FindBrain(SovoContext::Convert(contextObj), brainId);
  const auto* battleBrain = dynamic_cast<const SovoAIBrain_ATB*>(brain);
  return battleBrain ? battleBrain->AIDriven() : true;
}

SovoVector2 SovoAILibInterface::GetPositionProgressionOffset(SovoContextObject* contextObj) {
  SovoContext::Convert(contextObj);
  return {};
}

const SovoAIStateStepDataValue& SovoAILibInterface::GetAIStateStepDataValue(
    eSovoCmd cmd, const std::string& dataName, const SovoAIStateStepDataTable& dataTable) {
  return SovoAIStateStep::GetValue(cmd, dataName, dataTable);
}

// Plays up to three states in a row on a preview brain. The third is used only when a second is
// given, since it is linked behind it. The brain has to be a SovoAIBrain_Preview, or the assertion
// fails.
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
  // Only the first task is pushed, as the others hang on it as next tasks. The chain is complete
  // before the brain gets to see it.
  brain->PushTask(first);
}

std::string SovoAILibInterface::GetLevelId(SovoContextObject* contextObj) {
  return SovoContext::Convert(contextObj).SovoAIFlowManagerInstance().GetBattleInitInput().m_LevelID;
}

std::string SovoAILibInterface::GetFirstLevelId(SovoContextObject* contextObj) {
  return SovoContext::Convert(contextObj).SovoAIFlowManagerInstance().FirstLevelId();
}

int32_t SovoAILibInterface::ATB_MAP_SIZE_X(SovoContextObject* contextObj) {
  return SovoContext::Convert(contextObj).ATB_MAP_SIZE_X();
}

int32_t SovoAILibInterface::ATB_MAP_SIZE_Z(SovoContextObject* contextObj) {
  return SovoContext::Convert(contextObj).ATB_MAP_SIZE_Z();
}

// Collects the scoring parameters of an action together with those it inherits through its chain
// of parents. If any link can't be read, the whole result is empty rather than a partial list, so
// the caller never scores with half of the terms.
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
  // Still valid after the move above, which took only the parameter list out of the answer.
  eATBActionType parent = answer->parentActionType;
  // The search starts with the first action already marked as seen. If A names B as its parent and
  // B names A, the result is A's entries, then B's, and the loop ends.
  while (parent != eATBActionType::None && std::find(seen.begin(), seen.end(), parent) == seen.end()) {
    seen.push_back(parent);
    // The target stays the same along the chain, so a parent contributes its entries for that kind
    // of target only.
    std::optional<SovoDecisionParamAnswer> parentAnswer = m_AILibDecisionParamReadHandler(parent, target);
    if (!parentAnswer) {
      SovoDebug::LogError("ConstructDecision Error: " + base::EnumToString(parent));
      return std::nullopt;
    }
    entries.insert(entries.end(), parentAnswer->paramList.begin(), parentAnswer->paramList.end());
    parent = parentAnswer->parentActionType;
  }
  return entries;
}

}  // namespace AILib
