#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/modes/Bootstrap.h"
#include "app/tutorial/TutorialManager.h"
#include "base/Enum.h"
#include "battle/agents/AgentFixture.h"
#include "city/ambience/PatrolHandler.h"
#include "city/ambience/PatrolManager.h"
#include "city/scene/CityManager.h"
#include "city/scene/RegionManager.h"
#include "collection/model/MonsterInfoLibrary.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "foundation/RandomMath.h"

namespace {

std::vector<int32_t> AllRegions() {
  std::vector<int32_t> regions;
  for (int32_t r = 0; r < 25; ++r)
    regions.push_back(r);
  return regions;
}

bool Contains(const std::vector<int32_t>& list, int32_t value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

// Draws that always give their lower bound, for as long as the test runs.
struct FixedDraws {
  FixedDraws() { SovoRandom::instance().random(false); }
  ~FixedDraws() { SovoRandom::instance().random(true); }
};

TEST(PatrolBlocks, RegionsLieInsideTheRing) {
  const struct { int32_t region, block; } cases[] = {{0, 8}, {4, 12}, {12, 24}, {20, 36}, {24, 40}};
  for (const auto& c : cases)
    EXPECT_EQ(PatrolManager::ConvertRegionIdx2BlockIdx(c.region), c.block) << c.region;
}

TEST(PatrolBlocks, TheBlocksRoundTheUnlockedLandInTheOrderFound) {
  // The centre alone: its eight neighbours, clockwise from above.
  EXPECT_EQ(PatrolManager::EmptyBlocksOf({12}), (std::vector<int32_t>{31, 32, 25, 18, 17, 16, 23, 30}));
  // The top right region of the first row: the ring's right column is never walked.
  EXPECT_EQ(PatrolManager::EmptyBlocksOf({4}), (std::vector<int32_t>{19, 5, 4, 11, 18}));
  // Two regions side by side share their neighbours once and never list each other.
  const std::vector<int32_t> pair = PatrolManager::EmptyBlocksOf({11, 12});
  EXPECT_FALSE(Contains(pair, 23) || Contains(pair, 24));
  EXPECT_EQ(pair.size(), 10u);
  EXPECT_TRUE(PatrolManager::EmptyBlocksOf({}).empty());
}

TEST(PatrolBlocks, AWholeCityIsWalkedOnItsRingBarTheRightColumn) {
  std::vector<int32_t> ring = PatrolManager::EmptyBlocksOf(AllRegions());
  std::sort(ring.begin(), ring.end());
  std::vector<int32_t> expected;
  for (int32_t b = 0; b < 49; ++b) {
    const int32_t column = b % 7;
    const int32_t row = b / 7;
    if (column != 6 && (column == 0 || row == 0 || row == 6)) expected.push_back(b);
  }
  EXPECT_EQ(ring, expected);
}

TEST(PatrolWalk, PointsLieAtLeastOneUnitInsideTheirBlock) {
  const struct {
    int32_t block;
    float low, high;
  } cases[] = {{24, 21, 29}, {0, -9, -1}, {48, 51, 59}};
  SovoRandom::instance().seed(7);
  for (const auto& c : cases) {
    for (int i = 0; i < 200; ++i) {
      const engine::Vec3 at = PatrolHandler::GetRandomPos(c.block);
      ASSERT_GE(at.x, c.low) << c.block;
      ASSERT_LE(at.x, c.high) << c.block;
      ASSERT_GE(at.z, c.low) << c.block;
      ASSERT_LE(at.z, c.high) << c.block;
      ASSERT_EQ(at.y, 0);
    }
  }
}

TEST(PatrolWalk, TheNextBlockIsASideNeighbourOnThePatrolLand) {
  const std::vector<int32_t> ring = PatrolManager::EmptyBlocksOf(AllRegions());
  const struct {
    int32_t cur, last;
    std::vector<int32_t> candidates;
  } cases[] = {
      {0, -1, {7, 1}},  // a corner: up the left side or along the bottom
      {0, 7, {1}},      // the way it came is left out while another remains
      {1, 0, {2}},      // along the bottom, the unlocked land above is not walked
      {5, 4, {4}},      // the end of the bottom row: back is the only way
      {21, 14, {28}},   // up the left side
  };
  for (const auto& c : cases)
    EXPECT_EQ(PatrolHandler::NextBlockCandidates(c.cur, c.last, ring), c.candidates) << c.cur;
}

TEST(PatrolWalk, OnlyALaterWalkTurnsBack) {
  const std::vector<int32_t> ring = PatrolManager::EmptyBlocksOf(AllRegions());
  {
    // Every draw at its lowest is within the chance of turning back.
    FixedDraws fixed;
    EXPECT_EQ(PatrolHandler::GetNextBlock(0, -1, ring), 7);
    EXPECT_EQ(PatrolHandler::GetNextBlock(1, 0, ring), 0);
  }
  SovoRandom::instance().seed(11);
  int back = 0;
  const int walks = 4000;
  for (int i = 0; i < walks; ++i) {
    const int32_t next = PatrolHandler::GetNextBlock(2, 1, ring);
    ASSERT_TRUE(next == 1 || next == 3) << next;
    back += next == 1;
    ASSERT_NE(PatrolHandler::GetNextBlock(2, -1, ring), 2);
  }
  EXPECT_NEAR(static_cast<float>(back) / walks, PatrolHandler::BACK_CHANCE, 0.03f);
}

TEST(PatrolWalk, ABlockWithNoPatrolBlockBesideItKeepsItsMonster) {
  SovoRandom::instance().seed(3);
  for (int i = 0; i < 50; ++i) {
    EXPECT_EQ(PatrolHandler::GetNextBlock(24, -1, {24}), 24);
    EXPECT_EQ(PatrolHandler::GetNextBlock(24, 24, {24}), 24);
  }
}

TEST(PatrolVisit, TheVisitedCitysDataAreTriples) {
  PatrolManager& patrols = *PatrolManager::Instance();
  patrols.ParseDataForOtherCity({301, 15, 3, 305, 9, 2});
  EXPECT_EQ(patrols.MonsterIds(), (std::vector<int32_t>{301, 305}));
  EXPECT_EQ(patrols.MonsterDataForVisit(), (std::vector<int32_t>{301, 15, 3, 305, 9, 2}));
  // A cut-off triple names no monster.
  patrols.ParseDataForOtherCity({301, 15, 3, 305});
  EXPECT_EQ(patrols.MonsterIds(), (std::vector<int32_t>{301}));
  patrols.ParseDataForOtherCity({});
  EXPECT_TRUE(patrols.MonsterIds().empty());
}

TEST(PatrolVisit, NothingIsBuiltOrRemovedBeforeTheTutorialIsOver) {
  TutorialManager::Instance()->Reset();
  ASSERT_FALSE(TutorialManager::Instance()->AllFinished());
  RegionManager::Instance()->SetUnlockInfo({12});
  PatrolManager& patrols = *PatrolManager::Instance();
  patrols.CalcEmptyBlocks();
  patrols.Enable(true);
  EXPECT_EQ(patrols.EmptyBlocks().size(), 8u);
  patrols.Enable(false);
  EXPECT_EQ(patrols.EmptyBlocks().size(), 8u);
}

// The land round the centre region, on a live simulation whose preview monster 5 stands in for the defence
// team, in the own city after the tutorial.
class PatrolScene : public ::testing::Test {
 protected:
  void SetUp() override {
    Bootstrap::sCurrentMode = eGameMode::Building;
    TutorialManager::Instance()->ParseDataFromServer(TutorialManager::kAllFinishedStep);
    RegionManager::Instance()->SetUnlockInfo({12});
    PatrolManager::Instance()->CalcEmptyBlocks();
    SovoRandom::instance().seed(5);
  }
  void TearDown() override {
    PatrolManager::Instance()->DestroyPatrol();
    MonsterInfoLibrary::instance().SetDefMonsters(std::nullopt);
  }
  // One patrol of its own, outside the manager's list.
  void MakeOne() {
    SovoAILibOstraAgent& agent = m_Agents.Monster();
    m_Patrol = &agent.Object().AddComponent<PatrolHandler>();
    m_Patrol->Init(agent);
  }
  void Frames(int count) { m_Agents.Frames(count); }
  engine::Vec3 At() const { return m_Patrol->Object().Position(); }
  static bool InBlock(engine::Vec3 at, int32_t block) {
    const float left = 10.0f * static_cast<float>(block % 7) - 10;
    const float bottom = 10.0f * static_cast<float>(block / 7) - 10;
    return at.x >= left + 1 && at.x <= left + 9 && at.z >= bottom + 1 && at.z <= bottom + 9;
  }
  // Runs frames until the walk ends and the monster stands idle.
  void UntilIdle() {
    for (int i = 0; i < 30 * 120 && m_Patrol->CurState() != ePatrolState::Idle; ++i)
      Frames(1);
    ASSERT_EQ(m_Patrol->CurState(), ePatrolState::Idle);
  }

  agents::testing::AgentScene m_Agents;
  PatrolHandler* m_Patrol = nullptr;
};

TEST_F(PatrolScene, TheDefenceTeamPatrolsUntilThePatrolsAreTakenAway) {
  MonsterInfoLibrary::instance().SetDefMonsters(
      std::vector<TorvProtocol::DefenseMonsterWithFlagData>{{5, 1, {}}, {5, 1, {}}});
  PatrolManager& patrols = *PatrolManager::Instance();
  patrols.Enable(true);
  ASSERT_EQ(patrols.PatrolMonsters().size(), 2u);
  std::vector<engine::Ref<engine::SceneObject>> objects;
  for (size_t i = 0; i < 2; ++i) {
    PatrolHandler& patrol = *patrols.PatrolMonsters()[i];
    EXPECT_EQ(patrol.Object().Name(), "Patrol" + std::to_string(i));
    EXPECT_EQ(patrol.CurState(), ePatrolState::Walking);
    EXPECT_TRUE(InBlock(patrol.Object().Position(), patrol.LastBlock()));
    objects.emplace_back(&patrol.Object());
  }
  // A new build replaces the old monsters; taking them away leaves none and no land.
  patrols.Enable(true);
  EXPECT_FALSE(objects[0] || objects[1]);
  EXPECT_EQ(patrols.PatrolMonsters().size(), 2u);
  patrols.Enable(false);
  EXPECT_TRUE(patrols.PatrolMonsters().empty());
  EXPECT_TRUE(patrols.EmptyBlocks().empty());
  // No unlocked land leaves nothing to walk on, and a missing team is no team.
  RegionManager::Instance()->SetUnlockInfo({});
  patrols.Enable(true);
  EXPECT_TRUE(patrols.PatrolMonsters().empty());
  RegionManager::Instance()->SetUnlockInfo({12});
  MonsterInfoLibrary::instance().SetDefMonsters(std::nullopt);
  patrols.Enable(true);
  EXPECT_TRUE(patrols.PatrolMonsters().empty());
  EXPECT_EQ(patrols.EmptyBlocks().size(), 8u);
}

TEST_F(PatrolScene, AMonsterWalksFromItsBlockToASideNeighbour) {
  MakeOne();
  const std::vector<int32_t>& land = PatrolManager::Instance()->EmptyBlocks();
  EXPECT_EQ(m_Patrol->CurState(), ePatrolState::Walking);
  EXPECT_TRUE(Contains(land, m_Patrol->LastBlock()));
  EXPECT_TRUE(InBlock(At(), m_Patrol->LastBlock()));
  const std::vector<int32_t> sides = PatrolHandler::NextBlockCandidates(m_Patrol->LastBlock(), -1, land);
  EXPECT_TRUE(Contains(sides, m_Patrol->CurBlock()));
  EXPECT_TRUE(InBlock(m_Patrol->Target(), m_Patrol->CurBlock()));
  // Two units a second, straight for the target.
  const engine::Vec3 start = At();
  const float distance = (m_Patrol->Target() - start).Magnitude();
  Frames(15);
  EXPECT_NEAR((At() - start).Magnitude(), std::min(distance, 1.0f), 0.05f);
}

TEST_F(PatrolScene, ATappedWalkerShowsOffThenGoesOnToTheSameTarget) {
  MakeOne();
  const engine::Vec3 target = m_Patrol->Target();
  Frames(5);
  m_Patrol->OnClicked();
  EXPECT_EQ(m_Patrol->CurState(), ePatrolState::Showoff);
  const engine::Vec3 stopped = At();
  Frames(30);
  // A second tap while it shows off changes nothing, not even when it goes on.
  m_Patrol->OnClicked();
  Frames(29);
  EXPECT_EQ(m_Patrol->CurState(), ePatrolState::Showoff);
  EXPECT_EQ(At(), stopped);
  Frames(2);
  EXPECT_EQ(m_Patrol->CurState(), ePatrolState::Walking);
  EXPECT_EQ(m_Patrol->Target(), target);
  Frames(3);
  EXPECT_NE(At(), stopped);
}

TEST_F(PatrolScene, AnIdleMonsterWalksAgainAndATappedOneStartsANewWalk) {
  MakeOne();
  UntilIdle();
  const engine::Vec3 target = m_Patrol->Target();
  Frames(74);
  EXPECT_EQ(m_Patrol->CurState(), ePatrolState::Idle);
  Frames(2);
  EXPECT_EQ(m_Patrol->CurState(), ePatrolState::Walking);
  EXPECT_NE(m_Patrol->Target(), target);

  UntilIdle();
  const engine::Vec3 idleTarget = m_Patrol->Target();
  m_Patrol->OnClicked();
  EXPECT_EQ(m_Patrol->CurState(), ePatrolState::Showoff);
  Frames(61);
  EXPECT_EQ(m_Patrol->CurState(), ePatrolState::Walking);
  EXPECT_NE(m_Patrol->Target(), idleTarget);
}

// The patrols are rebuilt from outside the city's frame too (a new defence team's reply, a region unlocked),
// and follow the city on screen, not the game's mode, which moves on as soon as the player leaves: a visited
// city keeps its owner's defenders on its own land, the town its team, and a battle or a replay, whose
// simulation takes no new units, gets none at all.
TEST_F(PatrolScene, ThePatrolsFollowTheCityOnScreen) {
  MonsterInfoLibrary::instance().SetDefMonsters(
      std::vector<TorvProtocol::DefenseMonsterWithFlagData>{{5, 1, {}}, {5, 1, {}}});
  Bootstrap::sCurrentMode = eGameMode::Visit;
  RegionManager::Instance()->SetUnlockInfo({11});
  PatrolManager& patrols = *PatrolManager::Instance();
  const struct {
    eGameMode made, now;
    size_t walkers;
    std::vector<int32_t> land;
  } cases[] = {
      {eGameMode::Building, eGameMode::Building, 2, {12}}, {eGameMode::Building, eGameMode::Battle, 2, {12}},
      {eGameMode::Visit, eGameMode::Visit, 1, {11}},       {eGameMode::Visit, eGameMode::Building, 1, {11}},
      {eGameMode::Battle, eGameMode::Battle, 0, {}},       {eGameMode::Battle, eGameMode::Building, 0, {}},
      {eGameMode::Replay, eGameMode::Replay, 0, {}},       {eGameMode::Replay, eGameMode::Building, 0, {}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(base::EnumName(c.made)) + " left for " + std::string(base::EnumName(c.now)));
    patrols.DestroyPatrol();
    patrols.ParseDataForOtherCity({5, 15, 3});
    Bootstrap::sCurrentMode = c.made;
    engine::SceneObject& object = m_Agents.m_Scene.Create("CityManager");
    CityManager& driver = object.AddComponent<CityManager>();
    driver.SetEnabled(false);
    ASSERT_EQ(CityManager::Instance(), &driver);
    Bootstrap::sCurrentMode = c.now;
    patrols.Enable(true);
    EXPECT_EQ(patrols.PatrolMonsters().size(), c.walkers);
    EXPECT_EQ(patrols.EmptyBlocks(), PatrolManager::EmptyBlocksOf(c.land));
    engine::DestroyImmediate(object);
  }
  Bootstrap::sCurrentMode = eGameMode::Visit;
  RegionManager::Instance()->SetUnlockInfo({});
  Bootstrap::sCurrentMode = eGameMode::Building;
}

}  // namespace
