// Damage numbers: each HP change takes a number of its kind from that kind's pool (a heal, a critical, a
// blocked or shielded hit, an element advantage or disadvantage), writes its text in the side's colours and
// runs its motions in game time; a side or back hit adds its word on the first attack only; numbers are free
// again once their motions end; buff hints over one monster come at least 1.5 s apart.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "battle/agents/AgentFixture.h"
#include "battle/agents/SovoAILibOstraAgent_ATBMonster.h"
#include "battle/control/ATBattleManager.h"
#include "battle/host/data/HostAssets.h"
#include "battle/screens/floating/DamageNumberController.h"
#include "battle/screens/floating/DamageNumberFloatUI.h"
#include "datatables/texts/TextManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "ui/CanvasGroupRevealer.h"

namespace {

using agents::testing::AgentScene;
using AILib::eDamageDirection;
using AILib::eSovoAffinityRelation;
using AILib::eSovoAIType;
using AILib::eSovoDamageType;
using AILib::SovoFloat;

// A number whose rise, scale and fade last 1 s.
constexpr const char* kNumber =
    R"(<Object with="RectTransform CanvasGroup CanvasGroupRevealer DamageNumberFloatUI"
    m_HideOnStart="false" m_PositionYCurve="0 0; 1 60" m_ScaleCurve="0 2; 1 1" m_AlphaCurve="0 1; 1 0"
    m_PositionXCurve="0 0; 0.5 30" m_MissColorOne="#111111" m_MissColorTwo="#222222" m_MissFriend="#333333"
    m_Shielded="#444444">
  <Object name="Holder" with="RectTransform">
    <Label name="Number" bind="m_NumberText" with="RectTransform CanvasGroup" m_Outline="true"/>
  </Object>
</Object>)";

// Feeds HP changes to the damage number controller and checks which pool answers, what the label
// says and when the number is free again. The fixture places one monster on each side and gives
// the controller a single shared template whose motions last a second. Hit builds the ammo data
// between the two monsters, Change sends it with the HP before and after, and the tests then read
// the pools directly. Numbers stay in their pool after use, so the result of a test depends on how
// many frames have run since the last change. The last two tests cover the affinity icons and the
// spacing of buff hints.
class DamageNumbers : public ::testing::Test, protected AgentScene {
 protected:
  DamageNumbers() {
    m_Files.PutText(eHostArchive::Config, "Five", "9;c:2:17,t:1:0,r:2:0,brain:2:8");
    // One template serves every kind of number. Its colour attributes all differ, so the expected
    // texts show which field was used.
    m_Library.AddSource("Number", kNumber);
    // The manager is created before the fighters, and two frames run after them, so the tests
    // start with the battle objects already updated.
    m_Manager = &m_Scene.Create("CityDriver").AddComponent<ATBattleManager>();
    engine::SceneObject& layer = m_Scene.Create("Layer");
    layer.AddComponent<engine::Canvas>();
    layer.AddComponent<engine::CanvasGroup>();
    layer.AddComponent<CanvasGroupRevealer>().m_HideOnStart = false;
    m_Numbers = &layer.AddComponent<DamageNumberController>();
    // Each of these fields gets the same template, so a test can tell the kinds apart only by
    // pool, text and colour, not by the look of the object.
    for (engine::TemplateRef* from :
         {&m_Numbers->m_DamageNumberTemplate, &m_Numbers->m_HealTemplate, &m_Numbers->m_DeflectTemplate,
          &m_Numbers->m_ShieldedTemplate, &m_Numbers->SideBackAttack, &m_Numbers->m_AdvantageTemplate,
          &m_Numbers->m_DisadvantageTemplate})
      *from = engine::TemplateRef("Number");
    // The target starts on the side that isn't defending, which the colour rules treat as the
    // player's own. TheOpponentsNumbersAreWhiteAndBlueTheOwnRed swaps the two pointers to get the
    // other side.
    m_Target = &Fighter(false);
    m_Source = &Fighter(true);
    Frames(2);
  }

