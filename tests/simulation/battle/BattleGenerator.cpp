/*
 * Draws random but repeatable battles from a seed, plays them to their end and replays their
 * recordings. GenerateBattle fills the host's tables and returns a plan with what the tables do
 * not hold; PlayBattle runs that plan on the same host tick by tick, and ReplayBattle feeds a
 * recording to a fresh context. One random stream feeds the whole generation, so adding, removing
 * or reordering a draw changes what follows it for the same seed. PlayBattle has a stream of its
 * own for the player's behaviour.
 */
#include "simulation/battle/BattleGenerator.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iterator>

#include "simulation/ammo/SovoAIBrain_Ammo.h"
#include "simulation/ammo/SovoAITask_AmmoFlying.h"
#include "simulation/brain/SovoAIDatabase.h"
#include "simulation/buff/SovoBuffEnums.h"
#include "simulation/math/SovoAIRandom.h"
#include "simulation/math/SovoCell.h"
#include "simulation/state/SovoAIState.h"
#include "simulation/task/SovoAITask.h"

namespace AILib::testing {

namespace {

constexpr int32_t kAttackerKinds = 600;
constexpr int32_t kDefenderKinds = 700;
// Action ids count up from these three bases and must not run into one another. At most six
// monster kinds with two chains of four combos give 48 ids, 100 to 147; six turn enders reach 205
// and twelve skills reach 311.
constexpr int32_t kComboActions = 100;
constexpr int32_t kTurnEnders = 200;
constexpr int32_t kSkills = 300;
constexpr int32_t kDropTables = 3;
// Lies just past the 600 to 799 that GenerateBattle clears as a range, so it is erased there on
// its own.
constexpr int32_t kStrikerKind = 800;

// The skills a battle monster can use, each of the state kind it plays in.
constexpr eATBActionType kSkillTypes[] = {eATBActionType::Skill_AOE,
                                          eATBActionType::Skill_IonTyphoon,
                                          eATBActionType::Skill_GodCrusher,
                                          eATBActionType::Skill_StaticStorm,
                                          eATBActionType::Skill_Plague,
                                          eATBActionType::Skill_BulletHell,
                                          eATBActionType::Skill_LeadHorizon,
                                          eATBActionType::Skill_OrbitalBasher,
                                          eATBActionType::Skill_SkeletalSlicer,
                                          eATBActionType::Skill_Death_SoulStealer,
                                          eATBActionType::Skill_Death_UnyieldingDeath,
                                          eATBActionType::Skill_Gatie_RageBoost,
                                          eATBActionType::Skill_Gatie_IonWall,
                                          eATBActionType::Skill_CosmicBeam,
                                          eATBActionType::Skill_InvasionStrike};

// Action kinds that a battle monster has no ready state for: they serve only as actions that end the turn
// when chosen (no preparation), which the rules allow for every kind.
constexpr eATBActionType kTurnEnderTypes[] = {
    eATBActionType::Interrupt, eATBActionType::Block, eATBActionType::Skip, eATBActionType::Combo2x,
    eATBActionType::Protector, eATBActionType::Boost, eATBActionType::Steal};

// Pick chooses by index, so the order and number of entries decide what a seed draws. The same
// holds for the other lists in this file that are picked from.
constexpr eATBTargetType kTargetTypes[] = {eATBTargetType::SelfCenteredAOE,
                                           eATBTargetType::TargetEnemy_TargetCentered,
                                           eATBTargetType::TargetFriends_WithoutSelf,
                                           eATBTargetType::TargetFriends_IncludingSelf,
                                           eATBTargetType::TargetLine,
                                           eATBTargetType::TargetFanShaped,
                                           eATBTargetType::TargetSpotRanged,
                                           eATBTargetType::TargetBuilding,
                                           eATBTargetType::TargetEnemy_SelfCentered};

// Every ammo type; the inheriting one comes last, so that battles drawn without it stay as they were.
std::vector<eSovoAmmoType> AmmoTypes(bool inheriting) {
  std::vector<eSovoAmmoType> types = {
      eSovoAmmoType::Melee, eSovoAmmoType::Projectile, eSovoAmmoType::BulletLine,
      eSovoAmmoType::Projectile_Protector_DamageReturn, eSovoAmmoType::Projectile_NeedFlyingBackward};
  // A sixth entry widens the index range of each later pick, so the same seed gives a different
  // battle with and without it.
  if (inheriting) types.push_back(eSovoAmmoType::Projectile_NeedInherit_NeedFlyingBackward);
  return types;
}

// The active buffs of the table and the categories they may act on; magical damage over time is left out,
// as the rules have no magic.
constexpr eSovoBuffCategory kBuffCategories[] = {eSovoBuffCategory::MoveSpeed,
                                                 eSovoBuffCategory::AttackDamage,
                                                 eSovoBuffCategory::ARSpeed,
                                                 eSovoBuffCategory::PhysicalDamageTaken,
                                                 eSovoBuffCategory::MagicalDamageTaken,
                                                 eSovoBuffCategory::APBoost,
                                                 eSovoBuffCategory::Stunned,
                                                 eSovoBuffCategory::DOTPhysical,
                                                 eSovoBuffCategory::DOTTrue,
                                                 eSovoBuffCategory::PhysicalDefense,
                                                 eSovoBuffCategory::MagicalDefense,
                                                 eSovoBuffCategory::DamageReturn,
                                                 eSovoBuffCategory::Agility,
                                                 eSovoBuffCategory::Critical,
                                                 eSovoBuffCategory::ComboShield};

// The passive skills a monster may carry: every kind the table knows, the plain stat ones among them.
constexpr int32_t kPassiveRanges[][2] = {{1, 6},     {101, 106},   {201, 205},   {301, 306},
                                         {401, 409}, {1001, 1018}, {1051, 1057}, {2001, 2007}};

// Some of these need support elsewhere: MakeInput names the kind of object or portal to destroy,
// and MakeLevel makes sure of an end area when a monster has to reach a location.
constexpr eWinCondition kWinConditions[] = {eWinCondition::AtLeastOneAllySurvives,
                                            eWinCondition::DefeatAtLeastOneEnemy,
                                            eWinCondition::DefeatAllEnemies,
                                            eWinCondition::MonsterReachesCertainLocation,
                                            eWinCondition::DestroyCertainObject,
                                            eWinCondition::DestroyPortal,
                                            eWinCondition::DefeatAllEnemiesIncludingHidden};

// Decision entries that read no target, those that need a monster as target, and those that need an area.
const char* const kSelfEntries[] = {"MySelfLowHp",   "MyselfFocusFiredByEnemy", "Random",
                                    "ChanceOfOne40", "EnoughActionPoint",       "SetValue0.5"};
const char* const kTargetEntries[] = {"TargetLowHp", "TargetFocusFiredByEnemy", "SmallDistance", "AnyDebuff"};
const char* const kAreaEntries[] = {"CoverMoreTargets"};

// The aims whose covered targets a decision can count.
bool Countable(eATBTargetType type) {
  // Of the aims in kTargetTypes, the fan, the building and friends without self are left out.
  // AddDecisionRows gives no area entry to a type that has an action with one of those.
  return type == eATBTargetType::TargetEnemy_TargetCentered ||
         type == eATBTargetType::TargetEnemy_SelfCentered ||
         type == eATBTargetType::TargetFriends_IncludingSelf || type == eATBTargetType::TargetLine ||
         type == eATBTargetType::TargetSpotRanged || type == eATBTargetType::SelfCenteredAOE;
}

// The aims whose decisions name a monster.
bool AimsAtAMonster(eATBTargetType type) {
  // Written as a list of exceptions: an aim added to the enum counts as naming a monster unless it
  // is excluded here.
  return type != eATBTargetType::SelfCenteredAOE && type != eATBTargetType::TargetFanShaped &&
         type != eATBTargetType::TargetBuilding;
}

// A seeded random stream with helpers for ranges, chances and picks. The same seed and the same
// sequence of calls give the same values, so the order of calls is part of the result. Where two
// draws feed one call, they are taken in separate statements, since C++ does not fix the order in
// which arguments are evaluated.
class Draw {
 public:
  explicit Draw(uint32_t seed) { m_Random.seed(seed); }
  int32_t Int(int32_t min, int32_t max) { return m_Random.Int(min, max + 1); }  // both ends included
  // Draws 0 to 99, so 30 succeeds for 0 to 29, 0 fails for certain and 100 succeeds for certain.
  // The draw is taken from the stream in those cases too.
  bool Chance(int32_t percent) { return m_Random.Int(0, 100) < percent; }
  // Picks one of 1001 evenly spaced values with both ends reachable. Real(5, 60) with a draw of
  // 500 gives 5 + 55 * 0.5 = 32.5.
  float Real(float min, float max) { return min + (max - min) * static_cast<float>(Int(0, 1000)) / 1000.0f; }
  SovoFloat Value(float min, float max) { return SovoFloat(Real(min, max)); }
  template <class T, size_t N>
  T Pick(const T (&list)[N]) {
    return list[static_cast<size_t>(Int(0, static_cast<int32_t>(N) - 1))];
  }
  template <class T>
  T Pick(const std::vector<T>& list) {
    // The list must not be empty, as there is no index to draw then. Callers check this first or
    // add a fallback entry.
    return list.at(static_cast<size_t>(Int(0, static_cast<int32_t>(list.size()) - 1)));
  }
  // Hands out the generator's raw output instead of a range; GenerateBattle takes the battle's own
  // seed from it.
  uint32_t Seed() { return m_Random.random(); }

