#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "simulation/battle/SovoBattleEnums.h"
#include "simulation/facade/SovoFacadeRecords.h"
#include "simulation/math/SovoFloat.h"
#include "simulation/math/SovoVector2.h"

namespace AILib {

class SovoAIBrain;
class SovoAIBrain_Ammo;
class SovoContext;
enum class eGameMode : int32_t;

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
  // A unit's weight on the path map: the cost on its footprint (the cells between its corners) and again on
  // the footprint widened by two cells on every side. Removing takes the same cost off both.
  static void AddFootprintToPathMap(SovoContext& context, const Corner& footprint, int16_t cost);
  static void RemoveFootprintFromPathMap(SovoContext& context, const Corner& footprint, int16_t cost);

  // The spot an action aims at, pulled onto its cast range or pushed out to its inner range around the
  // monster; an action without a cast range uses the monster's attack range.
  static SovoVector2 GetTargetSpotWithinRange(SovoVector2 targetBattleGridSpot,
                                              const SovoAIBrain& monsterBrain,
                                              const CATBActionParam& actionParam);
  // Whether a standing wall other than the target covers a city cell sampled between the two points, the end
  // points left out.
  static bool AnyWallOnTheWay(SovoContext& context, SovoVector2 battleGridStart, SovoVector2 battleGridEnd,
                              const SovoAIBrain* target);
  // The living battle monster of the side nearest to the position that the walls do not cut off from it, or
  // none; of equally near ones the first visited.
  static SovoAIBrain* FindNearestConnectedBrain(SovoContext& context, SovoVector2 battleGridPosition,
                                                bool defense);
  // Whom an action looks for: buildings for loot, friends for the protector and the friendly skills.
  static eATBTargetSearchMode GetTargetSearchMode(const CATBActionParam& actionParam);

  // --- units ----------------------------------------------------------------------------------------------
  // Creates one unit: asks the host for its parameters, builds and numbers the brain, adds it to the
  // database, announces it to the host and runs its first update.
  static SovoAIBrain& CreateAI(SovoContext& context, const std::shared_ptr<CSpawningInfo>& info);
  // Marks one road cell at the record's position and tells the host.
  static void CreateRoad(SovoContext& context, const RoadSpawningInfo& spawningInfo);
  // Moves a battle monster at once: its path footprint, position, current task and facing; a zero direction
  // faces attackers to -x and defenders to +x. Any other kind of unit fails an assertion.
  static void Teleport(SovoContext& context, SovoAIBrain* brain, SovoVector2 position, SovoVector2 direction,
                       bool rightAfterPathManagerReset);
  // Adds HP up to the maximum, reporting the uncapped change; false for a destroyed or unhurt target.
  static bool Heal(SovoAIBrain& src, SovoAIBrain& dst, SovoFloat hpToAdd);
  // Takes HP outside the formula, with no lower bound; false for a destroyed target.
  static bool Damage(SovoAIBrain* src, SovoAIBrain& dst, SovoFloat hpToReduce, bool interrupt);
  // Whether the target's damage-immune shield, or its damage return, answers the attacker's hit: never for
  // the protector's own returned damage, a skill, a fallen target, the own side or an attacker that is no
  // monster.
  static bool ShouldDoDamageReturnShield(const SovoAIBrain& attacker, const SovoAIBrain* target,
                                         const CAmmoParam& ammoParam);
  static bool ShouldDoDamageReturn(const SovoAIBrain& attacker, const SovoAIBrain* target,
                                   const CAmmoParam& ammoParam);
  // The one way projectiles come to be: none for the types None and Count; otherwise the projectile, on the
  // attacker's side at its target spot, entered in the database, announced to the host, listed among the
  // attacker's action projectiles, updated once, and then added to the parent when one is given.
  static SovoAIBrain_Ammo* CreateAmmo(const std::shared_ptr<CAmmoParam>& param, SovoAIBrain* attacker,
                                      SovoAIBrain* target, SovoAIBrain_Ammo* parent = nullptr);
  // A killer in the middle of an action that has not hit yet looks for a new target and restarts the attack.
  static void RetargetOnTargetDestroyed(SovoAIBrain* monsterBrain);

  // Brings a unit down at once: HP 0, a die task from the pipeline, its current task ended, unpaused.
  static void DestroyWallBrain(SovoAIBrain& brain);
  static void AddOtherMonsterATBMapInfo(SovoAIBrain*, SovoAIBrain*) {}

  // --- levels ---------------------------------------------------------------------------------------------
  // Asks the host for the level, sizes the maps, gives the context a new wall map and runs the level loaders.
  static void LoadLevel(SovoContext& context, eGameMode gameMode, const std::string& levelId,
                        bool switchDefAtkPosition);
  // The level id the host is asked about a unit with.
  static std::string BattleInitLevelId(SovoContext& context);

  // --- clock ----------------------------------------------------------------------------------------------
  static void SetPause(SovoContext& context, bool pause);
};

}  // namespace AILib