  SovoAILibOstraAgent_ATBMonster& Fighter(bool defense) {
    // The sides stand apart on x, the defender at 6 and the other at 2, both at the same depth.
    AILib::SpawningInfo spawn = Spawn(eSovoAIType::ATBMonster, 5, defense ? 6 : 2, 2);
    spawn.m_IsDefense = defense;
    engine::SceneObject* made = SovoAILibOstraAgent::CreateAI(spawn);
    // A failed spawn and a spawn of the wrong agent class both end as null here, so one check
    // covers both.
    auto* agent = made ? made->GetComponent<SovoAILibOstraAgent_ATBMonster>() : nullptr;
    if (!agent) throw std::runtime_error("no battle monster agent");
    return *agent;
  }
  AILib::AmmoParam Hit(eSovoDamageType type, eSovoAffinityRelation relation = eSovoAffinityRelation::None) {
    // Fields not set here keep their defaults, and tests that need a direction or an attack index
    // set them on the returned copy.
    AILib::AmmoParam ammo;
    ammo.m_DamageType = type;
    ammo.m_affinityRelation = relation;
    // The handles are taken at the time of the call, so swapping m_Target and m_Source affects
    // only hits built afterwards.
    ammo.m_TargetAgent = m_Target->Handle();
    ammo.m_SourceAgent = m_Source->Handle();
    return ammo;
  }
  void Change(float before, float after, const AILib::AmmoParam& ammo) {
    // The maximum is fixed at 100 HP, so the values passed in tests should stay between 0 and 100.
    m_Numbers->HandleHpChange(SovoFloat(before), SovoFloat(after), SovoFloat(100.0f), ammo, false);
  }
  // The expected text with each word's key replaced by the loaded language's word for it.
  static std::string WithTexts(std::string text) {
    // Expected texts are written with keys, so they hold for whichever language is loaded. Only
    // the first occurrence of each key is replaced, which is enough as no expected text repeats
    // one.
    for (const char* key : {"Battle_Msg_Critical", "Battle_Msg_Shielded", "Battle_Msg_Blocked",
                            "Battle_Msg_BackAttack", "Battle_Msg_SideAttack"}) {
      const size_t at = text.find(key);
      if (at != std::string::npos)
        text.replace(at, std::string(key).size(), TextManager::GetInstance().GetText(key));
    }
    return text;
  }
  static const std::string& TextOf(const engine::Ref<DamageNumberFloatUI>& number) {
    return number->m_NumberText->Text();
  }
  size_t Total() const {
    // Adds up all eight pools, so a number that turns up in an unexpected pool is noticed too. It
    // counts numbers that were ever made, including the free ones.
    size_t n = 0;
    for (auto* pool :
         {&m_Numbers->m_MissInstances, &m_Numbers->m_ShieldedInstances, &m_Numbers->m_DamageInstances,
          &m_Numbers->m_CritInstances, &m_Numbers->m_HealInstances, &m_Numbers->m_SideBackInstances,
          &m_Numbers->m_AdvantageInstances, &m_Numbers->m_DisadvantageInstances})
      n += pool->size();
    return n;
  }

  ATBattleManager* m_Manager = nullptr;
  DamageNumberController* m_Numbers = nullptr;
  SovoAILibOstraAgent_ATBMonster* m_Target = nullptr;
  SovoAILibOstraAgent_ATBMonster* m_Source = nullptr;
};

