/*
 * Strikes real blows in a small battle and checks the text dump that a blow can send. A dump needs
 * two gates open, the static print switch and a handler on the facade; with either closed the hit
 * does its normal damage and nothing is gathered. The fixture's handler stores each name and text
 * pair in a list that the tests read after the blow. Buffs have to be on the attacker before the
 * blow, since the dump is put together during it.
 */
#include "simulation/battle/SovoDebugInfo.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "simulation/ammo/SovoAIBrain_Ammo.h"
#include "simulation/battle/SovoConstants.h"
#include "simulation/brain/SimulationFixture.h"
#include "simulation/brain/SovoAIBrain_ATB_Monster.h"
#include "simulation/brain/SovoUtility.h"
#include "simulation/buff/SovoAIBuff.h"
#include "simulation/buff/SovoAIBuffUtility.h"
#include "simulation/buff/SovoAIPassiveSkillBuffMonster.h"

namespace AILib::testing {
namespace {

// A dump's name: an eight-digit date, "_", a six-digit time, "__", the tick count, then `tail`.
bool IsStampedName(std::string_view name, std::string_view tail) {
  // One cursor shared by both lambdas: each match moves it on, so the order of the calls in the
  // return statement is the order of the name's parts.
  std::size_t at = 0;
  // Takes digits greedily up to `most`; with (8, 8) a ninth digit is left over and makes the
  // following "_" fail.
  const auto digits = [&](std::size_t least, std::size_t most) {
    std::size_t count = 0;
    while (at < name.size() && count < most && name[at] >= '0' && name[at] <= '9') {
      ++at;
      ++count;
    }
    return count >= least;
  };
  // The cursor moves only over matched text, so it never passes the end of the name, where substr
  // would throw.
  const auto text = [&](std::string_view expected) {
    if (name.substr(at, expected.size()) != expected) return false;
    at += expected.size();
    return true;
  };
  constexpr std::size_t kAny = std::string_view::npos;
  return digits(8, 8) && text("_") && digits(6, 6) && text("__") && digits(1, kAny) &&
         name.substr(at) == tail;
}

TEST(SovoDebugInfoTextTest, NamesLoseEveryATBThenEveryMonster) {
  // Order matters for "MonATBster": taking out "ATB" first joins the rest to "Monster", which then
  // goes too; the other way round "Monster" would remain.
  const std::pair<const char*, const char*> cases[] = {
      {"ATBMonster", ""}, {"FireMonsterATB_2", "Fire_2"}, {"MonATBster", ""}, {"Dragon", "Dragon"}};
  for (const auto& [name, trimmed] : cases)
    EXPECT_EQ(SovoDebugInfo::TrimName(name), trimmed) << name;
  EXPECT_EQ(SovoDebugInfo::Text(SovoFloat::FromRaw(1)), "0.00025");
  EXPECT_EQ(SovoDebugInfo::Text(SovoFloat(-12.5f)), "-12.5");
  EXPECT_EQ(SovoDebugInfo::Text(true), "True");
}

// An attacker and a defender on a loaded level; a melee blow hits at once.
class SovoDebugInfoTest : public SimulationFixture {
 protected:
  static constexpr int32_t kMonster = kBattleMonster;

  SovoDebugInfoTest() {
    LoadEmptyBattle();
    params[kMonster].m_AttackDamage = SovoFloat(10.0f);
    attacker = &PlaceMonster(false, 2.0f, 2.0f);
    target = &PlaceMonster(true, 3.0f, 2.0f);
  }
  // The switch is static and the handler holds `this`; left in place, a later hit could write into
  // a destroyed fixture.
  ~SovoDebugInfoTest() override {
    SovoConstants::s_DebugPrint = false;
    Facade().SetFileDebugInfoHandlerForTests(nullptr);
  }
  void Receive() {
    Facade().SetFileDebugInfoHandlerForTests(
        std::make_shared<SovoFileDebugInfoHandler>([this](std::string name, std::string text) {
          dumps.emplace_back(std::move(name), std::move(text));
        }));
  }
  // One melee blow of 10 physical damage.
  void Hit() {
    auto holder = std::make_shared<CAmmoParam>();
    AmmoParam& record = holder->m_AmmoParam;
    record.m_AmmoType = eSovoAmmoType::Melee;
    record.m_BaseDamage = SovoFloat(10.0f);
    record.m_BaseDamageScale = SovoFloat(1.0f);
    record.m_DamageType = eSovoDamageType::Normal;
    record.m_DamageElementType = eSovoDamageElementType::True;
    record.m_AttackIndex = 3;
    ATBActionParam action;
    action.m_BasicActionParam.m_ActionId = 41;
    action.m_BasicActionParam.m_ActionName = "Slash";
    action.m_BasicActionParam.m_DamageScale = SovoFloat(1.0f);
    action.m_BasicActionParam.m_ActionType = eATBActionType::Combo;
    action.m_BasicActionParam.m_TargetType = eATBTargetType::TargetEnemy_TargetCentered;
    record.m_ActionParamObj = std::make_shared<CATBActionParam>(action);
    // A failed ASSERT leaves only this helper, not the test that called it, so the callers check
    // the damage or the dump count themselves.
    ASSERT_NE(SovoUtility::CreateAmmo(holder, attacker, target), nullptr);
  }

