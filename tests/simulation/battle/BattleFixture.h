#pragma once

#include <map>
#include <string>
#include <vector>

#include "simulation/battle/SovoAICinematics.h"
#include "simulation/battle/SovoAIFlowManager.h"
#include "simulation/battle/SovoATBManager.h"
#include "simulation/brain/SimulationFixture.h"
#include "simulation/brain/SovoAIBrain_ATB_Monster.h"
#include "simulation/buff/SovoBuffEnums.h"

namespace AILib::testing {

// A small battle: a level with its default spawn points, battle constants, an action table, and monsters
// whose Init script picks the battle-monster brain.
class BattleFixture : public SimulationFixture {
 public:
  static constexpr int32_t kMonsterKind = 500;
  static constexpr int32_t kEndTurnAction = 10;
  // The AI's fallback when it has no candidate: free, and as quick as the end-turn action.
  static constexpr int32_t kLootAction = 11;

  BattleFixture() {
    constants.ACTION_READINESS_SPEED_SCALE = SovoFloat(1.0f);
    constants.ATTACKER_INIT_ACTION_POINT = SovoFloat(3.0f);
    constants.DEFENDER_INIT_ACTION_POINT = SovoFloat(3.0f);
    constants.ATTACKER_ACTION_POINT_SPEED = SovoFloat(0.5f);
    constants.DEFENDER_ACTION_POINT_SPEED = SovoFloat(0.5f);
    constants.SKILL_COOLDOWN_ENABLED = true;
    constants.DECISION_WAITING_TIME = 5;
    Facade().SetAILibConstantsHandler([this] { return constants; });
    Facade().SetAILibATBActionParamReadHandler([this](int32_t id, int32_t level) {
      auto found = actions.find(id);
      ATBActionParam param = found == actions.end() ? ATBActionParam{} : found->second;
      param.m_ExtraSkillParam.m_Level = level;
      return param;
    });
    Facade().SetAILibLoadLevelHandler([this](eGameMode, const std::string& levelId, const BattleInitInput&) {
      SovoLevelLoadResult result;
      auto found = levels.find(levelId);
      if (found != levels.end()) result.initInput = found->second;
      return result;
    });
    // Every decision has no entries: it weighs 0, so the AI takes its first affordable candidate.
    Facade().SetAILibDecisionParamReadHandler([](eATBActionType, eDecisionTarget) {
      return std::optional<SovoDecisionParamAnswer>(SovoDecisionParamAnswer{});
    });
    scripts["Monster"] = "9;c:2:17,t:1:0,r:2:0,brain:2:8";
    // An action that ends the turn as soon as it is chosen: no preparation, no hit.
    actions[kEndTurnAction] = Action(kEndTurnAction, 1);
    actions[kEndTurnAction].m_BasicActionParam.m_PreparationSpeedScale = SovoFloat::ZERO;
    actions[kLootAction] = Action(kLootAction, 0);
    actions[kLootAction].m_BasicActionParam.m_ActionType = eATBActionType::Loot;
    actions[kLootAction].m_BasicActionParam.m_PreparationSpeedScale = SovoFloat::ZERO;
    InputParam monster = Unit(eSovoAIType::ATBMonster, 1, 1, 100.0f, "Monster");
    monster.m_ATB.m_ATBSpeed = SovoFloat(10.0f);
    monster.m_ActionId1 = kEndTurnAction;
    monster.m_ActionId2 = kLootAction;
    params[kMonsterKind] = monster;
    Facade().SetAILibBrainParamReadHandler([this](const SpawningInfo& info, const std::string&) {
      auto found = params.find(info.m_IdAI);
      return found == params.end() ? InputParam{} : found->second;
    });
    // A revived monster is given a one-turn combo shield; a stun lasts a second.
    buffs[eSovoBuff::BuffComboShield] = Buff(eSovoBuff::BuffComboShield, eSovoBuffCategory::ComboShield, 1);
    buffs[eSovoBuff::BuffStun] = Buff(eSovoBuff::BuffStun, eSovoBuffCategory::Stunned, 0, 1.0f);
    Facade().SetAILibBuffParamReadHandler([this](eSovoBuff id, int32_t level) {
      auto found = buffs.find(id);
      BuffInputParam param = found == buffs.end() ? BuffInputParam{} : found->second;
      param.m_Level = level;
      return param;
    });
  }

