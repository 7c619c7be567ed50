#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "base/Enum.h"
#include "base/OrderedMap.h"
#include "battle/control/ATBMonsterInfo.h"
#include "engine/scene/Math.h"
#include "engine/scene/Ref.h"
#include "foundation/Singletons.h"
#include "simulation/battle/SovoBattleEnums.h"
#include "simulation/facade/SovoFacadeRecords.h"

class ActiveMonsterController;
class ATBAction;
class ATBattleCamera;
class ATBBattleTime;
class ATBDestructable;
class BattleTeam;
class BuildingHandler;
class ScreenHandler_ATBattleUI;
class ScreenHandler_BattleResultUI;
class SovoAILibOstraAgent_Wall;
class MonBuff;
class MonStatusFloatUI;
namespace engine {
class SceneObject;
}

TORV_ENUM(ATTACK_DEFENSE_TYPE, int32_t, PLAYER_ATTACK = 1, PLAYER_DEFENSE = 2, NOT_CITY_CONQUEST = 3,
          DEFENSER_REPLAY = 4, ATTACKER_REPLAY = 5, FIRST_BATTLE = 6);

// The client's mirror of one running active-time battle, on the city scene driver's object during the
// Battle and Replay modes. It mirrors the simulation's monsters and walls into two teams, hands the monster
// whose turn it is to the active monster controller, turns the player's taps and confirmations into exactly
// one recorded simulation input a turn, detects the battle's end and a replay's end, and owns the battle
// camera and the battle time. It never advances the simulation: the battle driver ticks it.
class ATBattleManager : public MonoSingleton<ATBattleManager> {
 public:
  TORV_NESTED_ENUM(BattleTeam_TYPE, int32_t, ALLY = 0, ENEMY = 1);

  // The auto-confirm delay after a tap on an area skill's target or an accepted move spot.
  static constexpr float TARGET_CONFIRMED_DELAY = 0.5f;

  ATBattleManager();
  ~ATBattleManager() override;

  // The registered manager, or null while no battle runs; never creates one.
  static ATBattleManager* instance() { return Instance(); }
  static void ReleaseInstance();

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnFrame() override;
  void OnDestroy() override;

  // --- called by the battle driver ---
  void Init();
  // Rebuilds the mirror: true after a next sub-level was loaded (a new opening), false after a respawn.
  void Reset(bool resetCloseUpCam);
  void DestroySystems();
  bool SyncWithAILib(bool resetCloseUpCam);
  bool CheckMonstersSynced();
  void DecorateReplayCity();
  void UpdateActiveMonsterController();
  void CheckBattleOver();
  bool CheckWinConditions(int32_t winCondition);
  void CheckReplayOver();

  // --- teams and queries ---
  const std::shared_ptr<BattleTeam>& Ally() const { return m_Ally; }
  const std::shared_ptr<BattleTeam>& Enemy() const { return m_Enemy; }
  const std::array<std::shared_ptr<BattleTeam>, 2>& BattleTeams() const { return m_Teams; }
  const std::vector<engine::Ref<ATBDestructable>>& Destructables() const { return m_Destructables; }
  // The ally team's infos in team order, then the enemy's; a new list each call.
  std::vector<engine::Ref<ATBMonsterInfo>> AllMonInfos() const;
  ::ActiveMonsterController& GetActiveMonsterCtlr() { return *m_ActiveMonsterCtlr; }
  ::ActiveMonsterController& ActiveMonsterController() { return *m_ActiveMonsterCtlr; }
  const engine::Ref<ATBattleCamera>& BattleCam() const { return m_BattleCam; }
  ATBBattleTime* BattleTime() const { return m_BattleTime.get(); }
  ScreenHandler_ATBattleUI* ATBattleUI() const;
  bool IsBattleOver() const { return m_IsBattleOver; }
  bool MonstersSynced() const { return m_MonstersSynced; }
  // Seconds left before a pending auto-confirm; 0 when none is pending.
  float TimeUntilTargetConfirmed() const { return m_TimeUntilTargetConfirmed; }

  engine::Ref<ATBMonsterInfo> GetMonInfoForBrainId(int32_t brainId) const;
  engine::Ref<ATBMonsterInfo> GetATBInfoByID(int32_t id) const { return GetMonInfoForBrainId(id); }
  MonStatusFloatUI* GetMonHpUIById(int32_t id) const;
  engine::Ref<ATBMonsterInfo> GetMonsterInfoByIndex(BattleTeam_TYPE side, int32_t index) const;
  engine::Ref<ATBMonsterInfo> GetAllyMonsterInfoByIndex(int32_t index) const;
  engine::Ref<ATBMonsterInfo> GetEnemyMonsterInfoByIndex(int32_t index) const;
  engine::Vec3 GetAgentPosByIndex(BattleTeam_TYPE side, int32_t index, int32_t height) const;
  static engine::Vec3 GetAgentPosByParam(const AILib::Param& param, int32_t height);
  ATTACK_DEFENSE_TYPE GetAttackerDefenseType() const;
  int32_t GetBattleCameraAngle() const;

