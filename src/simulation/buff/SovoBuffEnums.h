/*
 * Defines the integer-backed enums that identify a buff and describe how it is classed and
 * combined. Two sorts of numbering are used side by side. The type, category and effect enums are
 * bit values that can be joined in a mask and tested with a bitwise and: Burn with Poison is 1 + 8
 * = 9. The buff ids and stack types are plain numbers and must not be joined, since ids 1 and 2
 * would give 3, which is another buff. In the category enum _Smallest and _Biggest repeat the
 * lowest and highest bit, so a category added above ComboShield has to move _Biggest with it.
 */
#pragma once

#include <cstdint>

#include "base/Enum.h"

// The names of buffs: which buff, its kind, the status effect it inflicts and the stats it acts on. The
// numbers are those of the host's buff table and of stored replays; none may change.
namespace AILib {

// Ids are sparse, and related ones do not follow a fixed step, so look them up by name and never
// compute one from another: Byte to Byte_1 goes from 1017 to 1051, a step of 34, but Chaac to
// Chaac_1 goes from 1001 to 1053, a step of 52. The direction shields 2001, 2011 and 2021 also lie
// on both sides of other shields, so a range test would catch the wrong kinds. Several ids can
// share one category, as 2004 to 2007 do with ComboShield. BuffComboShield, 10044, is an id of its
// own and not equal to the passive 2004.
TORV_ENUM(eSovoBuff, int32_t, None = 0, PassiveSkillBuff_HP = 1, PassiveSkillBuff_Attack = 2,
          PassiveSkillBuff_Def = 3, PassiveSkillBuff_CritDmg = 4, PassiveSkillBuff_MovSpeed = 5,
          PassiveSkillBuff_Agility = 6, PassiveSkillBuff_Potency = 101, PassiveSkillBuff_PhoenixSpirit = 102,
          PassiveSkillBuff_SurvivorInstinct = 103, PassiveSkillBuff_Bloodlust = 104,
          PassiveSkillBuff_DamageReflector = 105, PassiveSkillBuff_CooldownJumper = 106,
          PassiveSkillBuff_Acceleration = 201, PassiveSkillBuff_DmgReduction = 202,
          PassiveSkillBuff_SkillAmplifier = 203, PassiveSkillBuff_PreemptiveStrike = 204,
          PassiveSkillBuff_BuffExtender = 205, PassiveSkillBuff_AttackerKiller = 301,
          PassiveSkillBuff_RangerKiller = 302, PassiveSkillBuff_MageKiller = 303,
          PassiveSkillBuff_SupportKiller = 304, PassiveSkillBuff_TankKiller = 305,
          PassiveSkillBuff_AssassinKiller = 306, PassiveSkillBuff_BurnImmunity = 401,
          PassiveSkillBuff_FreezeImmunity = 402, PassiveSkillBuff_ParalysisImmunity = 403,
          PassiveSkillBuff_PoisonImmunity = 404, PassiveSkillBuff_ConfusionImmunity = 405,
          PassiveSkillBuff_DecelImmunity = 406, PassiveSkillBuff_FearImmunity = 407,
          PassiveSkillBuff_BlindImmunity = 408, PassiveSkillBuff_GriefImmunity = 409,
          PassiveSkillBuff_Chaac = 1001, PassiveSkillBuff_Gatol = 1002, PassiveSkillBuff_Panda = 1003,
          PassiveSkillBuff_Goblot = 1004, PassiveSkillBuff_Ogrun = 1005, PassiveSkillBuff_Conquest = 1006,
          PassiveSkillBuff_Goltan = 1007, PassiveSkillBuff_Gatie = 1008, PassiveSkillBuff_Trentile = 1009,
          PassiveSkillBuff_Slorg = 1010, PassiveSkillBuff_Famine = 1011, PassiveSkillBuff_Gaterlin = 1012,
          PassiveSkillBuff_Short = 1013, PassiveSkillBuff_Gatlin = 1014, PassiveSkillBuff_Gatus = 1015,
          PassiveSkillBuff_Dracone = 1016, PassiveSkillBuff_Byte = 1017, PassiveSkillBuff_Death = 1018,
          PassiveSkillBuff_Byte_1 = 1051, PassiveSkillBuff_Goblot_1 = 1052, PassiveSkillBuff_Chaac_1 = 1053,
          PassiveSkillBuff_Dracone_1 = 1054, PassiveSkillBuff_Conquest_1 = 1055,
          PassiveSkillBuff_Panda_1 = 1056, PassiveSkillBuff_Trentile_1 = 1057,
          PassiveSkillBuff_DirectionShield = 2001, PassiveSkillBuff_DirectionShield1 = 2011,
          PassiveSkillBuff_DirectionShield2 = 2021, PassiveSkillBuff_DistanceShield = 2002,
          PassiveSkillBuff_ElementAura = 2003, PassiveSkillBuff_ComboShield = 2004,
          PassiveSkillBuff_ComboShield_RecoverFully = 2005,
          PassiveSkillBuff_ComboShield_RecoverFully_TimeLimited = 2006,
          PassiveSkillBuff_ComboShield_RecoverGradually = 2007, BuffFury = 10022, BuffStun = 10023,
          BuffLifeDrainer = 10024, BuffBlindness = 10025, BuffReflect = 10026, BuffDamageImmune = 10027,
          BuffFocus = 10028, BuffBlink = 10029, BuffBurn = 10030, BuffPoison = 10031, BuffGrief = 10032,
          BuffBravery = 10033, BuffFear = 10034, BuffRegeneration = 10035, BuffShackle = 10036,
          BuffDamageShield = 10037, BuffARSpeedUp = 10038, BuffARSpeedDown = 10039, BuffPotency = 10040,
          BuffDebuffImmune = 10041, BuffOverTime = 10042, BuffDamageField = 10043, BuffComboShield = 10044,
          BuffPoisonField = 10045);

// A buff's kind as bits: passive 1, active 2, with time 4 or turns 8 for an active one.
TORV_ENUM(eSovoBuffType, int32_t, None = 0, PassiveSkillBuff = 1, ActiveSkillBuff = 2,
          ActiveSkillBuff_TimeBased = 6, ActiveSkillBuff_TurnBased = 10);

// The stats a buff acts on, one bit each.
TORV_ENUM(eSovoBuffCategory, int64_t, None = 0, MoveSpeed = 1, AttackDamage = 2, ARSpeed = 4,
          PhysicalDamageTaken = 8, MagicalDamageTaken = 16, NotUsed = 32, APBoost = 64, Stunned = 128,
          DOTPhysical = 256, DOTMagical = 512, DOTTrue = 1024, PhysicalDefense = 2048, MagicalDefense = 4096,
          DamageReturn = 8192, Agility = 16384, Critical = 32768, DirectionShield = 65536,
          DistanceShield = 131072, ElementAura = 262144, ComboShield = 524288, _Smallest = 1,
          _Biggest = 524288);

// How several buffs of one category combine.
TORV_ENUM(eSovoBuffCategoryStackType, int32_t, Override = 0, Stack = 1, Biggest = 2, Smallest = 3, Latest = 4,
          Increment = 5);

// The status effects an active buff inflicts and a protection shields against, one bit each.
TORV_ENUM(eSovoBuffEffect, int32_t, None = 0, Burn = 1, Freeze = 2, Paralysis = 4, Poison = 8, Sleep = 16,
          Confusion = 32, Deceleration = 64, Fear = 128, Blindness = 256, Grief = 512);

}  // namespace AILib
