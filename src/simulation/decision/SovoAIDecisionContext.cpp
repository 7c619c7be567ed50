/*
 * Turns one decision request into a single InputATB call on the owning monster. The monster stage
 * comes first; for a monster that is not defending, a wall stage and then a spot stage follow,
 * each reached only when the one before picked nothing, and Loot is the last resort. The stages
 * fill lists of raw pointers, while the string-keyed tables own the decisions and entries behind
 * them and are never emptied here. The order matters: the wall stage reads the enemies gathered by
 * the monster stage and clears the list that the spot stage appends to.
 */
#include "simulation/decision/SovoAIDecisionContext.h"

#include <algorithm>

#include "base/Enum.h"
#include "simulation/battle/SovoAIFlowManager.h"
#include "simulation/battle/SovoATBManager.h"
#include "simulation/battle/SovoWallManager.h"
#include "simulation/brain/SovoAIBrainKinds.h"
#include "simulation/brain/SovoAIBrain_ATB_Monster.h"
#include "simulation/brain/SovoAIDatabase.h"
#include "simulation/core/SovoContext.h"
#include "simulation/core/SovoDebug.h"
#include "simulation/decision/SovoAIDecision.h"
#include "simulation/decision/SovoAIDecisionEntry.h"
#include "simulation/facade/SovoFacadeRecords.h"