TEST_F(DamageNumbers, EachChangeTakesTheNumberOfItsKind) {
  using Pool = std::vector<engine::Ref<DamageNumberFloatUI>> DamageNumberController::*;
  // The pool is a pointer to a member, so one loop can look into a different vector of the
  // controller for each row.
  struct Case {
    eSovoDamageType type;
    eSovoAffinityRelation relation;
    float before, after;
    Pool pool;
    const char* text;
    bool red = false;  // the label itself is red: a plain hit on the player's own monster
  };
  // Amounts are rounded up: 50 to 37.8 is a loss of 12.2 and reads 13, and a gain of 0.4 reads 1,
  // so a small change never shows as 0. The rows also fix the order of precedence: a critical with
  // an advantage goes to the critical pool, while a normal or DOT hit goes by its relation.
  const Case cases[] = {
      {eSovoDamageType::Normal, eSovoAffinityRelation::None, 50, 37.8f,
       &DamageNumberController::m_DamageInstances, "13", true},
      {eSovoDamageType::Critical, eSovoAffinityRelation::Advantage, 50, 30,
       &DamageNumberController::m_CritInstances,
       "<color=#FFEB04>Battle_Msg_Critical </color><color=#FF0000>20</color>"},
      {eSovoDamageType::Shielded, eSovoAffinityRelation::None, 50, 50,
       &DamageNumberController::m_ShieldedInstances, "<color=#444444>Battle_Msg_Shielded </color>"},
      {eSovoDamageType::Blocked, eSovoAffinityRelation::None, 50, 45,
       &DamageNumberController::m_MissInstances,
       "<color=#111111>Battle_Msg_Blocked </color><color=#333333>5</color>"},
      {eSovoDamageType::Normal, eSovoAffinityRelation::None, 50, 50.4f,
       &DamageNumberController::m_HealInstances, "<color=#00FF00>1</color>",
       true},  // the green tag wins over the label's red
      {eSovoDamageType::DOT, eSovoAffinityRelation::Disadvantage, 50, 48,
       &DamageNumberController::m_DisadvantageInstances, "<color=#FF0000>2</color>"},
      {eSovoDamageType::Normal, eSovoAffinityRelation::Advantage, 50, 40,
       &DamageNumberController::m_AdvantageInstances, "10", true},
      // An aura's relation counts as none.
      {eSovoDamageType::Normal, eSovoAffinityRelation::AdvantageWithAura, 50, 40,
       &DamageNumberController::m_DamageInstances, "10", true},
  };
  for (const Case& c : cases) {
    auto& pool = m_Numbers->*c.pool;
    // No frame runs inside the loop, so every earlier number is still busy and each change has to
    // add one. The damage pool is used by the first and the last row and grows from 0 to 1 and
    // then from 1 to 2, with the new number at the back.
    const size_t before = pool.size();
    Change(c.before, c.after, Hit(c.type, c.relation));
    ASSERT_EQ(pool.size(), before + 1) << c.text;
    EXPECT_EQ(TextOf(pool.back()), WithTexts(c.text));
    // The label's colour is checked apart from the text, because colour tags inside the text
    // override it. That is why a row can expect a red label under a green number.
    EXPECT_EQ(pool.back()->m_NumberText->GetColor(),
              c.red ? engine::Color(1, 0, 0, 1) : engine::Color::White())
        << c.text;
  }
}

TEST_F(DamageNumbers, NothingWhenNothingChangedButAShieldedWord) {
  // At 0 HP before and after, even a shielded hit shows nothing. The same hit at 40 HP further
  // down does show its word, so the HP decides and not the type alone.
  Change(0, 0, Hit(eSovoDamageType::Shielded));
  Change(40, 40, Hit(eSovoDamageType::Normal));
  Change(40, 40, Hit(eSovoDamageType::Critical));
  // The total is checked before the last change, so that the single number counted afterwards can
  // come only from the shielded hit at 40 HP.
  EXPECT_EQ(Total(), 0u);
  Change(40, 40, Hit(eSovoDamageType::Shielded));
  EXPECT_EQ(m_Numbers->m_ShieldedInstances.size(), 1u);
  EXPECT_EQ(Total(), 1u);
}

