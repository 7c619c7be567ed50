/*
 * Answers geometric questions for the battle and stamps footprints into the path map. The range
 * tests work on squared distances and on dot or cross products, so they need no square root for a
 * distance. The grid helpers bound positions and turn a centre and size into map corners, and such
 * corners are what the footprint functions take. Adding and removing a footprint run through one
 * shared helper, so both touch the same rectangles.
 */
#include "simulation/brain/SovoUtility.h"
#include "simulation/core/SovoContext.h"

namespace AILib {

bool SovoUtility::IsDistanceInRange(SovoVector2 pos1, SovoVector2 pos2, SovoFloat range) {
  // The border counts as in range: an offset of (3, 4) with range 5 compares 25 with 25. Squaring
  // also makes a negative range act like its positive value.
  return (pos1 - pos2).sqrMagnitude() <= range * range;
}

// Accepts targets in a strip ahead of the start, with aoeRange as the reach to each side and a
// rounded far end set by castRange. For direction (1, 0), cast range 5 and area range 1, an offset
// of (3, 1) passes: 10 is within 25, the sideways part is 1, the forward part 3.
bool SovoUtility::InLinearRangeWithDir(SovoVector2 linearDir, SovoVector2 linearStartPos,
                                       SovoVector2 targetPos, SovoFloat castRange, SovoFloat aoeRange) {
  const SovoVector2 d = targetPos - linearStartPos;
  if (d.sqrMagnitude() > castRange * castRange) return false;
  const SovoVector2 across = SovoVector2::Perpendicular(linearDir).normalized();
  if (SovoFloat::Abs(SovoVector2::Dot(d, across)) > aoeRange) return false;
  // Only the sign matters here, so linearDir may have any length. A target exactly on the start,
  // or a zero direction, gives 0 and is refused.
  return SovoVector2::Dot(linearDir, d) > SovoFloat::ZERO;
}

bool SovoUtility::InLinearRangeWithPerpendicularDir(SovoVector2 linearDirPerpendicular,
                                                    SovoVector2 linearStartPos, SovoVector2 targetPos,
                                                    SovoFloat castRange, SovoFloat aoeRange) {
  const SovoVector2 d = targetPos - linearStartPos;
  // The caller supplies the sideways vector, and it is not normalised here, so it must have length
  // 1 for aoeRange to be a distance. Its sign matters too: reversing it accepts the targets on the
  // opposite side.
  return SovoVector2::Cross(d, linearDirPerpendicular) > SovoFloat::ZERO &&
         d.sqrMagnitude() <= castRange * castRange &&
         SovoFloat::Abs(SovoVector2::Dot(d, linearDirPerpendicular)) <= aoeRange;
}

SovoVector2 SovoUtility::ClampBattleGrid(const SovoContext& context, SovoVector2 dst) {
  // One limit, taken from the X size, serves both axes, so the map is treated as square. With size
  // 64 the limit is 63, and (-2, 70) becomes (0, 63).
  const SovoFloat max(static_cast<float>(context.ATB_MAP_SIZE_X() - 1));
  const auto clamp = [max](SovoFloat c) {
    if (c < SovoFloat::ZERO) return SovoFloat::ZERO;
    if (c > max) return max;
    return c;
  };
  return {clamp(dst.x), clamp(dst.z)};
}

SovoUtility::Corner SovoUtility::GetCorner(SovoContext& context, SovoVector2 centerBattleGridPosition,
                                           SovoVector2 size) {
  const SovoVector2 half = size / int32_t{2};
  const SovoPathManager& map = context.SovoPathManagerInstance();
  const SovoMapPoint corner1 = map.GetMapPointFromPosition(centerBattleGridPosition - half, 0, 0);
  const SovoMapPoint corner2 = map.GetMapPointFromPosition(centerBattleGridPosition + half, 0, 0);
  // Both x values come first and then both z values, not one corner after the other.
  return {corner1.x, corner2.x, corner1.z, corner2.z};
}

eATBTargetSearchMode SovoUtility::GetTargetSearchMode(const CATBActionParam& actionParam) {
  const ATBActionParam& action = actionParam.m_ATBActionParam;
  const eATBActionType type = action.m_BasicActionParam.m_ActionType;
  // For an action that is not a skill, the action type alone decides and the target type is never
  // read.
  if (!action.IsSkill()) {
    if (type == eATBActionType::Loot) return eATBTargetSearchMode::Building;
    if (type == eATBActionType::Protector) return eATBTargetSearchMode::Friends_WithoutSelf;
    return eATBTargetSearchMode::Enemy;
  }
  // These skills pick friends whatever their target type says, so the test must stay ahead of the
  // switch.
  if (type == eATBActionType::Skill_CleansingAura || type == eATBActionType::Skill_SpikedClub ||
      type == eATBActionType::Skill_Gatie_RageBoost)
    return eATBTargetSearchMode::Friends_IncludingSelf;
  switch (action.m_BasicActionParam.m_TargetType) {
    case eATBTargetType::TargetFriends_WithoutSelf:
      return eATBTargetSearchMode::Friends_WithoutSelf;
    case eATBTargetType::TargetFriends_IncludingSelf:
      return eATBTargetSearchMode::Friends_IncludingSelf;
    case eATBTargetType::SelfCenteredAOE:
      // An area around the caster searches enemies only if it has a positive range; without one
      // the skill goes to friends, the caster included.
      return action.m_ExtraSkillParam.AOERange() <= SovoFloat::ZERO
                 ? eATBTargetSearchMode::Friends_IncludingSelf
                 : eATBTargetSearchMode::Enemy;
    default:
      return eATBTargetSearchMode::Enemy;
  }
}

void SovoUtility::SetPause(SovoContext& context, bool pause) {
  context.SovoTimeInstance().SetPause(pause);
}

namespace {

constexpr int64_t kFootprintRing = 2;

template <class Stamp>
void StampFootprint(SovoContext& context, const SovoUtility::Corner& c, Stamp&& stamp) {
  const int64_t sizeX = c.cornerX2 - c.cornerX1;
  const int64_t sizeZ = c.cornerZ2 - c.cornerZ1;
  SovoPathManager& paths = context.SovoPathManagerInstance();
  // The footprint is stamped twice, once bare and once grown by the ring on every side. Corners 10
  // and 14 give a start of 10 with size 4, then a start of 8 with size 8, so the inner rectangle
  // lies under both stamps.
  stamp(paths, c.cornerX1, c.cornerZ1, sizeX, sizeZ);
  stamp(paths, c.cornerX1 - kFootprintRing, c.cornerZ1 - kFootprintRing, sizeX + 2 * kFootprintRing,
        sizeZ + 2 * kFootprintRing);
}

}  // namespace

void SovoUtility::AddFootprintToPathMap(SovoContext& context, const Corner& footprint, int16_t cost) {
  StampFootprint(context, footprint,
                 [cost](SovoPathManager& paths, int64_t x, int64_t z, int64_t sizeX, int64_t sizeZ) {
                   paths.AddObjOnMap(cost, x, z, sizeX, sizeZ);
                 });
}

// To undo an earlier stamp, pass the same corners and cost that were given when it was added.
void SovoUtility::RemoveFootprintFromPathMap(SovoContext& context, const Corner& footprint, int16_t cost) {
  StampFootprint(context, footprint,
                 [cost](SovoPathManager& paths, int64_t x, int64_t z, int64_t sizeX, int64_t sizeZ) {
                   paths.LiftObjOnMap(cost, x, z, sizeX, sizeZ);
                 });
}

}  // namespace AILib
