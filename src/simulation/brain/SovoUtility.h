#pragma once

#include <cstdint>
#include <memory>

#include "simulation/battle/SovoBattleEnums.h"
#include "simulation/facade/SovoFacadeRecords.h"
#include "simulation/math/SovoFloat.h"
#include "simulation/math/SovoVector2.h"

namespace AILib {

class SovoAIBrain;
class SovoContext;

// The static operations of the battle: the HP formula, creating units, roads and projectiles, and the
// geometry that actions, area shapes and the AI share. Positions are battle-grid positions unless a name
// says otherwise; everything is fixed point.
class SovoUtility {
 public:
  // --- combat ---------------------------------------------------------------------------------------------
  // The target's HP after the hit: base damage and scales, the relation factor, the defence share against the
  // attacker's level, the damage type, and a floor of 1.0 for any damage above 0. It has no lower bound.
  // Magical hits are refused ("no magic").
  static SovoFloat HPFormula(SovoFloat hpBeforeDamage, SovoFloat criticalDmg, SovoFloat damageTakenScale,
                             SovoFloat physicalDefense, SovoFloat magicalDefense, const CAmmoParam& param,
                             int32_t attackerLevel);
  // The factor of an affinity relation, from the installed battle constants.
  static SovoFloat AffinityFactor(eSovoAffinityRelation relation);

  // --- geometry -------------------------------------------------------------------------------------------
  // Squared distance at most range squared.
  static bool IsDistanceInRange(SovoVector2 pos1, SovoVector2 pos2, SovoFloat range);
  // Within the cast range, within aoeRange of the line through the start along the direction, and ahead.
  static bool InLinearRangeWithDir(SovoVector2 linearDir, SovoVector2 linearStartPos, SovoVector2 targetPos,
                                   SovoFloat castRange, SovoFloat aoeRange);
  // The same test with the line's perpendicular given, unnormalised.
  static bool InLinearRangeWithPerpendicularDir(SovoVector2 linearDirPerpendicular,
                                                SovoVector2 linearStartPos, SovoVector2 targetPos,
                                                SovoFloat castRange, SovoFloat aoeRange);
  // Each component into [0, map size - 1].
  static SovoVector2 ClampBattleGrid(const SovoContext& context, SovoVector2 dst);

  // The path-map cells of a footprint's two opposite corners.
  struct Corner {
    int32_t cornerX1 = 0;
    int32_t cornerX2 = 0;
    int32_t cornerZ1 = 0;
    int32_t cornerZ2 = 0;
  };
  static Corner GetCorner(SovoContext& context, SovoVector2 centerBattleGridPosition, SovoVector2 size);

  // Whom an action looks for: buildings for loot, friends for the protector and the friendly skills.
  static eATBTargetSearchMode GetTargetSearchMode(const CATBActionParam& actionParam);

  // --- units ----------------------------------------------------------------------------------------------
  // Creates one unit: asks the host for its parameters, builds and numbers the brain, adds it to the
  // database, announces it to the host and runs its first update.
  static SovoAIBrain& CreateAI(SovoContext& context, const std::shared_ptr<CSpawningInfo>& info);
  // Marks one road cell at the record's position and tells the host.
  static void CreateRoad(SovoContext& context, const RoadSpawningInfo& spawningInfo);

  // --- clock ----------------------------------------------------------------------------------------------
  static void SetPause(SovoContext& context, bool pause);
};

}  // namespace AILib
