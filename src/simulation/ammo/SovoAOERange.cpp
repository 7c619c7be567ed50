/*
 * Finds the battle monsters that an area action hits besides its main target. The search filters
 * living monsters by side and by wall connection, then asks the shape's IsSubTargetInAOERange
 * about each one left. The circle, line and fan judge a candidate by its position alone. The
 * two-lane and three-lane shapes instead give each lane one enemy, keep those picks in the object,
 * and answer whether the candidate is one of them.
 */
#include "simulation/ammo/SovoAOERange.h"

#include <algorithm>
#include <array>

#include "simulation/battle/SovoConstants.h"
#include "simulation/battle/SovoWallManager.h"
#include "simulation/brain/SovoAIBrain_ATB_Monster.h"
#include "simulation/brain/SovoAIDatabase.h"
#include "simulation/brain/SovoUtility.h"
#include "simulation/core/SovoContext.h"
#include "simulation/math/SovoMath.h"

namespace AILib {

namespace {

// One shared default action stands in for a missing one, so callers can read its ranges without a
// null check.
const CATBActionParam& ActionOf(const CAmmoParam& ammoParam) {
  static const CATBActionParam kNone;
  return ammoParam.m_AmmoParam.m_ActionParamObj ? *ammoParam.m_AmmoParam.m_ActionParamObj : kNone;
}

bool IsMage(const SovoAIBrain& brain) {
  return brain.AIType() == eSovoAIType::ATBMonster &&
         brain.AIClass() == static_cast<int32_t>(eSovoATBMonsterClass::Mage);
}

// The enemies of the attacker that are battle monsters, in database order.
std::vector<SovoAIBrain_ATB_Monster*> EnemyMonsters(const SovoAIBrain& attacker) {
  std::vector<SovoAIBrain_ATB_Monster*> enemies;
  attacker.Context().SovoAIDatabaseInstance().IterateAliveBrain_AIType_Defense(
      eSovoAIType::ATBMonster, !attacker.Defense(), [&enemies](SovoAIBrain& brain) {
        if (auto* monster = dynamic_cast<SovoAIBrain_ATB_Monster*>(&brain)) enemies.push_back(monster);
        return eBrainHandlerReturnValue::Continue;
      });
  return enemies;
}

}  // namespace

// Hits are added to m_BrainsInAOERange, which is not cleared here, so a second search with the
// same object adds to the first one's result.
void SovoAOERange::SearchAllMonstersInAOERange(SovoAIBrain* attacker, SovoAIBrain* atbTarget,
                                               SovoVector2 atbTargetSpot, const CAmmoParam& mainAmmoParam) {
  const eATBTargetSearchMode mode = SovoUtility::GetTargetSearchMode(ActionOf(mainAmmoParam));
  SovoContext& context = attacker->Context();
  SovoWallManager& walls = context.SovoWallManagerInstance();
  context.SovoAIDatabaseInstance().IterateAliveBrain_AIType(eSovoAIType::ATBMonster, [&](SovoAIBrain& brain) {
    auto* candidate = dynamic_cast<SovoAIBrain_ATB*>(&brain);
    if (candidate == nullptr) return eBrainHandlerReturnValue::Continue;
    if (atbTarget != nullptr && brain.BrainId() == atbTarget->BrainId())
      return eBrainHandlerReturnValue::Continue;
    const bool sameSide = brain.Defense() == attacker->Defense();
    // Sides are judged relative to the attacker, so the same mode works for both teams. Modes not
    // listed let both sides through.
    switch (mode) {
      case eATBTargetSearchMode::Enemy:
        if (sameSide) return eBrainHandlerReturnValue::Continue;
        break;
      case eATBTargetSearchMode::Friends_WithoutSelf:
        if (!sameSide || &brain == attacker) return eBrainHandlerReturnValue::Continue;
        break;
      case eATBTargetSearchMode::Friends_IncludingSelf:
        if (!sameSide) return eBrainHandlerReturnValue::Continue;
        break;
      default:
        break;
    }
    // When walls divide the space, a monster not connected to the attacker is left out, however
    // near it is to the target spot.
    if (!walls.IsSpaceAllConnected() && !walls.IsConnected(attacker->Position(), brain.Position())) {
      return eBrainHandlerReturnValue::Continue;
    }
    if (IsSubTargetInAOERange(attacker, atbTarget, &brain, atbTargetSpot, mainAmmoParam)) {
      m_BrainsInAOERange.push_back(candidate);
    }
    return eBrainHandlerReturnValue::Continue;
  });
}

bool SovoAOERange_Ranged::IsSubTargetInAOERange(SovoAIBrain* attacker, SovoAIBrain*, SovoAIBrain* subTarget,
                                                SovoVector2 targetSpot, const CAmmoParam& mainAmmoParam) {
  const ATBActionParam& action = ActionOf(mainAmmoParam).m_ATBActionParam;
  // The radius depends on the kind of attack: a skill brings its own, a mage's plain attack uses
  // the splash constant, and other plain attacks keep zero. Zero means no hit at all, even for a
  // monster standing exactly on the spot.
  SovoFloat radius = SovoFloat::ZERO;
  if (action.IsSkill()) {
    radius = action.m_ExtraSkillParam.AOERange();
  } else if (IsMage(*attacker)) {
    radius = SovoConstants::SPLASH_DAMAGE_RANGE();
  }
  if (radius <= SovoFloat::ZERO) return false;
  return SovoUtility::IsDistanceInRange(subTarget->Position(), targetSpot, radius);
}

bool SovoAOERange_Linear::IsSubTargetInAOERange(SovoAIBrain* attacker, SovoAIBrain*, SovoAIBrain* subTarget,
                                                SovoVector2 targetSpot, const CAmmoParam& mainAmmoParam) {
  const ATBActionParam& action = ActionOf(mainAmmoParam).m_ATBActionParam;
  SovoFloat reach = action.m_BasicActionParam.CastRange();
  // An action without a cast range of its own falls back to the attacker's attack range. The line
  // starts at the projectile's source position, which need not be where the attacker stands now.
  if (reach == SovoFloat::ZERO) reach = attacker->AttackRange();
  const SovoVector2 origin = mainAmmoParam.m_AmmoParam.m_AmmoSourcePos;
  return SovoUtility::InLinearRangeWithDir(targetSpot - origin, origin, subTarget->Position(), reach,
                                           action.m_ExtraSkillParam.AOERange());
}

bool SovoAOERange_FanShaped::IsSubTargetInAOERange(SovoAIBrain* attacker, SovoAIBrain*,
                                                   SovoAIBrain* subTarget, SovoVector2 targetSpot,
                                                   const CAmmoParam& mainAmmoParam) {
  const ATBActionParam& action = ActionOf(mainAmmoParam).m_ATBActionParam;
  const SovoFloat reach = action.m_BasicActionParam.CastRange();
  const SovoVector2 toCandidate = subTarget->Position() - attacker->Position();
  const SovoVector2 toSpot = targetSpot - attacker->Position();
  // The spot, not the candidate, must be within reach.
  if (reach * reach < toSpot.sqrMagnitude()) return false;
  // AOERange serves as an angle here, measured from the centre line to one edge, so the fan is
  // twice as wide. At 60 degrees the limit is 0.5: a candidate 45 degrees off the line gives about
  // 0.707 and is hit, one 90 degrees off gives 0 and is not.
  return SovoVector2::Dot(toSpot.normalized(), toCandidate.normalized()) >=
         SovoMath::Cos(action.m_ExtraSkillParam.AOERange());
}

// --- two lanes ---------------------------------------------------------------------------------------------

namespace {
// 100,000,000 as the single-precision product gives it.
constexpr SovoFloat kFarAway = SovoFloat::FromRaw(399999991808LL);
}  // namespace

SovoAOERange_BulletHell::SovoAOERange_BulletHell(SovoAIBrain_ATB* attackerBrain)
    : m_LSqrTargetDistance(kFarAway), m_RSqrTargetDistance(kFarAway), m_AttackerBrain(attackerBrain) {}

bool SovoAOERange_BulletHell::IsSubTargetInAOERange(SovoAIBrain*, SovoAIBrain*, SovoAIBrain* subTarget,
                                                    SovoVector2 targetSpot, const CAmmoParam& mainAmmoParam) {
  // The search runs again for each candidate, but a lane that has its target keeps it for the life
  // of the object.
  SearchTarget(targetSpot, ActionOf(mainAmmoParam));
  return subTarget != nullptr && (subTarget == m_LTarget || subTarget == m_RTarget);
}

void SovoAOERange_BulletHell::SearchTarget(SovoVector2 targetSpot, const CATBActionParam& actionParam) {
  const ATBActionParam& action = actionParam.m_ATBActionParam;
  const SovoFloat reach = action.m_BasicActionParam.CastRange();
  // Half the area's width sets how far each lane starts from the attacker and is also the width
  // passed to the lane test. With the attacker at (0, 0), the spot at (10, 0) and an AOERange of
  // 4, the lanes start 2 units to either side, at (0, 2) and (0, -2).
  const SovoFloat half = SovoFloat(0.5f) * action.m_ExtraSkillParam.AOERange();
  const SovoVector2 attacker = m_AttackerBrain->Position();
  const SovoVector2 p = SovoVector2::Perpendicular(targetSpot - attacker).normalized();
  const SovoVector2 leftStart = attacker + p * half;
  const SovoVector2 rightStart = attacker - p * half;
  for (SovoAIBrain_ATB_Monster* enemy : EnemyMonsters(*m_AttackerBrain)) {
    const SovoVector2 position = enemy->Position();
    // The left lane is filled first; while it is empty, no enemy is tried for the right one. The
    // enemy that fills the left lane does not go on to the right lane in the same turn of the
    // loop.
    if (m_LTarget == nullptr) {
      if (SovoUtility::InLinearRangeWithPerpendicularDir(p, leftStart, position, reach, half)) {
        const SovoFloat s = (position - leftStart).sqrMagnitude();
        if (s < m_LSqrTargetDistance) {
          m_LTarget = enemy;
          m_LSqrTargetDistance = s;
        }
      }
      continue;
    }
    if (m_RTarget == nullptr &&
        SovoUtility::InLinearRangeWithPerpendicularDir(p, rightStart, position, reach, half)) {
      const SovoFloat s = (position - rightStart).sqrMagnitude();
      if (s < m_RSqrTargetDistance) {
        m_RTarget = enemy;
        m_RSqrTargetDistance = s;
      }
    }
  }
}

// --- three lanes -------------------------------------------------------------------------------------------

SovoAOERange_SkeletalSlicer::SovoAOERange_SkeletalSlicer(SovoAIBrain_ATB* attackerBrain,
                                                         SovoVector2 targetSpot)
    : m_AttackerBrain(attackerBrain) {
  const SovoVector2 a = attackerBrain->Position();
  const SovoVector2 m = (targetSpot - a).normalized();
  // n is m turned by a right angle, so m - n and m + n point 45 degrees to either side of the
  // middle. Their length is the square root of 2, and the factor 0.707 brings it back to about 1,
  // which keeps the three projections in SearchTarget comparable. For m = (1, 0), n is (0, 1), up
  // is (0.707, -0.707) and down is (0.707, 0.707).
  const SovoVector2 n(-m.z, m.x);
  const SovoVector2 p1 = a + m;
  const SovoFloat scale = SovoFloat::FromRaw(2828);  // 0.707
  m_AmmoDir_Middle = m;
  m_AmmoDir_Up = ((p1 - n) - a) * scale;
  m_AmmoDir_Down = ((p1 + n) - a) * scale;
  m_PerpendicularDirMiddle = SovoVector2::Perpendicular(m_AmmoDir_Middle);
  m_PerpendicularDirUp = SovoVector2::Perpendicular(m_AmmoDir_Up);
  m_PerpendicularDirDown = SovoVector2::Perpendicular(m_AmmoDir_Down);
}

bool SovoAOERange_SkeletalSlicer::IsSubTargetInAOERange(SovoAIBrain*, SovoAIBrain*, SovoAIBrain* subTarget,
                                                        SovoVector2, const CAmmoParam& mainAmmoParam) {
  // The lane directions were fixed in the constructor, so the spot passed here is not used. Filled
  // lanes keep their targets from one candidate's search to the next.
  SearchTarget(ActionOf(mainAmmoParam));
  return subTarget != nullptr &&
         (subTarget == m_TargetMiddle || subTarget == m_TargetUp || subTarget == m_TargetDown);
}

int32_t SovoAOERange_SkeletalSlicer::SortByDistance(const SovoAIBrain_ATB_Monster* monster1,
                                                    const SovoAIBrain_ATB_Monster* monster2) const {
  const SovoVector2 a = m_AttackerBrain->Position();
  const auto low = [a](const SovoAIBrain_ATB_Monster* monster) {
    return static_cast<int32_t>(static_cast<uint32_t>((monster->Position() - a).sqrMagnitude().i()));
  };
  // Taken in 64 bits, because the difference of two 32-bit values may not fit in 32 and a wrapped
  // sign would turn the order round.
  const int64_t difference = static_cast<int64_t>(low(monster1)) - low(monster2);
  return difference < 0 ? -1 : (difference > 0 ? 1 : 0);
}

// Fills one lane at most once: laneTarget refers to the lane's member, and a lane already taken
// refuses later enemies. True means that this enemy has just taken the lane, which tells
// SearchTarget to stop trying others for it. All three lanes start at the attacker's own position.
bool SovoAOERange_SkeletalSlicer::CheckLane(SovoAIBrain_ATB_Monster*& laneTarget, SovoVector2 perpendicular,
                                            SovoAIBrain_ATB_Monster* atbAOEBrain, SovoFloat castRange,
                                            SovoFloat halfAOERange) {
  if (laneTarget != nullptr) return false;
  if (!SovoUtility::InLinearRangeWithPerpendicularDir(perpendicular, m_AttackerBrain->Position(),
                                                      atbAOEBrain->Position(), castRange, halfAOERange)) {
    return false;
  }
  laneTarget = atbAOEBrain;
  return true;
}

bool SovoAOERange_SkeletalSlicer::CheckInRangeForMiddle(SovoAIBrain_ATB_Monster* atbAOEBrain,
                                                        SovoFloat castRange, SovoFloat halfAOERange) {
  return CheckLane(m_TargetMiddle, m_PerpendicularDirMiddle, atbAOEBrain, castRange, halfAOERange);
}

bool SovoAOERange_SkeletalSlicer::CheckInRangeForUp(SovoAIBrain_ATB_Monster* atbAOEBrain, SovoFloat castRange,
                                                    SovoFloat halfAOERange) {
  return CheckLane(m_TargetUp, m_PerpendicularDirUp, atbAOEBrain, castRange, halfAOERange);
}

bool SovoAOERange_SkeletalSlicer::CheckInRangeForDown(SovoAIBrain_ATB_Monster* atbAOEBrain,
                                                      SovoFloat castRange, SovoFloat halfAOERange) {
  return CheckLane(m_TargetDown, m_PerpendicularDirDown, atbAOEBrain, castRange, halfAOERange);
}

void SovoAOERange_SkeletalSlicer::SearchTarget(const CATBActionParam& actionParam) {
  const ATBActionParam& action = actionParam.m_ATBActionParam;
  const SovoFloat reach = action.m_BasicActionParam.CastRange();
  const SovoFloat half = SovoFloat(0.5f) * action.m_ExtraSkillParam.AOERange();
  std::vector<SovoAIBrain_ATB_Monster*> enemies = EnemyMonsters(*m_AttackerBrain);
  // A stable sort, so that monsters at one distance keep their database order on every device.
  std::stable_sort(enemies.begin(), enemies.end(), [this](const auto* first, const auto* second) {
    return SortByDistance(first, second) < 0;
  });
  enum Lane { Middle, Up, Down };
  const SovoVector2 a = m_AttackerBrain->Position();
  for (SovoAIBrain_ATB_Monster* enemy : enemies) {
    const SovoVector2 v = enemy->Position() - a;
    const SovoFloat dM = SovoVector2::Dot(v, m_AmmoDir_Middle);
    const SovoFloat dU = SovoVector2::Dot(v, m_AmmoDir_Up);
    const SovoFloat dD = SovoVector2::Dot(v, m_AmmoDir_Down);
    // Lanes are tried from the smallest projection to the largest. With the middle along (1, 0),
    // an enemy at (3, 1) from the attacker gives 3 for middle, about 1.41 for up and 2.83 for
    // down, so the order is up, down, middle. The starting value covers the one order without a
    // branch, down, middle, up. On equal projections the first matching branch decides.
    std::array<Lane, 3> order{Down, Middle, Up};
    if (dM <= dU && dU <= dD) {
      order = {Middle, Up, Down};
    } else if (dM <= dD && dD <= dU) {
      order = {Middle, Down, Up};
    } else if (dU <= dM && dM <= dD) {
      order = {Up, Middle, Down};
    } else if (dU <= dD && dD <= dM) {
      order = {Up, Down, Middle};
    } else if (dD <= dU && dU <= dM) {
      order = {Down, Up, Middle};
    }
    for (Lane lane : order) {
      const bool taken = lane == Middle ? CheckInRangeForMiddle(enemy, reach, half)
                         : lane == Up   ? CheckInRangeForUp(enemy, reach, half)
                                        : CheckInRangeForDown(enemy, reach, half);
      // An enemy takes at most one lane in a pass, which leaves the other lanes to the enemies
      // after it.
      if (taken) break;
    }
  }
}

}  // namespace AILib