  ~BattleFixture() override {
    Facade().SetAILibATBActionParamReadHandler(nullptr);
    Facade().SetConfigSovoConfigLibGetDropConfig(nullptr);
    Facade().SetConfigSovoConfigLibGetStarConfig(nullptr);
    Facade().SetAILibAskRespawnHandler(nullptr);
    Facade().SetAILibBuffParamReadHandler(nullptr);
  }

  // A buff row lasting some turns, or, with no turns, some seconds.
  static BuffInputParam Buff(eSovoBuff id, eSovoBuffCategory category, int32_t turns, float seconds = 0.0f) {
    BuffInputParam param;
    param.m_BuffId = id;
    param.m_BuffCategory = category;
    param.m_DurationTurns = turns;
    param.m_DurationSecs = SovoFloat(seconds);
    return param;
  }

  static ATBActionParam Action(int32_t id, int32_t cost, int32_t next = 0) {
    ATBActionParam param;
    param.m_BasicActionParam.m_ActionId = id;
    param.m_BasicActionParam.m_ActionType = eATBActionType::Combo;
    param.m_BasicActionParam.m_ActionPoint = cost;
    param.m_BasicActionParam.m_PreparationSpeedScale = SovoFloat(1.0f);
    param.m_BasicActionParam.m_TargetType = eATBTargetType::SelfCenteredAOE;
    param.m_BasicActionParam.m_NextActionId = next;
    return param;
  }

  // Initialises with the current constants and loads the level.
  void Start(const BattleInitInput& input = {}, const std::string& levelId = "") {
    levels[levelId] = input;
    Facade().Init(Object(), eSovoPeerType::SinglePlayer, 12345, false);
    Facade().LoadLevel(Object(), eGameMode::Battle, levelId, false);
  }
  SovoAIBrain_ATB_Monster& AddMonster(bool defense, bool aiDriven = false, int32_t kind = kMonsterKind) {
    SpawningInfo info = Spawn(eSovoAIType::ATBMonster, kind, 0.0f, 0.0f);
    info.m_IsDefense = defense;
    info.m_RNum = 1;
    info.m_DropID = -1;
    auto& monster = dynamic_cast<SovoAIBrain_ATB_Monster&>(Create(info));
    if (aiDriven) Facade().SetAIDriven(Object(), monster.BrainId(), true);
    return monster;
  }
  void Tick(int32_t count = 1) {
    for (int32_t i = 0; i < count; ++i)
      Facade().UpdateAI(Object());
  }
  // Plays a recording through a fresh context and answers the result it ends with.
  GameResult Replay(const std::string& recording) {
    std::unique_ptr<SovoContextObject> fresh = SovoAILibInterface::CreateContext();
    Facade().StartReplay(fresh.get(), recording);
    while (!Facade().HasReplayStreamReachedEnd(fresh.get()))
      Facade().UpdateReplay(fresh.get());
    GameResult result;
    Facade().GetGameResultInfo(fresh.get(), result);
    return result;
  }
  SovoATBManager& Battle() { return Context().SovoATBManagerInstance(); }
  SovoAIFlowManager& Referee() { return Context().SovoAIFlowManagerInstance(); }
  GameResult Result() {
    GameResult result;
    Facade().GetGameResultInfo(Object(), result);
    return result;
  }

  SovoConstants::ConstantsFromTable constants;
  std::map<int32_t, ATBActionParam> actions;
  std::map<eSovoBuff, BuffInputParam> buffs;
  std::map<std::string, BattleInitInput> levels;
};

}  // namespace AILib::testing
