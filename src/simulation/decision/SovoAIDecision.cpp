/*
 * Scores one possible action of a monster and works out where it would land and whom it would hit.
 * ConstructDecision() turns the weight rows for an action and target type into entries, and
 * GetDecisionWeight() then combines their lengths into one number per tick. Target spots come from
 * the target brains or a fixed position, and the area searches build on them. The shared decision
 * context supplies the acting brain, the ally and enemy lists and the entries.
 */
#include "simulation/decision/SovoAIDecision.h"

#include "base/Enum.h"
#include "simulation/ammo/SovoAOERange.h"
#include "simulation/battle/SovoGatieIonWallUtility.h"
#include "simulation/brain/SovoAIBrain_ATB_Monster.h"
#include "simulation/brain/SovoUtility.h"
#include "simulation/core/SovoContext.h"
#include "simulation/core/SovoDebug.h"
#include "simulation/core/SovoTime.h"
#include "simulation/decision/SovoAIDecisionContext.h"
#include "simulation/decision/SovoAIDecisionEntry.h"
#include "simulation/facade/SovoFacadeRecords.h"

namespace AILib {

SovoAIDecision::SovoAIDecision(eATBActionType actionType, eDecisionTarget targetType,
                               SovoAIDecisionContext& context, SovoAIBrain* target, SovoAIBrain* subTarget1,
                               SovoAIBrain* subTarget2, SovoFloat weightInBrain)
    : m_DecisionContext(context),
      m_TargetBrain(target),
      m_SubTargetBrain1(subTarget1),
      m_SubTargetBrain2(subTarget2),
      m_WeightInBrain(weightInBrain),
      m_ActionType(actionType),
      m_TargetType(targetType) {}

// For a decision aimed at a place: GetTargetSpot() returns this spot unchanged as long as all
// three brain pointers are null.
SovoAIDecision::SovoAIDecision(eATBActionType actionType, eDecisionTarget targetType,
                               SovoAIDecisionContext& context, SovoVector2 targetSpot,
                               SovoFloat weightInBrain)
    : m_DecisionContext(context),
      m_WeightInBrain(weightInBrain),
      m_ActionType(actionType),
      m_TargetType(targetType),
      m_TargetSpot(targetSpot) {}

SovoAIDecision::~SovoAIDecision() = default;

SovoContext& SovoAIDecision::Context() const {
  return m_DecisionContext.Context();
}

SovoAIBrain_ATB_Monster& SovoAIDecision::MyBrain() const {
  return m_DecisionContext.MyBrain();
}

const CATBActionParam& SovoAIDecision::ActionParam() const {
  // The acting monster must own an action of this type, otherwise the assertion throws before the
  // pointer is used. Every area search that starts from GetCoveredTarget() depends on this lookup.
  SovoAvailableActionData* data = MyBrain().GetActionDataOfType(m_ActionType);
  SovoDebug::Assert(data != nullptr, "no available action " + base::EnumToString(m_ActionType));
  return *data->ActionParam();
}

// --- construction ---------------------------------------------------------------------------------------

bool SovoAIDecision::ConstructDecision() {
  return ConstructDecision(m_ActionType, m_TargetType);
}

std::optional<std::vector<DecisionParam>> SovoAIDecision::GetDecisionParamList(
    eATBActionType actionType, eDecisionTarget targetType) const {
  return SovoAILibInterface::Instance().ConstructDecisionParams(actionType, targetType);
}

bool SovoAIDecision::ConstructDecision(eATBActionType actionType, eDecisionTarget targetType) {
  std::optional<std::vector<DecisionParam>> rows = GetDecisionParamList(actionType, targetType);
  // No rows means failure: the error is logged and the members keep what they held before. The new
  // lists are built in locals and moved in only at the end.
  if (!rows) {
    SovoDebug::LogError("ConstructDecision Error: " + base::EnumToString(actionType));
    return false;
  }
  const int count = static_cast<int>(rows->size());
  // The decision keeps plain pointers to entries generated by its context and does not delete
  // them, so they must outlive their use here.
  std::vector<SovoAIDecisionEntry*> entries;
  entries.reserve(rows->size());
  SovoVectorN normal(count);
  for (int i = 0; i < count; ++i) {
    const DecisionParam& row = (*rows)[static_cast<size_t>(i)];
    entries.push_back(&m_DecisionContext.GenerateAIDecisionEntry(
        row.m_Entry, m_TargetBrain, m_SubTargetBrain1, m_SubTargetBrain2, m_TargetSpot));
    normal[i] = row.m_Weight;
  }
  // Scales the row weights to a vector of length one, so 3 and 4 become 0.6 and 0.8. An empty row
  // list skips this and later yields a weight of zero.
  if (count > 0) normal.Normalize();
  m_DecisionEntryNormal = std::move(normal);
  m_DecisionEntryVector = SovoVectorN(count);
  m_DecisionEntries = std::move(entries);
  return true;
}

// --- weight ---------------------------------------------------------------------------------------------

void SovoAIDecision::SetDecisionForEntries() {
  // Entries are absent until ConstructDecision() has succeeded, and then there is nothing to bind.
  if (!m_DecisionEntries) return;
  for (SovoAIDecisionEntry* entry : *m_DecisionEntries)
    entry->SetDecision(this);
}

SovoFloat SovoAIDecision::GetDecisionWeight() {
  // Binding happens even when the weight comes from the cache, so after this call the entries
  // always point to this decision.
  SetDecisionForEntries();
  const int32_t tick = Context().SovoTimeInstance().TickCount();
  // The weight is computed once per tick; a change made later in the same tick shows up only at
  // the next one.
  if (tick != m_Tick) {
    m_DecisionWeight = CalculateDecisionWeight();
    m_Tick = tick;
  }
  return m_DecisionWeight;
}

SovoFloat SovoAIDecision::CalculateDecisionWeight() {
  if (!m_DecisionEntries || m_DecisionEntries->empty()) return SovoFloat::ZERO;
  // Each length is multiplied by its normal here and again in the dot product, so normals count
  // squared. Lengths 1 and 0.5 with normals 0.6 and 0.8 give 0.36 + 0.32 = 0.68, before the factor
  // m_WeightInBrain.
  for (int i = 0; i < m_DecisionEntryVector.Dimension(); ++i)
    m_DecisionEntryVector[i] =
        (*m_DecisionEntries)[static_cast<size_t>(i)]->GetEntryLength() * m_DecisionEntryNormal[i];
  return SovoVectorN::Dot(m_DecisionEntryVector, m_DecisionEntryNormal) * m_WeightInBrain;
}

// --- spots ----------------------------------------------------------------------------------------------

SovoVector2 SovoAIDecision::GetTargetSpot() {
  // With at least one brain present the spot follows the brains' current positions and overwrites
  // the stored one.
  if (m_TargetBrain || m_SubTargetBrain1 || m_SubTargetBrain2)
    m_TargetSpot = GetTargetSpot(m_TargetBrain, m_SubTargetBrain1, m_SubTargetBrain2);
  return m_TargetSpot;
}

SovoVector2 SovoAIDecision::GetTargetSpot(SovoAIBrain* target1, SovoAIBrain* target2, SovoAIBrain* target3) {
  SovoVector2 sum;
  int32_t count = 0;
  // Averages the positions of the brains that are present: (2, 0) and (6, 4) give (4, 2). With
  // none, the result is a default vector and the division is skipped.
  for (SovoAIBrain* target : {target1, target2, target3}) {
    if (!target) continue;
    sum = sum + target->Position();
    ++count;
  }
  return count == 0 ? SovoVector2() : sum / count;
}

SovoVector2 SovoAIDecision_IonWall::GetTargetSpot(SovoAIBrain* target1, SovoAIBrain* target2,
                                                  SovoAIBrain* target3) {
  // Keeps the enemies' average separately, because the returned spot is a different one: the point
  // halfway to the acting monster, then fitted to the action's range. Enemies at (10, 0) and a
  // monster at (2, 0) give (6, 0) before that fitting.
  m_EnemyTargetSpot = SovoAIDecision::GetTargetSpot(target1, target2, target3);
  const SovoVector2 middle = (m_EnemyTargetSpot + MyBrain().Position()) / 2;
  return SovoUtility::GetTargetSpotWithinRange(middle, MyBrain(), ActionParam());
}

// --- covered targets ------------------------------------------------------------------------------------

void SovoAIDecision::GetCoveredTarget(MonsterList& coveredTargets, MonsterList& searched) {
  const CATBActionParam& param = ActionParam();
  const eATBTargetType targetType = param.m_ATBActionParam.m_BasicActionParam.m_TargetType;
  // A self-centred area counts as friendly unless its search mode is Enemy; the other target types
  // outside the two friend kinds search the enemies.
  const bool friends = targetType == eATBTargetType::TargetFriends_WithoutSelf ||
                       targetType == eATBTargetType::TargetFriends_IncludingSelf ||
                       (targetType == eATBTargetType::SelfCenteredAOE &&
                        SovoUtility::GetTargetSearchMode(param) != eATBTargetSearchMode::Enemy);
  searched = friends ? m_DecisionContext.AllyBrainList() : m_DecisionContext.AvailableEnemyBrainList();
  // The covered list is computed on the first call and reused afterwards, while the searched list
  // is fetched anew each time.
  if (!m_CoveredTargets) {
    const ATBExtraSkillParam& extra = param.m_ATBActionParam.m_ExtraSkillParam;
    switch (m_ActionType) {
      case eATBActionType::Skill_BulletHell:
        m_CoveredTargets = GetCoveredTargetCount_BulletHell(param);
        break;
      case eATBActionType::Skill_SpikedClub:
        m_CoveredTargets = MonsterList{&MyBrain()};
        break;
      case eATBActionType::Skill_SkeletalSlicer:
        m_CoveredTargets = GetCoveredTargetCount_SkeletalSlicer(param);
        break;
      case eATBActionType::Skill_Gatie_RageBoost:
        // Takes the whole searched list, with no distance test.
        m_CoveredTargets = searched;
        break;
      default:
        // Tested before the zero-range case below, so a self-centred area never falls back to the
        // single target.
        if (targetType == eATBTargetType::SelfCenteredAOE) {
          m_CoveredTargets = GetCoveredTargetCount_SelfCenteredAOE(param, searched);
        } else if (extra.m_Level > 0 && extra.m_AOERange == SovoFloat::ZERO) {
          // A skill with a level but no area hits its target alone, or nobody without one. The
          // static cast requires the target to be a monster brain.
          MonsterList alone;
          if (m_TargetBrain) alone.push_back(static_cast<SovoAIBrain_ATB_Monster*>(m_TargetBrain));
          m_CoveredTargets = alone;
        } else {
          switch (targetType) {
            case eATBTargetType::TargetEnemy_TargetCentered:
            case eATBTargetType::TargetEnemy_SelfCentered:
              m_CoveredTargets = GetCoveredTargetCount_TargetEnemyWithAOE_TargetCentered(param, searched);
              break;
            case eATBTargetType::TargetFriends_IncludingSelf:
              m_CoveredTargets = GetCoveredTargetCount_TargetFriends_IncludingSelf(param, searched);
              break;
            case eATBTargetType::TargetLine:
              m_CoveredTargets = GetCoveredTargetCount_TargetLine(param, searched);
              break;
            case eATBTargetType::TargetSpotRanged:
              m_CoveredTargets = GetCoveredTargetCount_TargetSpotRanged(param, searched);
              break;
            default:
              // Throws before anything is cached, so the next call runs the selection again.
              SovoDebug::Fail("unknown target type " + base::EnumToString(targetType) + "  " +
                              std::to_string(MyBrain().IdAI()));
          }
        }
    }
  }
  coveredTargets = *m_CoveredTargets;
  // Both lists must belong to the same side; only the first members are compared, and an empty
  // list skips the check. SpikedClub covers the monster itself, so its searched list has to hold
  // the monster's own side.
  if (!coveredTargets.empty() && !searched.empty())
    SovoDebug::Assert(coveredTargets.front()->Defense() == searched.front()->Defense(), "");
}

SovoAIDecision::MonsterList SovoAIDecision::GetCoveredTargetCount_SelfCenteredAOE(
    const CATBActionParam& param, const MonsterList& searched) {
  const SovoFloat range = param.m_ATBActionParam.m_ExtraSkillParam.m_AOERange;
  MonsterList covered;
  // Compares squared distances, which needs no square root. The limit is exclusive: with range 3
  // an offset of (2, 2) gives 8 < 9 and counts, while (3, 0) gives 9 and does not.
  for (SovoAIBrain_ATB_Monster* member : searched)
    if ((member->Position() - MyBrain().Position()).sqrMagnitude() < range * range) covered.push_back(member);
  return covered;
}

SovoAIDecision::MonsterList SovoAIDecision::TargetCenteredCover(const CATBActionParam& param,
                                                                const MonsterList& searched,
                                                                const char* message) {
  const SovoFloat range = param.m_ATBActionParam.m_ExtraSkillParam.m_AOERange;
  SovoDebug::Assert(range > SovoFloat::ZERO, message);
  MonsterList covered;
  for (SovoAIBrain_ATB_Monster* member : searched) {
    // The target itself is taken without a distance test, but only if it is in the searched list.
    // Without a target the result is empty.
    if (member == m_TargetBrain ||
        (m_TargetBrain && (member->Position() - m_TargetBrain->Position()).sqrMagnitude() < range * range))
      covered.push_back(member);
  }
  return covered;
}

SovoAIDecision::MonsterList SovoAIDecision::GetCoveredTargetCount_TargetEnemyWithAOE_TargetCentered(
    const CATBActionParam& param, const MonsterList& searched) {
  return TargetCenteredCover(param, searched, "GetCoveredTargetCount_TargetEnemyWithAOE_TargetCentered");
}

SovoAIDecision::MonsterList SovoAIDecision::GetCoveredTargetCount_TargetFriends_IncludingSelf(
    const CATBActionParam& param, const MonsterList& searched) {
  return TargetCenteredCover(param, searched, "GetCoveredTargetCount_TargetEnemyWithAOE");
}

SovoAIDecision::MonsterList SovoAIDecision::GetCoveredTargetCount_TargetLine(const CATBActionParam& param,
                                                                             const MonsterList& searched) {
  SovoFloat castRange = param.m_ATBActionParam.m_BasicActionParam.m_CastRange;
  // A cast range of zero means the action sets none, and the monster's attack range takes its
  // place.
  if (castRange == SovoFloat::ZERO) castRange = MyBrain().AttackRange();
  const SovoFloat aoeRange = param.m_ATBActionParam.m_ExtraSkillParam.m_AOERange;
  SovoDebug::Assert(castRange > SovoFloat::ZERO && aoeRange > SovoFloat::ZERO,
                    "GetCoveredTargetCount_TargetLine");
  const SovoVector2 start = MyBrain().Position();
  // The range test expects the direction across the line, not along it: a target at offset (4, 0)
  // gives a unit vector on the second axis.
  const SovoVector2 direction = SovoVector2::Perpendicular(GetTargetSpot() - start).normalized();
  MonsterList covered;
  for (SovoAIBrain_ATB_Monster* member : searched)
    if (SovoUtility::InLinearRangeWithPerpendicularDir(direction, start, member->Position(), castRange,
                                                       aoeRange))
      covered.push_back(member);
  return covered;
}

SovoAIDecision::MonsterList SovoAIDecision::GetCoveredTargetCount_TargetSpotRanged(
    const CATBActionParam& param, const MonsterList& searched) {
  const SovoFloat range = param.m_ATBActionParam.m_ExtraSkillParam.m_AOERange;
  SovoDebug::Assert(range > SovoFloat::ZERO, "GetCoveredTargetCount_TargetEnemyWithAOE");
  // Read once before the loop, so all members are measured against the same spot.
  const SovoVector2 spot = GetTargetSpot();
  MonsterList covered;
  for (SovoAIBrain_ATB_Monster* member : searched)
    if ((member->Position() - spot).sqrMagnitude() < range * range) covered.push_back(member);
  return covered;
}

SovoAIDecision::MonsterList SovoAIDecision::GetCoveredTargetCount_SkeletalSlicer(
    const CATBActionParam& param) {
  SovoAOERange_SkeletalSlicer slicer(&MyBrain(), GetTargetSpot());
  slicer.SearchTarget(param);
  MonsterList covered;
  // Up to three hits, in the order up, down, middle; empty slots are dropped, so the first one
  // found leads the list that GetCoveredTarget() checks.
  for (SovoAIBrain_ATB_Monster* found : {slicer.TargetUp(), slicer.TargetDown(), slicer.TargetMiddle()})
    if (found) covered.push_back(found);
  return covered;
}

SovoAIDecision::MonsterList SovoAIDecision::GetCoveredTargetCount_BulletHell(const CATBActionParam& param) {
  SovoAOERange_BulletHell lanes(&MyBrain());
  // Unlike the slicer, which gets the spot at construction, the lanes receive it with the search.
  // The result holds at most two monsters, left before right.
  lanes.SearchTarget(GetTargetSpot(), param);
  MonsterList covered;
  for (SovoAIBrain_ATB_Monster* found : {lanes.LTarget(), lanes.RTarget()})
    if (found) covered.push_back(found);
  return covered;
}

}  // namespace AILib
