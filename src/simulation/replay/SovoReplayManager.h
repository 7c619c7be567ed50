#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "base/Enum.h"
#include "simulation/facade/SovoFacadeRecords.h"
#include "simulation/replay/SovoReplayStream.h"

namespace AILib {

class SovoContext;

// Writes every state-changing facade call of a context, with its arguments, into a replay text while a
// recording runs, and plays a replay text back through the same facade operations, one operation or one tick
// a step. Each record carries the result key of the moment it began; playback stops at the first key that
// differs from the replaying context's own.
class SovoReplayManager {
 public:
  TORV_NESTED_ENUM(ReplayFunction, int32_t, None = 0, Init = 1, CreateAI = 2, DeleteAI = 3, UpdateAI = 4,
                   PushTask = 5, PushTask_Serialized = 6, PushBuff = 7, InputATBForInterludeActor = 8,
                   CreateRoad = 9, RemoveRoad = 10, SetSelected = 11, CastSkillOnTarget = 12,
                   CastSkillImmediately = 13, UpdateHp = 14, SetPause = 15, SetAIDriven = 16, EndOfGame = 17,
                   MonsterDataReady = 18, Surrender = 19, SetBattleInitInput = 20, AddTriggerAreaSpawn = 21,
                   AddTriggerTimeSpawn = 22, AddTriggerDeathSpawn = 23, LoadLevel = 24, LoadNextLevel = 25,
                   GiveRespawnYesNoResult = 26, Count = 27);

  explicit SovoReplayManager(SovoContext& context) : m_Context(context) {}

  bool IsRecording() const { return m_RecordStream.has_value(); }
  bool IsReplaying() const { return m_ReplayStream.has_value(); }
  // Set while playback re-invokes a facade operation, which lets the operation past its replay guard.
  bool CallingInterfaceFunction() const { return m_CallingInterfaceFunction; }
  int64_t ResultKey() const;

  // Recording.
  void ConstructRecord();
  void DestructRecord();
  std::string RetrieveRecorded() const;
  // The text so far, completed on the live stream; the recording stops.
  std::string EndRecordAndRetrieve();
  void BeginRecord(ReplayFunction function);
  void EndRecord();
  void RecordResultKey();

  void Record_Init(int32_t gameType, uint32_t randomSeed, bool tutorial);
  void Record_CreateAI(const SpawningInfo& info);
  void Record_DeleteAI(int32_t brainId);
  void Record_InputATBForInterludeActor(int32_t actionId, int32_t targetId, SovoVector2 battleGridSpot);
  void Record_CreateRoad(const RoadSpawningInfo& info);
  void Record_RemoveRoad(SovoFloat posX, SovoFloat posZ, int32_t sizeX, int32_t sizeZ);
  void Record_SetAIDriven(int32_t brainId, bool aiDriven);
  void Record_MonsterDataReady() {}
  void Record_Surrender() {}
  void Record_LoadLevel(int32_t gameMode, const std::string& levelId, bool switchDefAtkPosition);
  void Record_LoadNextLevel() {}
  void Record_GiveRespawnYesNoResult(bool respawn);

  // Playback.
  void ConstructReplay(const std::string& content);
  bool HasReplayStreamReachedEnd() const { return !m_ReplayStream || m_ReplayStream->ReachedEnd(); }
  void UpdateReplay();

 private:
  void RecordSpawningInfo(const SpawningInfo& info);
  SpawningInfo ReplaySpawningInfo();
  void ReplayResultKey();
  void Replay_Init();
  void Replay_CreateAI();
  void Replay_DeleteAI();
  void Replay_UpdateAI();
  void Replay_InputATBForInterludeActor();
  void Replay_CreateRoad();
  void Replay_RemoveRoad();
  void Replay_SetPause();
  void Replay_SetAIDriven();
  void Replay_MonsterDataReady();
  void Replay_Surrender();
  void Replay_LoadLevel();
  void Replay_LoadNextLevel();
  void Replay_GiveRespawnYesNoResult();
  // Re-invokes a facade operation as the replay player.
  template <class Call>
  void CallInterface(Call&& call);
  static void Complete(SovoWriteStream& stream, uint32_t pendingTicks, int64_t resultKey);

  SovoContext& m_Context;
  std::optional<SovoWriteStream> m_RecordStream;
  std::optional<SovoReadStream> m_ReplayStream;
  // Ticks of the current run not yet written.
  uint32_t m_UpdateAICount = 0;
  // Ticks of the run being played still to play. Apart from the recording's count, so that a context that
  // records while it replays counts each run once.
  uint32_t m_ReplayUpdateAICount = 0;
  bool m_Recording = false;
  bool m_CallingInterfaceFunction = false;
};

}  // namespace AILib
