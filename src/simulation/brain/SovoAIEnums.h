/*
 * Names the kinds, classes, tasks, states and sources of brains as enums over int32_t. Unit kinds
 * are single bits, apart from the ready-made group ATB, so several can be joined in one int32_t
 * mask; small constexpr helpers move between kind and mask and test for overlap, and the battle
 * list's mask is built with them at compile time. The other enums are plain numbered choices, not
 * meant to be combined. Tasks and states take their numbers from their place in the list, while
 * the rest spell theirs out. Nothing here holds state, so only the order of the declarations
 * matters.
 */
#pragma once

#include <cstdint>

#include "base/Enum.h"
#include "simulation/facade/SovoForward.h"

// The vocabulary of brains: unit kinds, brain classes, tasks and AI states. The values cross the facade and
// key the step scripts, so every number here is fixed.
namespace AILib {

// One bit per unit kind; masks combine them.
TORV_ENUM(eSovoAIType, int32_t, None = 0, Monster = 1, Turret = 2, Building = 4, Ammo = 8, SmallUnit = 16,
          UnitGroup = 32, ATBMonster = 64, Preview = 128, ATBMB = 256, Wall = 512, ATBTriggerAreaSpawn = 1024,
          ATBTriggerAreaEndGame = 2048, ATBTriggerTimeSpawn = 4096, ATBTriggerDeathSpawn = 8192,
          ATBTriggerWallDestroy = 16384, ATBTriggerAreaWakeUp = 32768, ATB = 64832, WallGroup = 65536);

// Gives the kind as a plain integer so that kinds can be joined with | and tested with &. It has
// to be constexpr and stand above kBattleListAddMask, because that constant is computed from it:
// ATB is 64832 and Preview is 128, which gives 64960. ATB itself is the sum 64 + 256 + 1024 + 2048
// + 4096 + 8192 + 16384 + 32768, so a new battle kind needs its bit added to that number by hand.
constexpr int32_t AITypeBits(eSovoAIType type) {
  return static_cast<int32_t>(type);
}
// True when type and mask share at least one bit; it does not ask that all bits of either are
// present. ATB covers the battle monster, ATBMB and the six trigger kinds, but not Preview (128),
// Wall (512) or WallGroup (65536), so code that means those kinds must add their bits to the mask.
// The kind None and an empty mask both give false against everything.
constexpr bool AITypeHasAny(eSovoAIType type, int32_t mask) {
  // Worked through: ATBMonster against ATB is 64 & 64832 = 64, so true; Wall against ATB is 512 &
  // 64832 = 0, so false; Preview is false against ATB but true against kBattleListAddMask, since
  // 128 & 64960 = 128. The comparison with 0 matters because the result of & is the shared bits,
  // not 1.
  return (AITypeBits(type) & mask) != 0;
}
// The way back from a mask to the enum type, for callers that have a combined mask but need to
// pass an eSovoAIType. The bits are taken as they are, with no check that they name a kind. For
// example 64 | 128 = 192 becomes a value that matches no enumerator, so comparing it with == to
// ATBMonster or Preview fails although both bits are set; test such a value with AITypeHasAny
// instead.
constexpr eSovoAIType AITypeFromBits(int32_t bits) {
  return static_cast<eSovoAIType>(bits);
}

// The battle kinds and previews, which live in the battle list of the brain database.
inline constexpr int32_t kBattleListAddMask = AITypeBits(eSovoAIType::ATB) | AITypeBits(eSovoAIType::Preview);

// The brain class chosen when a unit is created.
TORV_ENUM(eSovoAIBrain, int32_t, None = 0, Building = 1, Monster_Byte = 2, Ammo = 3, Turret = 4,
          Building_PoliceStation = 5, SmallUnit = 6, UnitGroup = 7, ATBMonster = 8, ATBMB = 9, Wall = 10,
          TriggerAreaSpawn = 11, TriggerEndGame = 12, TriggerTimeSpawn = 13, TriggerDeathSpawn = 14,
          TriggerWallDestroy = 15, TriggerAreaWakeUp = 16, WallGroup = 17, Count = 18);

// The numbers follow from the order: None is 0, Init 1, Idle 2, Attack 6. Inserting, removing or
// moving an entry renumbers everything after it, so a new task belongs directly before Count,
// which then grows by one and stays equal to the number of tasks. That is why late additions such
// as Patrol stand at the end and not beside related entries. Each Prepare_Interlude or
// Prepare_Skill entry is followed directly by its Ready partner, except Prepare_Interlude_Skip,
// which has none.
TORV_ENUM(eSovoAITask, int32_t, None, Init, Idle, RunningTo, Ammo, Die, Attack, BlownAway, RunningToAttack,
          RunningToFollow, InvasionStrike, IonTyphoon, GenerateUnitGroup, SmallUnitRunning, ATB_Idle,
          ATB_Prepare_Interlude_Skip, ATB_Prepare_Interlude_Combo, ATB_Ready_Interlude_Combo,
          ATB_Prepare_Interlude_Block, ATB_Ready_Interlude_Block, ATB_Prepare_Interlude_Interrupt,
          ATB_Ready_Interlude_Interrupt, ATB_Prepare_Interlude_Combo2x, ATB_Ready_Interlude_Combo2x,
          ATB_Prepare_Interlude_Protector, ATB_Ready_Interlude_Protector, ATB_Prepare_Interlude_Boost,
          ATB_Ready_Interlude_Boost, ATB_Prepare_Interlude_Steal, ATB_Ready_Interlude_Steal, ATB_Being_Hit,
          ATB_Being_Tired_After_Movement, ATB_Prepare_Skill_AOE, ATB_Ready_Skill_AOE, ATB_Protector_Being_Hit,
          ATB_Retreat_After_Ready_Action, ATB_Prepare_To_Ready, ATB_Idle_Prepare_To_Ready, ATB_Preview,
          ATB_Prepare_Skill_IonTyphoon, ATB_Ready_Skill_IonTyphoon, ATB_Prepare_Skill_InvasionStrike,
          ATB_Ready_Skill_InvasionStrike, ATB_Prepare_Skill_GodCrusher, ATB_Ready_Skill_GodCrusher,
          ATB_Prepare_Skill_GodImpalement, ATB_Ready_Skill_GodImpalement, AmmoFlying, AmmoFlyingBackward,
          AmmoAction, ATB_Stunned, ATB_Prepare_Skill_StaticStorm, ATB_Ready_Skill_StaticStorm,
          ATB_Prepare_Skill_ChaacBeam, ATB_Ready_Skill_ChaacBeam, ATB_Prepare_Skill_CursedOoze,
          ATB_Ready_Skill_CursedOoze, ATB_Prepare_Skill_Plague, ATB_Ready_Skill_Plague,
          ATB_Prepare_Skill_CleansingAura, ATB_Ready_Skill_CleansingAura, ATB_Prepare_Skill_GaiaForce,
          ATB_Ready_Skill_GaiaForce, AmmoFlying_Combo2ndAttack, ATB_Prepare_Skill_BulletHell,
          ATB_Ready_Skill_BulletHell, ATB_Prepare_Skill_LeadHorizon, ATB_Ready_Skill_LeadHorizon,
          ATB_Prepare_Skill_OrbitalBasher, ATB_Ready_Skill_OrbitalBasher, ATB_Prepare_Skill_MeteorCrush,
          ATB_Ready_Skill_MeteorCrush, ATB_Prepare_Skill_ShockWave, ATB_Ready_Skill_ShockWave,
          ATB_Prepare_Skill_SpikedClub, ATB_Ready_Skill_SpikedClub, AmmoAction2, ATB_Prepare_Skill_CosmicBomb,
          ATB_Ready_Skill_CosmicBomb, ATB_Prepare_Skill_SatelliteBarrage, ATB_Ready_Skill_SatelliteBarrage,
          ATB_Prepare_Skill_CosmicBeam, ATB_Ready_Skill_CosmicBeam, ATB_Prepare_Skill_StunField,
          ATB_Ready_Skill_StunField, ATB_Prepare_Skill_VoidImpact, ATB_Ready_Skill_VoidImpact,
          ATB_Prepare_Skill_Ectoparasites, ATB_Ready_Skill_Ectoparasites, Standby,
          ATB_Prepare_Skill_PandaImpact, ATB_Ready_Skill_PandaImpact, ATB_Prepare_Skill_PandaPunisher,
          ATB_Ready_Skill_PandaPunisher, ATB_Prepare_Skill_SkeletalSlicer, ATB_Ready_Skill_SkeletalSlicer,
          ATB_Prepare_Skill_SoulRage, ATB_Ready_Skill_SoulRage, ATB_Prepare_Skill_InkBomb,
          ATB_Ready_Skill_InkBomb, ATB_Prepare_Skill_UltraCannonBomb, ATB_Ready_Skill_UltraCannonBomb,
          ATB_Prepare_Skill_OrgesFart, ATB_Ready_Skill_OrgesFart, ATB_Prepare_Skill_OrgesLoogie,
          ATB_Ready_Skill_OrgesLoogie, ATB_Prepare_Skill_Death_SoulStealer, ATB_Ready_Skill_Death_SoulStealer,
          ATB_Prepare_Skill_Death_UnyieldingDeath, ATB_Ready_Skill_Death_UnyieldingDeath,
          ATB_Prepare_Skill_Trentile_RootsWrath, ATB_Ready_Skill_Trentile_RootsWrath,
          ATB_Prepare_Skill_Trentile_LeafShields, ATB_Ready_Skill_Trentile_LeafShields,
          ATB_Prepare_Skill_Gatie_RageBoost, ATB_Ready_Skill_Gatie_RageBoost, ATB_Prepare_Skill_Gatie_IonWall,
          ATB_Ready_Skill_Gatie_IonWall, PositionProgression, ATB_Loot, Patrol, Count);

// Numbered by position like the tasks, with the same rule that new entries go directly before
// Count. Many names appear in both enums but with different numbers: Idle is 1 here and 2 as a
// task, Init is 9 here and 1 as a task, Attack is 5 here and 6 as a task. A cast from one enum to
// the other therefore yields an unrelated entry. The states are also split more finely: the task
// BlownAway has the states BlownAway_Fly, BlownAway_StandUp and BlownAway_Stunned, and the combo
// interludes have one state for each attack from the second to the ninth.
TORV_ENUM(eSovoAIState, int32_t, None, Idle, Running, Walking, Destroyed, Attack, Standby, Patrol, Recover,
          Init, AmmoFlying, AmmoAction, SkillStage1, SkillStage2, SkillStage3, SkillStage4, ATB_Skill1,
          ATB_Skill2, BlownAway_Fly, BlownAway_StandUp, BlownAway_Stunned, RunningToAttack, RunningToFollow,
          InvasionStrike_Dash, InvasionStrike_Strike, IonTyphoon, GenerateUnitGroup, SmallUnitRunning,
          SmallUnitAttack, ATB_Prepare_Interlude_Skip, ATB_Prepare_Interlude_Combo, ATB_Ready_Interlude_Combo,
          ATB_Prepare_Interlude_Block, ATB_Ready_Interlude_Block, ATB_Prepare_Interlude_Interrupt,
          ATB_Ready_Interlude_Interrupt, ATB_Prepare_Interlude_Combo2x, ATB_Ready_Interlude_Combo2x,
          ATB_Prepare_Interlude_Protector, ATB_Ready_Interlude_Protector, ATB_Prepare_Interlude_Boost,
          ATB_Ready_Interlude_Boost, ATB_Prepare_Interlude_Steal, ATB_Ready_Interlude_Steal,
          ATB_Ready_Interlude_Combo2x_Movement, ATB_Retreat_After_Ready_Action, ATB_Ready_Movement,
          ATB_Being_Hit, ATB_Being_Tired_After_Movement, ATB_Prepare_Skill_AOE, ATB_Ready_Skill_AOE,
          ATB_Protector_Being_Hit, ATB_Ready_Interlude_Combo_2ndAttack, ATB_Ready_Interlude_Combo_3rdAttack,
          ATB_Ready_Interlude_Combo_4thAttack, ATB_Ready_Interlude_Combo_5thAttack,
          ATB_Ready_Interlude_Combo_6thAttack, ATB_Ready_Interlude_Combo_7thAttack,
          ATB_Ready_Interlude_Combo_8thAttack, ATB_Ready_Interlude_Combo_9thAttack,
          ATB_Ready_Interlude_Combo2x_2ndAttack, ATB_Ready_Interlude_Combo2x_3rdAttack,
          ATB_Ready_Interlude_Combo2x_4thAttack, ATB_Ready_Interlude_Combo2x_5thAttack,
          ATB_Ready_Interlude_Combo2x_6thAttack, ATB_Ready_Interlude_Combo2x_7thAttack,
          ATB_Ready_Interlude_Combo2x_8thAttack, ATB_Ready_Interlude_Combo2x_9thAttack, ATB_Prepare_To_Ready,
          ATB_Idle_Prepare_To_Ready, ATB_Prepare_Skill_IonTyphoon, ATB_Ready_Skill_IonTyphoon,
          ATB_Prepare_Skill_InvasionStrike, ATB_Ready_Skill_InvasionStrike, ATB_Prepare_Skill_GodCrusher,
          ATB_Ready_Skill_GodCrusher, ATB_Ready_Dash, ATB_Prepare_Skill_GodImpalement,
          ATB_Ready_Skill_GodImpalement, AmmoFlyingBackward, ATB_Stunned, ATB_Prepare_Skill_StaticStorm,
          ATB_Ready_Skill_StaticStorm, ATB_Prepare_Skill_ChaacBeam, ATB_Ready_Skill_ChaacBeam,
          ATB_Prepare_Skill_CursedOoze, ATB_Ready_Skill_CursedOoze, ATB_Prepare_Skill_Plague,
          ATB_Ready_Skill_Plague, ATB_Prepare_Skill_CleansingAura, ATB_Ready_Skill_CleansingAura,
          ATB_Prepare_Skill_GaiaForce, ATB_Ready_Skill_GaiaForce, AmmoFlying_Combo2ndAttack,
          ATB_Prepare_Skill_BulletHell, ATB_Ready_Skill_BulletHell, ATB_Prepare_Skill_LeadHorizon,
          ATB_Ready_Skill_LeadHorizon, ATB_Prepare_Skill_OrbitalBasher, ATB_Ready_Skill_OrbitalBasher,
          ATB_Prepare_Skill_MeteorCrush, ATB_Ready_Skill_MeteorCrush, ATB_Prepare_Skill_ShockWave,
          ATB_Ready_Skill_ShockWave, ATB_Prepare_Skill_SpikedClub, ATB_Ready_Skill_SpikedClub, AmmoAction2,
          ATB_Prepare_Skill_CosmicBomb, ATB_Ready_Skill_CosmicBomb, ATB_Prepare_Skill_SatelliteBarrage,
          ATB_Ready_Skill_SatelliteBarrage, ATB_Prepare_Skill_CosmicBeam, ATB_Ready_Skill_CosmicBeam,
          ATB_Prepare_Skill_StunField, ATB_Ready_Skill_StunField, ATB_Prepare_Skill_VoidImpact,
          ATB_Ready_Skill_VoidImpact, ATB_Prepare_Skill_Ectoparasites, ATB_Ready_Skill_Ectoparasites,
          ATB_Prepare_Skill_PandaImpact, ATB_Ready_Skill_PandaImpact, ATB_Prepare_Skill_PandaPunisher,
          ATB_Ready_Skill_PandaPunisher, ATB_Prepare_Skill_SkeletalSlicer, ATB_Ready_Skill_SkeletalSlicer,
          ATB_Prepare_Skill_SoulRage, ATB_Ready_Skill_SoulRage, ATB_Prepare_Skill_InkBomb,
          ATB_Ready_Skill_InkBomb, ATB_Prepare_Skill_UltraCannonBomb, ATB_Ready_Skill_UltraCannonBomb,
          ATB_Prepare_Skill_OrgesFart, ATB_Ready_Skill_OrgesFart, ATB_Prepare_Skill_OrgesLoogie,
          ATB_Ready_Skill_OrgesLoogie, ATB_Prepare_Skill_Death_SoulStealer, ATB_Ready_Skill_Death_SoulStealer,
          ATB_Prepare_Skill_Death_UnyieldingDeath, ATB_Ready_Skill_Death_UnyieldingDeath,
          ATB_Prepare_Skill_Trentile_RootsWrath, ATB_Ready_Skill_Trentile_RootsWrath,
          ATB_Prepare_Skill_Trentile_LeafShields, ATB_Ready_Skill_Trentile_LeafShields,
          ATB_Prepare_Skill_Gatie_RageBoost, ATB_Ready_Skill_Gatie_RageBoost, ATB_Prepare_Skill_Gatie_IonWall,
          ATB_Ready_Skill_Gatie_IonWall, PositionProgression, PauseForOneFrame, Count);

// Where a task came from; it decides whether a brain accepts the task and how much its priority weighs.
TORV_ENUM(eTaskSource, int32_t, None = 0, FromLocalInput = 1, FromLocalBrain = 2, FromRemote = 3,
          FromPipeline = 4, Count = 5);

// The branch chosen by a script's random step; steps of other branches are skipped.
TORV_ENUM(eSovoRandomPath, int32_t, Trunk = 0, Path1 = 1, Path2 = 2, Path3 = 3, Path4 = 4, Path5 = 5);

// What a visitor of the brain database answers.
TORV_ENUM(eBrainHandlerReturnValue, int32_t, Continue = 0, Break = 1);

}  // namespace AILib