 private:
  SovoAIRandom m_Random;
};

// An area's place and size. The draws are taken last to first: the order in which the generator's recorded
// battles were drawn, which a call's arguments leave to the compiler.
struct Spot {
  float x = 0, z = 0, size = 0;
};
struct Range {
  float min = 0, max = 0;
};
// With x from 15 to 40, a draw of 400 places the area at 15 + 25 * 0.4 = 25.
Spot DrawSpot(Draw& draw, Range x, Range z, Range size) {
  Spot spot;
  spot.size = draw.Real(size.min, size.max);
  spot.z = draw.Real(z.min, z.max);
  spot.x = draw.Real(x.min, x.max);
  return spot;
}

// Fills nearly every number of the buff whatever its category. A category thus finds a usable
// value in its field, and the sequence of draws does not depend on which category was picked.
BuffInputParam MakeBuff(Draw& draw) {
  BuffInputParam buff;
  const int32_t categories = draw.Chance(25) ? 2 : 1;
  int64_t bits = 0;
  // Categories are bits and are joined with OR. Two picks may hit the same one, which leaves a
  // buff with a single category.
  for (int32_t i = 0; i < categories; ++i)
    bits |= static_cast<int64_t>(draw.Pick(kBuffCategories));
  buff.m_BuffCategory = static_cast<eSovoBuffCategory>(bits);
  // Sets one of the ten lowest bits, or in 60 percent of the cases no effect at all.
  buff.m_BuffEffect = static_cast<eSovoBuffEffect>(draw.Chance(40) ? 1 << draw.Int(0, 9) : 0);
  buff.m_Unique = draw.Chance(30);
  buff.m_CasterAlive = draw.Chance(20);
  const bool up = draw.Chance(50);
  // The direction is drawn once and the size anew on each call. All scales of one buff therefore
  // lie on the same side of 1, from 1.1 to 2.0 or from 0.3 to 0.9, but differ from one another.
  const auto scale = [&] { return up ? draw.Value(1.1f, 2.0f) : draw.Value(0.3f, 0.9f); };
  buff.m_Speed = scale();
  buff.m_AttackDamage = scale();
  buff.m_ARSpeedScale = scale();
  buff.m_APSpeedScale = scale();
  buff.m_PhysicalDamageTakenScale = scale();
  buff.m_MagicalDamageTakenScale = scale();
  buff.m_PhysicalDefense = scale();
  buff.m_MagicalDefense = scale();
  buff.m_Agility = scale();
  buff.m_Critical = scale();
  buff.m_DamageReturnScale = draw.Value(0.1f, 1.0f);
  buff.m_DOTPhysical = draw.Value(0.05f, 0.3f);
  buff.m_DOTTrue = draw.Value(0.05f, 0.3f);
  buff.m_DOTLifeStealScale = draw.Chance(30) ? draw.Value(0.1f, 1.0f) : SovoFloat::ZERO;
  // A buff gets either seconds with an update interval or turns, and the other kind of duration
  // keeps its default. The interval can be longer than the whole duration, for example 2.0 against
  // 0.5.
  if (draw.Chance(50)) {
    buff.m_DurationSecs = draw.Value(0.5f, 8.0f);
    buff.m_UpdateInterval = draw.Value(0.2f, 2.0f);
  } else {
    buff.m_DurationTurns = draw.Int(1, 3);
  }
  return buff;
}

// A projectile that flies back or stays plays states that need steps to end; the others may have none.
std::string ScriptFor(Draw& draw, eSovoAmmoType type) {
  const bool returns = type == eSovoAmmoType::Projectile_NeedFlyingBackward ||
                       type == eSovoAmmoType::Projectile_NeedInherit_NeedFlyingBackward;
  // For a returning type the chance is not evaluated, so no draw is taken. The ammo type thus also
  // shifts the draws that follow.
  return returns || draw.Chance(50) ? "Shot" : "";
}

InnerBuffInfo BuffOf(Draw& draw, const std::vector<eSovoBuff>& table, int32_t percent) {
  // An empty table ends here before a draw is taken, which also protects the pick below. A default
  // InnerBuffInfo stands for no buff.
  if (table.empty() || !draw.Chance(percent)) return {};
  // Half of the casts carry a time of their own from 1 to 6 seconds; the others pass zero.
  const SovoFloat seconds = draw.Chance(50) ? draw.Value(1.0f, 6.0f) : SovoFloat::ZERO;
  const int32_t level = draw.Int(1, 3);
  const eSovoBuff kind = draw.Pick(table);
  return InnerBuffInfo(kind, level, "", "", seconds);
}

// Draws the part that combos, turn enders, skills and the strike unit's action have in common.
// Callers then overwrite what their kind of action needs fixed, such as the aim of a combo or the
// cost of a skill. The overwritten values have still been drawn, so dropping one here would shift
// the rest of the battle.
ATBActionParam RandomAction(Draw& draw, int32_t id, eATBActionType type,
                            const std::vector<eSovoBuff>& buffTable) {
  ATBActionParam param = BattleFixture::Action(id, draw.Int(-1, 2));
  ATBBasicActionParam& basic = param.m_BasicActionParam;
  basic.m_ActionType = type;
  basic.m_TargetType = draw.Pick(kTargetTypes);
  // Comes to 70 percent physical, 15 percent true and 15 percent no element, as the second chance
  // splits the remaining 30.
  basic.m_DamageElementType =
      draw.Chance(70) ? eSovoDamageElementType::Physical
                      : (draw.Chance(50) ? eSovoDamageElementType::True : eSovoDamageElementType::None);
  basic.m_PreparationSpeedScale = draw.Value(0.5f, 2.0f);
  // One action in ten gets a scale from -0.5 to 0, so that damage of zero or below is exercised
  // too.
  basic.m_DamageScale = draw.Chance(10) ? draw.Value(-0.5f, 0.0f) : draw.Value(0.5f, 2.0f);
  basic.m_ActionReadinessDamage = draw.Chance(30) ? draw.Value(5.0f, 40.0f) : SovoFloat::ZERO;
  basic.m_ActionReadinessBoost = draw.Chance(20) ? draw.Value(5.0f, 40.0f) : SovoFloat::ZERO;
  basic.m_TgtAP = draw.Chance(20) ? draw.Value(0.5f, 1.5f) : SovoFloat::ZERO;
  basic.m_LifeStealScale = draw.Chance(20) ? draw.Value(0.1f, 0.5f) : SovoFloat::ZERO;
  // Zero in 70 percent of the cases, otherwise one of the values 1 to 3.
  basic.m_RetreatType = static_cast<eATBRetreatType>(draw.Chance(30) ? draw.Int(1, 3) : 0);
  // Without this the cast range keeps its default. The strike unit's action sets its own range
  // afterwards and does not depend on this chance.
  if (draw.Chance(50)) basic.SetCastRange(draw.Value(1.0f, 10.0f));
  basic.m_SelfBuff1 = BuffOf(draw, buffTable, 25);
  basic.m_SelfBuff2 = BuffOf(draw, buffTable, 10);
  basic.m_TargetBuff1 = BuffOf(draw, buffTable, 35);
  basic.m_TargetBuff2 = BuffOf(draw, buffTable, 10);
  return param;
}

// Turns an action from RandomAction into a skill, so it has to run after it: the cost is replaced
// here, and the extra skill fields are filled. The area range is at least 1, and AddDecisionRows
// relies on a range above zero to tell that a skill has an area.
void MakeSkill(Draw& draw, ATBActionParam& param, eATBActionType type,
               const std::vector<eSovoAmmoType>& ammoTypes) {
  ATBExtraSkillParam& skill = param.m_ExtraSkillParam;
  param.m_BasicActionParam.m_ActionType = type;
  param.m_BasicActionParam.m_ActionPoint = draw.Int(0, 3);
  skill.m_CoolDown = draw.Int(0, 3);
  skill.SetAOERange(draw.Value(1.0f, 12.0f));
  skill.m_DamageScale2 = draw.Value(0.2f, 1.5f);
  skill.m_AmmoType = draw.Pick(ammoTypes);
  // The script depends on the ammo type, so the type must be drawn first.
  skill.m_AmmoConfig = ScriptFor(draw, skill.m_AmmoType);
  skill.SetAmmoSpeed(draw.Value(2.0f, 5.0f));
  skill.m_AmmoAngle = draw.Value(10.0f, 90.0f);
  skill.m_AmmoEaseType = static_cast<eSovoEaseType>(0);
}

// A monster kind: its stats, its script, its combo chain and maybe a second one, a turn ender, the loot
// action, and up to two skills of different types.
InputParam MakeMonster(Draw& draw, BattleHost& host, const std::string& battle, int32_t kind,
                       int32_t& nextCombo, int32_t& nextEnder, int32_t& nextSkill,
                       const std::vector<eSovoBuff>& buffTable, const std::vector<eSovoAmmoType>& ammoTypes) {
  // Step scripts are kept by name for the whole process: each battle's have names of their own.
  const std::string script = "Monster" + std::to_string(kind) + "_" + battle;
  // The second count is drawn before the first and the attack before the hit points, the reverse
  // of their places in the calls below. Swapping these lines would change the battle of a seed.
  const int32_t secondSteps = draw.Int(0, 3);
  const int32_t firstSteps = draw.Int(0, 3);
  host.scripts[script] = BattleHost::MonsterScript(firstSteps, secondSteps);
  const float attack = draw.Real(5.0f, 60.0f);
  const float hp = draw.Real(40.0f, 300.0f);
  InputParam monster = host.MonsterKind(0, hp, attack);
  monster.m_StepConfigFileName = script;
  monster.m_SizeX = draw.Int(1, 2);
  monster.m_SizeZ = draw.Int(1, 2);
  monster.m_AIClassType = draw.Int(0, 6);
  monster.m_Affinity = static_cast<eAffinity>(draw.Int(1, 5));
  monster.m_Agility = draw.Value(0.0f, 40.0f);
  monster.m_PhysicalDefense = draw.Value(0.0f, 40.0f);
  monster.m_MagicalDefense = draw.Value(0.0f, 40.0f);
  monster.m_CriticalRate = draw.Value(0.0f, 0.4f);
  monster.m_CriticalDmg = draw.Value(1.0f, 2.5f);
  monster.m_DamageElementType =
      draw.Chance(80) ? eSovoDamageElementType::Physical : eSovoDamageElementType::True;
  // Ammo type, script and speed set here belong to the monster itself; its skills get theirs in
  // MakeSkill. FixPlainSpotProjectiles later compares this type with the aim of the combos.
  monster.m_AmmoType = draw.Pick(ammoTypes);
  monster.m_AmmoConfig = ScriptFor(draw, monster.m_AmmoType);
  monster.SetAmmoSpeed(draw.Value(2.0f, 5.0f));
  monster.m_AmmoAngle = draw.Value(10.0f, 90.0f);
  monster.SetAttackRange(draw.Value(1.0f, 12.0f));
  // One monster in ten has a movement speed of zero, an edge case that the drawn range of 2 to 12
  // would not reach.
  monster.SetMovementSpeed(draw.Chance(10) ? SovoFloat::ZERO : draw.Value(2.0f, 12.0f));
  monster.m_ATB.m_ATBSpeed = draw.Value(5.0f, 40.0f);
  monster.m_ATB.m_MovementDuration = draw.Value(0.5f, 4.0f);
  monster.m_ATB.SetRetreatDistance(draw.Value(0.0f, 4.0f));

  // A chain of one to four combo attacks, now and then looping back on itself. Decisions name an action by
  // its type, so every combo of a monster has the same aim.
  const eATBTargetType comboAim = draw.Pick(kTargetTypes);
  // Takes consecutive ids from nextCombo, stores the linked actions in the host and returns the id
  // of the first. With nextCombo at 100 and a length of 3, the links are 100 to 101 to 102, and
  // nextCombo ends at 103.
  const auto chain = [&]() {
    const int32_t length = draw.Int(1, 4);
    const int32_t first = nextCombo;
    for (int32_t i = 0; i < length; ++i) {
      const int32_t id = nextCombo++;
      ATBActionParam action = RandomAction(draw, id, eATBActionType::Combo, buffTable);
      // Replaces the aim that RandomAction has just drawn for this action alone.
      action.m_BasicActionParam.m_TargetType = comboAim;
      // The last action of a longer chain links back to the first in one case out of ten, which
      // makes an endless chain. A chain of one is not linked to itself, and no draw is taken for
      // it.
      if (i + 1 < length)
        action.m_BasicActionParam.m_NextActionId = id + 1;
      else if (length > 1 && draw.Chance(10))
        action.m_BasicActionParam.m_NextActionId = first;
      host.actions[id] = action;
    }
    return first;
  };
  // The first slot gets a combo chain and the second the loot action, so a monster has these two
  // whatever the chances below decide. Slots three and four may stay unset.
  monster.m_ActionId1 = chain();
  monster.m_ActionWeight1 = draw.Value(0.0f, 3.0f);
  monster.m_ActionId2 = BattleFixture::kLootAction;
  monster.m_ActionWeight2 = draw.Value(0.0f, 1.0f);
  if (draw.Chance(40)) {
    const int32_t id = nextEnder++;
    ATBActionParam ender = RandomAction(draw, id, draw.Pick(kTurnEnderTypes), buffTable);
    // Replaces the drawn speed. Without preparation the action ends the turn when chosen, which
    // these types need because a battle monster has no ready state for them.
    ender.m_BasicActionParam.m_PreparationSpeedScale = SovoFloat::ZERO;
    host.actions[id] = ender;
    monster.m_ActionId3 = id;
    monster.m_ActionWeight3 = draw.Value(0.0f, 1.0f);
  }
  if (draw.Chance(30)) {
    monster.m_ActionId4 = chain();
    monster.m_ActionWeight4 = draw.Value(0.0f, 2.0f);
  }
  // A copy for this monster, from which a chosen type is removed. The first skill is drawn from 15
  // types and the second from the 14 that are left, so the two can't share a type, and with it a
  // row of decisions.
  std::vector<eATBActionType> skillTypes(std::begin(kSkillTypes), std::end(kSkillTypes));
  for (int32_t* skillId : {&monster.m_SkillId1, &monster.m_SkillId2}) {
    // Skips this slot and keeps its id unset. The slots are independent: a monster can have a
    // second skill without a first.
    if (!draw.Chance(60)) continue;
    const size_t index = static_cast<size_t>(draw.Int(0, static_cast<int32_t>(skillTypes.size()) - 1));
    const eATBActionType type = skillTypes[index];
    skillTypes.erase(skillTypes.begin() + static_cast<std::ptrdiff_t>(index));
    const int32_t id = nextSkill++;
    ATBActionParam skill = RandomAction(draw, id, type, buffTable);
    MakeSkill(draw, skill, type, ammoTypes);
    // A projectile aimed at a spot is a skill's; its plain actions keep to other aims.
    host.actions[id] = skill;
    *skillId = id;
  }
  // Both weights are drawn even when a slot has no skill.
  monster.m_SkillWeight1 = draw.Value(0.0f, 3.0f);
  monster.m_SkillWeight2 = draw.Value(0.0f, 3.0f);
  const int32_t passives = draw.Chance(50) ? draw.Int(1, 2) : 0;
  // The list is created just for monsters that draw a passive skill; the others keep the pointer's
  // default. The loop below uses the pointer without a check and runs only when this line has set
  // it.
  if (passives > 0) monster.m_PassiveSkills = std::make_shared<TCPassiveInput>();
  for (int32_t i = 0; i < passives; ++i) {
    // The group is drawn first and the number inside it second, so the eight groups are equally
    // likely although their sizes differ.
    const auto& range = kPassiveRanges[draw.Int(0, static_cast<int32_t>(std::size(kPassiveRanges)) - 1)];
    const int32_t number = draw.Int(range[0], range[1]);
    // A gap uses up one of the tries, so a monster may end up with fewer passive skills than
    // drawn, or with an empty list. The five values are not drawn then.
    if (!base::IsEnumMember<eSovoBuff>(number)) continue;  // a gap in the table's numbering
    const auto id = static_cast<eSovoBuff>(number);
    SovoFloat values[5];
    // Filled from the last to the first, because the order of the draws is part of what a seed
    // means.
    values[4] = draw.Value(0.0f, 3.0f);
    values[3] = draw.Value(0.0f, 3.0f);
    values[2] = draw.Value(0.0f, 10.0f);
    values[1] = draw.Value(0.0f, 100.0f);
    values[0] = draw.Value(5.0f, 50.0f);
    monster.m_PassiveSkills->AddPassiveInfo(
        TCPassiveInfo(id, values[0], values[1], values[2], values[3], values[4]));
  }
  return monster;
}

// Changes plain combos aimed at a spot to aim at an enemy if the monster's own ammo is a simple
// projectile. It edits the host's actions in place and must run before AddDecisionRows, which
// reads the aims. All drawn combos of a monster share one aim, so its chains change as a whole or
// not at all.
void FixPlainSpotProjectiles(BattleHost& host, const InputParam& monster) {
  for (int32_t id : {monster.m_ActionId1, monster.m_ActionId4}) {
    // Chains may loop, so the walk needs a limit. Four steps are enough, as a chain has at most
    // four actions; an id of 0 ends it earlier.
    for (int32_t seen = 0; id != 0 && seen < 4; ++seen) {
      auto found = host.actions.find(id);
      if (found == host.actions.end()) break;
      ATBBasicActionParam& basic = found->second.m_BasicActionParam;
      if (basic.m_TargetType == eATBTargetType::TargetSpotRanged &&
          monster.m_AmmoType == eSovoAmmoType::Projectile)
        basic.m_TargetType = eATBTargetType::TargetEnemy_TargetCentered;
      id = basic.m_NextActionId;
    }
  }
}

// Rows of entries for every action type, each entry one that the type's actions can answer: an aimed entry
// only where every action of the type names a monster, an area entry only for skills with an area.
void AddDecisionRows(Draw& draw, BattleHost& host) {
  // Holds, for each action type, whether all of its actions qualify. Decisions are looked up by
  // type and not by id, so a single action that can't answer an entry rules it out for the whole
  // type.
  std::map<eATBActionType, bool> aimed, area;
  for (const auto& [id, action] : host.actions) {
    const eATBActionType type = action.m_BasicActionParam.m_ActionType;
    const bool aims = AimsAtAMonster(action.m_BasicActionParam.m_TargetType);
    // Bullet and slicer lanes cover enemies whatever the aim: aimed at friends, they count no one of the side
    // searched.
    const bool lanes =
        type == eATBActionType::Skill_BulletHell || type == eATBActionType::Skill_SkeletalSlicer;
    const eATBTargetType aim = action.m_BasicActionParam.m_TargetType;
    const bool friendly = aim == eATBTargetType::TargetFriends_WithoutSelf ||
                          aim == eATBTargetType::TargetFriends_IncludingSelf;
    // An area entry needs a range above zero, an aim that can be counted, and, for the lane
    // skills, an aim that is not at friends.
    const bool skill =
        action.m_ExtraSkillParam.m_AOERange > SovoFloat::ZERO && Countable(aim) && !(lanes && friendly);
    // The first action of a type sets the value and later ones can just turn it off: true, then
    // false, then true stays false. The right side of the assignment is evaluated first, so
    // contains looks at the map before the left side inserts the key.
    aimed[type] = aimed.contains(type) ? aimed[type] && aims : aims;
    area[type] = area.contains(type) ? area[type] && skill : skill;
  }
  for (const auto& [type, aims] : aimed) {
    for (eDecisionTarget target : {eDecisionTarget::Monster, eDecisionTarget::Wall, eDecisionTarget::Spot}) {
      SovoDecisionParamAnswer answer;
      // Zero entries are possible. The row is stored all the same, so the type and target still
      // have an answer.
      const int32_t count = draw.Int(0, 3);
      for (int32_t i = 0; i < count; ++i) {
        // An entry that needs no target is drawn first and may then be replaced. If both chances
        // below succeed, the area entry wins because it comes last. A chance is drawn only where
        // its entry would be allowed.
        const char* entry = draw.Pick(kSelfEntries);
        if (target == eDecisionTarget::Monster && aims && draw.Chance(40)) entry = draw.Pick(kTargetEntries);
        if (target == eDecisionTarget::Monster && area[type] && draw.Chance(20))
          entry = draw.Pick(kAreaEntries);
        answer.paramList.emplace_back(entry, draw.Value(0.1f, 2.0f));
      }
      if (type == eATBActionType::Skill_Gatie_IonWall && draw.Chance(50))
        answer.paramList.emplace_back("BlockEnemyByIonWall", SovoFloat(1.0f));
      host.decisions[{type, target}] = answer;
    }
  }
}

// One level: its spawn points, its defenders with their triggers, walls, buildings and areas.
void MakeLevel(Draw& draw, BattleHost& host, const std::string& levelId,
               const std::vector<int32_t>& defenderKinds, BattleInitInput& input) {
  // Creates the level's record if it is new. Both this reference and the host's Add calls below
  // work on the same level id.
  SovoLevelLoadResult& level = host.levelData[levelId];
  // The input is copied here, so whatever it should hold, such as the next level's name, must be
  // set before MakeLevel is called.
  level.initInput = input;
  for (int32_t i = 0; i < 3; ++i) {
    auto point = host.AddRecord<LEData_SpawnPoint>(levelId, i + 1);
    // The spawn points lie at x 38 to 46 and face toward -x, where the defenders stand at x 3 to
    // 22. Walls, buildings and most areas fall in between.
    point->m_PosX = draw.Real(38.0f, 46.0f);
    point->m_PosZ = draw.Real(5.0f, 45.0f);
    point->m_DirX = -1.0f;
  }
  // Areas between the sides, which the attackers walk into.
  const int32_t spawnAreas = draw.Int(0, 2);
  for (int32_t i = 1; i <= spawnAreas; ++i) {
    const auto type = static_cast<LEAreaTriggerType>(draw.Int(0, 1));
    const Spot area = DrawSpot(draw, {15.0f, 40.0f}, {5.0f, 45.0f}, {400.0f, 3000.0f});
    host.AddArea<LEData_AreaTriggerSpawn>(levelId, i, area.x, area.z, area.size)->m_AreaTriggerType = type;
  }
  // At most one wake-up area, with id 1. The sleeping defenders below refer to it by that number.
  const int32_t wakeAreas = draw.Int(0, 1);
  if (wakeAreas) {
    const Spot area = DrawSpot(draw, {15.0f, 40.0f}, {5.0f, 45.0f}, {400.0f, 3000.0f});
    host.AddArea<LEData_AreaTriggerWakeUp>(levelId, 1, area.x, area.z, area.size);
  }
  // The location condition forces an end area, since the level could not be won that way without
  // one. Other conditions get one in 15 percent of the levels.
  if (input.m_WinCondition == eWinCondition::MonsterReachesCertainLocation || draw.Chance(15)) {
    const Spot area = DrawSpot(draw, {5.0f, 30.0f}, {5.0f, 45.0f}, {400.0f, 3000.0f});
    auto end = host.AddArea<LEData_AreaTriggerEndGame>(levelId, 1, area.x, area.z, area.size);
    end->m_AreaTriggerType = static_cast<LEAreaTriggerType>(draw.Int(0, 1));
    if (draw.Chance(20)) end->m_NextLevel = "None";
  }

  // There is at least one defender, so the triggers of the walls below have a valid number from 1
  // to this count to refer to.
  const int32_t defenders = draw.Int(1, 4);
  for (int32_t i = 1; i <= defenders; ++i) {
    const float z = draw.Real(3.0f, 47.0f);
    const float x = draw.Real(3.0f, 22.0f);
    const int32_t kind = draw.Pick(defenderKinds);
    auto monster = host.AddLevelMonster(levelId, i, kind, x, z);
    monster->m_Level = draw.Int(1, 5);
    monster->m_SkillOneLevel = draw.Int(1, 3);
    monster->m_SkillTwoLevel = draw.Int(1, 3);
    monster->m_AwakenLevel = draw.Int(0, 3);
    // Half of the defenders refer to one of the drop tables 1 to 3; -1 matches none of them. A
    // table referred to may still have no rows.
    monster->m_DropID = draw.Chance(50) ? draw.Int(1, kDropTables) : -1;
    monster->m_AttackCoef = draw.Real(0.5f, 1.5f);
    monster->m_HPCoef = draw.Real(0.5f, 1.5f);
    monster->m_ATBSpeedCoef = draw.Real(0.5f, 1.5f);
    // Draws 0 to 5, so half of the defenders keep the default spawn type, and time, death and area
    // triggers get one sixth each. A trigger that can't work in this level falls back to the
    // default as well.
    switch (draw.Int(0, 5)) {
      case 1:
        monster->m_LEMonsterSpawnType = LEMonsterSpawnType::TriggerByTime;
        monster->m_TriggerTimeDuration = draw.Int(1, 15);
        break;
      case 2:
        // A defender waits for the death of ones with lower ids, so these triggers can't form a
        // circle. The first has nobody before it and keeps the default. Both trigger numbers may
        // name the same monster.
        if (i > 1) {
          monster->m_LEMonsterSpawnType = LEMonsterSpawnType::TriggerByDeath;
          monster->m_TriggerMonster1 = draw.Int(1, i - 1);
          monster->m_TriggerMonster2 = draw.Chance(30) ? draw.Int(1, i - 1) : 0;
        }
        break;
      case 3:
        if (spawnAreas > 0) {
          monster->m_LEMonsterSpawnType = LEMonsterSpawnType::TriggerByEnteringArea;
          monster->m_TriggerSpawnId = draw.Int(1, spawnAreas);
        }
        break;
      default:
        break;
    }
    if (draw.Chance(20)) {
      monster->m_SleepState = static_cast<eSleepState>(draw.Int(1, 2));
      // Zero when the level has no wake-up area, so a sleeper does not refer to an area that was
      // not made.
      monster->m_TriggerWakeUpId = wakeAreas ? 1 : 0;
    }
  }
  const int32_t walls = draw.Int(0, 3);
  for (int32_t i = 1; i <= walls; ++i) {
    // The ranges overlap with those of defenders and buildings, and nothing here keeps a wall from
    // being placed close to one of them.
    const float z = draw.Real(3.0f, 47.0f);
    const float x = draw.Real(20.0f, 36.0f);
    const int32_t kind = draw.Chance(80) ? BattleHost::kWallKind : BattleHost::kSoftWallKind;
    auto wall = host.AddLevelWall(levelId, i, kind, x, z);
    wall->ori = draw.Int(0, 3);
    wall->group = draw.Chance(30) ? 1 : 0;
    wall->hp = draw.Chance(30) ? draw.Int(10, 100) : 0;
    if (draw.Chance(30)) {
      // Names one of the defenders made above by its number in the level, which is why the walls
      // come after them.
      wall->m_DestroyTriggerMonsterPveId1 = draw.Int(1, defenders);
      wall->m_LEWallTriggeredDestroyStyle = static_cast<LETriggeredStyle>(draw.Int(0, 1));
    }
    // Needs an area to refer to. Without spawn areas the chance is not drawn and the wall keeps
    // its default spawn type.
    if (spawnAreas > 0 && draw.Chance(20)) {
      wall->m_LEWallSpawnType = LEWallSpawnType::TriggerByEnteringArea;
      wall->m_TriggerSpawnId = draw.Int(1, spawnAreas);
      wall->m_LEWallTriggeredSpawnStyle = static_cast<LETriggeredStyle>(draw.Int(0, 1));
    }
  }
  level.wallHpTable[BattleHost::kWallKind] = draw.Int(20, 120);
  const int32_t buildings = draw.Int(0, 2);
  for (int32_t i = 1; i <= buildings; ++i) {
    const float z = draw.Real(3.0f, 47.0f);
    const float x = draw.Real(10.0f, 38.0f);
    // The offset gives the buildings the numbers 101 and 102, apart from the small ones that
    // defenders and walls use.
    host.AddLevelBuilding(levelId, 100 + i, x, z);
  }
}

// Draws the rules of one level. It runs before MakeLevel, which stores the result and reads the
// win condition from it.
BattleInitInput MakeInput(Draw& draw, const std::string& levelId) {
  BattleInitInput input;
  input.m_LevelID = levelId;
  input.m_WinCondition = draw.Pick(kWinConditions);
  // The condition needs to know which kind of object counts. The kinds named here and below are
  // the ones that MakeLevel places as buildings and as most of its walls.
  if (input.m_WinCondition == eWinCondition::DestroyCertainObject)
    input.m_WinConditionParam1 = BattleHost::kBuildingKind;
  if (input.m_WinCondition == eWinCondition::DestroyPortal)
    input.m_WinConditionParam1 = BattleHost::kWallKind;
  input.m_DurationSeconds = draw.Int(10, 60);
  input.m_Star1 = draw.Int(1, 8);
  input.m_Star2 = draw.Int(1, 8);
  input.m_Star3 = draw.Int(1, 9);
  input.m_HpRecovery = draw.Int(0, 50);
  // A level without a name does not ask for a respawn, and no chance is drawn for it.
  input.m_NeedConfirmRespawn = !levelId.empty() && draw.Chance(50);
  return input;
}

StarConditionParam Star(Draw& draw, int32_t index) {
  StarConditionParam star;
  star.m_Index = index;
  // Now and then a kind the table should not hold: it is never earned.
  star.m_Condition = static_cast<eStarCondition>(draw.Chance(5) ? 9 : draw.Int(1, 8));
  star.m_Param = draw.Int(0, 6);
  return star;
}

}  // namespace

// Replaces the host's tables with those of a new battle and returns the plan to play on them. The
// steps build on one another: buffs before the actions that cast them, monsters before the
// corrections to their aims, those before the decision rows, and kinds before the levels and
// attackers that name them. The plan fits the host only until the next call, which overwrites the
// tables.
BattlePlan GenerateBattle(uint32_t seed, BattleHost& host, bool inheritingAmmo) {
  Draw draw(seed);
  const std::vector<eSovoAmmoType> ammoTypes = AmmoTypes(inheritingAmmo);
  // The names of the battle's scripts: a seed draws another battle without the inheriting type.
  const std::string battle = std::to_string(seed) + (inheritingAmmo ? "" : "_without_inheriting");
  // The tables of the previous battle go.
  host.levelData.clear();
  // These tables are emptied whole. The respawn questions have to go too, because PlayBattle
  // counts its answers from zero against this list.
  host.buffs.clear();
  host.decisions.clear();
  host.drops.clear();
  host.respawnQuestions.clear();
  // Ids below 100, such as the loot action, belong to the host's fixed set and are kept.
  std::erase_if(host.actions, [](const auto& entry) { return entry.first >= kComboActions; });
  host.params.erase(kStrikerKind);
  // Removes kinds 600 to 799, the attackers and defenders of an earlier battle. A battle with
  // fewer kinds would otherwise leave old ones behind, and the loop over host.params below would
  // still see them.
  std::erase_if(host.params, [](const auto& entry) {
    return entry.first >= kAttackerKinds && entry.first < kDefenderKinds + 100;
  });
  BattlePlan plan;
  plan.seed = seed;
  // A reference into the host: the values written through it are the host's own constants, so they
  // must be in place before PlayBattle calls Init.
  SovoConstants::ConstantsFromTable& constants = host.constants;
  constants.ATTACKER_INIT_ACTION_POINT = SovoWhole(draw.Int(0, 5));
  constants.DEFENDER_INIT_ACTION_POINT = SovoWhole(draw.Int(0, 5));
  constants.ATTACKER_ACTION_POINT_SPEED = draw.Value(0.0f, 2.0f);
  constants.DEFENDER_ACTION_POINT_SPEED = draw.Value(0.0f, 2.0f);
  constants.DECISION_WAITING_TIME = draw.Int(0, 5);
  constants.SKILL_COOLDOWN_ENABLED = draw.Chance(70);
  constants.COMBO_PAUSE = draw.Chance(20);
  constants.ACTION_READINESS_SPEED_SCALE = draw.Value(0.5f, 2.0f);

  // Collects the buffs that got a row in this battle, so that actions cast none without one. It
  // may stay empty, which BuffOf handles.
  std::vector<eSovoBuff> buffTable;
  for (int32_t id = static_cast<int32_t>(eSovoBuff::BuffFury);
       id <= static_cast<int32_t>(eSovoBuff::BuffPoisonField); ++id) {
    if (!draw.Chance(40)) continue;
    const auto buff = static_cast<eSovoBuff>(id);
    host.buffs[buff] = MakeBuff(draw);
    buffTable.push_back(buff);
  }
  // The buffs the rules cast by name: a revive's shield and the stun of a passive skill.
  host.buffs[eSovoBuff::BuffComboShield].m_BuffCategory = eSovoBuffCategory::ComboShield;
  // If the loop above has drawn this buff, its other numbers stay as they are; if not, the index
  // operator has just created a default row.
  host.buffs[eSovoBuff::BuffComboShield].m_DurationTurns = 1;
  // A stun that was drawn with a duration is left alone. A newly created row has neither seconds
  // nor turns and gets one turn here, as a stun that needs an end.
  if (!host.buffs[eSovoBuff::BuffStun].IsTimeBased() && !host.buffs[eSovoBuff::BuffStun].IsTurnBased()) {
    host.buffs[eSovoBuff::BuffStun].m_BuffCategory = eSovoBuffCategory::Stunned;
    host.buffs[eSovoBuff::BuffStun].m_DurationTurns = 1;
  }

  // The loot action outlives the clearing above, so its aim is set anew for each battle.
  host.actions[BattleFixture::kLootAction].m_BasicActionParam.m_TargetType = eATBTargetType::SelfCenteredAOE;
  // Passed by reference through all calls to MakeMonster, so that ids go on from one kind to the
  // next and no two monsters share a drawn action.
  int32_t nextCombo = kComboActions, nextEnder = kTurnEnders, nextSkill = kSkills;
  std::vector<int32_t> attackerKinds, defenderKinds;
  const int32_t attackerKindCount = draw.Int(1, 3);
  for (int32_t i = 0; i < attackerKindCount; ++i) {
    const int32_t kind = kAttackerKinds + i;
    host.params[kind] =
        MakeMonster(draw, host, battle, kind, nextCombo, nextEnder, nextSkill, buffTable, ammoTypes);
    attackerKinds.push_back(kind);
  }
  const int32_t defenderKindCount = draw.Int(1, 3);
  for (int32_t i = 0; i < defenderKindCount; ++i) {
    const int32_t kind = kDefenderKinds + i;
    host.params[kind] =
        MakeMonster(draw, host, battle, kind, nextCombo, nextEnder, nextSkill, buffTable, ammoTypes);
    defenderKinds.push_back(kind);
  }
  for (const auto& [kind, param] : host.params)
    if (param.m_AIType == eSovoAIType::ATBMonster) FixPlainSpotProjectiles(host, param);
  // Must come after the last change to the aims above, because the entries allowed for a type are
  // derived from them.
  AddDecisionRows(draw, host);

  for (int32_t table = 1; table <= kDropTables; ++table) {
    const int32_t rows = draw.Int(0, 2);
    for (int32_t row = 0; row < rows; ++row) {
      DropProbabilityInfo drop;
      drop.DropItemType = draw.Int(1, 3);
      drop.ItemID = draw.Int(1, 50);
      drop.DropProbability = draw.Int(0, 10000);
      // The two amounts are drawn independently, so the maximum can be below the minimum, for
      // example 3 and 1.
      drop.MinNum = draw.Int(1, 3);
      drop.MaxNum = draw.Int(1, 4);
      host.drops[table].push_back(drop);
    }
  }
  host.stars.m_ConditionParam1 = Star(draw, 1);
  host.stars.m_ConditionParam2 = Star(draw, 2);
  host.stars.m_ConditionParam3 = Star(draw, 3);

  // A level id of "1_1_0" lets the AI choose for the player's monsters; none lets it after a wait.
  const int32_t naming = draw.Int(0, 9);
  plan.firstLevel = naming == 0 ? "" : (naming == 1 ? "1_1_0" : "3_" + std::to_string(draw.Int(1, 9)) + "_0");
  BattleInitInput first = MakeInput(draw, plan.firstLevel);
  // Three in ten of the named levels lead on to a second one, such as "3_4_0" to "3_4_0b". The
  // second gets no next level, so a battle has at most two.
  if (!plan.firstLevel.empty() && draw.Chance(30)) {
    first.m_NextLevel = plan.firstLevel + "b";
    BattleInitInput second = MakeInput(draw, first.m_NextLevel);
    // Both levels of a battle agree on whether a respawn has to be confirmed.
    second.m_NeedConfirmRespawn = first.m_NeedConfirmRespawn;
    MakeLevel(draw, host, first.m_NextLevel, defenderKinds, second);
  }
  // Built after the second level, since the name of the next level must already be in the input
  // that is copied.
  MakeLevel(draw, host, plan.firstLevel, defenderKinds, first);

  const int32_t attackers = draw.Int(1, 3);
  for (int32_t i = 0; i < attackers; ++i) {
    BattlePlan::Attacker attacker;
    attacker.kind = draw.Pick(attackerKinds);
    const float z = draw.Real(5.0f, 45.0f);
    const float x = draw.Real(36.0f, 46.0f);
    // The attackers are drawn in city grid coordinates, near the spawn points at the high end of
    // x, and converted here because the plan stores battle grid positions.
    attacker.position = SovoConstants::ConvertFromCityGridSystemToBattleGridSystem(SovoVector2(x, z));
    // Attackers that are not driven by the AI wait for input, which PlayBattle gives through
    // ChooseForPlayer.
    attacker.aiDriven = draw.Chance(50);
    attacker.skillLevel = draw.Int(1, 3);
    attacker.awakenLevel = draw.Int(0, 3);
    plan.attackers.push_back(attacker);
  }
  // Now and then the defenders bring a strike unit, whose one skill is a circle or a lane.
  plan.strikeUnit = draw.Chance(20);
  if (plan.strikeUnit) {
    const eATBActionType strike =
        draw.Chance(50) ? eATBActionType::Skill_MB_Circular : eATBActionType::Skill_MB_Linear;
    // The strike action uses the number of its type as its id instead of one from the skill
    // counter.
    const int32_t id = static_cast<int32_t>(strike);
    ATBActionParam action = RandomAction(draw, id, strike, buffTable);
    // Set after RandomAction, which leaves the cast range unset in half of the cases. The circle
    // and the lane thus get both of their ranges, from 2 to 8.
    action.m_BasicActionParam.SetCastRange(draw.Value(2.0f, 8.0f));
    action.m_ExtraSkillParam.SetAOERange(draw.Value(2.0f, 8.0f));
    action.m_ExtraSkillParam.m_AmmoType = eSovoAmmoType::Melee;
    host.actions[id] = action;
    InputParam striker = BattleHost::Unit(eSovoAIType::ATBMB, 1, 1, 100.0f, "Striker");
    striker.m_SkillId1 = id;
    striker.m_AttackDamage = draw.Value(10.0f, 60.0f);
    striker.m_DamageElementType = eSovoDamageElementType::True;
    host.params[kStrikerKind] = striker;
  }
  plan.tutorial = draw.Chance(10);
  // In 80 percent of the battles the player does not surrender at random. Otherwise the chance is
  // 1 to 3 in 1000 for each tick.
  plan.surrenderPerMille = draw.Chance(80) ? 0 : draw.Int(1, 3);
  plan.respawnPercent = draw.Int(0, 100);
  plan.inputDelayTicks = draw.Int(0, 30);
  // Drawn from the same stream, so the one seed passed in settles the battle's seed as well.
  plan.battleSeed = draw.Seed();
  // Each level's time, with room for its interludes (slow shots keep them open long), for a respawn too.
  plan.tickLimit = 100000;
  return plan;
}

namespace {

// The player's choice for the monster whose turn it is: an affordable, ready action and an aim that suits it.
void ChooseForPlayer(BattleHost& host, Draw& draw, SovoAIBrain_ATB_Monster& actor) {
  // Plays the part of the human player for one turn. It gathers the actions the facade would
  // accept, picks one, picks a target on the side the aim asks for, and sends both as input. If
  // there is no usable action, it surrenders.
  SovoAILibInterface& facade = BattleHost::Facade();
  std::vector<const SovoAvailableActionData*> choices;
  const SovoAvailableActionList& list = actor.AvailableActionList();
  for (int32_t i = 0; i < list.Count(); ++i) {
    const SovoAvailableActionData& data = list.Item(i);
    const int32_t id = data.ActionParam()->m_ATBActionParam.m_BasicActionParam.m_ActionId;
    const SovoAILibInterface::InputCheck check = facade.CanInputATBForInterludeActor(host.Object(), id);
    // The second skill stays closed up to awaken level 1. Attackers are drawn with levels 0 to 3,
    // so about half of them can't use it.
    const bool sealed = id == actor.SkillId2() && actor.SpawningInfo()->m_SpawningInfo.m_AwakenLevel <= 1;
    if (check.enoughActionPoint && check.coolDownReady && !sealed) choices.push_back(&data);
  }
  // Without this the pick below would face an empty list, and the turn would be left without an
  // input.
  if (choices.empty()) {
    facade.Surrender(host.Object());
    return;
  }
  const ATBBasicActionParam& basic = draw.Pick(choices)->ActionParam()->m_ATBActionParam.m_BasicActionParam;
  // A building is no aim the battle monsters can act on; a solid wall is.
  std::vector<SovoAIBrain*> enemies, friends;
  SovoAIDatabase& database = host.Database();
  // The player's side is the one that does not defend, so defenders are the enemies here.
  database.IterateAliveBrain_AIType_Defense(eSovoAIType::ATBMonster, true, [&](SovoAIBrain& brain) {
    if (!brain.Destroyed()) enemies.push_back(&brain);
    return eBrainHandlerReturnValue::Continue;
  });
  database.IterateAliveBrain_AIType_Defense(eSovoAIType::ATBMonster, false, [&](SovoAIBrain& brain) {
    // The acting monster is among its own friends unless the aim leaves it out.
    if (!brain.Destroyed() &&
        (&brain != &actor || basic.m_TargetType != eATBTargetType::TargetFriends_WithoutSelf))
      friends.push_back(&brain);
    return eBrainHandlerReturnValue::Continue;
  });
  database.IterateAliveBrain_AIType(eSovoAIType::Wall, [&](SovoAIBrain& brain) {
    // A wall is added in one case out of five. The chance is drawn for each wall that passes the
    // other tests, so the number of draws depends on the state of the battle.
    if (!brain.Destroyed() && brain.IdAI() < 1000 && draw.Chance(20)) enemies.push_back(&brain);
    return eBrainHandlerReturnValue::Continue;
  });
  // The actor stands in when a side has nobody left, so the pick below has at least one entry.
  if (friends.empty()) friends.push_back(&actor);
  if (enemies.empty()) enemies.push_back(&actor);
  const bool friendly = basic.m_TargetType == eATBTargetType::TargetFriends_WithoutSelf ||
                        basic.m_TargetType == eATBTargetType::TargetFriends_IncludingSelf;
  SovoAIBrain* target = friendly ? draw.Pick(friends) : draw.Pick(enemies);
  // Sends both a target and its position, whatever the aim, so the position also serves actions
  // that are aimed at a spot.
  facade.InputATBForInterludeActor(host.Object(), basic.m_ActionId, target->BrainId(),
                                   target->BattleGridPosition());
}

// Where a battle stands: the interlude, the battle time and every battle unit's state, task and readiness.
std::string Describe(BattleHost& host) {
  // Builds one line of text for the failure message of a battle that did not end. It reads the
  // state and changes nothing, so it can be called at any tick.
  SovoATBManager& battle = host.Battle();
  std::string text = "interlude " + base::EnumToString(battle.InterludeType()) + " x" +
                     std::to_string(battle.InterludeStackCount()) + ", time " +
                     host.Referee().TimePassed().ToString() + ", paused " + (battle.Paused() ? "yes" : "no") +
                     ", actor " +
                     std::to_string(battle.InterludeActor() ? battle.InterludeActor()->BrainId() : 0);
  for (SovoAIBrain* brain : host.Database().ATBBrains()) {
    // Destroyed units are skipped, so the line shows just those that could still hold the battle
    // up.
    if (!brain || brain->Destroyed()) continue;
    text += " | " + std::to_string(brain->BrainId()) + " " + base::EnumToString(brain->AIType()) +
            (brain->Defense() ? " def" : " atk") + " hp " + brain->HP().ToString();
    if (brain->CurState()) text += " " + base::EnumToString(brain->CurState()->mStateName);
    if (brain->CurTask()) text += " task " + base::EnumToString(brain->CurTask()->GetSovoTask());
    if (brain->AIPaused()) text += " paused";
    if (auto* monster = dynamic_cast<SovoAIBrain_ATB_Monster*>(brain)) {
      text += " ready " + monster->ActionReadinessPoint().ToString() + " " +
              base::EnumToString(monster->ATBStateName());
      if (const auto action = monster->GetCurActionParam())
        text += " hits " + std::to_string(action->m_UpdateAICount) + "/" +
                std::to_string(action->m_UpdateAICountToReach) + " steps " +
                std::to_string(monster->CurState()->AIStepIndex()) + "/" +
                std::to_string(monster->CurState()->AIStepsCount());
      for (int32_t i = 0; i < monster->GetActionAmmoListCount(); ++i) {
        SovoAIBrain* ammo = monster->GetActionAmmo(i);
        // Gives null both for a missing brain and for one that is not an ammo; the text then shows
        // "?" as its type.
        auto* shot = dynamic_cast<SovoAIBrain_Ammo*>(ammo);
        text += " [ammo " + (shot ? base::EnumToString(shot->AmmoType()) : "?") + " " +
                (ammo && ammo->CurState() ? base::EnumToString(ammo->CurState()->mStateName) : "-") +
                (ammo && ammo->Destroyed() ? " gone" : "") + (ammo && ammo->AIPaused() ? " paused" : "") +
                (shot && !shot->Destroyed() && shot->CurState()
                     ? " steps " + std::to_string(shot->CurState()->AIStepIndex()) + "/" +
                           std::to_string(shot->CurState()->AIStepsCount()) + " script '" +
                           shot->AmmoParam()->m_AmmoParam.m_AmmoConfig + "'"
                     : "") +
                "]";
        // Set when the shot is flying at the moment. The text then adds how far it has flown, and
        // whether the monster still holds a shot that the database no longer lists.
        if (const auto* flight =
                ammo ? dynamic_cast<const SovoAITask_AmmoFlying*>(ammo->CurTask().get()) : nullptr)
          text +=
              std::string(std::find(host.Database().AmmoBrains().begin(), host.Database().AmmoBrains().end(),
                                    ammo) == host.Database().AmmoBrains().end()
                              ? " (not in the database)"
                              : "") +
              " (flown " + flight->FlyingPercentage().ToString() + " time " +
              flight->Time_Smooth().ToString() + " step " + std::to_string(ammo->CurState()->AIStepIndex()) +
              "/" + std::to_string(ammo->CurState()->AIStepsCount()) + ")";
      }
    }
  }
  return text;
}

}  // namespace

// Needs a host that GenerateBattle has just prepared for this plan. An assertion of the simulation
// does not leave this function: it ends the loop and is reported in the outcome's failure,
// together with the recording up to that point.
BattleOutcome PlayBattle(BattleHost& host, const BattlePlan& plan) {
  SovoAILibInterface& facade = BattleHost::Facade();
  // A separate stream for delays, choices, respawns and surrenders. It depends on the plan's seed
  // alone, so the same plan meets the same player again.
  Draw draw(plan.seed ^ 0x5EEDu);
  BattleOutcome outcome;
  // Counts the respawn questions answered so far; a list longer than this means that a new one is
  // open.
  size_t answered = 0;
  // Ticks left until the player acts, or -1 while no delay has been drawn.
  int32_t thinking = -1;
  // TORV_WHOLE_BATTLES_TRACE prints every change of interlude.
  const bool trace = std::getenv("TORV_WHOLE_BATTLES_TRACE") != nullptr;
  eATBInterludeType shown = eATBInterludeType::None;
  // Starts before Init and LoadLevel, so that the recording covers the battle from its beginning.
  facade.StartRecord(host.Object());
  try {
    facade.Init(host.Object(), eSovoPeerType::SinglePlayer, plan.battleSeed, plan.tutorial);
    facade.LoadLevel(host.Object(), eGameMode::Battle, plan.firstLevel, false);
    for (const BattlePlan::Attacker& attacker : plan.attackers)
      host.AddAttacker(attacker.kind, attacker.position, attacker.aiDriven, attacker.skillLevel,
                       attacker.awakenLevel);
    // The strike unit is not part of the level's data, so it is created by hand on the defending
    // side, after the attackers.
    if (plan.strikeUnit) {
      SpawningInfo striker = BattleHost::Spawn(eSovoAIType::ATBMB, kStrikerKind, 12.0f, 32.0f);
      striker.m_IsDefense = true;
      striker.m_SkillOneLvl = 1;
      striker.m_Level = 1;
      facade.CreateAI(host.Object(), striker);
    }
    // One pass is one tick: check for an end, move on to the next level, answer a question, give
    // the player's input, then update. The input comes before the update, so it takes part in the
    // same tick. The limit stops a battle that would not end by itself.
    for (; outcome.ticks < plan.tickLimit; ++outcome.ticks) {
      const GameResult result = host.Result();
      if (result.m_GameEnded) break;
      // Reached only while the game goes on, because the end of the game is tested first.
      if (result.m_LevelEnded) {
        facade.LoadNextLevel(host.Object());
        ++outcome.levels;
      }
      // Answers at most one question per tick; further ones wait for the next passes.
      if (host.respawnQuestions.size() > answered) {
        ++answered;
        const bool respawn = draw.Chance(plan.respawnPercent);
        outcome.respawns += respawn ? 1 : 0;
        facade.GiveRespawnYesNoResult(host.Object(), respawn);
      }
      SovoATBManager& battle = host.Battle();
      if (battle.InterludeType() == eATBInterludeType::PlayerMakeDecision) {
        // With a delay of 2 the value goes 2, 1, 0 over three ticks and the player acts on the
        // third. A delay of 0 acts at once.
        if (thinking < 0) thinking = draw.Int(0, plan.inputDelayTicks);
        if (thinking-- == 0) {
          auto* actor = dynamic_cast<SovoAIBrain_ATB_Monster*>(battle.InterludeActor());
          // The actor may be missing or not waiting for input. Nothing is sent then, and a new
          // delay is drawn if the interlude lasts.
          if (actor && actor->WaitingForInput()) {
            ChooseForPlayer(host, draw, *actor);
            ++outcome.playerInputs;
          }
          thinking = -1;
        }
      }
      // Tested for zero first, so battles without random surrender take no draw here.
      if (plan.surrenderPerMille > 0 && draw.Int(0, 999) < plan.surrenderPerMille)
        facade.Surrender(host.Object());
      facade.UpdateAI(host.Object());
      // Read again after the update, which may have changed the interlude. The set thus collects
      // those seen at the end of a tick.
      const eATBInterludeType now = host.Battle().InterludeType();
      outcome.interludes.insert(now);
      if (trace && now != shown)
        std::fprintf(stderr, "tick %d time %s: %s x%d, actor %d\n", outcome.ticks,
                     host.Referee().TimePassed().ToString().c_str(), base::EnumToString(now).c_str(),
                     host.Battle().InterludeStackCount(),
                     host.Battle().InterludeActor() ? host.Battle().InterludeActor()->BrainId() : 0);
      shown = now;
    }
  } catch (const SovoAssertException& e) {
    outcome.failure = std::string("assertion: ") + e.what();
  }
  // Read after the loop, since an assertion or the tick limit can end it without a fresh result.
  const GameResult result = host.Result();
  outcome.ended = result.m_GameEnded;
  outcome.win = result.m_Win;
  outcome.reason = result.m_ReasonDefeated;
  outcome.key = result.m_ResultKey;
  // An assertion's message is kept. Otherwise a battle without an end counts as a failure, and the
  // text describes where it got stuck.
  if (outcome.failure.empty() && !outcome.ended)
    outcome.failure = "still running after " + std::to_string(outcome.ticks) + " ticks: " + Describe(host);
  // The recording is closed after a failure too, so that a failed battle can be replayed.
  outcome.replay = facade.EndRecord(host.Object());
  return outcome;
}

// Plays a recording to its end in a context of its own, so nothing of the host's context is
// touched. The caller should pass an empty failure text, as it is written only when an assertion
// is caught. The result is read in that case too and then shows the state reached so far.
GameResult ReplayBattle(const std::string& replay, std::string& failure) {
  SovoAILibInterface& facade = BattleHost::Facade();
  auto fresh = SovoAILibInterface::CreateContext();
  try {
    facade.StartReplay(fresh.get(), replay);
    // The recording decides the length: the loop stops at the end of the stream and does not look
    // at the game's result.
    while (!facade.HasReplayStreamReachedEnd(fresh.get()))
      facade.UpdateReplay(fresh.get());
  } catch (const SovoAssertException& e) {
    failure = std::string("replay assertion: ") + e.what();
  }
  GameResult result;
  facade.GetGameResultInfo(fresh.get(), result);
  return result;
}

}  // namespace AILib::testing
