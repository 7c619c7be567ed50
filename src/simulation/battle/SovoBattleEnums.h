#pragma once

#include <cstdint>

#include "base/Enum.h"

// The vocabulary of the active-time battle. The values cross the facade and stand in replay texts, so every
// number here is fixed.
namespace AILib {

TORV_ENUM(eATBActionType, int32_t, None = 0, Combo = 1, Interrupt = 2, Block = 3, Skip = 4, Combo2x = 5,
          Protector = 6, Boost = 7, Steal = 8, Loot = 9, FirstSharedAction = 1, LastSharedAction = 4,
          Skill_AOE = 1000, Skill_IonTyphoon, Skill_InvasionStrike, Skill_GodCrusher, Skill_GodImpalement,
          Skill_StaticStorm, Skill_ChaacBeam, Skill_CursedOoze, Skill_Plague, Skill_CleansingAura,
          Skill_GaiaForce, Skill_BulletHell, Skill_LeadHorizon, Skill_OrbitalBasher, Skill_MeteorCrush,
          Skill_ShockWave, Skill_SpikedClub, Skill_CosmicBomb, Skill_SatelliteBarrage, Skill_CosmicBeam,
          Skill_StunField, Skill_VoidImpact, Skill_Ectoparasites, Skill_SkeletalSlicer, Skill_SoulRage,
          Skill_MB_Circular, Skill_MB_Linear, Skill_PandaImpact, Skill_PandaPunisher, Skill_InkBomb,
          Skill_UltraCannonBomb, Skill_OgresFart, Skill_OgresLoogie, Skill_Death_SoulStealer,
          Skill_Death_UnyieldingDeath, Skill_Trentile_RootsWrath, Skill_Trentile_LeafShields,
          Skill_Gatie_RageBoost, Skill_Gatie_IonWall);

// A skill's ready task has the skill's value plus this as its kind.
inline constexpr int32_t SKILL_READY_TASK_OFFSET = 5000;

// The battle-level states of battle brains.
TORV_ENUM(eATBState, int32_t, None = 0, ActionReadiness_Zero_To_Prepare = 1,
          ActionReadiness_Prepare_Waiting_For_Input = 2, ActionReadiness_Ready = 3, MB_Waiting = 4,
          MB_Preparation = 5, MB_Attack = 6, MB_Die = 7, Trigger_Waiting = 8, Trigger_Die = 9);

TORV_ENUM(eATBTargetType, int32_t, SelfCenteredAOE = 0, TargetEnemy_TargetCentered = 1,
          TargetFriends_WithoutSelf = 2, TargetFriends_IncludingSelf = 3, TargetLine = 4, TargetFanShaped = 5,
          TargetSpotRanged = 6, TargetBuilding = 7, TargetEnemy_SelfCentered = 8);

TORV_ENUM(eATBTargetSearchMode, int32_t, Enemy = 0, Building = 1, Friends_WithoutSelf = 2,
          Friends_IncludingSelf = 3);

// Sent to a monster's agent.
TORV_ENUM(eATBEvent, int32_t, ARG_Reach_Prepare = 0, ARG_Reach_Ready = 1);

TORV_ENUM(eATBRetreatType, int32_t, None = 0, Backwards = 1, Jump_To_The_Side = 2, Dash_Strafe = 3,
          Count = 4);

TORV_ENUM(eSovoATBMonsterClass, int32_t, None = 0, Attack = 1, Tank = 2, Support = 3, Mage = 4, Ranger = 5,
          Raider = 6, Count = 7);

TORV_ENUM(eAffinity, int32_t, Water = 1, Fire = 2, Air = 3, Earth = 4, Lightning = 5, Count = 6);

// The attacker's affinity against the target's; the forms with aura apply when the target has an element
// aura.
TORV_ENUM(eSovoAffinityRelation, int32_t, None = 0, NoneWithAura = 1, Same = 2, SameWithAura = 3,
          Advantage = 4, AdvantageWithAura = 5, Disadvantage = 6, DisadvantageWithAura = 7);

// What a hit did.
TORV_ENUM(eSovoDamageType, int32_t, None = 0, Normal = 1, Critical = 2, DOT = 3, Blocked = 4, Shielded = 5,
          Ignored = 6, Splash = 7, Count = 8);

TORV_ENUM(eSovoDamageElementType, int32_t, None = 0, Physical = 1, Magical = 2, True = 3);

// Where a hit came from, relative to the target's facing.
TORV_ENUM(eDamageDirection, int32_t, None = 0, Face = 1, LeftSide = 2, RightSide = 3, Back = 4, Count = 5);

// Events forwarded to a brain's buffs.
TORV_ENUM(eGameEvent, int32_t, None = 0, I_Killed_Enemy_Monster = 1, I_Just_Got_Initialized = 2,
          End_Of_Turn = 3, I_AM_Being_Attacked = 4, My_HP_Zero = 5, I_Combo_Attacked_Enemy_Monster = 6,
          Count = 7);

// How a hit travels. Melee acts at once; the others fly first; a sub-projectile acts with its parent.
TORV_ENUM(eSovoAmmoType, int32_t, None = 0, Melee = 1, Projectile = 2, BulletLine = 3,
          Projectile_Protector_DamageReturn = 4, SubAmmo = 5, Projectile_NeedFlyingBackward = 6,
          Projectile_NeedInherit_NeedFlyingBackward = 7, Count = 8);

// Where the host shows a projectile start: at the attacker's agent or at the record's source position.
TORV_ENUM(eSovoAmmoPos, int32_t, AgentAmmoPos = 0, SpecifiedPos = 1);

// The scripted stretches of a battle during which the battle clock stands still.
TORV_ENUM(eATBInterludeType, int32_t, None = 0, PlayerMakeDecision = 1, Protector = 2, AOESkill = 3,
          RegularAction = 4, AIMakeDecision = 5, DamageReturn = 6, Dash = 7, MBAttack = 8, Resurrect = 9,
          PositionProgression = 10, SomethingSpawned = 11, SomethingDestroyed = 12);

// A defender's sleep: patrolling or idling in place until woken.
TORV_ENUM(eSleepState, int32_t, Awake = 0, SleepWalking = 1, SleepStanding = 2);

}  // namespace AILib
