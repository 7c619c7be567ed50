#pragma once

#include <utility>

#include "simulation/math/SovoVector2.h"

namespace AILib {

struct CATBActionParam;

// The geometry of the ion-wall skill: the wall segment it raises and whether a projectile's step crosses it.
class SovoGatieIonWallUtility {
 public:
  struct WallPoints {
    SovoVector2 wallPoint1;
    SovoVector2 wallPoint2;
  };

  // A segment as long as the action's area range through the centre, across the direction it is cast in.
  static WallPoints GetWallPoints(const CATBActionParam& actionParam, SovoVector2 wallCenterPosition,
                                  SovoVector2 gatieDirection);
  // Whether the step from ammoPoint1 to ammoPoint2 crosses or touches the wall segment.
  static bool HitWall(SovoVector2 ammoPoint1, SovoVector2 ammoPoint2, SovoVector2 wallPoint1,
                      SovoVector2 wallPoint2);
};

}  // namespace AILib
