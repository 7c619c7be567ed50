/*
 * Checks how carried buffs combine into one value and what happens to a buff on its way into a
 * brain's list. The value rules run on lists built by hand and handed to SovoAIBuffUtility; the
 * other tests go through PushBuff on a carrier, where an incoming buff may be dropped, may stop or
 * narrow buffs already there, or may simply be appended. A host callback registered on the carrier
 * logs reported additions and removals into reports, which the tests read beside the list and the
 * carrier's stats.
 */
#include "simulation/buff/SovoAIBuffUtility.h"

#include <gtest/gtest.h>

#include <vector>

#include "simulation/brain/SimulationFixture.h"

namespace AILib::testing {
namespace {

// Categories are bit flags, so one buff can feed several; they are joined as 64-bit integers and
// cast back to the enum.
eSovoBuffCategory Both(eSovoBuffCategory a, eSovoBuffCategory b) {
  return static_cast<eSovoBuffCategory>(static_cast<int64_t>(a) | static_cast<int64_t>(b));
}

// A passive buff with fixed numbers: one category value, and the effects it protects against.
class FixedPassiveBuff : public SovoAIBuff {
 public:
  // The one brain serves as caster and carrier alike, and all instances share one buff id whatever
  // category they feed.
  FixedPassiveBuff(SovoAIBrain* brain, eSovoBuffCategory category, float value,
                   eSovoBuffEffect immune = eSovoBuffEffect::None)
      : SovoAIBuff(eSovoBuff::PassiveSkillBuff_Potency, eSovoBuffType::PassiveSkillBuff, brain, brain),
        m_Category(category),
        m_Value(value),
        m_Immune(immune) {}
  eSovoBuffEffect BuffEffectToImmune() const override { return m_Immune; }
  // The category asked for is ignored, so picking the buffs that count is left to BuffCategory(),
  // Enabled() and the buff type.
  SovoFloat GetValue(eSovoBuffCategory) const override { return m_Value; }
  bool Enabled() const override { return m_Enabled; }
  // With Unique() false, several of these can stand in one list despite their shared id.
  bool Unique() const override { return false; }
  eSovoBuffCategory BuffCategory() const override { return m_Category; }
  void SetBuffCategory(eSovoBuffCategory category) override { m_Category = category; }
  void Stop() override { m_Enabled = false; }