namespace AILib {

namespace {

// Returns a reference into the action's own parameters, so it must not outlive them, and
// ActionParam() must not be null.
const ATBBasicActionParam& Basic(const SovoAvailableActionData& data) {
  return data.ActionParam()->m_ATBActionParam.m_BasicActionParam;
}

}  // namespace

SovoAIDecisionContext::SovoAIDecisionContext(SovoAIBrain_ATB_Monster& myBrain) : m_MyBrain(myBrain) {}

// Defaulted here rather than in the header because the tables hold unique_ptrs to decision and
// entry types that are only forward-declared there; deleting them needs the full definitions.
SovoAIDecisionContext::~SovoAIDecisionContext() = default;

SovoContext& SovoAIDecisionContext::Context() const {
  return m_MyBrain.Context();
}

// --- one request ----------------------------------------------------------------------------------------

void SovoAIDecisionContext::MakeADecision() {
  // Runs even when no enemy turns out to be reachable, because the wall stage still needs the list
  // of all living enemies.
  ConstructContextForMonster();
  // Without a reachable enemy the candidates for allies and for the monster itself are not weighed
  // either, although they were built.
  if (!m_AvailableEnemyBrainList.empty()) {
    if (SovoAIDecision* picked = PickUpDecision(m_DecisionListForMonster)) {
      ApplyDecision(*picked);
      return;
    }
  }
  // A defending monster never goes for walls or spots; with nothing picked above it falls straight
  // through to looting.
  if (!m_MyBrain.Defense()) {
    ConstructContextForWall();
    if (SovoAIDecision* picked = PickUpDecision(m_DecisionListForWall)) {
      ApplyDecision(*picked);
      return;
    }
    ConstructContextForSpot();
    if (SovoAIDecision* picked = PickUpDecision(m_DecisionListForSpot)) {
      ApplyDecision(*picked);
      return;
    }
  }
  ApplyDummyDecision();
}

// Returns the heaviest decision, or null when the list is empty or nothing in it qualifies. The
// start value of -1 lets a weight of 0 win, and the strict comparison keeps the earlier of two
// equals: weights 0, 0.5 and 0.5 pick the second.
SovoAIDecision* SovoAIDecisionContext::PickUpDecision(const DecisionList& decisionList) {
  SovoFloat best = SovoFloat(-1.0f);
  SovoAIDecision* pick = nullptr;
  for (SovoAIDecision* decision : decisionList) {
    const SovoAvailableActionData* data = m_MyBrain.GetActionDataOfType(decision->ActionType());
    // Only actions of level 1 or higher are held to their cooldown. The skip comes before the
    // weighing, so a cooling action's entries are not evaluated in this pass and do not take part
    // in the order of random draws.
    if (data && data->ActionParam()->m_ATBActionParam.m_ExtraSkillParam.m_Level >= 1 &&
        !data->IsCoolDownReady(m_MyBrain.TurnsCount()))
      continue;
    const SovoFloat weight = decision->GetDecisionWeight();
    if (weight > best) {
      best = weight;
      pick = decision;
    }
  }
  return pick;
}

// Looks the action up again by type, since a decision stores no action id. An id of 0 means the
// monster has no such action and trips the assertion. Sub-targets are not passed on by id; the
// monster receives only the main target, or 0 for none, and the spot.
void SovoAIDecisionContext::ApplyDecision(SovoAIDecision& decision) {
  const SovoAvailableActionData* data = m_MyBrain.GetActionDataOfType(decision.ActionType());
  const int32_t actionId = data ? Basic(*data).m_ActionId : 0;
  SovoDebug::Assert(actionId > 0, "ApplyDecision Error");
  const int32_t targetId = decision.TargetBrain() ? decision.TargetBrain()->BrainId() : 0;
  m_MyBrain.InputATB(actionId, targetId, decision.GetTargetSpot());
}

// Relies on the monster owning a Loot action, just as the spot decisions do. Target id 0 together
// with its own position keeps it where it stands.
void SovoAIDecisionContext::ApplyDummyDecision() {
  const SovoAvailableActionData* data = m_MyBrain.GetActionDataOfType(eATBActionType::Loot);
  const int32_t actionId = data ? Basic(*data).m_ActionId : 0;
  SovoDebug::Assert(actionId > 0, "ApplyDummyDecision Error");
  m_MyBrain.InputATB(actionId, 0, m_MyBrain.BattleGridPosition());
}

// --- the lists ------------------------------------------------------------------------------------------

void SovoAIDecisionContext::ConstructContextForMonster() {
  ConstructEnemyBrainList();
  ConstructAllyBrainList();
  // Must come last: the candidates are formed from the enemy and ally lists filled just before.
  ConstructDecisionListForMonster();
}

// Needs the result of ConstructEnemyBrainList from the same request, because the choice of walls
// depends on whether any enemy is still alive.
void SovoAIDecisionContext::ConstructContextForWall() {
  ConstructWallBrainList();
  ConstructDecisionListForWall();
}

void SovoAIDecisionContext::ConstructContextForSpot() {
  ConstructDecisionListForSpot();
}

// Fills two lists in one pass: every living enemy, and the subset connected to the monster's cell.
// Attack candidates use the subset; the full list tells the wall stage that enemies remain behind
// walls.
void SovoAIDecisionContext::ConstructEnemyBrainList() {
  m_AllEnemyBrainList.clear();
  m_AvailableEnemyBrainList.clear();
  SovoWallManager& walls = Context().SovoWallManagerInstance();
  const SovoVector2 myPos = m_MyBrain.BattleGridPosition();
  Context().SovoAIDatabaseInstance().IterateAliveBrain_AIType_Defense(
      eSovoAIType::ATBMonster, !m_MyBrain.Defense(), [&](SovoAIBrain& brain) {
        // The cast relies on the iteration being restricted to the ATBMonster type.
        auto* enemy = static_cast<SovoAIBrain_ATB_Monster*>(&brain);
        m_AllEnemyBrainList.push_back(enemy);
        // When the whole space is connected, the test for each pair of positions can be skipped.
        if (walls.IsSpaceAllConnected() || walls.IsConnected(enemy->BattleGridPosition(), myPos))
          m_AvailableEnemyBrainList.push_back(enemy);
        return eBrainHandlerReturnValue::Continue;
      });
}

// Leaves out the monster itself, so actions that include the caster must add it separately. Unlike
// enemies, allies are not tested for reachability.
void SovoAIDecisionContext::ConstructAllyBrainList() {
  m_AllyBrainList.clear();
  Context().SovoAIDatabaseInstance().IterateAllBrain_AIType_Defense(
      eSovoAIType::ATBMonster, m_MyBrain.Defense(), [&](SovoAIBrain& brain) {
        if (!brain.Destroyed() && &brain != &m_MyBrain)
          m_AllyBrainList.push_back(static_cast<SovoAIBrain_ATB_Monster*>(&brain));
        return eBrainHandlerReturnValue::Continue;
      });
}

// Tests the id against all five parameters by plain equality, whichever win condition is active;
// the callers check the condition.
bool SovoAIDecisionContext::IsWinConditionParam(int32_t idAI) const {
  const SovoAIFlowManager& referee = Context().SovoAIFlowManagerInstance();
  const int32_t params[] = {referee.WinConditionParam1(), referee.WinConditionParam2(),
                            referee.WinConditionParam3(), referee.WinConditionParam4(),
                            referee.WinConditionParam5()};
  return std::find(std::begin(params), std::end(params), idAI) != std::end(params);
}

bool SovoAIDecisionContext::ReachesWall(const SovoAIBrain_Wall& wall) const {
  SovoWallManager& walls = Context().SovoWallManagerInstance();
  return walls.IsSpaceAllConnected() || walls.IsConnected(m_MyBrain.BattleGridPosition(), wall);
}

// Works in two passes. The first takes the walls that are themselves the goal, when the win
// condition is DestroyPortal and one of them is reachable. The second looks for walls to break
// through and runs only if the first found none.
void SovoAIDecisionContext::ConstructWallBrainList() {
  m_WallBrainList.clear();
  SovoAIDatabase& database = Context().SovoAIDatabaseInstance();
  if (Context().SovoAIFlowManagerInstance().WinCondition() == eWinCondition::DestroyPortal &&
      CanReachDestination()) {
    database.IterateAliveBrain_AIType(eSovoAIType::Wall, [&](SovoAIBrain& brain) {
      auto& wall = static_cast<SovoAIBrain_Wall&>(brain);
      // Reachability is tested again for each wall, because CanReachDestination is already true
      // when a single goal wall is connected.
      if (IsWinConditionParam(wall.IdAI()) && ReachesWall(wall)) m_WallBrainList.push_back(&wall);
      return eBrainHandlerReturnValue::Continue;
    });
  }
  // Breaking through makes sense while enemies are alive or the goal is cut off. With
  // DestroyCertainObject, no enemies left and the building reachable, the list stays empty and the
  // spot stage takes over.
  if (m_WallBrainList.empty() &&
      (!m_AllEnemyBrainList.empty() || (WinByReachDestination() && !CanReachDestination()))) {
    database.IterateAliveBrain_AIType(eSovoAIType::Wall, [&](SovoAIBrain& brain) {
      auto& wall = static_cast<SovoAIBrain_Wall&>(brain);
      if (wall.AIClass() == 1 && ReachesWall(wall)) m_WallBrainList.push_back(&wall);
      return eBrainHandlerReturnValue::Continue;
    });
  }
}

// --- the candidates -------------------------------------------------------------------------------------

void SovoAIDecisionContext::ConstructDecisionListForMonster() {
  // Only the list is cleared; the decisions stay in their table and are found again by key. The
  // order of the available actions carries over into the list and so settles ties.
  m_DecisionListForMonster.clear();
  const SovoAvailableActionList& actions = m_MyBrain.AvailableActionList();
  for (int32_t i = 0; i < actions.Count(); ++i)
    AddDecisionForMonster(actions.Item(i));
}

// Forms the candidates for one action, after dropping actions that the monster cannot use now. The
// action's target type determines which brains it is paired with.
void SovoAIDecisionContext::AddDecisionForMonster(const SovoAvailableActionData& availableActionData) {
  const ATBBasicActionParam& basic = Basic(availableActionData);
  // Loot is kept for the spot stage and the fallback, so it never competes with attacks here.
  if (basic.m_ActionType == eATBActionType::Loot) return;
  // The action whose id equals SkillId2 is offered from awaken level 2 upwards.
  if (basic.m_ActionId == m_MyBrain.SkillId2() && m_MyBrain.SpawningInfo()->m_SpawningInfo.m_AwakenLevel <= 1)
    return;
  if (!Context().SovoATBManagerInstance().CanUseActionPoint(m_MyBrain, *availableActionData.ActionParam()))
    return;
  const eATBActionType type = basic.m_ActionType;
  const SovoFloat weight = availableActionData.Weight();
  // A default spot marks these candidates as aimed at brains, and GetKeyWord then leaves the spot
  // out of the key.
  const SovoVector2 noSpot;
  auto add = [&](SovoAIBrain* target, SovoAIBrain* sub1 = nullptr, SovoAIBrain* sub2 = nullptr) {
    AddDecision(type, eDecisionTarget::Monster, target, sub1, sub2, noSpot, weight);
  };
  const MonsterList& enemies = m_AvailableEnemyBrainList;
  switch (basic.m_TargetType) {
    case eATBTargetType::SelfCenteredAOE:
      // A single candidate is enough, since the area surrounds the monster; the null target
      // reaches InputATB as id 0.
      add(nullptr);
      break;
    case eATBTargetType::TargetEnemy_TargetCentered:
    case eATBTargetType::TargetEnemy_SelfCentered:
      for (SovoAIBrain_ATB_Monster* enemy : enemies)
        add(enemy);
      break;
    case eATBTargetType::TargetFriends_WithoutSelf:
      for (SovoAIBrain_ATB_Monster* ally : m_AllyBrainList)
        add(ally);
      break;
    case eATBTargetType::TargetFriends_IncludingSelf:
      for (SovoAIBrain_ATB_Monster* ally : m_AllyBrainList)
        add(ally);
      // Added after the allies, so an ally of equal weight is preferred to the monster itself.
      add(&m_MyBrain);
      break;
    case eATBTargetType::TargetLine:
    case eATBTargetType::TargetSpotRanged: {
      const size_t n = enemies.size();
      // Guards the access to the first enemy below.
      if (n == 0) break;
      // Combines up to three enemies in list order. One enemy gives this candidate alone, and two
      // give this pair plus each enemy singly.
      add(enemies[0], n > 1 ? enemies[1] : nullptr, n > 2 ? enemies[2] : nullptr);
      // From three enemies on, every pair is added but no single targets, and the only triple is
      // the first three. Four enemies give 1 triple and 6 pairs, so 7 candidates; the number of
      // pairs grows as n(n-1)/2.
      if (n >= 3) {
        for (size_t i = 0; i < n; ++i)
          for (size_t j = i + 1; j < n; ++j)
            add(enemies[i], enemies[j]);
      } else if (n == 2) {
        add(enemies[0]);
        add(enemies[1]);
      }
      break;
    }
    default:
      // Fan-shaped and building actions have no candidate rule: the AI does not choose them. This used to
      // abort the whole request, which stopped an AI-driven monster that merely owned such an action.
      break;
  }
}

void SovoAIDecisionContext::ConstructDecisionListForWall() {
  m_DecisionListForWall.clear();
  AddDecisionForWall();
}

void SovoAIDecisionContext::AddDecisionForWall() {
  // The spot list is emptied here, not in ConstructDecisionListForSpot, so this must run before
  // the spot stage or spots from an earlier request would remain.
  m_DecisionListForSpot.clear();
  // Walls are always attacked with Combo at weight 1, without the action point check used for
  // monsters.
  for (SovoAIBrain_Wall* wall : m_WallBrainList)
    AddDecision(eATBActionType::Combo, eDecisionTarget::Wall, wall, nullptr, nullptr, SovoVector2(),
                SovoFloat(1.0f));
}

// Appends to a list that the wall stage has already emptied. Win conditions not named in the
// switch add nothing, which leaves the request to the Loot fallback.
void SovoAIDecisionContext::ConstructDecisionListForSpot() {
  const SovoAIFlowManager& referee = Context().SovoAIFlowManagerInstance();
  switch (referee.WinCondition()) {
    case eWinCondition::DestroyCertainObject: {
      const int32_t params[] = {referee.WinConditionParam1(), referee.WinConditionParam2(),
                                referee.WinConditionParam3(), referee.WinConditionParam4(),
                                referee.WinConditionParam5()};
      // Parameters of 0 or less are skipped. A repeated parameter lists the same cached decision
      // twice, which does not change the pick.
      for (int32_t param : params)
        if (param > 0) AddDecisionForSpot(param, eSovoAIType::Building);
      break;
    }
    case eWinCondition::MonsterReachesCertainLocation:
      // The id 0 is not used for matching, as every living area of this type is accepted.
      AddDecisionForSpot(0, eSovoAIType::ATBTriggerAreaEndGame);
      break;
    default:
      break;
  }
}

// Uses the brain's position as the destination and passes no target brain, so the monster gets a
// place to go to rather than something to hit. Reachability is not tested here.
void SovoAIDecisionContext::AddDecisionForSpot(int32_t buildingType, eSovoAIType aiType) {
  Context().SovoAIDatabaseInstance().IterateAliveBrain_AIType(aiType, [&](SovoAIBrain& brain) {
    if (brain.IdAI() == buildingType || aiType == eSovoAIType::ATBTriggerAreaEndGame)
      AddDecision(eATBActionType::Loot, eDecisionTarget::Spot, nullptr, nullptr, nullptr,
                  brain.BattleGridPosition(), SovoFloat(1.0f));
    return eBrainHandlerReturnValue::Continue;
  });
}

// --- the caches -----------------------------------------------------------------------------------------

std::string SovoAIDecisionContext::GetKeyWord(const std::string& name, const SovoAIBrain* target,
                                              const SovoAIBrain* subTarget1, const SovoAIBrain* subTarget2,
                                              SovoVector2 targetSpot) {
  int64_t v = 0;
  int32_t c = 0;
  if (target) {
    // The multiplication is done unsigned so that it wraps instead of overflowing a signed int.
    // Read back as int32, an even id n becomes -n and an odd one 2147483648 - n: id 2 gives -2, id
    // 3 gives 2147483645.
    const uint32_t product = static_cast<uint32_t>(target->BrainId()) * 2147483647u;
    v = static_cast<int32_t>(product);
    c = 1;
  }
  if (subTarget1) {
    v += subTarget1->BrainId();
    // This is a bitwise or with decimal 10: 1 | 10 is 11, and a second sub-target adds 10 to make
    // 21. Target 2 with sub-targets 5 and 7 gives v = -2 + 5 + 7 = 10, so the key ends in
    // "_10.21".
    c |= 10;
  }
  if (subTarget2) {
    v += subTarget2->BrainId();
    c += 10;
  }
  std::string key = name + "_" + std::to_string(v) + "." + std::to_string(c);
  if (targetSpot != SovoVector2()) key += targetSpot.ToString();
  return key;
}

SovoAIDecision* SovoAIDecisionContext::AddDecision(eATBActionType actionType, eDecisionTarget targetType,
                                                   SovoAIBrain* target, SovoAIBrain* subTarget1,
                                                   SovoAIBrain* subTarget2, SovoVector2 targetSpot,
                                                   SovoFloat weightInBrain) {
  DecisionTable* table = DecisionTableOf(targetType);
  SovoDebug::Assert(table != nullptr, "unknown decision target " + base::EnumToString(targetType));
  const std::string name = base::EnumToString(actionType) + " " + base::EnumToString(targetType);
  const std::string key = GetKeyWord(name, target, subTarget1, subTarget2, targetSpot);
  auto found = table->find(key);
  // On a hit the stored decision is reused as it is, and the weightInBrain passed in has no
  // effect.
  if (found == table->end()) {
    std::unique_ptr<SovoAIDecision> created;
    // Loot uses the constructor that takes a spot, so target and sub-targets are dropped for it.
    if (actionType == eATBActionType::Loot)
      created = std::make_unique<SovoAIDecision>(actionType, targetType, *this, targetSpot, weightInBrain);
    else if (actionType == eATBActionType::Skill_Gatie_IonWall)
      created = std::make_unique<SovoAIDecision_IonWall>(actionType, targetType, *this, target, subTarget1,
                                                         subTarget2, weightInBrain);
    else
      created = std::make_unique<SovoAIDecision>(actionType, targetType, *this, target, subTarget1,
                                                 subTarget2, weightInBrain);
    // Stored before its entries are built, so that a failing entry leaves it cached and unconstructed.
    SovoAIDecision& decision = *created;
    // The reference taken above stays valid, because the move hands over the same object; created
    // itself is null from here on.
    found = table->emplace(key, std::move(created)).first;
    // Runs once per cached decision. The result is not checked here, since the overload below asks
    // Constructed(); a failed decision is not built again on later hits.
    decision.ConstructDecision();
  }
  SovoAIDecision& decision = *found->second;
  AddDecision(decision);
  // The pointer is returned even if the decision was left out of the list, so a non-null result
  // does not mean it will be weighed.
  return &decision;
}

// Keeps decisions without entries out of the lists, so PickUpDecision never weighs one. The error
// is logged again each time such a candidate comes up.
void SovoAIDecisionContext::AddDecision(SovoAIDecision& decision) {
  if (!decision.Constructed()) {
    SovoDebug::LogError("Decision problem with " + std::to_string(m_MyBrain.BrainId()));
    return;
  }
  DecisionListOf(decision.TargetType())->push_back(&decision);
}

// Decisions that ask for the same name, targets and spot share one entry object. The table keeps
// ownership, and the reference stays valid as other entries are added.
SovoAIDecisionEntry& SovoAIDecisionContext::GenerateAIDecisionEntry(const std::string& entryName,
                                                                    SovoAIBrain* targetBrain,
                                                                    SovoAIBrain* subTarget1,
                                                                    SovoAIBrain* subTarget2,
                                                                    SovoVector2 targetSpot) {
  const std::string key = GetKeyWord(entryName, targetBrain, subTarget1, subTarget2, targetSpot);
  auto found = m_DecisionEntryTable.find(key);
  if (found != m_DecisionEntryTable.end()) return *found->second;
  // The spot takes part in the key only; it is not handed to the new entry.
  std::unique_ptr<SovoAIDecisionEntry> entry =
      CreateDecisionEntry(entryName, *this, targetBrain, subTarget1, subTarget2);
  return *m_DecisionEntryTable.emplace(key, std::move(entry)).first->second;
}

// --- queries --------------------------------------------------------------------------------------------

SovoAIDecisionContext::DecisionList* SovoAIDecisionContext::DecisionListOf(eDecisionTarget targetType) {
  switch (targetType) {
    case eDecisionTarget::Monster:
      return &m_DecisionListForMonster;
    case eDecisionTarget::Wall:
      return &m_DecisionListForWall;
    case eDecisionTarget::Spot:
      return &m_DecisionListForSpot;
  }
  return nullptr;
}

SovoAIDecisionContext::DecisionTable* SovoAIDecisionContext::DecisionTableOf(eDecisionTarget targetType) {
  switch (targetType) {
    case eDecisionTarget::Monster:
      return &m_DecisionTableForMonster;
    case eDecisionTarget::Wall:
      return &m_DecisionTableForWall;
    case eDecisionTarget::Spot:
      return &m_DecisionTableForSpot;
  }
  return nullptr;
}

// The cast shares one switch between the const and non-const lookups. It does not break constness,
// because DecisionListOf only takes an address and the result is const again; GetDecisionTable
// does the same.
const SovoAIDecisionContext::DecisionList* SovoAIDecisionContext::GetDecisionList(
    eDecisionTarget targetType) const {
  return const_cast<SovoAIDecisionContext*>(this)->DecisionListOf(targetType);
}

const SovoAIDecisionContext::DecisionTable* SovoAIDecisionContext::GetDecisionTable(
    eDecisionTarget targetType) const {
  return const_cast<SovoAIDecisionContext*>(this)->DecisionTableOf(targetType);
}

// The list for the monster's own side does not contain the monster itself.
const SovoAIDecisionContext::MonsterList& SovoAIDecisionContext::GetBrainList(bool defense) const {
  return defense == m_MyBrain.Defense() ? m_AllyBrainList : m_AvailableEnemyBrainList;
}

// For other win conditions the wall stage looks only at whether enemies are alive.
bool SovoAIDecisionContext::WinByReachDestination() const {
  switch (Context().SovoAIFlowManagerInstance().WinCondition()) {
    case eWinCondition::DestroyPortal:
    case eWinCondition::DestroyCertainObject:
    case eWinCondition::MonsterReachesCertainLocation:
      return true;
    default:
      return false;
  }
}

// Answers whether at least one goal of the current win condition is connected to the monster's
// cell. A win condition without a place to reach gives false, unless the whole space is connected,
// which gives true before the condition is looked at.
bool SovoAIDecisionContext::CanReachDestination() const {
  SovoContext& context = Context();
  SovoWallManager& walls = context.SovoWallManagerInstance();
  if (walls.IsSpaceAllConnected()) return true;
  const SovoVector2 myPos = m_MyBrain.BattleGridPosition();
  bool reached = false;
  // Stops at the first brain that passes the test, since one reachable goal is enough.
  auto visit = [&](eSovoAIType type, auto&& test) {
    context.SovoAIDatabaseInstance().IterateAliveBrain_AIType(type, [&](SovoAIBrain& brain) {
      if (!test(brain)) return eBrainHandlerReturnValue::Continue;
      reached = true;
      return eBrainHandlerReturnValue::Break;
    });
  };
  switch (context.SovoAIFlowManagerInstance().WinCondition()) {
    case eWinCondition::DestroyPortal:
      // Walls are tested by the wall itself, while buildings and areas are tested by their grid
      // position.
      visit(eSovoAIType::Wall, [&](SovoAIBrain& brain) {
        return IsWinConditionParam(brain.IdAI()) &&
               walls.IsConnected(myPos, static_cast<SovoAIBrain_Wall&>(brain));
      });
      break;
    case eWinCondition::DestroyCertainObject:
      visit(eSovoAIType::Building, [&](SovoAIBrain& brain) {
        return IsWinConditionParam(brain.IdAI()) && walls.IsConnected(myPos, brain.BattleGridPosition());
      });
      break;
    case eWinCondition::MonsterReachesCertainLocation:
      visit(eSovoAIType::ATBTriggerAreaEndGame,
            [&](SovoAIBrain& brain) { return walls.IsConnected(myPos, brain.BattleGridPosition()); });
      break;
    default:
      break;
  }
  return reached;
}

// Counts every available action, whether or not it can be paid for now, and returns -1 for a
// monster without actions.
int32_t SovoAIDecisionContext::GetMaxSkillPointCost(const SovoAIBrain_ATB_Monster& brain) {
  int32_t most = -1;
  const SovoAvailableActionList& actions = brain.AvailableActionList();
  for (int32_t i = 0; i < actions.Count(); ++i)
    most = std::max(most, Basic(actions.Item(i)).m_ActionPoint);
  return most;
}

int32_t SovoAIDecisionContext::MaxSkillPointCost() {
  // Here -1 means not yet computed. The ally list must already be filled at the first call: with
  // own cost 3 and allies at 5 and 2 the result is 5, and it stays 5 when the allies change.
  if (m_MaxSkillPointCost == -1) {
    int32_t most = GetMaxSkillPointCost(m_MyBrain);
    for (const SovoAIBrain_ATB_Monster* ally : m_AllyBrainList)
      most = std::max(most, GetMaxSkillPointCost(*ally));
    m_MaxSkillPointCost = most;
  }
  return m_MaxSkillPointCost;
}

}  // namespace AILib
