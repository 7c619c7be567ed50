#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "simulation/battle/SovoBattleEnums.h"
#include "simulation/facade/SovoAILibInterface.h"
#include "simulation/math/SovoFloat.h"
#include "simulation/math/SovoVector2.h"

namespace AILib {

class SovoAIBrain;
class SovoAIBrain_ATB_Monster;
class SovoAIBrain_Wall;
class SovoAIDecision;
class SovoAIDecisionEntry;
class SovoAvailableActionData;
class SovoContext;

// How an AI-driven battle monster chooses its next action. Each request collects the enemies it can reach,
// its allies and the walls in its way, forms one candidate per action and target, weighs every candidate by
// its entries and hands the heaviest to the monster as input; without a usable candidate the monster loots
// on its own cell. Decisions and entries are cached for the monster's lifetime, so a candidate met again is
// the same object with its per-tick caches. The candidate order is part of the deterministic behaviour: the
// entries draw from the context's generator in the order the candidates are weighed.
class SovoAIDecisionContext {
 public:
  using MonsterList = std::vector<SovoAIBrain_ATB_Monster*>;
  using WallList = std::vector<SovoAIBrain_Wall*>;
  using DecisionList = std::vector<SovoAIDecision*>;
  using DecisionTable = std::map<std::string, std::unique_ptr<SovoAIDecision>>;

  explicit SovoAIDecisionContext(SovoAIBrain_ATB_Monster& myBrain);
  SovoAIDecisionContext(const SovoAIDecisionContext&) = delete;
  SovoAIDecisionContext& operator=(const SovoAIDecisionContext&) = delete;
  ~SovoAIDecisionContext();

  void MakeADecision();
  SovoAIDecision* PickUpDecision(const DecisionList& decisionList);
  void ApplyDecision(SovoAIDecision& decision);
  void ApplyDummyDecision();

  SovoAIDecision* AddDecision(eATBActionType actionType, eDecisionTarget targetType, SovoAIBrain* target,
                              SovoAIBrain* subTarget1, SovoAIBrain* subTarget2, SovoVector2 targetSpot,
                              SovoFloat weightInBrain);
  void AddDecision(SovoAIDecision& decision);
  SovoAIDecisionEntry& GenerateAIDecisionEntry(const std::string& entryName, SovoAIBrain* targetBrain,
                                               SovoAIBrain* subTarget1, SovoAIBrain* subTarget2,
                                               SovoVector2 targetSpot);
  static std::string GetKeyWord(const std::string& name, const SovoAIBrain* target,
                                const SovoAIBrain* subTarget1, const SovoAIBrain* subTarget2,
                                SovoVector2 targetSpot);

  void ConstructContextForMonster();
  void ConstructContextForWall();
  void ConstructContextForSpot();
  void ConstructEnemyBrainList();
  void ConstructAllyBrainList();
  void ConstructWallBrainList();
  void ConstructDecisionListForMonster();
  void ConstructDecisionListForWall();
  void ConstructDecisionListForSpot();
  void AddDecisionForMonster(const SovoAvailableActionData& availableActionData);
  void AddDecisionForWall();
  void AddDecisionForSpot(int32_t buildingType, eSovoAIType aiType);

  bool WinByReachDestination() const;
  bool CanReachDestination() const;
  static int32_t GetMaxSkillPointCost(const SovoAIBrain_ATB_Monster& brain);

  SovoContext& Context() const;
  SovoAIBrain_ATB_Monster& MyBrain() const { return m_MyBrain; }
  const MonsterList& AllEnemyBrainList() const { return m_AllEnemyBrainList; }
  const MonsterList& AvailableEnemyBrainList() const { return m_AvailableEnemyBrainList; }
  const MonsterList& AllyBrainList() const { return m_AllyBrainList; }
  const WallList& WallBrainList() const { return m_WallBrainList; }
  // None for a target type outside Monster, Wall and Spot.
  const DecisionList* GetDecisionList(eDecisionTarget targetType) const;
  const DecisionTable* GetDecisionTable(eDecisionTarget targetType) const;
  // The allies when defense is the monster's own side, otherwise the reachable enemies.
  const MonsterList& GetBrainList(bool defense) const;
  // Set once, from the allies alive at the first request, and kept.
  int32_t MaxSkillPointCost();

 private:
  DecisionList* DecisionListOf(eDecisionTarget targetType);
  DecisionTable* DecisionTableOf(eDecisionTarget targetType);
  bool ReachesWall(const SovoAIBrain_Wall& wall) const;
  bool IsWinConditionParam(int32_t idAI) const;

  SovoAIBrain_ATB_Monster& m_MyBrain;
  MonsterList m_AllEnemyBrainList;
  MonsterList m_AvailableEnemyBrainList;
  MonsterList m_AllyBrainList;
  WallList m_WallBrainList;
  DecisionList m_DecisionListForMonster;
  DecisionList m_DecisionListForWall;
  DecisionList m_DecisionListForSpot;
  DecisionTable m_DecisionTableForMonster;
  DecisionTable m_DecisionTableForWall;
  DecisionTable m_DecisionTableForSpot;
  std::map<std::string, std::unique_ptr<SovoAIDecisionEntry>> m_DecisionEntryTable;
  int32_t m_MaxSkillPointCost = -1;
};

}  // namespace AILib
