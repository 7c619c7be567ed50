/*
 * Builds a wall segment across a cast direction and tests a projectile's step against it by the
 * signs of cross products, without computing a crossing point.
 */
#include "simulation/battle/SovoGatieIonWallUtility.h"

#include "simulation/facade/SovoFacadeRecords.h"

namespace AILib {

namespace {

constexpr SovoFloat kHalf = SovoFloat::FromRaw(2000);

}  // namespace

SovoGatieIonWallUtility::WallPoints SovoGatieIonWallUtility::GetWallPoints(const CATBActionParam& actionParam,
                                                                           SovoVector2 wallCenterPosition,
                                                                           SovoVector2 gatieDirection) {
  const SovoFloat range = actionParam.m_ATBActionParam.m_ExtraSkillParam.AOERange();
  // Each end lies half the area range from the centre: a range of 6 puts them 3 away on either
  // side when the direction has length 1.
  const SovoVector2 half = SovoVector2::Perpendicular(gatieDirection) * range * kHalf;
  return {wallCenterPosition - half, wallCenterPosition + half};
}

bool SovoGatieIonWallUtility::HitWall(SovoVector2 ammoPoint1, SovoVector2 ammoPoint2, SovoVector2 wallPoint1,
                                      SovoVector2 wallPoint2) {
  const SovoVector2 a = ammoPoint1, b = ammoPoint2, p = wallPoint1, q = wallPoint2;
  // The products never truncate a non-zero value to zero, so their signs are exact.
  if (SovoVector2::Cross(a - p, q - p) * SovoVector2::Cross(q - p, b - p) < SovoFloat::ZERO) return false;
  // Each segment's ends must lie on different sides of the other's line. A step from (0, -1) to
  // (0, 1) against a wall from (-1, 0) to (1, 0) gives 4 in both products.
  return SovoVector2::Cross(p - a, b - a) * SovoVector2::Cross(b - a, q - a) >= SovoFloat::ZERO;
}

}  // namespace AILib
