/*
 * Checks how passive skills are made, valued and triggered on a monster. A passive reaches the
 * monster's buff list through Give or through the kind's spawn entries; PassiveBuffValue then
 * multiplies what the listed passives give for a category, and figures such as AttackDamage build
 * on that. Other passives act on events sent through HandleEvent, refuse incoming buffs, or start
 * an interlude in the battle. The entries in params are read when Monster builds a monster, so a
 * test must edit them before the call, and later edits affect only monsters built afterwards.
 */
#include "simulation/buff/SovoAIPassiveSkillBuff.h"

#include <gtest/gtest.h>

#include <vector>

#include "simulation/battle/SovoAICinematics.h"
#include "simulation/buff/PassiveFixture.h"
#include "simulation/buff/SovoAIPassiveSkillBuffMonster.h"
#include "simulation/buff/SovoAIPassiveSkillBuffShields.h"

namespace AILib::testing {
namespace {

using B = eSovoBuff;
using C = eSovoBuffCategory;

// Gives the suite its name; the lethal blow test at the end runs on it too.
class PassiveSkills : public PassiveFixture {};

TEST_F(PassiveSkills, TheFactoryMakesOneKindForEachPassiveIdAndNoneForOthers) {
  SovoAIBrain_ATB_Monster& monster = Monster(false);
  // The ids that must produce a passive. An id given a kind in the factory belongs here as well,
  // since nothing else in this test would notice that it is missing.
  const std::vector<B> known = {B::PassiveSkillBuff_Potency,
                                B::PassiveSkillBuff_PhoenixSpirit,
                                B::PassiveSkillBuff_SurvivorInstinct,
                                B::PassiveSkillBuff_Bloodlust,
                                B::PassiveSkillBuff_DamageReflector,
                                B::PassiveSkillBuff_CooldownJumper,
                                B::PassiveSkillBuff_Acceleration,
                                B::PassiveSkillBuff_DmgReduction,
                                B::PassiveSkillBuff_SkillAmplifier,
                                B::PassiveSkillBuff_PreemptiveStrike,
                                B::PassiveSkillBuff_BuffExtender,
                                B::PassiveSkillBuff_AttackerKiller,
                                B::PassiveSkillBuff_RangerKiller,
                                B::PassiveSkillBuff_MageKiller,
                                B::PassiveSkillBuff_SupportKiller,
                                B::PassiveSkillBuff_TankKiller,
                                B::PassiveSkillBuff_AssassinKiller,
                                B::PassiveSkillBuff_BurnImmunity,
                                B::PassiveSkillBuff_FreezeImmunity,
                                B::PassiveSkillBuff_ParalysisImmunity,
                                B::PassiveSkillBuff_PoisonImmunity,
                                B::PassiveSkillBuff_ConfusionImmunity,
                                B::PassiveSkillBuff_DecelImmunity,
                                B::PassiveSkillBuff_FearImmunity,
                                B::PassiveSkillBuff_BlindImmunity,
                                B::PassiveSkillBuff_GriefImmunity,
                                B::PassiveSkillBuff_Chaac,
                                B::PassiveSkillBuff_Gatol,
                                B::PassiveSkillBuff_Panda,
                                B::PassiveSkillBuff_Goblot,
                                B::PassiveSkillBuff_Ogrun,
                                B::PassiveSkillBuff_Conquest,
                                B::PassiveSkillBuff_Goltan,
                                B::PassiveSkillBuff_Gatie,
                                B::PassiveSkillBuff_Trentile,
                                B::PassiveSkillBuff_Slorg,
                                B::PassiveSkillBuff_Famine,
                                B::PassiveSkillBuff_Gaterlin,
                                B::PassiveSkillBuff_Short,
                                B::PassiveSkillBuff_Gatlin,
                                B::PassiveSkillBuff_Gatus,
                                B::PassiveSkillBuff_Dracone,
                                B::PassiveSkillBuff_Byte,
                                B::PassiveSkillBuff_Death,
                                B::PassiveSkillBuff_Byte_1,
                                B::PassiveSkillBuff_Goblot_1,
                                B::PassiveSkillBuff_Chaac_1,
                                B::PassiveSkillBuff_Dracone_1,
                                B::PassiveSkillBuff_Conquest_1,
                                B::PassiveSkillBuff_Panda_1,
                                B::PassiveSkillBuff_Trentile_1,
                                B::PassiveSkillBuff_DirectionShield,
                                B::PassiveSkillBuff_DirectionShield1,
                                B::PassiveSkillBuff_DirectionShield2,
                                B::PassiveSkillBuff_DistanceShield,
                                B::PassiveSkillBuff_ElementAura,
                                B::PassiveSkillBuff_ComboShield,
                                B::PassiveSkillBuff_ComboShield_RecoverFully,
                                B::PassiveSkillBuff_ComboShield_RecoverFully_TimeLimited,
                                B::PassiveSkillBuff_ComboShield_RecoverGradually};
  for (B id : known) {
    // The value and the four parameters are all different, so a mix-up between the value or the
    // last parameter and a neighbour would show. The monster is both caster and carrier.
    auto buff = SovoAIBuffUtility::GeneratePassiveSkillBuff(
        &monster, id, SovoFloat(10.0f), SovoFloat(1.0f), SovoFloat(2.0f), SovoFloat(3.0f), SovoFloat(4.0f));
    ASSERT_NE(buff, nullptr) << base::EnumToString(id);
    EXPECT_EQ(buff->BuffId(), id);
    EXPECT_EQ(buff->BuffType(), eSovoBuffType::PassiveSkillBuff);
    EXPECT_EQ(buff->Caster(), &monster);
    EXPECT_EQ(buff->Carrier(), &monster);
    EXPECT_EQ(buff->OriginalBuffValue(), SovoFloat(10.0f));
    EXPECT_EQ(buff->BuffParam4(), SovoFloat(4.0f));
  }
  // Being named as a passive is not enough: the HP and Agility ids have no kind and give null,
  // just like an active buff or a number outside the list.
  for (B id :
       {B::None, B::PassiveSkillBuff_HP, B::PassiveSkillBuff_Agility, B::BuffStun, static_cast<B>(107)})
    EXPECT_EQ(SovoAIBuffUtility::GeneratePassiveSkillBuff(&monster, id, {}, {}, {}, {}, {}), nullptr);
  // Without a monster even a known id gives null.
  EXPECT_EQ(
      SovoAIBuffUtility::GeneratePassiveSkillBuff(nullptr, B::PassiveSkillBuff_Potency, {}, {}, {}, {}, {}),
      nullptr);
}

// A monster's spawn takes the host's passive entries in order and skips those without a kind.
TEST_F(PassiveSkills, AMonsterSpawnsWithItsPassiveEntries) {
  auto passives = std::make_shared<TCPassiveInput>();
  passives->AddPassiveInfo({B::PassiveSkillBuff_Acceleration, SovoFloat(25.0f), {}, {}, {}, {}});
  passives->AddPassiveInfo({B::PassiveSkillBuff_HP, SovoFloat(5.0f), {}, {}, {}, {}});
  passives->AddPassiveInfo({B::PassiveSkillBuff_Acceleration, SovoFloat(25.0f), {}, {}, {}, {}});
  // Must be set before the monster is built, because the entries are taken at spawn.
  params[kMonsterKind].m_PassiveSkills = passives;
  SovoAIBrain_ATB_Monster& monster = Monster(false);
  // Three entries leave two buffs: the HP entry is dropped, and the repeated acceleration is kept
  // as a second buff, not merged into the first.
  ASSERT_EQ(monster.BuffList()->size(), 2u);
  // Two accelerations of 25 multiply: 1.5625.
  EXPECT_EQ(monster.PassiveBuffValue(C::ARSpeed), SovoFloat::FromRaw(6250));
}

// One passive on one monster at a given share of its HP. Raw results count 4000 to 1, so 4000 is
// the neutral factor; for DamageReturn, which is a share and not a factor, the neutral value is 0.
struct ValueCase {
  B id;
  float value, p1, hpPercent;
  C category;
  int64_t raw;  // the combined passive value of the category
};

TEST_F(PassiveSkills, KindsGiveTheirValueWhileTheirConditionHolds) {
  // A value of 25 gives 1.25 x 4000 = 5000, and -50 gives 2000. Reduction works downwards: 25
  // leaves 3000 and 100 leaves 0. The reflector's 20 is a plain share, 0.2 x 4000 = 800. Where p1
  // is a threshold it is inclusive: Potency and Gatol count at exactly 50 percent, Ogrun no longer
  // at 51, while Conquest works from above, on at 80 and off at 79.
  const ValueCase cases[] = {
      {B::PassiveSkillBuff_Acceleration, 25, 0, 100, C::ARSpeed, 5000},
      {B::PassiveSkillBuff_Acceleration, 0, 0, 100, C::ARSpeed, 4000},
      {B::PassiveSkillBuff_Acceleration, -50, 0, 100, C::ARSpeed, 2000},
      {B::PassiveSkillBuff_DmgReduction, 100, 0, 100, C::PhysicalDamageTaken, 0},
      {B::PassiveSkillBuff_DmgReduction, 25, 0, 100, C::MagicalDamageTaken, 3000},
      {B::PassiveSkillBuff_Potency, 30, 50, 60, C::AttackDamage, 4000},
      {B::PassiveSkillBuff_Potency, 30, 50, 50, C::AttackDamage, 5200},
      {B::PassiveSkillBuff_DamageReflector, 20, 50, 40, C::DamageReturn, 800},
      {B::PassiveSkillBuff_DamageReflector, 20, 50, 60, C::DamageReturn, 0},
      {B::PassiveSkillBuff_Gatol, 10, 50, 50, C::ARSpeed, 4400},
      {B::PassiveSkillBuff_Ogrun, 10, 50, 51, C::PhysicalDefense, 4000},
      {B::PassiveSkillBuff_Conquest, 10, 80, 80, C::PhysicalDefense, 4400},
      {B::PassiveSkillBuff_Conquest, 10, 80, 79, C::PhysicalDefense, 4000},
      {B::PassiveSkillBuff_Gaterlin, 10, 30, 30, C::Agility, 4400},
      {B::PassiveSkillBuff_Conquest_1, 10, 80, 90, C::Agility, 4400},
  };
  for (const ValueCase& c : cases) {
    // A new monster for each case, since passives left over from an earlier one would multiply
    // into the result.
    SovoAIBrain_ATB_Monster& monster = Monster(false);
    Give(monster, c.id, c.value, c.p1);
    // HP changes after the passive is in place, so the condition has to follow the current HP and
    // not the HP at the time it was added.
    SetHpPercent(monster, c.hpPercent);
    EXPECT_EQ(monster.PassiveBuffValue(c.category).v, c.raw)
        << base::EnumToString(c.id) << " v " << c.value << " at " << c.hpPercent << "%";
  }
}

TEST_F(PassiveSkills, ADestroyedMonstersPassiveGivesTheNeutralValue) {
  SovoAIBrain_ATB_Monster& monster = Monster(false);
  SovoAIPassiveSkillBuff& buff = Give(monster, B::PassiveSkillBuff_Acceleration, 25);
  EXPECT_EQ(buff.GetValue(C::ARSpeed), SovoFloat(1.25f));
  // A category the passive does not feed gets the neutral 1, which leaves a product unchanged.
  EXPECT_EQ(buff.GetValue(C::AttackDamage), SovoFloat(1.0f));
  // Zero HP switches this passive off. That is not a rule for every kind: protections and the
  // phoenix below still work at zero HP or less.
  monster.SetHP(SovoFloat::ZERO);
  EXPECT_FALSE(buff.Enabled());
  EXPECT_EQ(buff.GetValue(C::ARSpeed), SovoFloat(1.0f));
}

// Survivor instinct counts its own side's dead at each evaluation; while the debug dump prints, every
// passive answers the value it stored last.
TEST_F(PassiveSkills, SurvivorInstinctCountsTheDeadAndTheDumpReadsStoredValues) {
  SovoAIBrain_ATB_Monster& monster = Monster(false);
  SovoAIPassiveSkillBuff& buff = Give(monster, B::PassiveSkillBuff_SurvivorInstinct, 10);
  // Evaluated before anyone has died, so the stored value is 1.0; the dump must still answer that
  // after the deaths.
  EXPECT_EQ(monster.PassiveBuffValue(C::AttackDamage), SovoFloat(1.0f));
  for (int i = 0; i < 3; ++i)
    Battle().AddMonsterCountDead(false);
  // A death on the other side, which must not count: 10 percent for each of three own dead gives
  // 1.3, not 1.4.
  Battle().AddMonsterCountDead(true);
  SovoAIPassiveSkillBuff::s_DebugInfo = true;
  EXPECT_EQ(buff.GetValue(C::AttackDamage), SovoFloat(1.0f));
  // With the flag off again, the next read evaluates afresh and stores 1.3, which the check on
  // Param confirms.
  SovoAIPassiveSkillBuff::s_DebugInfo = false;
  EXPECT_EQ(buff.GetValue(C::AttackDamage), SovoFloat(1.3f));
  EXPECT_EQ(monster.PassiveBuffValue(C::MagicalDefense), SovoFloat(1.3f));
  EXPECT_EQ(buff.Param().m_PassiveSkillBuffParam.m_BuffValue, SovoFloat(1.3f));
  // The same factor reaches the finished figure: a base defense of 50 x 1.3 = 65.
  EXPECT_EQ(monster.PhysicalDefense(), SovoFloat(65.0f));
}

// Passive attack bonuses multiply; a class killer counts only while its monster hits an enemy of its class.
TEST_F(PassiveSkills, ClassKillersCountOnlyAgainstEnemiesOfTheirClassAndMultiplyWithOthers) {
  SovoAIBrain_ATB_Monster& attacker = Monster(false);
  // Changed after the attacker was built, so only the two monsters that follow are tanks.
  params[kMonsterKind].m_AIClassType = static_cast<int32_t>(eSovoATBMonsterClass::Tank);
  SovoAIBrain_ATB_Monster& tank = Monster(true);
  SovoAIBrain_ATB_Monster& allyTank = Monster(false);
  Give(attacker, B::PassiveSkillBuff_TankKiller, 20);
  Give(attacker, B::PassiveSkillBuff_MageKiller, 50);
  Give(attacker, B::PassiveSkillBuff_Potency, 30, 50);
  SetHpPercent(attacker, 50);
  // Outside a hit both killers stay neutral and only Potency counts: 100 x 1.3 = 130.
  EXPECT_EQ(attacker.AttackDamage(), SovoFloat(130.0f));
  StartHit(attacker, tank);
  // Against the tank the factors multiply: 1.2 x 1.3 = 1.56, or 6240 raw. The mage killer's 50
  // stays out.
  EXPECT_EQ(attacker.PassiveBuffValue(C::AttackDamage), SovoFloat::FromRaw(6240));
  EXPECT_EQ(attacker.AttackDamage(), SovoFloat(156.0f));
  EndHit(attacker, tank);
  // Also a tank, but on the attacker's own side, so the killer adds nothing and the damage is back
  // at 130.
  StartHit(attacker, allyTank);
  EXPECT_EQ(attacker.AttackDamage(), SovoFloat(130.0f));
}

// A passive cannot be stopped; a write of its categories moves its value to the categories written.
TEST_F(PassiveSkills, APassiveCannotBeStoppedAndFeedsTheCategoriesWrittenToIt) {
  SovoAIBrain_ATB_Monster& monster = Monster(false);
  SovoAIPassiveSkillBuff& buff = Give(monster, B::PassiveSkillBuff_Acceleration, 25);
  // The call is reported as an error and changes nothing else, so the passive goes on counting.
  buff.Stop();
  EXPECT_EQ(errors, std::vector<std::string>{"stop passive"});
  EXPECT_TRUE(buff.Enabled());
  // Trimming the list keeps it.
  monster.TrimBuffList();
  EXPECT_EQ(monster.BuffList()->size(), 1u);

  EXPECT_EQ(buff.BuffCategory(), C::ARSpeed);
  // The value of 25 stays with the passive and only its target moves: attack becomes 100 x 1.25 =
  // 125, while the speed category falls back to neutral.
  buff.SetBuffCategory(C::AttackDamage);
  EXPECT_EQ(buff.BuffCategory(), C::AttackDamage);
  EXPECT_EQ(buff.GetValue(C::ARSpeed), SovoFloat(1.0f));
  EXPECT_EQ(buff.GetValue(C::AttackDamage), SovoFloat(1.25f));
  EXPECT_EQ(monster.AttackDamage(), SovoFloat(125.0f));
  // With no category the passive feeds nothing, yet it stays in place, and the error list still
  // holds just the one entry from Stop.
  buff.SetBuffCategory(C::None);
  EXPECT_EQ(buff.BuffCategory(), C::None);
  EXPECT_EQ(monster.AttackDamage(), SovoFloat(100.0f));
  EXPECT_EQ(errors.size(), 1u) << "a passive left with no category is not stopped";
}

// A protection refuses the effects it names, counts while its monster is down, and the host is told only of
// buffs that were added.
TEST_F(PassiveSkills, ProtectionsRefuseTheirEffectsAndTheHostHearsOnlyAddedBuffs) {
  SovoAIBrain_ATB_Monster& monster = Monster(false);
  std::vector<std::pair<B, bool>> reports;
  // Registered before the first passive is given, so the protections themselves appear in the
  // reports.
  Facade().RegisterAgentHandler(Object(), monster.BrainId(), {}, nullptr, nullptr, nullptr,
                                std::make_shared<SovoAIBuffChangeHandler>([&](BuffParam param, bool add) {
                                  reports.emplace_back(param.m_BuffId, add);
                                }),
                                nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
  SovoAIPassiveSkillBuff& blind = Give(monster, B::PassiveSkillBuff_BlindImmunity, 0);
  Give(monster, B::PassiveSkillBuff_GriefImmunity, 0);
  EXPECT_EQ(blind.Param().m_BuffId, B::PassiveSkillBuff_BlindImmunity);
  // A protection feeds no value category; it works through the effect it names.
  EXPECT_EQ(blind.BuffCategory(), C::None);
  // Builds a five second active buff with the given effect, cast by the monster on itself.
  const auto active = [&](B id, eSovoBuffEffect effect) {
    BuffInputParam input;
    input.m_BuffId = id;
    input.m_BuffEffect = effect;
    input.m_DurationSecs = SovoFloat(5.0f);
    return std::make_shared<SovoAIActiveSkillBuff_TimeBased>(input, &monster, &monster);
  };
  // Blindness and grief meet their protections and are turned away without a report. No protection
  // names burn, so that buff is added and reported.
  monster.PushBuff(active(B::BuffBlindness, eSovoBuffEffect::Blindness));
  monster.PushBuff(active(B::BuffGrief, eSovoBuffEffect::Grief));
  monster.PushBuff(active(B::BuffBurn, eSovoBuffEffect::Burn));
  const std::vector<std::pair<B, bool>> expected = {{B::PassiveSkillBuff_BlindImmunity, true},
                                                    {B::PassiveSkillBuff_GriefImmunity, true},
                                                    {B::BuffBurn, true}};
  EXPECT_EQ(reports, expected);
  monster.SetHP(SovoFloat::ZERO);
  // Effects are bit flags, so the two protections combine with a bitwise or, and they do so even
  // at zero HP.
  EXPECT_EQ(SovoAIBuffUtility::GetBuffEffectToImmune(*monster.BuffList()),
            static_cast<eSovoBuffEffect>(static_cast<int32_t>(eSovoBuffEffect::Blindness) |
                                         static_cast<int32_t>(eSovoBuffEffect::Grief)));
}

TEST_F(PassiveSkills, KillsHealTheBloodthirstyAndResetTheCooldownJumpersTurns) {
  actions[kEndTurnAction].m_ExtraSkillParam.m_CoolDown = 10;
  SovoAvailableActionData skill(kEndTurnAction, 1, SovoFloat(1.0f));
  // Records turn 5 as the skill's last use. With a cooldown of 10 it is not ready in turn 7, only
  // two turns later.
  skill.SetTurnsCount(5);
  SovoAIBrain_ATB_Monster& monster = Monster(false);
  Give(monster, B::PassiveSkillBuff_Bloodlust, 10);
  Give(monster, B::PassiveSkillBuff_CooldownJumper, 0);
  // The heal is a percentage, since 10 plain points would give 960. Ten percent of either the
  // current or the maximum HP passes 1000, so the result also shows that healing stops at the
  // maximum.
  monster.SetHP(SovoFloat(950.0f));
  monster.SetTurnsCount(6);
  monster.HandleEvent(eGameEvent::I_Killed_Enemy_Monster);
  EXPECT_EQ(monster.HP(), SovoFloat(1000.0f));
  EXPECT_EQ(monster.TurnsCount(), 0);
  EXPECT_FALSE(skill.IsCoolDownReady(7));
  // The kill set the monster's count to 0, so its next turn is 1. That lies before the recorded
  // turn 5, and the skill reads as ready.
  EXPECT_TRUE(skill.IsCoolDownReady(monster.TurnsCount() + 1));
  // Other events leave both alone.
  monster.SetHP(SovoFloat(900.0f));
  monster.HandleEvent(eGameEvent::End_Of_Turn);
  EXPECT_EQ(monster.HP(), SovoFloat(900.0f));
}

TEST_F(PassiveSkills, APreemptiveStrikerSpawnsJustShortOfItsFirstTurn) {
  auto passives = std::make_shared<TCPassiveInput>();
  passives->AddPassiveInfo({B::PassiveSkillBuff_PreemptiveStrike, {}, {}, {}, {}, {}});
  params[kMonsterKind].m_PassiveSkills = passives;
  SovoAIBrain_ATB_Monster& striker = Monster(false);
  // Cleared before the second monster is built, so that it spawns without the passive and can
  // serve as the comparison.
  params[kMonsterKind].m_PassiveSkills = nullptr;
  SovoAIBrain_ATB_Monster& plain = Monster(false);
  Tick();
  // 399600 raw is 99.9. The plain monster is still below 10 after the same tick, so the points
  // come from the passive and not from the time that passed.
  EXPECT_GE(striker.ActionReadinessPoint(), SovoFloat::FromRaw(399600));
  EXPECT_LT(plain.ActionReadinessPoint(), SovoFloat(10.0f));
}

TEST_F(PassiveSkills, TheSkillAmplifierCountsDuringSkillsOnly) {
  SovoAIBrain_ATB_Monster& monster = Monster(false);
  Give(monster, B::PassiveSkillBuff_SkillAmplifier, 40);
  EXPECT_EQ(monster.AttackDamage(), SovoFloat(100.0f));
  // At level 0 the pushed action does not count as a skill. The same action at level 1 does, and
  // gives 100 x 1.4 = 140.
  ATBActionParam combo = Action(1, 0);
  monster.PushActionParam(std::make_shared<CATBActionParam>(combo));
  EXPECT_EQ(monster.AttackDamage(), SovoFloat(100.0f));
  // The level 0 action is removed first, so that the level 1 action is the only one pushed when
  // the damage is read.
  monster.ClearActionParam();
  combo.m_ExtraSkillParam.m_Level = 1;
  monster.PushActionParam(std::make_shared<CATBActionParam>(combo));
  EXPECT_EQ(monster.AttackDamage(), SovoFloat(140.0f));
}

// A lethal hit leaves the phoenix at a sliver of HP; its callback starts the resurrection, which spends the
// skill and heals v percent of the maximum. A value of 0 does nothing.
TEST_F(PassiveSkills, ThePhoenixRisesOncePerBattle) {
  SovoAIBrain_ATB_Monster& phoenix = Monster(false);
  Monster(true);
  auto& spirit = Give<SovoAIPassiveSkillBuff_PhoenixSpirit>(phoenix, B::PassiveSkillBuff_PhoenixSpirit, 50);
  Tick();
  phoenix.SetHP(SovoFloat(-200.0f));
  // Unlike the acceleration passive above, the phoenix must stay enabled at lethal HP, because
  // that is when it has to act.
  EXPECT_TRUE(spirit.Enabled());
  // Every hit of a many-hit skill is lethal at that HP; the resurrection is queued once all the same.
  for (int hit = 0; hit < 20; ++hit) {
    // HP is pushed below zero again on each pass, since the event before it lifted it to the
    // sliver.
    phoenix.SetHP(SovoFloat(-200.0f));
    phoenix.HandleEvent(eGameEvent::My_HP_Zero);
  }
  // 40 raw is 0.01 HP. The event alone does not pause the battle; the resurrection waits in the
  // queue until the next tick.
  EXPECT_EQ(phoenix.HP(), SovoFloat::FromRaw(40));
  EXPECT_FALSE(Battle().Paused());
  Tick();
  ASSERT_TRUE(Battle().Paused());
  EXPECT_EQ(Battle().CinematicsManager().CurCinematics()->InterludeType(), eATBInterludeType::Resurrect);
  // The skill is spent as soon as the resurrection starts, before the healing is done.
  EXPECT_FALSE(spirit.Enabled());
  // The healing takes time, so ticks run until half of the 1000 maximum is reached, with a limit
  // so that a failure ends the loop.
  for (int i = 0; i < 200 && phoenix.HP() < SovoFloat(500.0f); ++i)
    Tick();
  EXPECT_GE(phoenix.HP(), SovoFloat(500.0f));
  // Spent: a later lethal hit is not softened.
  phoenix.SetHP(SovoFloat(-10.0f));
  phoenix.HandleEvent(eGameEvent::My_HP_Zero);
  EXPECT_EQ(phoenix.HP(), SovoFloat(-10.0f));

  // A value of 0 would mean a rise to no HP at all, so the lethal HP has to stand as it was set.
  SovoAIBrain_ATB_Monster& ash = Monster(false);
  Give(ash, B::PassiveSkillBuff_PhoenixSpirit, 0);
  ash.SetHP(SovoFloat(-5.0f));
  ash.HandleEvent(eGameEvent::My_HP_Zero);
  EXPECT_EQ(ash.HP(), SovoFloat(-5.0f));
}

}  // namespace
}  // namespace AILib::testing

namespace AILib::testing {
namespace {

// A real lethal blow through the damage pipeline: the phoenix flinches, falls, rises in its interlude with
// half its HP, and the battle goes on.
TEST_F(PassiveSkills, ThePhoenixRisesFromARealLethalBlow) {
  // Flinching, falling and rising each take a moment. Scripts are read once a process under their name.
  scripts["Phoenix"] =
      scripts["Monster"] + "|||47;c:2:0,t:1:0.3,r:2:0|||4;c:2:0,t:1:0.5,r:2:0|||68;c:2:0,t:1:0.2,r:2:0";
  // Has to come before the first Monster call, since all three monsters are to be built with this
  // script.
  params[kMonsterKind].m_StepConfigFileName = "Phoenix";
  SovoAIBrain_ATB_Monster& attacker = Monster(false);
  SovoAIBrain_ATB_Monster& phoenix = Monster(true, 1.0f, 0.0f);
  Monster(true, 3.0f, 0.0f);
  Give(phoenix, B::PassiveSkillBuff_PhoenixSpirit, 50);
  Tick();
  // Low enough for a single blow: the attack is 100 and both damage scales are 1.
  phoenix.SetHP(SovoFloat(20.0f));
  auto holder = std::make_shared<CAmmoParam>();
  // A reference into the holder, so what is written here is what CreateAmmo receives through the
  // shared pointer.
  AmmoParam& record = holder->m_AmmoParam;
  record.m_AmmoType = eSovoAmmoType::Melee;
  record.m_BaseDamageScale = SovoFloat(1.0f);
  record.m_DamageType = eSovoDamageType::Normal;
  record.m_DamageElementType = eSovoDamageElementType::True;
  ATBActionParam blow = Action(1, 0);
  blow.m_BasicActionParam.m_DamageScale = SovoFloat(1.0f);
  record.m_ActionParamObj = std::make_shared<CATBActionParam>(blow);
  ASSERT_NE(SovoUtility::CreateAmmo(holder, &attacker, &phoenix), nullptr);
  // The sliver of 0.01 is still above zero, so it needs its own stop condition; otherwise the loop
  // would tick on into the resurrection.
  for (int i = 0; i < 5 && phoenix.HP() > SovoFloat::ZERO && phoenix.HP() != SovoFloat::FromRaw(40); ++i)
    Tick();
  EXPECT_EQ(phoenix.HP(), SovoFloat::FromRaw(40));
  int32_t ticks = 0;
  // The same counter runs through both loops, so 400 ticks cover the whole way from the blow to
  // the end of the interlude.
  while (!Battle().Paused() && ticks < 5) {
    Tick();
    ++ticks;
  }
  // Checked before the next loop, which would end at once, without an interlude, if the battle
  // were not paused.
  ASSERT_TRUE(Battle().Paused());
  EXPECT_EQ(Battle().InterludeType(), eATBInterludeType::Resurrect);
  while (Battle().Paused() && ticks < 400) {
    Tick();
    ++ticks;
  }
  EXPECT_FALSE(Battle().Paused());
  EXPECT_GE(phoenix.HP(), SovoFloat(500.0f));
  // Healed HP alone would not be enough; the fall must not have left the phoenix marked as
  // destroyed.
  EXPECT_FALSE(phoenix.Destroyed());
}

}  // namespace
}  // namespace AILib::testing