TEST_F(DamageNumbers, TheOpponentsNumbersAreWhiteAndBlueTheOwnRed) {
  std::swap(m_Target, m_Source);  // the target now stands on the defending side
  Change(50, 40, Hit(eSovoDamageType::Normal));
  Change(50, 40, Hit(eSovoDamageType::DOT));
  // Both hits land in the damage pool, the DOT hit too as it has no relation. They need two
  // numbers because no frame passes between them.
  ASSERT_EQ(m_Numbers->m_DamageInstances.size(), 2u);
  const DamageNumberFloatUI& plain = *m_Numbers->m_DamageInstances.at(0);
  EXPECT_TRUE(plain.IsDefense());
  EXPECT_EQ(plain.m_NumberText->GetColor(), engine::Color::White());
  EXPECT_EQ(TextOf(m_Numbers->m_DamageInstances.at(0)), "10");
  // Only the DOT number carries a colour tag, blue for the opponent. The plain hit leaves its text
  // untagged and relies on the white label.
  EXPECT_EQ(TextOf(m_Numbers->m_DamageInstances.at(1)), "<color=#0000FF>10</color>");
}

TEST_F(DamageNumbers, MotionsRunInGameTimeAndFreeTheNumberForTheNextHit) {
  Change(50, 40, Hit(eSovoDamageType::DOT));
  DamageNumberFloatUI& dot = *m_Numbers->m_DamageInstances.at(0);
  // A ready flag is true when that motion has ended or was never started. A number counts as free
  // once its motions are done, so a DOT number must begin with scale already ready.
  EXPECT_FALSE(dot.bPosReady);
  EXPECT_FALSE(dot.bAlphaReady);
  EXPECT_TRUE(dot.bScaleReady) << "a DOT number does not scale";

  // At time scale 0 no game time passes, so 30 frames must leave the number where it was.
  m_Scene.GetTime().SetTimeScale(0);  // a paused battle freezes the numbers
  Frames(30);
  EXPECT_FALSE(dot.CheckAnimFinish());
  m_Scene.GetTime().SetTimeScale(2);  // at double speed a 1 s motion takes half a second
  Frames(8);
  // Eight frames at double speed are 16 frame lengths of game time, and the height curve climbs
  // evenly to 60 over 1 s, hence 60 * 16 * kFrame.
  EXPECT_NEAR(dot.m_NumberText->Object().LocalPosition().y, 60 * 16 * kFrame, 0.5f);
  // Another eight frames bring the total to 32 frame lengths, past the end of the 1 s motions, so
  // the height must rest at 60.
  Frames(8);
  m_Scene.GetTime().SetTimeScale(1);
  EXPECT_TRUE(dot.CheckAnimFinish());
  EXPECT_NEAR(dot.m_NumberText->Object().LocalPosition().y, 60, 1e-3f);

  Change(50, 40, Hit(eSovoDamageType::Normal));
  // The size still being 1 means that dot refers to the number used for the new hit, which the
  // next check relies on.
  EXPECT_EQ(m_Numbers->m_DamageInstances.size(), 1u) << "the free number is reused";
  EXPECT_FALSE(dot.bScaleReady) << "a plain hit scales";
}

TEST_F(DamageNumbers, ACriticalHealIsGreenWithoutTheWordAndRisesScalesAndFades) {
  // HP rises from 20 to 45, so the amount is 25 and the change counts as a heal. It still goes to
  // the critical pool, but without the critical word.
  Change(20, 45, Hit(eSovoDamageType::Critical));
  ASSERT_EQ(m_Numbers->m_CritInstances.size(), 1u);
  DamageNumberFloatUI& heal = *m_Numbers->m_CritInstances.at(0);
  EXPECT_EQ(TextOf(m_Numbers->m_CritInstances.at(0)), "<color=#00FF00>25</color>");
  EXPECT_FALSE(heal.bPosReady);
  EXPECT_FALSE(heal.bScaleReady);
  EXPECT_FALSE(heal.bAlphaReady);
}

