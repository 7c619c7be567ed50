#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/Enum.h"
#include "simulation/facade/SovoFacadeRecords.h"
#include "simulation/math/SovoFloat.h"
#include "simulation/math/SovoVector2.h"

namespace AILib {

class SovoAIStarCondition;
class SovoContext;

TORV_ENUM(eWinCondition, int32_t, None = 0, AtLeastOneAllySurvives = 1, DefeatAtLeastOneEnemy = 2,
          DefeatAllEnemies = 3, MonsterReachesCertainLocation = 4, DestroyCertainObject = 5,
          DestroyPortal = 6, DefeatAllEnemiesIncludingHidden = 7);

TORV_ENUM(eStarCondition, int32_t, None = 0, UseOnlyXClass = 1, DefeatXOpponent = 2,
          UseXMonstersOrLessToKillEnemyAll = 3, LessInXTime = 4, NoMoreThanXAllyKilled = 5,
          DefeatAllMonsters = 6, AllyGuardianClassesDontOverlap = 7, AllHiddenMonsterKilled = 8);

TORV_ENUM(eRespawnConfirmResult, int32_t, Wait = 0, Yes = 1, No = 2);

// The referee of one context: it keeps the battle's time and the result key, decides on reported events
// whether a level or the whole battle is over and with what result, offers a respawn when the last attacker
// falls, grades the stars, rolls the drops of killed monsters and prepares the next level. The attackers
// are the side whose Defense is false.
class SovoAIFlowManager {
 public:
  TORV_NESTED_ENUM(CheckType, int32_t, TimeUp = 0, AttackerMonsterKilled = 1, DefenderMonsterKilled = 2,
                   BuildingDestroyed = 3, Surrender = 4, EndGameTriggered = 5, WallDestroyed = 6);
  TORV_NESTED_ENUM(eInnerState, int32_t, GameRunning = 0, Respawn = 1, End = 2);

  // A battle of this length or longer, or of none, has no time limit.
  static constexpr int32_t kNoTimeLimitSeconds = 3600;

  explicit SovoAIFlowManager(SovoContext& context);
  ~SovoAIFlowManager();
  SovoAIFlowManager(const SovoAIFlowManager&) = delete;
  SovoAIFlowManager& operator=(const SovoAIFlowManager&) = delete;

  void Update();
  void Check(CheckType checkType, const std::string& nextLevelId);
  void GiveRespawnYesNoResult(bool respawn);
  void ResetForNextLevel();
  std::vector<DropItemInfo> GenerateDropItem(int32_t dropID);

  void EndGame();
  StarConditions CalculateStars(bool loseGame, bool endOfLevel, bool endOfFinalLevel);
  std::shared_ptr<SovoAIStarCondition> GenerateStarCondition(const StarConditionParam& starConditionParam);
  void WinnerHail(bool defense);
  void WinnerIdle(bool defense);
  void Respawn();
  bool WinConditionSatisfied(CheckType checkType);
  bool ShouldGameEnd(CheckType checkType);

  bool AllMonsterKilled(bool defense) const;
  bool AllAttackerMonsterKilled() const { return AllMonsterKilled(false); }
  bool AllDefenderMonsterKilled() const;
  bool AtLeaseOneMonsterKilled(bool defense) const;
  bool AtLeaseOneDefenderMonsterKilled() const { return AtLeaseOneMonsterKilled(true); }
  bool AllBuildingDestroyed(int32_t buildingType, eSovoAIType aiType) const;
  bool AnyPveMonsterHidden() const;

  // The per-tick checksum of the battle monsters' HP and positions.
  void UpdateResultKey();
  void CombineResultKey(int64_t input) { m_ResultKey ^= input; }

  SovoContext& Context() const { return m_Context; }
  bool GameEnded() const { return m_GameEnded; }
  bool LevelEnded() const { return m_LevelEnded; }
  bool Win() const { return m_Win; }
  bool Tutorial() const { return m_Tutorial; }
  void SetTutorial(bool tutorial) { m_Tutorial = tutorial; }
  const std::string& FirstLevelId() const { return m_FirstLevelId; }
  void SetFirstLevelId(std::string id) { m_FirstLevelId = std::move(id); }
  int32_t RespawnCount() const { return m_RespawnCount; }
  const BattleInitInput& GetBattleInitInput() const { return m_BattleInitInput; }
  // Also remembers the battle's first level id.
  void SetBattleInitInput(const BattleInitInput& input);
  eWinCondition WinCondition() const { return m_BattleInitInput.m_WinCondition; }
  int32_t WinConditionParam1() const { return m_BattleInitInput.m_WinConditionParam1; }
  int32_t WinConditionParam2() const { return m_BattleInitInput.m_WinConditionParam2; }
  int32_t WinConditionParam3() const { return m_BattleInitInput.m_WinConditionParam3; }
  int32_t WinConditionParam4() const { return m_BattleInitInput.m_WinConditionParam4; }
  int32_t WinConditionParam5() const { return m_BattleInitInput.m_WinConditionParam5; }
  int64_t ResultKey() const { return m_ResultKey; }
  SovoFloat TimeDurationSeconds() const;
  SovoFloat TimeLeft() const { return TimeDurationSeconds() - m_TimeElapsed; }
  SovoFloat TimePassed() const { return m_TimeElapsed; }
  GameResult ResultInfo() const;
  eReasonDefeated ReasonDefeated() const { return m_ReasonDefeated; }
  eInnerState InnerState() const { return m_InnerState; }
  const std::vector<DropItemInfo>& DropItems() const { return m_dropItems; }
  const StarConditions& GetStarConditions() const { return m_StarConditions; }

  // Position progression is inert in this game: nothing moves and every offset is zero.
  bool MonsterMovedForProgression() const { return false; }
  void SetPositionProgression() {}
  SovoVector2 PositionProgressionOffset() const { return {}; }
  SovoVector2 LastPositionProgressionOffset() const { return {}; }

 private:
  SovoContext& m_Context;
  bool m_GameEnded = false;
  bool m_LevelEnded = false;
  bool m_Win = false;
  std::string m_FirstLevelId;
  int32_t m_RespawnCount = 0;
  bool m_Tutorial = false;
  StarConditions m_StarConditions;
  std::vector<DropItemInfo> m_dropItems;
  BattleInitInput m_BattleInitInput;
  eReasonDefeated m_ReasonDefeated = eReasonDefeated::None;
  int64_t m_ResultKey = 0;
  SovoFloat m_TimeElapsed;
  eInnerState m_InnerState = eInnerState::GameRunning;
  eRespawnConfirmResult m_RespawnConfirmResult = eRespawnConfirmResult::Wait;
  std::array<std::shared_ptr<SovoAIStarCondition>, 3> m_StarConditionsList;
  // While the old level's units are cleared away, their falls decide nothing.
  bool m_Clearing = false;
};

}  // namespace AILib