 private:
  eSovoBuffCategory m_Category;
  SovoFloat m_Value;
  eSovoBuffEffect m_Immune;
  bool m_Enabled = true;
};

// Two buildings, one on each side; buffs are cast by either onto the first.
class BuffRules : public SimulationFixture {
 protected:
  BuffRules() {
    AddBuildingKind(1, 1, 1);
    carrier = &Create(Spawn(eSovoAIType::Building, 1, 5.0f, 5.0f));
    SpawningInfo enemyInfo = Spawn(eSovoAIType::Building, 1, 9.0f, 9.0f);
    enemyInfo.m_IsDefense = true;
    enemy = &Create(enemyInfo);
    Facade().RegisterAgentHandler(
        Object(), carrier->BrainId(), {}, nullptr, nullptr, nullptr,
        std::make_shared<SovoAIBuffChangeHandler>([this](BuffParam param, bool add) {
          reports.push_back({param.m_UniqueId, add});
        }),
        nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
  }
  // The value goes into four fields, so that one helper serves speed, attack, damage over time and
  // physical damage taken; the category decides which of them counts. Without a caster the carrier
  // casts on itself.
  std::shared_ptr<SovoAIActiveSkillBuff> Active(eSovoBuffCategory category, float value,
                                                SovoAIBrain* caster = nullptr,
                                                eSovoBuff id = eSovoBuff::BuffARSpeedUp) {
    BuffInputParam input;
    input.m_BuffId = id;
    input.m_BuffCategory = category;
    input.m_DurationSecs = SovoFloat(10.0f);
    input.m_Speed = SovoFloat(value);
    input.m_AttackDamage = SovoFloat(value);
    input.m_DOTTrue = SovoFloat(value);
    input.m_PhysicalDamageTakenScale = SovoFloat(value);
    return std::make_shared<SovoAIActiveSkillBuff_TimeBased>(input, caster ? caster : carrier, carrier);
  }
  struct Report {
    int32_t uniqueId;
    bool add;
    // Lets EXPECT_EQ compare whole report vectors, order included.
    bool operator==(const Report&) const = default;
  };
  SovoAIBrain* carrier = nullptr;
  SovoAIBrain* enemy = nullptr;
  std::vector<Report> reports;
};

TEST_F(BuffRules, CategoriesCombineByTheirRule) {
  using C = eSovoBuffCategory;
  struct Case {
    C category;
    std::vector<float> values;
    float expected;
  };
  const std::vector<Case> cases = {
      {C::MoveSpeed, {}, 1.0f},                      // none: the initial value
      {C::DOTTrue, {}, 0.0f},                        //
      {C::MoveSpeed, {1.2f}, 1.2f},                  // one: its own value
      {C::DOTTrue, {0.3f, 0.2f}, 0.5f},              // increment
      {C::MoveSpeed, {1.2f, 1.5f}, 1.5f},            // biggest magnitude
      {C::MoveSpeed, {-2.0f, 1.5f}, -2.0f},          //
      {C::PhysicalDamageTaken, {0.8f, 0.5f}, 0.5f},  // smallest magnitude
  };
  for (const Case& c : cases) {
    SovoAIBuffList list;
    for (float v : c.values)
      list.push_back(Active(c.category, v));
    EXPECT_EQ(SovoAIBuffUtility::GetSkillBuffValue(list, c.category, eSovoBuffType::ActiveSkillBuff),
              SovoFloat(c.expected))
        << base::EnumToString(c.category) << " over " << c.values.size();
  }
  SovoAIBuffList passives = {std::make_shared<FixedPassiveBuff>(carrier, C::MoveSpeed, 1.1f),
                             std::make_shared<FixedPassiveBuff>(carrier, C::MoveSpeed, 1.2f),
                             Active(C::MoveSpeed, 3.0f)};
  // Passives multiply instead: 1.1 * 1.2 is about 1.32, with the active 3.0 left out by its type.
  // The product is computed in SovoFloat here, rather than written as 1.32, so that rounding
  // agrees.
  EXPECT_EQ(SovoAIBuffUtility::GetSkillBuffValue(passives, C::MoveSpeed, eSovoBuffType::PassiveSkillBuff),
            SovoFloat(1.1f) * SovoFloat(1.2f));
  passives[0]->Stop();  // a stopped buff no longer counts
  EXPECT_EQ(SovoAIBuffUtility::GetSkillBuffValue(passives, C::MoveSpeed, eSovoBuffType::PassiveSkillBuff),
            SovoFloat(1.2f));
  // One shared bit is enough for a match: the active buff has MoveSpeed but not Stunned. The
  // enabled passive of the same category is passed over for its type.
  EXPECT_EQ(SovoAIBuffUtility::GetSkillBuff(passives, Both(C::MoveSpeed, C::Stunned),
                                            eSovoBuffType::ActiveSkillBuff),
            passives[2]);
  // Rules are looked up for one category at a time; this combined value has no entry in the table
  // and fails.
  EXPECT_EQ(AssertionText([] { SovoAIBuffUtility::GetBuffCategoryInfo(Both(C::MoveSpeed, C::ARSpeed)); }),
            "buffCategory table");
}

TEST_F(BuffRules, AProtectedEffectIsDroppedAndNotReported) {
  carrier->PushBuff(
      std::make_shared<FixedPassiveBuff>(carrier, eSovoBuffCategory::NotUsed, 0.0f, eSovoBuffEffect::Burn));
  ASSERT_EQ(reports.size(), 1u);
  BuffInputParam input;
  input.m_BuffId = eSovoBuff::BuffBurn;
  input.m_BuffCategory = eSovoBuffCategory::DOTTrue;
  input.m_DurationSecs = SovoFloat(3.0f);
  // Sharing one bit with the protected effects is enough: the buff is dropped whole, its poison
  // part too. With Poison alone, further down, it is taken.
  input.m_BuffEffect = static_cast<eSovoBuffEffect>(static_cast<int32_t>(eSovoBuffEffect::Burn) |
                                                    static_cast<int32_t>(eSovoBuffEffect::Poison));
  carrier->PushBuff(std::make_shared<SovoAIActiveSkillBuff_TimeBased>(input, enemy, carrier));
  EXPECT_EQ(carrier->BuffList()->size(), 1u);
  EXPECT_EQ(reports.size(), 1u);
  input.m_BuffEffect = eSovoBuffEffect::Poison;
  carrier->PushBuff(std::make_shared<SovoAIActiveSkillBuff_TimeBased>(input, enemy, carrier));
  EXPECT_EQ(carrier->BuffList()->size(), 2u);
  EXPECT_EQ(reports.size(), 2u);
}

TEST_F(BuffRules, DebuffImmunityRefusesOnlyTheOtherSidesActiveBuffs) {
  carrier->PushBuff(Active(eSovoBuffCategory::Critical, 1.0f, carrier, eSovoBuff::BuffDebuffImmune));
  carrier->PushBuff(Active(eSovoBuffCategory::MoveSpeed, 0.5f, enemy));
  EXPECT_EQ(carrier->BuffList()->size(), 1u);
  carrier->PushBuff(Active(eSovoBuffCategory::AttackDamage, 1.5f, carrier));
  // A passive gets past the immunity although the enemy casts it. The list then holds the
  // immunity, the attack buff and this one, each reported once.
  carrier->PushBuff(std::make_shared<FixedPassiveBuff>(enemy, eSovoBuffCategory::Agility, 1.1f));
  EXPECT_EQ(carrier->BuffList()->size(), 3u);
  EXPECT_EQ(reports.size(), 3u);
  EXPECT_EQ(carrier->AttackDamage(), carrier->InputParam()->m_InputParam.m_AttackDamage * SovoFloat(1.5f));
  // A brain that is not this peer's own takes nothing, nor does anyone take a stopped active buff.
  auto stopped = Active(eSovoBuffCategory::MoveSpeed, 1.5f);
  stopped->Stop();
  carrier->PushBuff(stopped);
  EXPECT_EQ(carrier->BuffList()->size(), 3u);
}

TEST_F(BuffRules, UniqueBuffsAndOppositeEffectsDisplaceRunningOnes) {
  auto slowDown = Active(eSovoBuffCategory::MoveSpeed, 0.6f, enemy);
  auto mixed = Active(Both(eSovoBuffCategory::MoveSpeed, eSovoBuffCategory::DOTTrue), 0.7f, enemy);
  carrier->PushBuff(slowDown);
  carrier->PushBuff(mixed);
  // Drops the two additions already logged, so that the comparison below sees just what speedUp
  // causes.
  reports.clear();
  auto speedUp = Active(Both(eSovoBuffCategory::MoveSpeed, eSovoBuffCategory::DOTTrue), 1.3f);
  // 1.3 raises speed while 0.6 and 0.7 lower it, so the newcomer takes MoveSpeed away from both.
  // Without it slowDown has no category left and stops; mixed still has DOTTrue and runs on,
  // although speedUp carries DOTTrue as well.
  carrier->PushBuff(speedUp);
  // The slow-down had only speed: it stops and the host hears; the mixed one keeps its damage over time.
  EXPECT_FALSE(slowDown->Enabled());
  EXPECT_TRUE(mixed->Enabled());
  EXPECT_EQ(mixed->BuffCategory(), eSovoBuffCategory::DOTTrue);
  EXPECT_EQ(speedUp->BuffCategory(), Both(eSovoBuffCategory::MoveSpeed, eSovoBuffCategory::DOTTrue));
  // The removal is reported before the addition, and mixed, which was narrowed but not stopped, is
  // not reported at all.
  EXPECT_EQ(reports, (std::vector<Report>{{slowDown->UniqueId(), false}, {speedUp->UniqueId(), true}}));
  EXPECT_EQ(carrier->MovementSpeed(), carrier->InputParam()->m_InputParam.m_MovementSpeed * SovoFloat(1.3f));

  // A unique buff stops its namesake from any caster before it is appended.
  BuffInputParam input;
  input.m_BuffId = eSovoBuff::BuffFury;
  input.m_BuffCategory = eSovoBuffCategory::DOTTrue;
  input.m_DurationSecs = SovoFloat(5.0f);
  input.m_Unique = true;
  auto first = std::make_shared<SovoAIActiveSkillBuff_TimeBased>(input, enemy, carrier);
  auto second = std::make_shared<SovoAIActiveSkillBuff_TimeBased>(input, carrier, carrier);
  carrier->PushBuff(first);
  carrier->PushBuff(second);
  EXPECT_FALSE(first->Enabled());
  EXPECT_TRUE(second->Enabled());
  EXPECT_EQ(carrier->BuffList()->back(), second);
}

TEST_F(BuffRules, StoppingTrimmingAndEventsWalkTheCarriedList) {
  auto passive = std::make_shared<FixedPassiveBuff>(carrier, eSovoBuffCategory::Agility, 1.1f);
  auto active = Active(eSovoBuffCategory::AttackDamage, 1.5f);
  carrier->PushBuff(passive);
  carrier->PushBuff(active);
  carrier->StopAllBuff();
  EXPECT_FALSE(active->Enabled());
  EXPECT_TRUE(passive->Enabled());  // passives are not stopped
  // Trimming takes out disabled entries; the check below compares pointers, so the very same
  // passive object has to remain.
  carrier->TrimBuffList();
  EXPECT_EQ(*carrier->BuffList(), (SovoAIBuffList{passive}));
  // Registering again tells the host of what the brain carries.
  reports.clear();
  std::vector<int32_t> told;
  // Registering calls the new handler at once, without a tick, for what the carrier holds: one
  // passive, so one id.
  Facade().RegisterAgentHandler(Object(), carrier->BrainId(), {}, nullptr, nullptr, nullptr,
                                std::make_shared<SovoAIBuffChangeHandler>(
                                    [&](BuffParam param, bool) { told.push_back(param.m_UniqueId); }),
                                nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(told, (std::vector<int32_t>{passive->UniqueId()}));
}

}  // namespace
}  // namespace AILib::testing
