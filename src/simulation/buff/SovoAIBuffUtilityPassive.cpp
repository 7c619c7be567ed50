/*
 * Turns a passive skill's id, value and four parameters into a buff object of the matching kind.
 * GeneratePassiveSkillBuff packs the numbers into a PassiveEntry, finds the id in a map of
 * function pointers and calls the maker stored there. Make serves the kinds whose constructors fix
 * their own id, while MakeDirectionShield hands the id on. The map is the only shared state; it is
 * filled on first use and is const from then on. The new buff is only returned, so putting it into
 * a buff list is left to the caller.
 */
#include <map>

#include "simulation/brain/SovoAIBrain_ATB_Monster.h"
#include "simulation/buff/SovoAIBuffUtility.h"
#include "simulation/buff/SovoAIPassiveSkillBuff.h"
#include "simulation/buff/SovoAIPassiveSkillBuffMonster.h"
#include "simulation/buff/SovoAIPassiveSkillBuffShields.h"

// The passive-skill factory: one kind for each passive id the host may hand in with a monster.
namespace AILib {

namespace {

// Lets makers share one signature whether or not they use the id. It is an aggregate filled by
// position in GeneratePassiveSkillBuff, so the order of its fields must match the braces there.
struct PassiveEntry {
  // Read by MakeDirectionShield; Make leaves it alone.
  eSovoBuff id;
  // All five have the same type, so swapping two of them here or in the initialiser still compiles
  // and gives a kind the wrong amount or threshold.
  SovoFloat value, param1, param2, param3, param4;
};

using Maker = std::shared_ptr<SovoAIPassiveSkillBuff> (*)(const PassiveEntry&, SovoAIBrain*);

// Fits a Kind that can be built from value, four parameters, caster and carrier, in that order;
// another signature needs its own maker, as the direction shields have.
template <class Kind>
std::shared_ptr<SovoAIPassiveSkillBuff> Make(const PassiveEntry& e, SovoAIBrain* monster) {
  // The monster goes in twice, as caster and as carrier, because the passive base class finds its
  // owner through the caster. The entry's id is not passed on, so each map row must pair an id
  // with the kind whose constructor sets that same id; otherwise later look-ups by id would miss
  // the buff.
  return std::make_shared<Kind>(e.value, e.param1, e.param2, e.param3, e.param4, monster, monster);
}

// The three direction shields share one kind, which keeps the id it was made under.
std::shared_ptr<SovoAIPassiveSkillBuff> MakeDirectionShield(const PassiveEntry& e, SovoAIBrain* monster) {
  // The id goes first here, since the class alone could not tell the three shields apart.
  return std::make_shared<SovoAIPassiveSkillBuff_DirectionShield>(e.id, e.value, e.param1, e.param2, e.param3,
                                                                  e.param4, monster, monster);
}

// The map lives inside a function so that it exists whenever the first call comes, even during the
// start-up of another translation unit.
const std::map<eSovoBuff, Maker>& Makers() {
  using B = eSovoBuff;
  // Initialised once, and the language guards concurrent first calls. A new passive skill needs a
  // row here, or the factory answers null for its id. Listing an id twice keeps just one of the
  // rows, without any warning.
  static const std::map<eSovoBuff, Maker> makers = {
      {B::PassiveSkillBuff_Potency, &Make<SovoAIPassiveSkillBuff_Potency>},
      {B::PassiveSkillBuff_PhoenixSpirit, &Make<SovoAIPassiveSkillBuff_PhoenixSpirit>},
      {B::PassiveSkillBuff_SurvivorInstinct, &Make<SovoAIPassiveSkillBuff_SurvivorInstinct>},
      {B::PassiveSkillBuff_Bloodlust, &Make<SovoAIPassiveSkillBuff_Bloodlust>},
      {B::PassiveSkillBuff_DamageReflector, &Make<SovoAIPassiveSkillBuff_DamageReflector>},
      {B::PassiveSkillBuff_CooldownJumper, &Make<SovoAIPassiveSkillBuff_CooldownJumper>},
      {B::PassiveSkillBuff_Acceleration, &Make<SovoAIPassiveSkillBuff_Acceleration>},
      {B::PassiveSkillBuff_DmgReduction, &Make<SovoAIPassiveSkillBuff_DmgReduction>},
      {B::PassiveSkillBuff_SkillAmplifier, &Make<SovoAIPassiveSkillBuff_SkillAmplifier>},
      {B::PassiveSkillBuff_PreemptiveStrike, &Make<SovoAIPassiveSkillBuff_PreemptiveStrike>},
      {B::PassiveSkillBuff_BuffExtender, &Make<SovoAIPassiveSkillBuff_BuffExtender>},
      {B::PassiveSkillBuff_AttackerKiller, &Make<SovoAIPassiveSkillBuff_ClassKiller_Attacker>},
      {B::PassiveSkillBuff_RangerKiller, &Make<SovoAIPassiveSkillBuff_ClassKiller_Ranger>},
      {B::PassiveSkillBuff_MageKiller, &Make<SovoAIPassiveSkillBuff_ClassKiller_Mage>},
      {B::PassiveSkillBuff_SupportKiller, &Make<SovoAIPassiveSkillBuff_ClassKiller_Support>},
      {B::PassiveSkillBuff_TankKiller, &Make<SovoAIPassiveSkillBuff_ClassKiller_Tank>},
      {B::PassiveSkillBuff_AssassinKiller, &Make<SovoAIPassiveSkillBuff_ClassKiller_Assassin>},
      {B::PassiveSkillBuff_BurnImmunity, &Make<SovoAIPassiveSkillBuff_BuffImmune_Burn>},
      {B::PassiveSkillBuff_FreezeImmunity, &Make<SovoAIPassiveSkillBuff_BuffImmune_Freeze>},
      {B::PassiveSkillBuff_ParalysisImmunity, &Make<SovoAIPassiveSkillBuff_BuffImmune_Paralysis>},
      {B::PassiveSkillBuff_PoisonImmunity, &Make<SovoAIPassiveSkillBuff_BuffImmune_Poison>},
      {B::PassiveSkillBuff_ConfusionImmunity, &Make<SovoAIPassiveSkillBuff_BuffImmune_Confusion>},
      {B::PassiveSkillBuff_DecelImmunity, &Make<SovoAIPassiveSkillBuff_BuffImmune_Deceleration>},
      {B::PassiveSkillBuff_FearImmunity, &Make<SovoAIPassiveSkillBuff_BuffImmune_Fear>},
      {B::PassiveSkillBuff_BlindImmunity, &Make<SovoAIPassiveSkillBuff_BuffImmune_Blindness>},
      {B::PassiveSkillBuff_GriefImmunity, &Make<SovoAIPassiveSkillBuff_BuffImmune_Grief>},
      {B::PassiveSkillBuff_Chaac, &Make<SovoAIPassiveSkillBuff_Monster_Chaac>},
      {B::PassiveSkillBuff_Gatol, &Make<SovoAIPassiveSkillBuff_Monster_Gatol>},
      {B::PassiveSkillBuff_Panda, &Make<SovoAIPassiveSkillBuff_Monster_Panda>},
      {B::PassiveSkillBuff_Goblot, &Make<SovoAIPassiveSkillBuff_Monster_Goblot>},
      {B::PassiveSkillBuff_Ogrun, &Make<SovoAIPassiveSkillBuff_Monster_Ogrun>},
      {B::PassiveSkillBuff_Conquest, &Make<SovoAIPassiveSkillBuff_Monster_Conquest>},
      {B::PassiveSkillBuff_Goltan, &Make<SovoAIPassiveSkillBuff_Monster_Goltan>},
      {B::PassiveSkillBuff_Gatie, &Make<SovoAIPassiveSkillBuff_Monster_Gatie>},
      {B::PassiveSkillBuff_Trentile, &Make<SovoAIPassiveSkillBuff_Monster_Trentile>},
      {B::PassiveSkillBuff_Slorg, &Make<SovoAIPassiveSkillBuff_Monster_Slorg>},
      {B::PassiveSkillBuff_Famine, &Make<SovoAIPassiveSkillBuff_Monster_Famine>},
      {B::PassiveSkillBuff_Gaterlin, &Make<SovoAIPassiveSkillBuff_Monster_Gaterlin>},
      {B::PassiveSkillBuff_Short, &Make<SovoAIPassiveSkillBuff_Monster_Short>},
      {B::PassiveSkillBuff_Gatlin, &Make<SovoAIPassiveSkillBuff_Monster_Gatlin>},
      {B::PassiveSkillBuff_Gatus, &Make<SovoAIPassiveSkillBuff_Monster_Gatus>},
      {B::PassiveSkillBuff_Dracone, &Make<SovoAIPassiveSkillBuff_Monster_Dracone>},
      {B::PassiveSkillBuff_Byte, &Make<SovoAIPassiveSkillBuff_Monster_Byte>},
      {B::PassiveSkillBuff_Death, &Make<SovoAIPassiveSkillBuff_Monster_Death>},
      {B::PassiveSkillBuff_Byte_1, &Make<SovoAIPassiveSkillBuff_Monster_Byte_1>},
      {B::PassiveSkillBuff_Goblot_1, &Make<SovoAIPassiveSkillBuff_Monster_Goblot_1>},
      {B::PassiveSkillBuff_Chaac_1, &Make<SovoAIPassiveSkillBuff_Monster_Chaac_1>},
      {B::PassiveSkillBuff_Dracone_1, &Make<SovoAIPassiveSkillBuff_Monster_Dracone_1>},
      {B::PassiveSkillBuff_Conquest_1, &Make<SovoAIPassiveSkillBuff_Monster_Conquest_1>},
      {B::PassiveSkillBuff_Panda_1, &Make<SovoAIPassiveSkillBuff_Monster_Panda_1>},
      {B::PassiveSkillBuff_Trentile_1, &Make<SovoAIPassiveSkillBuff_Monster_Trentile_1>},
      {B::PassiveSkillBuff_DirectionShield, &MakeDirectionShield},
      {B::PassiveSkillBuff_DirectionShield1, &MakeDirectionShield},
      {B::PassiveSkillBuff_DirectionShield2, &MakeDirectionShield},
      {B::PassiveSkillBuff_DistanceShield, &Make<SovoAIPassiveSkillBuff_DistanceShield>},
      {B::PassiveSkillBuff_ElementAura, &Make<SovoAIPassiveSkillBuff_ElementAura>},
      {B::PassiveSkillBuff_ComboShield, &Make<SovoAIPassiveSkillBuff_ComboShield>},
      {B::PassiveSkillBuff_ComboShield_RecoverFully, &Make<SovoAIPassiveSkillBuff_ComboShield_RecoverFully>},
      {B::PassiveSkillBuff_ComboShield_RecoverFully_TimeLimited,
       &Make<SovoAIPassiveSkillBuff_ComboShield_RecoverFully_TimeLimited>},
      {B::PassiveSkillBuff_ComboShield_RecoverGradually,
       &Make<SovoAIPassiveSkillBuff_ComboShield_RecoverGradually>},
  };
  return makers;
}

}  // namespace

std::shared_ptr<SovoAIPassiveSkillBuff> SovoAIBuffUtility::GeneratePassiveSkillBuff(
    SovoAIBrain_ATB_Monster* monster, eSovoBuff buffId, SovoFloat value, SovoFloat param1, SovoFloat param2,
    SovoFloat param3, SovoFloat param4) {
  // Tested first because the kinds are built around this monster and later dereference it without
  // a check of their own.
  if (!monster) return nullptr;
  // Both calls to Makers return the same map, so the iterator may be compared with the end of the
  // second call.
  const auto found = Makers().find(buffId);
  // An id without a row is an ordinary outcome, so callers have to test the result before using
  // it.
  if (found == Makers().end()) return nullptr;
  // With the Potency id, value 20 and param1 30, this runs Make for the Potency kind, giving a
  // buff that multiplies attack by 1.2 while HP is at 30 percent or below.
  return found->second({buffId, value, param1, param2, param3, param4}, monster);
}

}  // namespace AILib
