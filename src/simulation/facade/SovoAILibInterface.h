/*
 * Declares a singleton facade that keeps two kinds of state apart. The host's callbacks sit in
 * slots of the one instance and are shared by its contexts, while battle or city state is reached
 * through the context object passed to an operation. Control runs inward through these methods and
 * outward through the slots, for example when a level or an action's parameters have to be looked
 * up. The slots therefore have to be filled before the operations that need their answers. During
 * playback the recorded text drives the context instead of the host.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Enum.h"
#include "simulation/battle/SovoConstants.h"
#include "simulation/brain/SovoAIEnums.h"
#include "simulation/core/SovoContext.h"
#include "simulation/core/SovoSingleton.h"
#include "simulation/facade/SovoAgentCallbacks.h"
#include "simulation/facade/SovoFacadeRecords.h"
#include "simulation/grid/SovoObjMapBase.h"

namespace AILib {

// The numbers are written out, so reordering the names does not change a value. LoadLevel takes
// this type and so does the load-level callback, which lets one callback answer for both kinds of
// map.
TORV_ENUM(eGameMode, int32_t, Battle = 0, City = 1);

// What a decision is aimed at.
TORV_ENUM(eDecisionTarget, int32_t, Monster = 0, Wall = 1, Spot = 2);

// What the host's load-level callback hands back.
struct SovoLevelLoadResult {
  // Level records by record type.
  std::map<int32_t, std::vector<std::shared_ptr<LEData>>> dataTable;
  // The callback receives the previous input as a const reference, so it cannot edit that in
  // place. Whatever should carry over has to be copied into this field.
  BattleInitInput initInput;
  std::map<int32_t, int32_t> wallHpTable;  // wall id to HP
  // Stays 0 when the callback does not set it, so a forgotten size shows up as zero and not as a
  // random number.
  int32_t mapSize = 0;
};

// What the host's decision callback hands back; absent when it has no entries for the action.
struct SovoDecisionParamAnswer {
  // Names the action type whose entries ConstructDecisionParams puts after this one's. If an
  // action has two entries and its parent three, the result holds the action's two first and the
  // parent's three behind them. None, the default, names no parent.
  eATBActionType parentActionType = eATBActionType::None;
  std::vector<DecisionParam> paramList;
};

// The only door between the host and the simulation. The host installs its table callbacks once, creates a
// context per battle or city map, initialises it and then drives it: units are created and removed, ticks are
// run, the player's input and answers are passed in, and what the host shows is read back. Every operation
// that changes a context is written into the replay text while a recording runs.
class SovoAILibInterface : public SovoSingleton<SovoAILibInterface> {
 public:
  using SpawningInfo = AILib::SpawningInfo;
  using InputParam = AILib::InputParam;
  using ATBActionParam = AILib::ATBActionParam;
  using AmmoParam = AILib::AmmoParam;
  using BuffParam = AILib::BuffParam;
  using BuffInputParam = AILib::BuffInputParam;
  using Param = AILib::Param;
  using GameResult = AILib::GameResult;
  using RoadSpawningInfo = AILib::RoadSpawningInfo;
  using BattleInitInput = AILib::BattleInitInput;
  using StarConditions = AILib::StarConditions;
  using DropItemInfo = AILib::DropItemInfo;
  using DropProbabilityInfo = AILib::DropProbabilityInfo;
  using DecisionParam = AILib::DecisionParam;

  // Table callbacks: called in the middle of the library's work, their answers used at once.
  using SovoAIStateStepLoadHandler = std::function<std::optional<std::string>(const std::string& fileName)>;
  using SovoAILoadLevelHandler = std::function<SovoLevelLoadResult(
      eGameMode gameMode, const std::string& levelId, const BattleInitInput& oldInitInput)>;
  using SovoAIConstantsHandler = std::function<SovoConstants::ConstantsFromTable()>;
  using SovoAIStateParamReadHandler =
      std::function<InputParam(const SpawningInfo& spawningInfo, const std::string& levelId)>;
  using SovoAIBuffParamReadHandler = std::function<BuffInputParam(eSovoBuff buffId, int32_t level)>;
  using SovoAIATBActionParamReadHandler = std::function<ATBActionParam(int32_t actionId, int32_t level)>;
  using SovoAIDecisionParamReadHandler = std::function<std::optional<SovoDecisionParamAnswer>(
      eATBActionType actionType, eDecisionTarget target)>;
  using SovoConfigLibGetStarConfig =
      std::function<StarConditions(int32_t index1, int32_t index2, int32_t index3)>;
  using SovoConfigLibGetDropConfig = std::function<std::vector<DropProbabilityInfo>(int32_t dropID)>;

  // Contexts and set-up.
  // A new context; the host owns it and hands it back to every operation.
  static std::unique_ptr<SovoContextObject> CreateContext();
  // Static and without a context, so logging can be set up before a context exists. The four
  // parameters share one type, so handlers passed in the wrong order still compile; check the
  // order at the call.
  static void RegisterDebugHandler(SovoDebug::DebugLogHandler log, SovoDebug::DebugLogHandler logWarning,
                                   SovoDebug::DebugLogHandler logError,
                                   SovoDebug::DebugLogHandler logGameResult);
  // Peer type, seed and tutorial flag are given per context, so two contexts under the same
  // singleton can be set up differently.
  void Init(SovoContextObject* contextObj, eSovoPeerType gameType, uint32_t randomSeed, bool tutorial);
  // These handlers belong to one id in one context, unlike the slots further down, which hold one
  // handler for the whole instance.
  void RegisterAgentHandler(
      SovoContextObject* contextObj, int32_t idForAILib, SovoAgentHandle agent,
      std::shared_ptr<SovoAIStateStepHandler> stepHandler,
      std::shared_ptr<SovoAITaskChangeHandler> taskChangeHandler,
      std::shared_ptr<SovoAIStateChangeHandler> stateChangeHandler,
      std::shared_ptr<SovoAIBuffChangeHandler> buffChangeHandler,
      std::shared_ptr<SovoAIHpChangeHandler> hpChangeHandler,
      std::shared_ptr<SovoAIComboShieldPointChangeHandler> comboShieldPointChangeHandler,
      std::shared_ptr<SovoAIDeathHandler> deathHandler,
      std::shared_ptr<SovoAITargetedHandler> targetedHandler,
      std::shared_ptr<SovoAIATBEventHandler> atbEventHandler,
      std::shared_ptr<SovoAIPauseHandler> pauseHandler, std::shared_ptr<SovoAIVisibleHandler> visibleHandler,
      std::shared_ptr<SovoAITrajectoryHandler> trajectoryHandler);
  void Preload_ForBackEndOnly();

  // Recorded operations.
  void CreateAI(SovoContextObject* contextObj, const SpawningInfo& info);
  // Units are addressed by brain id, not by pointer, so the host has no simulation object to keep
  // alive or release here.
  void DeleteAI(SovoContextObject* contextObj, int32_t brainId);
  // Takes no elapsed time: the caller decides how often a tick runs, but cannot tell it how much
  // time to cover.
  void UpdateAI(SovoContextObject* contextObj);
  // Returns nothing, so the caller does not learn from this call whether the input was accepted.
  // CanInputATBForInterludeActor answers for action points and cool-down, but it takes only the
  // action id, so its answer cannot cover the target or the spot.
  void InputATBForInterludeActor(SovoContextObject* contextObj, int32_t actionId, int32_t targetId,
                                 SovoVector2 battleGridSpot);
  void CreateRoad(SovoContextObject* contextObj, const RoadSpawningInfo& spawningInfo);
  // A road is identified by position and size, not by an id. The host has to keep the values of a
  // road it may want to remove.
  void RemoveRoad(SovoContextObject* contextObj, SovoFloat posX, SovoFloat posZ, int32_t sizeX,
                  int32_t sizeZ);
  void SetAIDriven(SovoContextObject* contextObj, int32_t brainId, bool aiDriven);
  void MonsterDataReady(SovoContextObject* contextObj);
  void Surrender(SovoContextObject* contextObj);
  // The mode and level id have the same types as the load-level callback's arguments, and the
  // level data comes from that callback. Install it with SetAILibLoadLevelHandler before calling
  // this.
  void LoadLevel(SovoContextObject* contextObj, eGameMode gameMode, const std::string& levelId,
                 bool switchDefAtkPosition);
  // Takes neither mode nor level id, so the choice has to follow from what the context already
  // holds. GetLevelId gives the id afterwards.
  void LoadNextLevel(SovoContextObject* contextObj);
  // The answer enters as an operation of its own, so it is recorded in sequence with the others
  // and a replay does not have to ask again.
  void GiveRespawnYesNoResult(SovoContextObject* contextObj, bool respawn);

  // Recording and playback.
  void StartRecord(SovoContextObject* contextObj);
  // Like EndRecord, this returns the text by value, so the host's string does not change if
  // recording goes on.
  std::string RetrieveRecorded(SovoContextObject* contextObj);
  std::string EndRecord(SovoContextObject* contextObj);
  // Takes text such as EndRecord returns. After this the host calls UpdateReplay in place of
  // UpdateAI and checks HasReplayStreamReachedEnd to know when to stop.
  void StartReplay(SovoContextObject* contextObj, const std::string& content);
  bool HasReplayStreamReachedEnd(SovoContextObject* contextObj);
  void UpdateReplay(SovoContextObject* contextObj);
  bool GetIsReplaying(SovoContextObject* contextObj);

  // Queries.
  eSovoPeerType GetPeerType(SovoContextObject* contextObj);
  bool GetPause(SovoContextObject* contextObj);
  int32_t GetBrainListSize(SovoContextObject* contextObj);
  // Check the returned bool before reading the record. The same pattern of bool and output
  // reference is used by the parameter and spawning queries below, and on false the output should
  // not be relied on.
  bool GetGameResultInfo(SovoContextObject* contextObj, GameResult& result);
  SovoFloat GetBattleTimePassed(SovoContextObject* contextObj);
  bool GetParam(SovoContextObject* contextObj, int32_t id, Param& param);
  bool GetSpawningInfo(SovoContextObject* contextObj, int32_t id, SpawningInfo& spawningInfo);
  bool GetAmmoParam(SovoContextObject* contextObj, int32_t id, AmmoParam& param);
  // Both numbers start at 0, so a default-made value reads as type 0 with a stack count of 0.
  struct InterludeType {
    int32_t interludeType = 0;
    int32_t interludeStackCount = 0;
  };
  InterludeType GetATBInterludeType(SovoContextObject* contextObj);
  bool GetATBInterludeActorParam(SovoContextObject* contextObj, Param& mainActorParam);
  bool GetATBInterludeSupportingActorParam(SovoContextObject* contextObj, int32_t index, Param& coStarParam);
  // Bounds the index for GetATBInterludeUnSpawnedActorInfo. Ask again after a tick, since the
  // count may have changed by then.
  int32_t GetATBInterludeUnSpawnedActorInfoCount(SovoContextObject* contextObj);
  bool GetATBInterludeUnSpawnedActorInfo(SovoContextObject* contextObj, int32_t index,
                                         SpawningInfo& unSpawnedInfo);
  // Both sides are returned together, so a caller compares values read in the same call.
  struct ActionPoints {
    SovoFloat offenseActionPoint;
    SovoFloat defenseActionPoint;
  };
  ActionPoints GetATBActionPoint(SovoContextObject* contextObj);
  bool GetATBActionParam(SovoContextObject* contextObj, int32_t actionId, ATBActionParam& param);
  // The two conditions are kept apart so the host can tell which one blocks an action. With
  // enoughActionPoint true, coolDownReady false and leftCoolDown 2, the points suffice but a
  // cool-down of 2 is left. The defaults describe an action that cannot be used.
  struct InputCheck {
    bool enoughActionPoint = false;
    bool coolDownReady = false;
    int32_t leftCoolDown = 0;
  };
  InputCheck CanInputATBForInterludeActor(SovoContextObject* contextObj, int32_t actionId);
  SovoFloat GetStateStepTimer(SovoContextObject* contextObj, int32_t id);
  SovoFloat GetStateTimeUntilUpdateAI(SovoContextObject* contextObj, int32_t brainId);
  bool GetIsAIDriven(SovoContextObject* contextObj, int32_t brainId);
  SovoVector2 GetPositionProgressionOffset(SovoContextObject* contextObj);
  // Static, because the table comes in as an argument and no context is needed. The result is a
  // reference, not a copy, so use it only while the table passed in is still alive.
  static const SovoAIStateStepDataValue& GetAIStateStepDataValue(eSovoCmd cmd, const std::string& dataName,
                                                                 const SovoAIStateStepDataTable& dataTable);
  void PreviewState(SovoContextObject* contextObj, int32_t brainId, eSovoAIState statePreview1,
                    eSovoAIState statePreview2, eSovoAIState statePreview3);
  std::string GetLevelId(SovoContextObject* contextObj);
  std::string GetFirstLevelId(SovoContextObject* contextObj);
  // Spelled like a constant, but this is a call on a context. Do not carry the value over from one
  // context to another.
  int32_t ATB_MAP_SIZE_X(SovoContextObject* contextObj);
  int32_t ATB_MAP_SIZE_Z(SovoContextObject* contextObj);

  // The city grid and walls; none of these is recorded.
  bool Move(SovoContextObject* contextObj, int32_t id, int32_t tx, int32_t tz, int32_t rSizeX,
            int32_t rSizeZ);
  // Returns a reference, so later changes to the map can show through it and may invalidate
  // iterators. Copy the vector if a fixed snapshot is needed.
  const std::vector<int32_t>& GetMapInfo(SovoContextObject* contextObj);
  // The optional is empty when there is no point to give, so test it before reading the
  // coordinates.
  std::optional<SovoMapPoint> GetFreeMapPoint(SovoContextObject* contextObj, int32_t xStart, int32_t zStart,
                                              int32_t sizeX, int32_t sizeZ);
  bool IsMapEmptyArea(SovoContextObject* contextObj, int32_t mapId, int32_t x, int32_t z, int32_t sizeX,
                      int32_t sizeZ);
  bool IsOutsideOfMap(SovoContextObject* contextObj, int32_t x, int32_t z, int32_t xSize, int32_t zSize);
  std::vector<int32_t> GetResBuildingIdsInArea(SovoContextObject* contextObj, int32_t x, int32_t z,
                                               int32_t sizeX, int32_t sizeZ, int32_t affectedBid);
  // The touch position is plain float, whereas recorded operations such as RemoveRoad take their
  // positions as SovoFloat.
  SovoMapManager::MovePos GetMovePos(SovoContextObject* contextObj, int32_t brainId, float touchX,
                                     float touchZ, int32_t sizeX, int32_t sizeZ);
  std::vector<int32_t> FindBesideRoad(SovoContextObject* contextObj, int32_t x, int32_t z, int32_t sizeX,
                                      int32_t sizeZ, int32_t sizeL);
  bool IsFacingRoad(SovoContextObject* contextObj, int32_t facing, int32_t x, int32_t z, int32_t sizeX,
                    int32_t sizeZ, int32_t sizeL);
  void SetInitUnlockInfo(SovoContextObject* contextObj, const std::vector<int32_t>& unlockIdxs);
  // Works on one region index, while SetInitUnlockInfo takes a whole list. GetRegionIdx turns a
  // position into such an index.
  void UnlockRegion(SovoContextObject* contextObj, int32_t idx);
  int32_t GetRegionIdx(SovoContextObject* contextObj, float x, float z);
  // Returns a number, not a bool, so do not assume that a nonzero result means yes.
  int32_t IsUnlockAllowed(SovoContextObject* contextObj, int32_t idx);
  int32_t GetUnlockRegionNum(SovoContextObject* contextObj);
  bool IsPointInWall(SovoContextObject* contextObj, SovoVector2 cityGridPosition);
  bool IsMapSpaceAllConnected(SovoContextObject* contextObj);
  // Expects battle grid positions, while IsPointInWall expects a city grid position. Both are
  // SovoVector2, so the compiler will not catch a mix-up.
  bool IsConnected(SovoContextObject* contextObj, SovoVector2 battleGridPos1, SovoVector2 battleGridPos2);
  // Chosen when the second argument is a wall id and not a position.
  bool IsConnected(SovoContextObject* contextObj, SovoVector2 monsterBattleGridPos, int32_t wallId);
  bool IsBuildingInBattleField(SovoContextObject* contextObj, int32_t buildingBrainId);

  // The decision entries for an action type, with its parent's after them; absent when the host has none.
  std::optional<std::vector<DecisionParam>> ConstructDecisionParams(eATBActionType actionType,
                                                                    eDecisionTarget target) const;

  // Table callback slots.
  const SovoAIStateStepLoadHandler& AILibStateStepLoadHandler() const { return m_AILibStateStepLoadHandler; }
  // Takes the handler by value and moves it in, replacing the previous one; passing an empty
  // function clears the slot. The getter returns a reference to the slot itself, so a callback
  // running through it must not replace its own slot, as that would destroy the function while it
  // executes.
  void SetAILibStateStepLoadHandler(SovoAIStateStepLoadHandler h) {
    m_AILibStateStepLoadHandler = std::move(h);
  }
  const SovoAILoadLevelHandler& AILibLoadLevelHandler() const { return m_SovoAILibLoadLevelHandler; }
  // The handler returns a complete SovoLevelLoadResult by value, so level records, input, wall HP
  // and map size arrive in one answer.
  void SetAILibLoadLevelHandler(SovoAILoadLevelHandler h) { m_SovoAILibLoadLevelHandler = std::move(h); }
  const SovoAIConstantsHandler& AILibConstantsHandler() const { return m_AILibConstantsHandler; }
  void SetAILibConstantsHandler(SovoAIConstantsHandler h) { m_AILibConstantsHandler = std::move(h); }
  const SovoAIStateParamReadHandler& AILibBrainParamReadHandler() const {
    return m_AILibBrainParamReadHandler;
  }
  // The slot's name says brain while its type is SovoAIStateParamReadHandler. The callback gets
  // the level id beside the spawning info, so the same unit can have different parameters on
  // different levels.
  void SetAILibBrainParamReadHandler(SovoAIStateParamReadHandler h) {
    m_AILibBrainParamReadHandler = std::move(h);
  }
  const std::shared_ptr<SovoAICreateOstraAgentHandler>& AILibCreateOstraAgentHandler() const {
    return m_AILibCreateOstraAgentHandler;
  }
  // The slot shares ownership of the handler, so it stays alive here even if the host drops its
  // own pointer. Passing null empties the slot.
  void SetAILibCreateOstraAgentHandler(std::shared_ptr<SovoAICreateOstraAgentHandler> h) {
    m_AILibCreateOstraAgentHandler = std::move(h);
  }
  const std::shared_ptr<SovoAICreateRoadHandler>& AILibCreateRoadHandler() const {
    return m_AILibCreateRoadHandler;
  }
  void SetAILibCreateRoadHandler(std::shared_ptr<SovoAICreateRoadHandler> h) {
    m_AILibCreateRoadHandler = std::move(h);
  }
  const SovoAIBuffParamReadHandler& AILibBuffParamReadHandler() const { return m_AILibBuffParamReadHandler; }
  void SetAILibBuffParamReadHandler(SovoAIBuffParamReadHandler h) {
    m_AILibBuffParamReadHandler = std::move(h);
  }
  const SovoAIATBActionParamReadHandler& AILibATBActionParamReadHandler() const {
    return m_AILibATBActionParamReadHandler;
  }
  void SetAILibATBActionParamReadHandler(SovoAIATBActionParamReadHandler h) {
    m_AILibATBActionParamReadHandler = std::move(h);
  }
  const SovoAIDecisionParamReadHandler& AILibDecisionParamReadHandler() const {
    return m_AILibDecisionParamReadHandler;
  }
  // ConstructDecisionParams depends on this callback. An empty optional says there are no entries
  // for the action, which differs from an answer whose paramList is empty.
  void SetAILibDecisionParamReadHandler(SovoAIDecisionParamReadHandler h) {
    m_AILibDecisionParamReadHandler = std::move(h);
  }
  const SovoConfigLibGetStarConfig& ConfigSovoConfigLibGetStarConfig() const {
    return m_SovoConfigLibGetStarConfig;
  }
  void SetConfigSovoConfigLibGetStarConfig(SovoConfigLibGetStarConfig h) {
    m_SovoConfigLibGetStarConfig = std::move(h);
  }
  // The receiver of the battle debug dump. The game never installs one, so in play the slot stays empty and
  // the dump never runs; tests install a receiver to read what the dump writes.
  void SetFileDebugInfoHandlerForTests(std::shared_ptr<SovoFileDebugInfoHandler> h) {
    // The slot belongs to the singleton and outlasts a single test. Pass null when done, or the
    // receiver stays installed for the next test in the same process.
    m_SovoFileDebugInfoHandler = std::move(h);
  }
  const std::shared_ptr<SovoFileDebugInfoHandler>& FileDebugInfoHandler() const {
    return m_SovoFileDebugInfoHandler;
  }
  const SovoConfigLibGetDropConfig& ConfigSovoConfigLibGetDropConfig() const {
    return m_SovoConfigLibGetDropConfig;
  }
  // The answer is a plain vector, so a drop id without entries can only be expressed as an empty
  // list.
  void SetConfigSovoConfigLibGetDropConfig(SovoConfigLibGetDropConfig h) {
    m_SovoConfigLibGetDropConfig = std::move(h);
  }
  const std::shared_ptr<SovoAIAskRespawnHandler>& AILibAskRespawnHandler() const {
    return m_SovoAIAskRespawnHandler;
  }
  // The player's decision comes back separately through GiveRespawnYesNoResult.
  void SetAILibAskRespawnHandler(std::shared_ptr<SovoAIAskRespawnHandler> h) {
    m_SovoAIAskRespawnHandler = std::move(h);
  }

 private:
  // The context behind the object, refusing a call from outside while a replay drives it.
  static SovoContext& Enter(SovoContextObject* contextObj, const char* guardMessage = "");

  // The std::function slots start empty, and calling an empty one throws std::bad_function_call.
  // Setters and getters take no lock, so install the callbacks before another thread uses the
  // library.
  SovoAIStateStepLoadHandler m_AILibStateStepLoadHandler;
  SovoAILoadLevelHandler m_SovoAILibLoadLevelHandler;
  SovoAIConstantsHandler m_AILibConstantsHandler;
  SovoAIStateParamReadHandler m_AILibBrainParamReadHandler;
  // The shared_ptr slots start as null, so test them before dereferencing.
  std::shared_ptr<SovoAICreateOstraAgentHandler> m_AILibCreateOstraAgentHandler;
  std::shared_ptr<SovoAICreateRoadHandler> m_AILibCreateRoadHandler;
  SovoAIBuffParamReadHandler m_AILibBuffParamReadHandler;
  SovoAIATBActionParamReadHandler m_AILibATBActionParamReadHandler;
  SovoAIDecisionParamReadHandler m_AILibDecisionParamReadHandler;
  SovoConfigLibGetStarConfig m_SovoConfigLibGetStarConfig;
  std::shared_ptr<SovoFileDebugInfoHandler> m_SovoFileDebugInfoHandler;
  SovoConfigLibGetDropConfig m_SovoConfigLibGetDropConfig;
  std::shared_ptr<SovoAIAskRespawnHandler> m_SovoAIAskRespawnHandler;
};

}  // namespace AILib
