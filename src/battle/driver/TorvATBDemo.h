#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle/driver/MonsterToSpawn.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "foundation/Singletons.h"
#include "simulation/core/SovoStateMachine.h"
#include "simulation/math/SovoVector2.h"

class SovoAILibOstraAgent;

// Runs one battle from the moment its data are ready until its result has been sent: it loads the city
// scene that serves as the battlefield, has the simulation load the level, spawns both teams, ticks the
// live tick driver while the battle runs, moves on to the next sub-level or ends the battle, and sends the
// result with the replay text. It also pumps the network engine every frame. The app root adds it when it
// enters the Battle mode; it lives until the next mode switch.
class TorvATBDemo : public MonoSingleton<TorvATBDemo> {
 public:
  enum class eTorvDemoGameState : int32_t {
    None = 0,
    WaitingForData = 1,
    LoadWorld = 2,
    SpawnMonsters = 3,
    InGame = 4,
    GameResult = 5,
    NextLevel = 6,
    Count = 7
  };
  using FSM = AILib::SovoStateMachine<eTorvDemoGameState>;

  // A game that ended this long ago goes on to the result, or to the tutorial.
  static constexpr float kEndDelay = 0.5f;
  // A running PvP battle saves its progress this often, in real time.
  static constexpr float kPvpSaveInterval = 10.0f;
  static constexpr float kNextLevelDelay = 1.0f;

  class State_Base : public FSM::SovoState {
   public:
    State_Base(FSM& fsm, eTorvDemoGameState state, TorvATBDemo& demo)
        : FSM::SovoState(&fsm, state), m_Demo(&demo) {}

   protected:
    TorvATBDemo* m_Demo;
  };
  class State_WaitingForData;
  class State_LoadWorld;
  class State_SpawnMonsters;
  class State_InGame;
  class State_GameResult;
  class State_NextLevel;

  static inline std::vector<MonsterToSpawn> s_MonsterAttackers = {
      MonsterToSpawn(6, 1, "Attacker One", 4, 0, 1, 1, 1, nullptr, std::nullopt),
      MonsterToSpawn(8, 1, "Attacker Two", 4, 0, 1, 1, 1, nullptr, std::nullopt),
      MonsterToSpawn(1, 1, "Attacker Three", 4, 0, 1, 1, 1, nullptr, std::nullopt)};
  static inline std::vector<MonsterToSpawn> s_MonsterDefenders = {
      MonsterToSpawn(2, 1, "Defender One", 4, 0, 1, 1, 1, nullptr, std::nullopt),
      MonsterToSpawn(4, 1, "Defender Two", 4, 0, 1, 1, 1, nullptr, std::nullopt),
      MonsterToSpawn(5, 1, "Defender Three", 4, 0, 1, 1, 1, nullptr, std::nullopt)};
  static inline std::string s_LevelId;

  TorvATBDemo();
  ~TorvATBDemo() override;

  void OnCreate() override;
  void OnFrame() override;

  // The battle's data have arrived: the driver leaves WaitingForData. Ignored in any other state.
  void DataIsReady();
  eTorvDemoGameState GetCurState() const;
  int32_t NeedReset() const { return m_NeedReset; }
  void SetNeedReset(int32_t frames) { m_NeedReset = frames; }
  // A monster or wall made while the battle runs (a triggered spawn) rebuilds the mirror next frame.
  void AddMonsterCallBack();
  void AddWallCallBack();
  engine::SceneObject* GroundPrefabObj() const { return m_GroundPrefabObj.Get(); }
  void SetGroundPrefabObj(engine::SceneObject* ground) { m_GroundPrefabObj = ground; }
  const std::string& GroundPrefabName() const { return m_GroundPrefabName; }
  void SetGroundPrefabName(std::string name) { m_GroundPrefabName = std::move(name); }
  // Loads the monster list of the level or sub-level of s_LevelId for the next sub-level.
  void LoadMonsterFromExcel();

  const std::vector<engine::Ref<SovoAILibOstraAgent>>& DefenderList() const { return m_DefenderList; }
  const std::vector<engine::Ref<SovoAILibOstraAgent>>& AttackerList() const { return m_AttackerList; }
  FSM& StateMachine() { return *m_FSM; }

 private:
  void InitFSM();

  std::unique_ptr<FSM> m_FSM;
  std::vector<engine::Ref<SovoAILibOstraAgent>> m_DefenderList;
  std::vector<engine::Ref<SovoAILibOstraAgent>> m_AttackerList;
  engine::Ref<engine::SceneObject> m_GroundPrefabObj;
  std::string m_GroundPrefabName;
  int32_t m_NeedReset = 0;
  // DataIsReady may come before WaitingForData has run once; the state leaves on its next update then.
  bool m_DataReady = false;
};

class TorvATBDemo::State_WaitingForData : public TorvATBDemo::State_Base {
 public:
  using State_Base::State_Base;
  void UpdateState() override;
};

class TorvATBDemo::State_LoadWorld : public TorvATBDemo::State_Base {
 public:
  using State_Base::State_Base;
  void EnterState() override;
  void UpdateState() override;
  // The level id of this battle: empty outside PvE and in the defence tutorial.
  static void SetLevelId();
};

class TorvATBDemo::State_SpawnMonsters : public TorvATBDemo::State_Base {
 public:
  using State_Base::State_Base;
  void EnterState() override;
  void UpdateState() override;

  // Hands every record not yet spawned to the simulation, attackers first; a record without a monster
  // (id below 1) is skipped. True once every record with a monster has its unit.
  bool ProcessMonsters();
  // One unit-creation call; the new unit's brain id, or 0 when nothing was made.
  int32_t AddMonster(int32_t index, int32_t level, int32_t monsterId, const std::string& monsterName,
                     AILib::SovoVector2 position, AILib::SovoVector2 direction, bool defense, int32_t stars,
                     int32_t skillOneLv, int32_t skillTwoLv, int32_t passiveLv, int32_t listCount,
                     std::shared_ptr<AILib::TCSpawningInfo> tcInfo,
                     const std::optional<std::vector<AILib::SovoFloat>>& labInfo,
                     const std::optional<std::vector<AILib::SovoFloat>>& pveMonCoef, int32_t awakenLevel);

  int32_t m_Frame = 0;
  std::string m_Exception;

 private:
  void Step();
  bool SpawnSide(std::vector<MonsterToSpawn>& side, bool defense);

  bool m_LevelLoaded = false;
  bool m_FailureReported = false;
  bool m_AfterNextLevel = false;
};

class TorvATBDemo::State_InGame : public TorvATBDemo::State_Base {
 public:
  using State_Base::State_Base;
  void EnterState() override;
  void UpdateState() override;

  float m_EndTime = 0;
  float m_ReplayUpdateTime = 0;
  bool m_TutorStepSet = false;

 private:
  void SavePvpProgress();
};

class TorvATBDemo::State_GameResult : public TorvATBDemo::State_Base {
 public:
  using State_Base::State_Base;
  void EnterState() override;
  void UpdateState() override;
  // "0", or the battle log's current entry when PvP was opened as a revenge from the log.
  static std::string RevengeId();
};

class TorvATBDemo::State_NextLevel : public TorvATBDemo::State_Base {
 public:
  using State_Base::State_Base;
  void EnterState() override;
  void UpdateState() override;

  float m_TimeElapse = 0;

 private:
  static void Fade();
};
