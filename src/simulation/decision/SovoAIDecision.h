#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "simulation/battle/SovoBattleEnums.h"
#include "simulation/facade/SovoAILibInterface.h"
#include "simulation/math/SovoFloat.h"
#include "simulation/math/SovoVector2.h"
#include "simulation/math/SovoVectorN.h"

namespace AILib {

class SovoAIBrain;
class SovoAIBrain_ATB_Monster;
class SovoAIDecisionContext;
class SovoAIDecisionEntry;
class SovoContext;
struct CATBActionParam;

// One candidate choice of an AI-driven monster: one of its actions aimed at up to three monsters, a wall or
// a spot. Its weight combines the lengths of its entries, which the host's decision parameters name and
// weigh; it is computed at most once per clock tick.
class SovoAIDecision {
 public:
  using MonsterList = std::vector<SovoAIBrain_ATB_Monster*>;

  SovoAIDecision(eATBActionType actionType, eDecisionTarget targetType, SovoAIDecisionContext& context,
                 SovoAIBrain* target, SovoAIBrain* subTarget1, SovoAIBrain* subTarget2,
                 SovoFloat weightInBrain);
  SovoAIDecision(eATBActionType actionType, eDecisionTarget targetType, SovoAIDecisionContext& context,
                 SovoVector2 targetSpot, SovoFloat weightInBrain);
  SovoAIDecision(const SovoAIDecision&) = delete;
  SovoAIDecision& operator=(const SovoAIDecision&) = delete;
  virtual ~SovoAIDecision();

  // Builds the entries; kept apart from the constructor so that a derived decision's spot rule is in place.
  bool ConstructDecision();
  bool ConstructDecision(eATBActionType actionType, eDecisionTarget targetType);
  std::optional<std::vector<DecisionParam>> GetDecisionParamList(eATBActionType actionType,
                                                                 eDecisionTarget targetType) const;
  bool Constructed() const { return m_DecisionEntries.has_value(); }

  eATBActionType ActionType() const { return m_ActionType; }
  eDecisionTarget TargetType() const { return m_TargetType; }
  SovoAIBrain* TargetBrain() const { return m_TargetBrain; }
  SovoAIBrain* SubTargetBrain1() const { return m_SubTargetBrain1; }
  SovoAIBrain* SubTargetBrain2() const { return m_SubTargetBrain2; }
  SovoFloat WeightInBrain() const { return m_WeightInBrain; }
  SovoAIDecisionContext& DecisionContext() const { return m_DecisionContext; }
  SovoContext& Context() const;
  // The parameters of the monster's available action of this decision's action type.
  const CATBActionParam& ActionParam() const;
  const std::vector<SovoAIDecisionEntry*>* DecisionEntries() const {
    return m_DecisionEntries ? &*m_DecisionEntries : nullptr;
  }

  SovoFloat GetDecisionWeight();
  SovoFloat CalculateDecisionWeight();
  void SetDecisionForEntries();

  SovoVector2 GetTargetSpot();
  virtual SovoVector2 GetTargetSpot(SovoAIBrain* target1, SovoAIBrain* target2, SovoAIBrain* target3);

  // The monsters the action would cover (worked out once, at the first call) and the list searched for them.
  void GetCoveredTarget(MonsterList& coveredTargets, MonsterList& searched);
  MonsterList GetCoveredTargetCount_SelfCenteredAOE(const CATBActionParam& param,
                                                    const MonsterList& searched);
  MonsterList GetCoveredTargetCount_TargetEnemyWithAOE_TargetCentered(const CATBActionParam& param,
                                                                      const MonsterList& searched);
  MonsterList GetCoveredTargetCount_TargetFriends_IncludingSelf(const CATBActionParam& param,
                                                                const MonsterList& searched);
  MonsterList GetCoveredTargetCount_TargetLine(const CATBActionParam& param, const MonsterList& searched);
  MonsterList GetCoveredTargetCount_TargetSpotRanged(const CATBActionParam& param,
                                                     const MonsterList& searched);
  MonsterList GetCoveredTargetCount_SkeletalSlicer(const CATBActionParam& param);
  MonsterList GetCoveredTargetCount_BulletHell(const CATBActionParam& param);

 protected:
  SovoAIBrain_ATB_Monster& MyBrain() const;

 private:
  MonsterList TargetCenteredCover(const CATBActionParam& param, const MonsterList& searched,
                                  const char* message);

  std::optional<std::vector<SovoAIDecisionEntry*>> m_DecisionEntries;
  SovoVectorN m_DecisionEntryVector{0};
  SovoVectorN m_DecisionEntryNormal{0};
  SovoAIDecisionContext& m_DecisionContext;
  SovoAIBrain* m_TargetBrain = nullptr;
  SovoAIBrain* m_SubTargetBrain1 = nullptr;
  SovoAIBrain* m_SubTargetBrain2 = nullptr;
  SovoFloat m_WeightInBrain;
  eATBActionType m_ActionType;
  eDecisionTarget m_TargetType;
  int32_t m_Tick = -1;
  SovoFloat m_DecisionWeight;
  SovoVector2 m_TargetSpot;
  std::optional<MonsterList> m_CoveredTargets;
};

// The ion wall's decision: it aims halfway between the monster and its enemies, within the cast range.
class SovoAIDecision_IonWall : public SovoAIDecision {
 public:
  using SovoAIDecision::SovoAIDecision;
  SovoVector2 GetTargetSpot(SovoAIBrain* target1, SovoAIBrain* target2, SovoAIBrain* target3) override;
  using SovoAIDecision::GetTargetSpot;
  SovoVector2 EnemyTargetSpot() const { return m_EnemyTargetSpot; }

 private:
  SovoVector2 m_EnemyTargetSpot;
};

}  // namespace AILib
