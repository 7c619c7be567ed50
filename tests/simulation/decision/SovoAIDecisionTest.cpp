/*
 * Tests how a battle monster turns its actions into decisions, weighs them and picks one. The
 * fixture supplies action parameters and decision rows through two facade handlers, then spawns
 * monsters on both sides. A context built for one monster gathers friends and enemies, combines
 * its actions with the targets their target type allows, and keeps decisions and entries cached
 * under text keys. Entries measure one aspect of a decision each, and the row's weights combine
 * them. ConstructContextForMonster has to run before the decision list is read.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "../brain/SimulationFixture.h"
#include "simulation/brain/SovoAIBrain_ATB_Monster.h"
#include "simulation/buff/SovoAIBuff.h"
#include "simulation/decision/SovoAIDecision.h"
#include "simulation/decision/SovoAIDecisionContext.h"
#include "simulation/decision/SovoAIDecisionEntry.h"

namespace AILib::testing {
namespace {

// Monster writes these ids into the action slots, and the parameter handler below gets them back
// as its first argument.
constexpr int32_t kCombo = 1, kLine = 2, kLoot = 3, kFan = 4, kHeal = 5, kBoost = 6, kClub = 7, kBullets = 8,
                  kSlicer = 9;

// Battle monsters on both sides, with a combo on one enemy, a line skill, a loot, a fan-shaped action and
// a heal of friends; the decision rows come from a table the test fills.
class Decisions : public SimulationFixture {
 public:
  Decisions() {
    scripts["Monster"] = "9;c:2:17,t:1:0,r:2:0,brain:2:8";
    Facade().SetAILibATBActionParamReadHandler([](int32_t id, int32_t) {
      ATBActionParam param;
      ATBBasicActionParam& basic = param.m_BasicActionParam;
      basic.m_ActionId = id;
      switch (id) {
        case kCombo:
          basic.m_ActionType = eATBActionType::Combo;
          basic.m_TargetType = eATBTargetType::TargetEnemy_TargetCentered;
          break;
        case kLine:
          basic.m_ActionType = eATBActionType::Skill_LeadHorizon;
          basic.m_TargetType = eATBTargetType::TargetLine;
          break;
        case kLoot:
          basic.m_ActionType = eATBActionType::Loot;
          basic.m_TargetType = eATBTargetType::TargetBuilding;
          break;
        case kFan:
          basic.m_ActionType = eATBActionType::Steal;
          basic.m_TargetType = eATBTargetType::TargetFanShaped;
          break;
        case kHeal:
          basic.m_ActionType = eATBActionType::Protector;
          basic.m_TargetType = eATBTargetType::TargetFriends_IncludingSelf;
          // The only action here with a cost; the test of friends relies on a side being unable to
          // pay it.
          basic.m_ActionPoint = 7;
          break;
        case kBoost:
          basic.m_ActionType = eATBActionType::Boost;
          basic.m_TargetType = eATBTargetType::TargetFriends_IncludingSelf;
          break;
        case kClub:
          // Covers only the monster itself, which it gives a fury.
          basic.m_ActionType = eATBActionType::Skill_SpikedClub;
          basic.m_TargetType = eATBTargetType::TargetFriends_IncludingSelf;
          basic.m_SelfBuff1.m_BuffId = eSovoBuff::BuffFury;
          break;
        case kBullets:
        case kSlicer:
          basic.m_ActionType =
              id == kBullets ? eATBActionType::Skill_BulletHell : eATBActionType::Skill_SkeletalSlicer;
          basic.m_TargetType = eATBTargetType::TargetEnemy_TargetCentered;
          basic.m_CastRange = SovoFloat(30.0f);
          // Both lane skills share range, level and area, so any difference in what they cover
          // comes from the action type.
          param.m_ExtraSkillParam.m_Level = 1;
          param.m_ExtraSkillParam.m_AOERange = SovoFloat(6.0f);
          break;
      }
      return param;
    });
    Facade().SetAILibDecisionParamReadHandler(
        [this](eATBActionType type, eDecisionTarget) -> std::optional<SovoDecisionParamAnswer> {
          // Counts each request, including those without a row, so that a test can prove the cache
          // answered instead. The target kind is ignored: rows are looked up by action type alone.
          ++rowReads;
          auto found = rows.find(type);
          if (found == rows.end()) return std::nullopt;
          return found->second;
        });
    // A row names a parent action, None ending the chain, and then its entries with their weights.
    // "SetValue0.5" carries its number in the name.
    rows[eATBActionType::Combo] = {eATBActionType::None, {{"SetValue0.5", SovoFloat(1.0f)}}};
    rows[eATBActionType::Skill_LeadHorizon] = {eATBActionType::None, {{"CoverMoreTargets", SovoFloat(1.0f)}}};
    // A row without entries still makes a valid decision, while an action type with no row at all
    // is an error. Steal and Interrupt are left out here, and the spiked club gets its row in the
    // test that needs it.
    rows[eATBActionType::Protector] = {eATBActionType::None, {}};
    rows[eATBActionType::Loot] = {eATBActionType::None, {}};
    rows[eATBActionType::Boost] = {eATBActionType::None, {}};
    rows[eATBActionType::Skill_BulletHell] = {eATBActionType::None, {{"CoverMoreTargets", SovoFloat(1.0f)}}};
    rows[eATBActionType::Skill_SkeletalSlicer] = {eATBActionType::None,
                                                  {{"CoverMoreTargets", SovoFloat(1.0f)}}};
  }
  ~Decisions() override { Facade().SetAILibATBActionParamReadHandler(nullptr); }

  // Spawns a battle monster at z 10 with the given actions, all at the same weight. There are four
  // action slots and the loop does not check, so actions may hold at most four ids. Monsters that
  // are not mine are put on the defending side, which is what makes them enemies. The reference
  // belongs to the simulation and ends when the database is cleared.
  SovoAIBrain_ATB_Monster& Monster(int32_t idAI, float x, bool mine, std::vector<int32_t> actions,
                                   float weight = 1.0f) {
    InputParam param = Unit(eSovoAIType::ATBMonster, 1, 1, 100.0f, "Monster");
    int32_t* ids[] = {&param.m_ActionId1, &param.m_ActionId2, &param.m_ActionId3, &param.m_ActionId4};
    SovoFloat* weights[] = {&param.m_ActionWeight1, &param.m_ActionWeight2, &param.m_ActionWeight3,
                            &param.m_ActionWeight4};
    for (size_t i = 0; i < actions.size(); ++i) {
      *ids[i] = actions[i];
      *weights[i] = SovoFloat(weight);
    }
    params[idAI] = param;
    SpawningInfo info = Spawn(eSovoAIType::ATBMonster, idAI, x, 10.0f, mine);
    info.m_IsDefense = !mine;
    return static_cast<SovoAIBrain_ATB_Monster&>(Create(info));
  }

  // Turns each decision into its action name and three target ids, with a dash for an empty place,
  // so "Skill_LeadHorizon 11 12 -" aims at two monsters. The order of the list is kept because the
  // tests check it. The context must have been constructed, as the list is dereferenced without a
  // check.
  std::vector<std::string> Keys(const SovoAIDecisionContext& context) {
    std::vector<std::string> keys;
    for (const SovoAIDecision* decision : *context.GetDecisionList(eDecisionTarget::Monster)) {
      std::string key = base::EnumToString(decision->ActionType());
      for (SovoAIBrain* brain :
           {decision->TargetBrain(), decision->SubTargetBrain1(), decision->SubTargetBrain2()})
        key += " " + (brain ? std::to_string(brain->IdAI()) : std::string("-"));
      keys.push_back(key);
    }
    return keys;
  }

  std::map<eATBActionType, SovoDecisionParamAnswer> rows;
  int rowReads = 0;
};

// Three enemies give the combo one decision each. The line skill starts with all three and goes on
// with the pairs 11-12, 11-13 and 12-13; single targets are not offered at this count.
TEST_F(Decisions, CandidatesFollowTheTargetRulesInOrder) {
  SovoAIBrain_ATB_Monster& me = Monster(1, 5.0f, true, {kCombo, kLine, kLoot, kFan});
  Monster(11, 20.0f, false, {kCombo});
  Monster(12, 21.0f, false, {kCombo});
  Monster(13, 22.0f, false, {kCombo});
  SovoAIDecisionContext context(me);
  context.ConstructContextForMonster();
  ASSERT_EQ(context.AvailableEnemyBrainList().size(), 3u);
  // The fan-shaped action adds nothing and fails nothing; loot is never a monster candidate.
  EXPECT_EQ(Keys(context),
            (std::vector<std::string>{"Combo 11 - -", "Combo 12 - -", "Combo 13 - -",
                                      "Skill_LeadHorizon 11 12 13", "Skill_LeadHorizon 11 12 -",
                                      "Skill_LeadHorizon 11 13 -", "Skill_LeadHorizon 12 13 -"}));
  // A second request reuses the cached decisions and reads no rows again.
  const int reads = rowReads;
  // Comparing the address as well as the number of reads shows that the very same decision object
  // comes back, not an equal one built again.
  const SovoAIDecision* first = context.GetDecisionList(eDecisionTarget::Monster)->front();
  context.ConstructContextForMonster();
  EXPECT_EQ(rowReads, reads);
  EXPECT_EQ(context.GetDecisionList(eDecisionTarget::Monster)->front(), first);
}

// With two enemies the line skill offers the pair first and then falls back to single targets,
// unlike the case of three.
TEST_F(Decisions, TwoEnemiesGiveThePairThenEachAlone) {
  SovoAIBrain_ATB_Monster& me = Monster(1, 5.0f, true, {kLine});
  Monster(11, 20.0f, false, {kCombo});
  Monster(12, 21.0f, false, {kCombo});
  SovoAIDecisionContext context(me);
  context.ConstructContextForMonster();
  EXPECT_EQ(Keys(context), (std::vector<std::string>{"Skill_LeadHorizon 11 12 -", "Skill_LeadHorizon 11 - -",
                                                     "Skill_LeadHorizon 12 - -"}));
}

TEST_F(Decisions, FriendsIncludeTheMonsterLastAndCostsKeepTheirFirstValue) {
  SovoAIBrain_ATB_Monster& me = Monster(1, 5.0f, true, {kCombo});
  Monster(2, 6.0f, true, {kHeal, kBoost});
  SovoAIDecisionContext context(me);
  context.ConstructContextForMonster();
  ASSERT_EQ(context.AllyBrainList().size(), 1u);
  // The context takes the highest cost on the side, here the ally's heal at 7, while the static
  // call looks at the one monster given, whose combo costs nothing.
  EXPECT_EQ(context.MaxSkillPointCost(), 7);
  EXPECT_EQ(SovoAIDecisionContext::GetMaxSkillPointCost(me), 0);
  // The list for the monster's own side holds the ally but not the monster itself.
  EXPECT_EQ(context.GetBrainList(me.Defense()).size(), 1u);

  // A context belongs to one monster, so the ally needs its own to show the offers made from its
  // actions.
  SovoAIDecisionContext ally(*context.AllyBrainList().front());
  ally.ConstructContextForMonster();
  // The side cannot pay the heal's seven points: only the boost is offered, to the ally and then itself.
  EXPECT_EQ(Keys(ally), (std::vector<std::string>{"Boost 1 - -", "Boost 2 - -"}));
}

TEST_F(Decisions, WeightsCombineNormalisedRowsAndTiesKeepTheEarlier) {
  // The row's weights 3 and 4 form a vector of length 5, so they normalise to 0.6 and 0.8.
  // SetValue1 counts in full and SetValue0 not at all, which leaves 0.6 squared, 0.36. Times the
  // monster's action weight of 2.0 that is 0.72, or 2880 raw; the tolerance of 8 raw units allows
  // for fixed-point rounding.
  rows[eATBActionType::Combo] = {eATBActionType::None,
                                 {{"SetValue1", SovoFloat(3.0f)}, {"SetValue0", SovoFloat(4.0f)}}};
  SovoAIBrain_ATB_Monster& me = Monster(1, 5.0f, true, {kCombo}, 2.0f);
  Monster(11, 20.0f, false, {kCombo});
  Monster(12, 21.0f, false, {kCombo});
  SovoAIDecisionContext context(me);
  context.ConstructContextForMonster();
  const auto& list = *context.GetDecisionList(eDecisionTarget::Monster);
  ASSERT_EQ(list.size(), 2u);
  // 9/25 of the weight in brain 2.
  EXPECT_NEAR(static_cast<double>(list[0]->GetDecisionWeight().v), 0.72 * 4000, 8);
  // Both entries are constants, so the two targets score the same and the earlier decision has to
  // win.
  EXPECT_EQ(context.PickUpDecision(list), list[0]);
}

TEST_F(Decisions, AFailingParentLeavesTheDecisionOutOfTheCandidates) {
  // Interrupt has no row, so reading the combo's parent fails although the combo's own row is
  // fine.
  rows[eATBActionType::Combo] = {eATBActionType::Interrupt, {{"SetValue1", SovoFloat(1.0f)}}};
  SovoAIBrain_ATB_Monster& me = Monster(1, 5.0f, true, {kCombo});
  Monster(11, 20.0f, false, {kCombo});
  SovoAIDecisionContext context(me);
  context.ConstructContextForMonster();
  EXPECT_TRUE(context.GetDecisionList(eDecisionTarget::Monster)->empty());
  // The three lines come from the inside out: the parent, the action that needed it, then the
  // monster whose decision was dropped. The size is asserted first because the checks index back
  // from the end.
  ASSERT_GE(errors.size(), 3u);
  EXPECT_EQ(errors[errors.size() - 3], "ConstructDecision Error: Interrupt");
  EXPECT_EQ(errors[errors.size() - 2], "ConstructDecision Error: Combo");
  EXPECT_EQ(errors.back(), "Decision problem with " + std::to_string(me.BrainId()));
  // Met again, the cached decision is still refused.
  context.ConstructContextForMonster();
  EXPECT_EQ(errors.back(), "Decision problem with " + std::to_string(me.BrainId()));
}

TEST_F(Decisions, EntryNamesMakeTheirKindsOrFail) {
  SovoAIBrain_ATB_Monster& me = Monster(1, 5.0f, true, {kCombo});
  SovoAIDecisionContext context(me);
  // The digits at the end of a name are a parameter, so the kind is found from the part in front
  // of them.
  EXPECT_NE(dynamic_cast<SovoAIDecisionEntry_ChanceOfOne*>(
                &context.GenerateAIDecisionEntry("ChanceOfOne40", nullptr, nullptr, nullptr, {})),
            nullptr);
  // The same name and targets return the same cached entry, so callers share one object.
  EXPECT_EQ(&context.GenerateAIDecisionEntry("Random", &me, nullptr, nullptr, {}),
            &context.GenerateAIDecisionEntry("Random", &me, nullptr, nullptr, {}));
  EXPECT_EQ(AssertionText([&] { context.GenerateAIDecisionEntry("Bravery", nullptr, nullptr, nullptr, {}); }),
            "GenerateAIDecisionEntry Error: Bravery");
  // "<no assertion>" is what the helper answers when nothing fails. The check asks only that a
  // name with an unreadable number is refused, not for a given text.
  EXPECT_NE(
      AssertionText([&] { context.GenerateAIDecisionEntry("SetValueX", nullptr, nullptr, nullptr, {}); }),
      "<no assertion>");
  SovoAIDecisionEntry& set = context.GenerateAIDecisionEntry("SetValue0.25", nullptr, nullptr, nullptr, {});
  // 0.25 times 4000 raw units.
  EXPECT_EQ(set.CalculateEntryLength().v, 1000);
}

// LerpDecend gives 1 at its first position and falls to 0 at its second. For 0.31 between 0.3 and
// 1.0 that is 0.69 / 0.7 = 0.9857, about 3943 raw. At 2.0, past the end, the result stays at 0
// instead of going negative.
TEST(DecisionEntryMeasures, LerpsAndKeys) {
  struct Case {
    float posFor1, posFor0, pos, expected;
  } cases[] = {{0.3f, 1.0f, 0.3f, 1.0f},
               {0.3f, 1.0f, 1.0f, 0.0f},
               {0.3f, 1.0f, 0.31f, 0.9857f},
               {0.3f, 1.0f, 2.0f, 0.0f}};
  for (const Case& c : cases)
    EXPECT_NEAR(
        static_cast<double>(
            SovoAIDecisionEntry::LerpDecend(SovoFloat(c.posFor1), SovoFloat(c.posFor0), SovoFloat(c.pos)).v),
        c.expected * 4000.0, 2.0)
        << c.pos;
  // 2 lies halfway between 1 and 3, hence 0.5 or 2000 raw.
  EXPECT_EQ(SovoAIDecisionEntry::LerpAscend(SovoFloat(1.0f), SovoFloat(3.0f), SovoFloat(2.0f)).v, 2000);
  // Equal ends leave no span to divide by; the answer is then a full 1. Ends in the wrong order
  // are an assertion.
  EXPECT_EQ(SovoAIDecisionEntry::LerpAscend(SovoFloat::ZERO, SovoFloat::ZERO, SovoFloat::ZERO).v, 4000);
  EXPECT_EQ(AssertionText(
                [] { SovoAIDecisionEntry::LerpAscend(SovoFloat(2.0f), SovoFloat(1.0f), SovoFloat::ZERO); }),
            "LerpAscend");
  // Without targets the number in the key is 0, and so is the mark after the dot.
  EXPECT_EQ(SovoAIDecisionContext::GetKeyWord("Combo Monster", nullptr, nullptr, nullptr, {}),
            "Combo Monster_0.0");
}

TEST_F(Decisions, KeysWrapTheTargetProductAndMarkTheSubTargets) {
  SovoAIBrain_ATB_Monster& me = Monster(1, 5.0f, true, {kCombo});
  SovoAIBrain_ATB_Monster& other = Monster(11, 20.0f, false, {kCombo});
  const int32_t a = me.BrainId(), b = other.BrainId();
  // The product is expected to wrap at 32 bits: an id of 2 gives 4294967294, which reads as -2. It
  // is computed unsigned because signed overflow is undefined in C++, and widened to 64 bits
  // before the sub-targets are added.
  const int64_t wrapped = static_cast<int32_t>(static_cast<uint32_t>(a) * 2147483647u);
  EXPECT_EQ(SovoAIDecisionContext::GetKeyWord("N", &me, &other, &other, {}),
            "N_" + std::to_string(wrapped + 2 * b) + ".21");
  // A target alone is marked 1, against 21 with both sub-targets, and a position is appended as
  // text. Decisions that differ in any of these therefore get different keys.
  EXPECT_EQ(SovoAIDecisionContext::GetKeyWord("N", &me, nullptr, nullptr, SovoVector2(1.0f, 2.0f)),
            "N_" + std::to_string(wrapped) + ".1" + SovoVector2(1.0f, 2.0f).ToString());
}

// A buff of the kind on the carrier, cast by the caster, for ten seconds; put in place as the admission
// rules would.
void Carry(SovoAIBrain& carrier, SovoAIBrain& caster, eSovoBuff id) {
  BuffInputParam input;
  input.m_BuffId = id;
  input.m_BuffCategory = eSovoBuffCategory::AttackDamage;
  input.m_DurationSecs = SovoFloat(10.0f);
  // Added straight to the list. The caster matters as much as the carrier, since it decides which
  // side the buff came from.
  carrier.BuffList()->push_back(std::make_shared<SovoAIActiveSkillBuff_TimeBased>(input, &caster, &carrier));
}

TEST_F(Decisions, ANewBuffCountsOnlyTheCoveredMonstersThatDoNotCarryItYet) {
  // The club's parameters name a fury as its self buff, which gives this entry something to look
  // for. The second friendly monster is outside the club's cover and never carries a fury, so it
  // would spoil the zero below if it were counted.
  rows[eATBActionType::Skill_SpikedClub] = {eATBActionType::None, {{"NewBuff", SovoFloat(1.0f)}}};
  SovoAIBrain_ATB_Monster& me = Monster(1, 5.0f, true, {kClub});
  Monster(2, 6.0f, true, {kCombo});
  SovoAIBrain_ATB_Monster& enemy = Monster(11, 20.0f, false, {kCombo});
  SovoAIDecisionContext context(me);
  context.ConstructContextForMonster();
  const auto* decisions = context.GetDecisionList(eDecisionTarget::Monster);
  ASSERT_FALSE(decisions->empty());
  SovoAIDecision* club = decisions->front();
  ASSERT_EQ(club->ActionType(), eATBActionType::Skill_SpikedClub);
  ASSERT_NE(club->DecisionEntries(), nullptr);
  // The entry is measured on its own below rather than through the decision's weight, so the
  // decision is handed to its entries by hand.
  club->SetDecisionForEntries();
  SovoAIDecisionEntry* entry = club->DecisionEntries()->front();
  ASSERT_NE(dynamic_cast<SovoAIDecisionEntry_NewBuff*>(entry), nullptr);
  // Kept for comparison instead of being spelled out; the test needs only that it is above zero
  // and comes back unchanged.
  const SovoFloat fresh = entry->CalculateEntryLength();
  EXPECT_GT(fresh, SovoFloat::ZERO);
  // A fury from anyone, even the enemy, makes it nothing new.
  Carry(me, enemy, eSovoBuff::BuffFury);
  EXPECT_EQ(entry->CalculateEntryLength(), SovoFloat::ZERO);
  // With the fury gone, a buff of another id must not lower the result.
  me.BuffList()->clear();
  Carry(me, me, eSovoBuff::BuffBravery);
  EXPECT_EQ(entry->CalculateEntryLength(), fresh);
}

// The lane skills count the enemies their own shapes would catch: the bullet hell's two parallel lanes and
// the slicer's three fanned ones, each taking one enemy; an enemy beyond the cast range is never caught.
TEST_F(Decisions, LaneSkillsCoverTheEnemiesTheirShapesCatch) {
  struct Case {
    int32_t action;
    float secondX, secondZ;
  };
  // The second enemy stands beside the first for the parallel lanes, and 45 degrees off for the fan.
  for (const Case& c : {Case{kBullets, 20.0f, 6.0f}, Case{kSlicer, 12.0f, 17.0f}}) {
    SovoAIBrain_ATB_Monster& me = Monster(1, 5.0f, true, {c.action});
    SovoAIBrain_ATB_Monster& first = Monster(11, 20.0f, false, {kCombo});
    SovoAIBrain_ATB_Monster& second = Monster(12, c.secondX, false, {kCombo});
    SovoAIBrain_ATB_Monster& far = Monster(13, 60.0f, false, {kCombo});
    // Monster spawns everyone at z 10, so the real layout is set here, before the context is
    // built. From (5, 10) the first enemy is about 15 away and the second 15.5 or 9.9, all within
    // the cast range of 30, while the far one is 55 away.
    me.SetPosition(SovoVector2(5.0f, 10.0f));
    first.SetPosition(SovoVector2(20.0f, 12.0f));
    second.SetPosition(SovoVector2(c.secondX, c.secondZ));
    far.SetPosition(SovoVector2(60.0f, 10.0f));
    SovoAIDecisionContext context(me);
    context.ConstructContextForMonster();
    const auto* decisions = context.GetDecisionList(eDecisionTarget::Monster);
    ASSERT_FALSE(decisions->empty()) << c.action;
    SovoAIDecision* lanes = decisions->front();
    ASSERT_EQ(lanes->TargetBrain(), &first) << c.action;
    SovoAIDecision::MonsterList covered, searched;
    lanes->GetCoveredTarget(covered, searched);
    // All three enemies are searched and two are covered, so the far one was considered and
    // rejected rather than overlooked.
    EXPECT_EQ(searched.size(), 3u) << c.action;
    ASSERT_EQ(covered.size(), 2u) << c.action;
    EXPECT_NE(std::find(covered.begin(), covered.end(), &first), covered.end()) << c.action;
    EXPECT_NE(std::find(covered.begin(), covered.end(), &second), covered.end()) << c.action;
    // The next case spawns the same ids again. After this call the references and decisions of
    // this round must not be used.
    Context().SovoAIDatabaseInstance().Clear(eSovoAIType::ATBMonster);
  }
}

TEST_F(Decisions, AnyDebuffHoldsWhileTheTargetCarriesABuffFromTheOtherSide) {
  SovoAIBrain_ATB_Monster& me = Monster(1, 5.0f, true, {kCombo});
  SovoAIBrain_ATB_Monster& friendly = Monster(2, 6.0f, true, {kCombo});
  SovoAIDecisionContext context(me);
  // One entry is asked three times while the buffs change, so it has to read the target's buffs at
  // each call and not keep its first answer.
  SovoAIDecisionEntry& entry = context.GenerateAIDecisionEntry("AnyDebuff", &friendly, nullptr, nullptr, {});
  EXPECT_EQ(entry.CalculateEntryLength(), SovoFloat::ZERO);
  // A buff from the target's own side does not count, even though the target carries one.
  Carry(friendly, me, eSovoBuff::BuffBravery);
  EXPECT_EQ(entry.CalculateEntryLength(), SovoFloat::ZERO);
  SovoAIBrain_ATB_Monster& enemy = Monster(11, 20.0f, false, {kCombo});
  Carry(friendly, enemy, eSovoBuff::BuffFear);
  EXPECT_EQ(entry.CalculateEntryLength(), SovoFloat(1.0f));
}

}  // namespace
}  // namespace AILib::testing