TEST_F(DamageNumbers, BurstsGrowThePoolOnlyWhileEveryNumberIsBusy) {
  // All 20 changes come in the same frame, so no number can become free in between and the pool
  // has to grow to 20.
  for (int i = 0; i < 20; ++i)
    Change(100, 90, Hit(eSovoDamageType::Normal));
  EXPECT_EQ(m_Numbers->m_DamageInstances.size(), 20u);
  // 35 frames are enough for the 1 s motions to end, so the second burst finds 20 free numbers and
  // adds none.
  Frames(35);
  for (int i = 0; i < 20; ++i)
    Change(100, 90, Hit(eSovoDamageType::Normal));
  EXPECT_EQ(m_Numbers->m_DamageInstances.size(), 20u);
}

TEST_F(DamageNumbers, ASideOrBackHitAddsItsWordOnTheFirstAttackOnly) {
  struct Case {
    eDamageDirection direction;
    int attackIndex, hitCount;
    bool heal;
    const char* word;  // empty: none shows
  };
  // A combo of two hits shows the word when its index is 0 and not when it is 1. Left and right
  // share one word, and a heal or a hit to the face shows none.
  const Case cases[] = {
      {eDamageDirection::Back, 0, 1, false, "Battle_Msg_BackAttack"},
      {eDamageDirection::LeftSide, 0, 1, false, "Battle_Msg_SideAttack"},
      {eDamageDirection::RightSide, 0, 2, false, "Battle_Msg_SideAttack"},
      {eDamageDirection::Back, 1, 2, false, ""},  // the second attack of a combo
      {eDamageDirection::Back, 0, 1, true, ""},   // a heal
      {eDamageDirection::Face, 0, 1, false, ""},
  };
  for (const Case& c : cases) {
    // The wait is what makes the later check on bPosReady meaningful: a word still moving from the
    // row before would look like one shown by this row.
    Frames(40);  // every earlier word is free again
    AILib::AmmoParam ammo = Hit(eSovoDamageType::Normal);
    ammo.m_DamageDirection = c.direction;
    ammo.m_AttackIndex = c.attackIndex;
    ammo.m_HitCount = c.hitCount;
    // Heals and hits are counted together because one row heals. A reused number leaves the sum
    // unchanged, so the check asks only that it doesn't fall and that at least one exists.
    const size_t damage = m_Numbers->m_DamageInstances.size() + m_Numbers->m_HealInstances.size();
    Change(50, c.heal ? 60 : 40, ammo);
    EXPECT_GE(m_Numbers->m_DamageInstances.size() + m_Numbers->m_HealInstances.size(),
              std::max<size_t>(damage, 1))
        << "the number of the hit shows either way";
    // The first row leaves its word in the pool for good, so the size can't tell whether a later
    // row showed one. A number whose position is still running can.
    const bool shown =
        !m_Numbers->m_SideBackInstances.empty() && !m_Numbers->m_SideBackInstances[0]->bPosReady;
    // An empty word starts with the terminating zero, so the right side is true only for rows that
    // expect a word.
    EXPECT_EQ(shown, *c.word != 0) << c.word << " " << c.attackIndex;
    if (shown) {
      EXPECT_EQ(TextOf(m_Numbers->m_SideBackInstances[0]), WithTexts(c.word));
    }
  }
}