  const engine::Ref<ATBMonsterInfo>& CurTurnATBMonsterInfo() const { return curTurnATBMonsterInfo; }
  void SetCurTurnATBMonsterInfo(const engine::Ref<ATBMonsterInfo>& info);

  // --- dropped items and HP before a sub-level's recovery ---
  void RegisterDropEffect(engine::SceneObject& _go);
  void ClearAllDropEffect();
  void RecordHpBeforeRecover();
  float GetAllyMonsterInitHp(int32_t id) const;
  void ClearAllyMonsterInitHpInfo() { m_dicHpBeforeSubLvRecover.clear(); }
  bool HpLockForRecover() const { return m_bHpLockForRecover; }
  void SetHpLockForRecover(bool locked) { m_bHpLockForRecover = locked; }

  // --- the player's target choice: taps, target buttons and the confirm button ---
  void OnActiveMonsterAwaitingTargetForAction(engine::Ref<ATBMonsterInfo> activeMonInfo, ATBAction* action,
                                              int32_t targetId);
  void OnActiveMonsterEndAwaitingTargetForAction(engine::Ref<ATBMonsterInfo> monInfo, ATBAction* action,
                                                 int32_t targetId);
  void TurnOffTargetedEffects();
  void OnMonsterClicked(engine::SceneObject& monster, engine::Vec3 hitPoint);
  void OnMonsterClicked(const engine::Ref<ATBMonsterInfo>& monster, bool lookAtMonster, bool selectOnScreen);
  void OnMonsterConfirmed();
  void OnGroundPosClicked(engine::Vec3 groundPos);
  void OnGroundPosHeld(engine::Vec3 groundPos);
  void OnBuildingClicked(BuildingHandler& building);
  void OnWallClicked(SovoAILibOstraAgent_Wall& wall);
  void OnConfirmClicked();
  void OnSpotTargetConfirmed();
  void OnBuildingConfirmed();
  // Blinks the enemies strictly within (curCastRange - 0.5) of a move marker; stops the others.
  void CheckMonsterInRange(engine::Vec3 indactorPos, float curCastRange);
  void StopMonsterInRange();
  // A monster's animated action is over.
  void OnMonsterAnimActionComplete(ATBMonsterInfo& monInfo);

  // --- the opening: close-up, music, saved speed, hint, HUD and win-condition briefing ---
  void playBattleBGM();
  void OnCloseupCamFinished();
  void PveDialogueFinished(int LastStep);
  engine::Task waitAndReleaseLock();
  void InitAndSyncATBattleUI(bool showWincondition);
  void ShowWinCondition();
  // Chooses and starts the opening close-up, or goes straight on without one (the first sync of a battle).
  void StartOpening();
  static void AddTargetFx(engine::SceneObject& transform, int id);
  // The skill-name banner while an area skill's interlude plays.
  void ShowSkill(AILib::eATBInterludeType interlude, const AILib::Param& mainActorParam);
  void HideSkill(AILib::eATBInterludeType interlude);

  // The result screen, made hidden by the transition screen's preload; the manager never touches it.
  engine::Ref<ScreenHandler_BattleResultUI> ResultUI;

 private:
  void StartStep();
  void SubscribeController();
  void OnActiveMonsterDone(engine::Ref<ATBMonsterInfo> monInfo);
  // The input bridge: the one place the player's choice enters the simulation.
  void OnActiveMonsterActionSelected(engine::Ref<ATBMonsterInfo> monInfo, ATBAction* action,
                                     int32_t targetId);
  void OnMonHPChanged(ATBMonsterInfo& monInfo, float neoValue, float prevValue);
  void OnMonStatusChanged(ATBMonsterInfo& monInfo, MonBuff& buff);
  void OnDestructableHPChanged(ATBDestructable& d, float neoValue, float prevValue);
  void OnMonsterAnimActionStart(ATBMonsterInfo& monInfo);

  std::shared_ptr<BattleTeam> m_Ally;
  std::shared_ptr<BattleTeam> m_Enemy;
  std::array<std::shared_ptr<BattleTeam>, 2> m_Teams;
  std::vector<engine::Ref<ATBDestructable>> m_Destructables;
  std::unique_ptr<::ActiveMonsterController> m_ActiveMonsterCtlr;
  engine::Ref<ATBattleCamera> m_BattleCam;
  engine::Ref<engine::SceneObject> m_BattleCamObject;
  bool m_MonstersSynced = false;
  bool m_IsBattleOver = false;
  int32_t m_Counter = 0;
  float m_TimeUntilTargetConfirmed = 0;
  std::vector<engine::Ref<engine::SceneObject>> m_DropItemEffect;
  base::OrderedMap<int32_t, float> m_dicHpBeforeSubLvRecover;
  AILib::Param m_Param;
  engine::Ref<ATBMonsterInfo> curTurnATBMonsterInfo;
  std::shared_ptr<ATBBattleTime> m_BattleTime;
  bool m_bHpLockForRecover = true;
};
