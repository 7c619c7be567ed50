/*
 * Checks the bridge's lookups by monster id, action type and hit index, and what its Reset clears
 * and installs. The fixture writes monster 5 straight into the bridge's own map, so the lookup
 * tests need no table files. A failed lookup is answered with an empty string or an empty
 * optional, not an exception. The last test works on shared state instead: it replaces a host
 * service, resets the bridge twice and calls the handlers through the AI facade.
 */
#include <gtest/gtest.h>

#include "battle/host/data/HostFilesFixture.h"
#include "battle/host/data/HostServices.h"
#include "battle/host/data/SovoOstraLibInterface.h"
#include "datatables/ConfigLibInterface.h"
#include "simulation/battle/SovoBattleEnums.h"
#include "simulation/facade/SovoAILibInterface.h"

using AILib::eATBActionType;

namespace {

// Monster 5 is the only one filled in, so id 6 stands for an unknown monster in the tests below.
class Lookups : public ::testing::Test {
 protected:
  Lookups() {
    SovoOstraLibInterface::_MonsterInfoOutSide& monster = m_Bridge.m_ListMonsterInfoOutside[5];
    // One string holds the effects for attack 11, separated by colons and indexed from zero, so
    // index 1 gives "second".
    monster.AddEffect(11, "first:second:third");
    monster.m_BiteDustEffect = "dust";
    monster.m_BiteDustEffectPosition = "foot";
    monster.m_BiteDustEffectDelay = 0.25f;
    monster.m_MovementEffect = "trail";
    monster.m_MovementEffectPosition = "body";
    monster.m_ComboHitSound1 = {"thud", "bonk"};
    monster.m_ComboHitSoundDelay1 = {0.1f, 0.2f};
    monster.m_ComboHitSound2 = {"crack"};
    monster.m_ComboHitSoundDelay2 = {0.3f};
  }

  ConfigLib::ConfigLibInterface m_Tables;
  // Must follow m_Tables, since members are built in declaration order and the bridge takes the
  // tables in its constructor.
  SovoOstraLibInterface m_Bridge{m_Tables};
};

TEST_F(Lookups, HitEffectsByAttackFallBackToTheFirst) {
  EXPECT_EQ(m_Bridge.GetMonsterHitEffect(5, 11, 1), "second");
  EXPECT_EQ(m_Bridge.GetMonsterHitEffect(5, 11, 5), "first");  // past the end
  // Only an index past the end falls back to the first effect; a negative one gives nothing, as
  // does an unknown attack or monster.
  EXPECT_EQ(m_Bridge.GetMonsterHitEffect(5, 11, -1), "");
  EXPECT_EQ(m_Bridge.GetMonsterHitEffect(5, 12, 0), "");
  EXPECT_EQ(m_Bridge.GetMonsterHitEffect(6, 11, 0), "");
}

TEST_F(Lookups, EffectsAndCombosSoundsOfAMonster) {
  const auto dust = m_Bridge.GetMonsterBiteDustEffectInfo(5);
  ASSERT_TRUE(dust.has_value());
  EXPECT_EQ(dust->effectName, "dust");
  EXPECT_EQ(dust->effectPosition, "foot");
  EXPECT_EQ(dust->effectDelay, 0.25f);
  EXPECT_EQ(m_Bridge.GetMonsterMovementEffectInfo(5)->effectName, "trail");
  EXPECT_FALSE(m_Bridge.GetMonsterBiteDustEffectInfo(6));
  EXPECT_FALSE(m_Bridge.GetMonsterMovementEffectInfo(6));

  // Combo reads the first pair of sound lists and Combo2x the second. Name and delay share the hit
  // index, and a hit outside the list gives an empty name with zero delay, with no fallback to the
  // first entry.
  struct Case {
    eATBActionType type;
    int hit;
    const char* name;
    float delay;
  } cases[] = {{eATBActionType::Combo, 1, "bonk", 0.2f},
               {eATBActionType::Combo, 2, "", 0},  // the list's length
               {eATBActionType::Combo2x, 0, "crack", 0.3f},
               {eATBActionType::Combo2x, 1, "", 0},
               {eATBActionType::Combo, -1, "", 0}};
  for (const Case& c : cases) {
    const SovoOstraLibInterface::SoundInfo sound = m_Bridge.GetActionHitSound(c.type, 5, c.hit);
    EXPECT_EQ(sound.soundName, c.name) << c.hit;
    EXPECT_EQ(sound.delay, c.delay) << c.hit;
  }
  EXPECT_EQ(m_Bridge.GetActionHitSound(eATBActionType::Combo, 6, 0).soundName, "");
  // Monster 5 is known but has only hit sounds, so start and launch lookups come back empty.
  EXPECT_EQ(m_Bridge.GetActionStartSound(eATBActionType::Combo, 5).soundName, "");
  EXPECT_EQ(m_Bridge.GetActionLaunchSound(eATBActionType::Combo, 5, 0).soundName, "");
}

TEST_F(Lookups, ResetClearsThemAndWrapsTheSceneHandlersAfresh) {
  battlehost::testing::HostFiles files;
  int created = 0;
  // The lambda holds a reference to a local counter, so the services must be put back before this
  // test returns.
  HostServices::Current().createAgent = [&created](AILib::SpawningInfo) { ++created; };
  m_Bridge.m_ListActionInfoOutside[eATBActionType::Block].m_HitEffect = "spark";
  m_Bridge.Reset(AILib::eSovoPeerType::None, std::make_unique<SovoPlatform_GamePlay>(), false);
  EXPECT_TRUE(m_Bridge.m_ListMonsterInfoOutside.empty());
  EXPECT_TRUE(m_Bridge.m_ListActionInfoOutside.empty());
  AILib::SovoAILibInterface& facade = AILib::SovoAILibInterface::Instance();
  const auto first = facade.AILibCreateOstraAgentHandler();
  m_Bridge.Reset(AILib::eSovoPeerType::None, std::make_unique<SovoPlatform_GamePlay>(), false);
  const auto second = facade.AILibCreateOstraAgentHandler();
  ASSERT_NE(first, nullptr);
  EXPECT_NE(first, second);  // a new guard each time, around the same handler
  // The guard from before the second Reset still reaches createAgent, so the two calls together
  // count 2.
  first->CallDelegate(AILib::SpawningInfo());
  second->CallDelegate(AILib::SpawningInfo());
  EXPECT_EQ(created, 2);
  EXPECT_EQ(facade.AILibCreateRoadHandler(), nullptr);  // none given, none installed
  HostServices::Current() = HostServices();
}

}  // namespace