TEST_F(DamageNumbers, TheAffinityIconSitsBesideTheLabelAFrameLater) {
  struct Case {
    AILib::eAffinity attacker, target;
    int relation;
  };
  using AILib::eAffinity;
  // The relation is 1 when the attacker has the advantage, -1 when the target has it and 0
  // otherwise. Water on Fire gives 1 and the reverse gives -1. Count isn't a real element and has
  // to give 0 instead of reading out of range.
  const Case cases[] = {
      {eAffinity::Water, eAffinity::Fire, 1},      {eAffinity::Fire, eAffinity::Water, -1},
      {eAffinity::Lightning, eAffinity::Water, 1}, {eAffinity::Earth, eAffinity::Lightning, 1},
      {eAffinity::Water, eAffinity::Air, 0},       {eAffinity::Fire, eAffinity::Fire, 0},
      {eAffinity::Count, eAffinity::Fire, 0}};
  for (const Case& c : cases)
    EXPECT_EQ(DamageNumberFloatUI::AffinityRelation(c.attacker, c.target), c.relation)
        << int(c.attacker) << " on " << int(c.target);

  Change(50, 40, Hit(eSovoDamageType::Normal));
  DamageNumberFloatUI& number = *m_Numbers->m_DamageInstances.at(0);
  // The icons are children of the label, so their place and scale are relative to it. Both start
  // inactive, so that an active icon can be due only to the indicator call.
  engine::SceneObject& up = m_Scene.Create("Up", &number.m_NumberText->Object());
  engine::SceneObject& down = m_Scene.Create("Down", &number.m_NumberText->Object());
  up.AddComponent<engine::RectTransform>();
  up.SetActive(false);
  down.SetActive(false);
  // AffinityBreak is the icon for an advantage and AffinityGuard the one for a disadvantage. The
  // template has neither, so the test supplies them.
  number.AffinityBreak = &up;
  number.AffinityGuard = &down;
  number.ShowAffinityIndicator(eAffinity::Water, eAffinity::Fire);
  EXPECT_FALSE(up.ActiveSelf()) << "it waits a frame for the label's size";
  Frames(1);
  EXPECT_TRUE(up.ActiveSelf());
  EXPECT_FALSE(down.ActiveSelf());
  EXPECT_NEAR(up.LocalScale().x, 0.56f, 1e-6f);
  // With no relation both icons are hidden within the call, with no frame to wait for, so a reused
  // number doesn't keep the icon of an earlier hit.
  number.ShowAffinityIndicator(eAffinity::Fire, eAffinity::Fire);
  EXPECT_FALSE(up.ActiveSelf());
  EXPECT_FALSE(down.ActiveSelf());
}

TEST_F(DamageNumbers, BuffHintsOverOneMonsterComeAtLeastTheIntervalApart) {
  m_Library.AddSource("Hint", R"(<Object name="Hint" with="RectTransform BuffTopHint"/>)");
  // The buff table is present but empty. Every hint that shows then fails its lookup and logs one
  // error, which is how the test counts hints.
  m_Files.Put("tBuffs", {});
  m_Numbers->m_BuffHintTemplate = engine::TemplateRef("Hint");
  engine::SceneObject& mon = m_Target->Object();
  engine::SceneObject& other = m_Source->Object();
  // The test's tables have no buff rows: each hint that shows says so once.
  auto hints = [this] { return m_Log.Count(engine::LogLevel::eError, "buffdata null"); };
  const float start = m_Scene.GetTime().Now();
  // Three requests at the same moment are spread over the start, 1.5 s and 3.0 s. The stored time
  // is that of the last one planned, hence start + 3.0 below.
  for (int i = 0; i < 3; ++i)
    m_Numbers->GenerateBuffHint(AILib::eSovoBuff::PassiveSkillBuff_HP, mon);
  // The other monster has its own schedule, so its hint doesn't wait behind the three and the
  // count is 2 at once.
  m_Numbers->GenerateBuffHint(AILib::eSovoBuff::PassiveSkillBuff_HP, other);
  EXPECT_NEAR(*m_Numbers->BuffHintTime(mon), start + 3.0f, 1e-4f);
  EXPECT_EQ(hints(), 2) << "the first over each monster shows at once";
  // At 1.6 s the hint planned for 1.5 s has shown, and at 3.1 s the one planned for 3.0 s. The
  // extra 0.1 s covers the frame count being cut to a whole number.
  Frames(int(1.6f / kFrame));
  EXPECT_EQ(hints(), 3);
  Frames(int(1.5f / kFrame));
  EXPECT_EQ(hints(), 4);

  // The next free moment was 3.0 + 1.5 = 4.5 s. As that has passed, the new request shows at once
  // instead of being queued.
  Frames(int(2.0f / kFrame));  // 5 s after the first three were asked for
  m_Numbers->GenerateBuffHint(AILib::eSovoBuff::PassiveSkillBuff_HP, mon);
  EXPECT_EQ(hints(), 5);
}

}  // namespace