  SovoAIBrain_ATB_Monster* attacker = nullptr;
  SovoAIBrain_ATB_Monster* target = nullptr;
  std::vector<std::pair<std::string, std::string>> dumps;
};

TEST_F(SovoDebugInfoTest, EitherGateClosedGathersAndSendsNothing) {
  // Each pass opens exactly one gate: first the switch without a handler, then the handler without
  // the switch.
  for (const bool receiver : {false, true}) {
    SovoConstants::s_DebugPrint = !receiver;
    if (receiver) Receive();
    // Read anew in each pass, as the target is not healed in between: 100 falls to 88, then 88 to
    // 76.
    const SovoFloat before = target->HP();
    Hit();
    // The hit is filled in from the attacker (a physical blow from behind, scaled 1.2) and does the same as
    // with the dump.
    EXPECT_EQ(before - target->HP(), SovoFloat(12.0f));
    EXPECT_FALSE(SovoDebugInfo::Gathering());
    EXPECT_TRUE(dumps.empty());
  }
}

TEST_F(SovoDebugInfoTest, AHitSendsTheFormulaAndBothSidesUnderANameOfTheHit) {
  SovoConstants::s_DebugPrint = true;
  Receive();
  Hit();
  ASSERT_EQ(dumps.size(), 1u);
  EXPECT_FALSE(SovoDebugInfo::Gathering());
  const auto& [name, text] = dumps[0];
  EXPECT_EQ(name, SovoDebugInfo::FileName());
  // The date's own trailing underscore and the one before the tick count make two in a row.
  const std::string tail = "_" + SovoDebugInfo::TrimName(attacker->Name()) +
                           (attacker->GetCurActionParam() ? "_Slash" : "") + "_" +
                           SovoDebugInfo::TrimName(target->Name());
  EXPECT_TRUE(IsStampedName(name, tail)) << name;
  // The blow's 10 times the 1.2 for a hit from behind gives 12; the factor shows in
  // BaseDamageScale while BaseDamage stays 10.
  const std::string formula =
      "=============================================== Info From HPFormula\n"
      "damage:12\n"
      "ActionId:41\n"
      "magicalDefense0\n"
      "physicalDefense: 0\n"
      "ActionDamageScale:1\n"
      "DamageDirection:Back\n"
      "affinityRelation:Same\n"
      "criticalDmg: 0\n"
      "DamageType: Normal\n"
      "BaseDamage:10\n"
      "BaseDamageScale:1.2\n"
      "damageTakenScale:1\n"
      "AttackIndex:3\n";
  EXPECT_EQ(text.rfind(formula, 0), 0u) << name << "\n" << text;
  // The attackers' side first, each monster's stats in order and its (empty) buff list.
  const auto block = [](const SovoAIBrain& monster, const char* hpAndSide) {
    return "=============================================== " + monster.Name() +
           "\nLevel:0\nPassiveLevel:0\n" + hpAndSide +
           "Power:10\nMovementSpeed:0\nATBSpeed:0\nCriticalRate:0\nCriticalDmg:0\nPhysicalDefense:0\n"
           "MagicalDefense:0\nPhysicalDamageTakenScale:1\nAgility:0\n==== Buffs:\n";
  };
  EXPECT_EQ(text, formula + block(*attacker, "HP:100\nMaxHP:100\nDefense:False\n") +
                      block(*target, "HP:88\nMaxHP:100\nDefense:True\n"));
}

TEST_F(SovoDebugInfoTest, ABuffPrintsItsCasterKindAndOneValueLinePerCategoryWhileEnabled) {
  SovoConstants::s_DebugPrint = true;
  Receive();
  BuffInputParam input;
  input.m_BuffId = eSovoBuff::BuffStun;
  // Categories are bit flags; the two joined here must give two value lines, MoveSpeed:0.5 and
  // AttackDamage:2.
  input.m_BuffCategory =
      static_cast<eSovoBuffCategory>(static_cast<int64_t>(eSovoBuffCategory::MoveSpeed) |
                                     static_cast<int64_t>(eSovoBuffCategory::AttackDamage));
  input.m_DurationSecs = SovoFloat(30.0f);
  input.m_Speed = SovoFloat(0.5f);
  input.m_AttackDamage = SovoFloat(2.0f);
  // The second argument is the caster: another monster gets a Caster line, the bearer itself gets
  // none.
  auto byEnemy = std::make_shared<SovoAIActiveSkillBuff_TimeBased>(input, target, attacker);
  auto ownStopped = std::make_shared<SovoAIActiveSkillBuff_TimeBased>(input, attacker, attacker);
  ownStopped->Stop();
  attacker->BuffList()->push_back(byEnemy);
  attacker->BuffList()->push_back(ownStopped);
  Hit();
  ASSERT_EQ(dumps.size(), 1u);
  const std::string& text = dumps[0].second;
  // The closing "=====" begins the target's heading, which proves that the stopped buff prints no
  // value lines after its kind.
  const std::string expected =
      "==== Buffs:\n----- Id:BuffStun\nEnabled:True\nCaster:" + std::to_string(target->BrainId()) +
      "\nBuffType:ActiveSkillBuff_TimeBased\nMoveSpeed:0.5\nAttackDamage:2\n"
      "----- Id:BuffStun\nEnabled:False\nBuffType:ActiveSkillBuff_TimeBased\n=====";
  EXPECT_NE(text.find(expected), std::string::npos) << text;
}

// A passive prints its entry's value and parameters after each category line, and a nearby one its range and
// the monsters it found on each side.
TEST_F(SovoDebugInfoTest, APassivePrintsItsEntryAndANearbyOneItsLists) {
  SovoConstants::s_DebugPrint = true;
  Receive();
  // The five numbers all differ, so a swapped pair would show: 10 is the value, then 1, 5, 3 and 4
  // are parameters 1 to 4.
  const auto give = [&](eSovoBuff id) {
    auto buff = SovoAIBuffUtility::GeneratePassiveSkillBuff(
        attacker, id, SovoFloat(10.0f), SovoFloat(1.0f), SovoFloat(5.0f), SovoFloat(3.0f), SovoFloat(4.0f));
    attacker->PushBuff(buff);
    return buff;
  };
  give(eSovoBuff::PassiveSkillBuff_Acceleration);
  auto goblot =
      std::dynamic_pointer_cast<SovoAIPassiveSkillBuff_Nearby>(give(eSovoBuff::PassiveSkillBuff_Goblot));
  ASSERT_NE(goblot, nullptr);
  // Updates the lists of both sides. The target, one cell away and within the range of 5, is the
  // only other monster, so one list stays empty and prints no line.
  goblot->UpdateNearby(true);
  goblot->UpdateNearby(false);
  // The dump shows what the battle worked out last.
  attacker->PhysicalDefense();
  attacker->ActionReadinessPoint_Speed();
  Hit();
  ASSERT_EQ(dumps.size(), 1u);
  const std::string& text = dumps[0].second;
  const std::string entry =
      "PassiveBuffValue:10\nPassiveBuffParam1:1\nPassiveBuffParam2:5\nPassiveBuffParam3:3\n"
      "PassiveBuffParam4:4\n";
  const std::string expected =
      "----- Id:PassiveSkillBuff_Acceleration\nEnabled:True\nBuffType:PassiveSkillBuff\n"
      "ARSpeed:1.1\n" +
      entry +
      "----- Id:PassiveSkillBuff_Goblot\nEnabled:True\nBuffType:PassiveSkillBuff\n"
      "PhysicalDefense:1\n" +
      entry + "PassiveBuffNearbyRange:5\nPassiveBuffNearbyEnemy:" + std::to_string(target->BrainId()) + "\n";
  EXPECT_NE(text.find(expected), std::string::npos) << text;
  // A static flag that has to be down again once the dump is done, or it would carry over into
  // later tests.
  EXPECT_FALSE(SovoAIPassiveSkillBuff::s_DebugInfo);
}

}  // namespace
}  // namespace AILib::testing
