#include <gtest/gtest.h>

#include "app/tutorial/TutorialManager.h"
#include "battle/agents/AgentFixture.h"
#include "battle/control/ATBAction.h"
#include "battle/control/ATBattleManager.h"
#include "battle/control/ActiveMonsterController.h"
#include "battle/control/TestAction.h"
#include "battle/host/data/HostAssets.h"
#include "battle/host/data/SovoOstraLibInterface.h"
#include "campaign/BattleStatsManager.h"
#include "city/buildings/BuildingHandler.h"
#include "datatables/CampaignTables.h"
#include "simulation/battle/SovoATBManager.h"
#include "simulation/battle/SovoBattleEnums.h"
#include "simulation/core/SovoContext.h"

namespace {

using agents::testing::AgentScene;
using agents::testing::CountingAgent;
using AILib::eSovoAIType;
using battlecontrol::testing::TestAction;
using eTargetType = ATBAction::eTargetType;

constexpr int32_t kLoot = 9;
constexpr int32_t kCombo = 1;

TEST(ATBActionRules, ConfirmationIsAskedOfCombosAndOfEveryActionNotAimedAtTheGround) {
  struct Case {
    int32_t type;
    eTargetType target;
    bool combo, move, single, confirm;
  };
  const Case cases[] = {
      {kCombo, eTargetType::Enemy_TargetCentered, true, false, true, true},
      {5, eTargetType::TargetLineEnemy, true, false, false, true},  // a double combo on a line still asks
      {kLoot, eTargetType::TargetSpotEnemy, false, true, false, false},
      {1001, eTargetType::TargetFanShapedEnemy, false, false, false, false},
      {1001, eTargetType::TargetBuilding, false, false, true, true},
      {2, eTargetType::Self, false, false, true, true},
  };
  for (const Case& c : cases) {
    const TestAction action(1, c.type, c.target);
    EXPECT_EQ(action.IsCombo(), c.combo) << c.type;
    EXPECT_EQ(action.IsMoveToLocation(), c.move) << c.type;
    EXPECT_EQ(action.IsSingleTargetType(), c.single) << c.type;
    EXPECT_EQ(action.RequiresConfirm(), c.confirm) << c.type;
    EXPECT_FALSE(action.IsSkill());
    EXPECT_FALSE(action.HasAOE());
  }
}

// A battle manager with one monster of the player's side holding its turn. No frame runs after the turn
// begins: the frame step would hand the turn back, since no simulated monster waits on the player here.
class ActiveTurn : public ::testing::Test, protected AgentScene {
 protected:
  ActiveTurn() {
    // Monster 5's script makes a battle monster's brain in its Init state.
    m_Files.PutText(eHostArchive::Config, "Five", "9;c:2:17,t:1:0,r:2:0,brain:2:8");
    m_PreviousMonster = SovoAILibOstraAgent::SetAgentClass(eSovoAIType::ATBMonster,
                                                           &agents::detail::MakeAgent<CountingAgent>);
    m_Manager = &m_Scene.Create("CityDriver").AddComponent<ATBattleManager>();
    engine::SceneObject* monster = SovoAILibOstraAgent::CreateAI(Spawn(eSovoAIType::ATBMonster, 5, 2, 2));
    if (!monster) throw std::runtime_error("no battle monster");
    m_Info = &monster->AddComponent<ATBMonsterInfo>();
    Frames(2);
    Controller().SetActiveMonsterInfo(m_Info);
  }
  ~ActiveTurn() override { SovoAILibOstraAgent::SetAgentClass(eSovoAIType::ATBMonster, m_PreviousMonster); }

  ActiveMonsterController& Controller() { return m_Manager->GetActiveMonsterCtlr(); }
  // A move action awaiting its spot, and a spot taken: the auto-confirm counts down.
  void TakeMoveSpot() {
    Controller().ATBActionClicked(&m_Move);
    m_Manager->OnGroundPosClicked({3, 0, 3});
  }

  TestAction m_Move{301, kLoot, eTargetType::TargetSpotEnemy};
  TestAction m_Strike{101, kCombo, eTargetType::Enemy_TargetCentered};
  ATBattleManager* m_Manager = nullptr;
  engine::Ref<ATBMonsterInfo> m_Info;
  SovoAILibOstraAgent::AgentFactory m_PreviousMonster = nullptr;
};

TEST_F(ActiveTurn, APendingAutoConfirmAndAPickedBuildingEndWithTheAwaitedActionAndWithTheTurn) {
  ASSERT_FALSE(Controller().IsEmpty());
  TakeMoveSpot();
  EXPECT_EQ(m_Manager->TimeUntilTargetConfirmed(), ATBattleManager::TARGET_CONFIRMED_DELAY);
  EXPECT_NE(Controller().LastTouchedGroundPos(), engine::Vec3());

  // Another action: the countdown for the move is dropped, and so is a building picked for it.
  BuildingHandler& building = m_Scene.Create("House").AddComponent<BuildingHandler>();
  Controller().SelectBuilding(building);
  Controller().ATBActionClicked(&m_Strike);
  EXPECT_EQ(m_Manager->TimeUntilTargetConfirmed(), 0);
  EXPECT_EQ(Controller().BuildingSelected(), nullptr);

  // The turn ends while a confirmation counts down: nothing is left to confirm a later turn's action.
  TakeMoveSpot();
  Controller().SelectBuilding(building);
  ASSERT_GT(m_Manager->TimeUntilTargetConfirmed(), 0);
  Controller().UnsetActiveMonsterInfo();
  EXPECT_EQ(m_Manager->TimeUntilTargetConfirmed(), 0);
  EXPECT_EQ(Controller().BuildingSelected(), nullptr);
  EXPECT_FALSE(Controller().IsAwaitingTarget());
}

TEST_F(ActiveTurn, AConfirmedSpotRecordsExactlyOneInputAndEndsTheTurn) {
  AILib::SovoContext& context = AILib::SovoContext::Convert(Context());
  // The simulation waits on the player, as it does while a player's monster decides.
  context.SovoATBManagerInstance().Pause(nullptr, AILib::eATBInterludeType::PlayerMakeDecision);
  Facade().StartRecord(Context());
  const std::string before = Facade().RetrieveRecorded(Context());

  int selected = 0;
  Controller().OnActionSelected.Add(this,
                                    [&](engine::Ref<ATBMonsterInfo> info, ATBAction* action, int32_t target) {
                                      ++selected;
                                      EXPECT_EQ(info, m_Info);
                                      EXPECT_EQ(action, &m_Move);
                                      EXPECT_EQ(target, 0);
                                    });
  TakeMoveSpot();
  m_Manager->OnConfirmClicked();
  const std::string once = Facade().RetrieveRecorded(Context());
  EXPECT_EQ(selected, 1);
  EXPECT_TRUE(Controller().IsEmpty());
  // The flow added what one direct input adds, no more.
  const AILib::SovoVector2 spot = Controller().LastTouchedBattleGridPos();
  Facade().InputATBForInterludeActor(Context(), m_Move.ID(), 0, spot);
  const std::string twice = Facade().RetrieveRecorded(Context());
  EXPECT_GT(once.size(), before.size());
  EXPECT_EQ(twice.size() - once.size(), once.size() - before.size());

  // A second confirmation finds no turn: it is refused with an error, and nothing more is recorded.
  const char* refused = "Confirm button clicked, but ActiveMonsterController is empty.";
  ASSERT_EQ(m_Log.Count(engine::LogLevel::eError, refused), 0);
  m_Manager->OnConfirmClicked();
  EXPECT_EQ(selected, 1);
  EXPECT_EQ(Facade().RetrieveRecorded(Context()), twice);
  EXPECT_EQ(m_Log.Count(engine::LogLevel::eError, refused), 1);
}

TEST_F(ActiveTurn, TheTutorialsMoveLessonTakesASpotWithinThreeUnitsOfItsMarker) {
  TutorialManager& tutorial = *TutorialManager::Instance();
  EXPECT_FALSE(tutorial.IsValidMovePos({3, 0, 3})) << "no marker, no spot";
  engine::SceneObject& marker = m_Scene.Create("MoveRange");
  marker.SetPosition({3, 0, 3});
  Controller().MoveRangeIndicatorForTutor = &marker;
  EXPECT_TRUE(tutorial.IsValidMovePos({3, 0, 3}));
  EXPECT_TRUE(tutorial.IsValidMovePos({6, 0, 3})) << "exactly 3 units away";
  EXPECT_FALSE(tutorial.IsValidMovePos({6.01f, 0, 3}));
}

TEST_F(ActiveTurn, AMoveSpotOutsideTheBattleMapIsRefusedAndStartsNoCountdown) {
  Controller().ATBActionClicked(&m_Move);
  // Battle-grid x is city x over the position scale plus the margin, so far negative city x is off the map.
  m_Manager->OnGroundPosClicked({-1000, 0, 3});
  EXPECT_EQ(m_Manager->TimeUntilTargetConfirmed(), 0);
  EXPECT_EQ(Controller().LastTouchedGroundPos(), engine::Vec3());
}

TEST_F(ActiveTurn, ASpotPastTheCastRangeIsPulledOntoItAndOneInsideTheInnerRangePushedOut) {
  // A spot skill reaching 6 units and no nearer than 2.
  TestAction blast{500, 1001, eTargetType::TargetSpotEnemy, 2};
  Controller().ATBActionClicked(&blast);
  const engine::Vec3 at = m_Info->Object().Position();
  struct Case {
    engine::Vec3 tap, spot;
  };
  const Case cases[] = {
      {{20, 0, 0}, {6, 0, 0}},   // beyond the outer range: onto the circle, along the line from the monster
      {{0, 0, -1}, {0, 0, -2}},  // inside the inner range: out to it
      {{3, 0, 4}, {3, 0, 4}},    // between the two: where it was tapped
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(Controller().SetTouchGroundPos(at + c.tap));
    const engine::Vec3 spot = Controller().LastTouchedGroundPos() - at;
    EXPECT_NEAR(spot.x, c.spot.x, 1e-3f);
    EXPECT_NEAR(spot.y, c.spot.y, 1e-3f);
    EXPECT_NEAR(spot.z, c.spot.z, 1e-3f);
  }
  // A spot action that is not the one awaited refuses a line's spot.
  TestAction line{501, 1002, eTargetType::TargetLineEnemy};
  Controller().ATBActionClicked(&line);
  EXPECT_FALSE(Controller().SetTouchGroundPos(at + engine::Vec3{3, 0, 0})) << "no line indicator is shown";
}

TEST_F(ActiveTurn, TheBattleKindAndCameraAngleComeFromTheChosenLevelAndElseFromTheDefaults) {
  // No campaign level loaded in the host: the chosen level's row decides.
  SovoOstraLibInterface::Instance().CurPveLvId.clear();
  EXPECT_EQ(m_Manager->GetAttackerDefenseType(), ATTACK_DEFENSE_TYPE::PLAYER_ATTACK);
  EXPECT_EQ(m_Manager->GetBattleCameraAngle(), 0);
  ConfigLib::LevelData level;
  level.BattleType = static_cast<int>(ATTACK_DEFENSE_TYPE::PLAYER_DEFENSE);
  level.m_Angle = 90;
  BattleStatsManager& stats = BattleStatsManager::instance();
  const ConfigLib::LevelData* previous = stats.m_CurLevelData;
  stats.m_CurLevelData = &level;
  EXPECT_EQ(m_Manager->GetAttackerDefenseType(), ATTACK_DEFENSE_TYPE::PLAYER_DEFENSE);
  EXPECT_EQ(m_Manager->GetBattleCameraAngle(), 90);
  stats.m_CurLevelData = previous;
}

TEST_F(ActiveTurn, AMonsterLetGoIsNotTakenAgainForAQuarterOfASecond) {
  Controller().UnsetActiveMonsterInfo();
  ASSERT_TRUE(Controller().IsEmpty());
  const char* refused = "was unset less than 0.25 seconds ago";
  Frames(6);  // 0.2 s
  Controller().SetActiveMonsterInfo(m_Info);
  EXPECT_TRUE(Controller().IsEmpty());
  EXPECT_EQ(m_Log.Count(engine::LogLevel::eError, refused), 1);
  Frames(2);  // 0.27 s
  Controller().SetActiveMonsterInfo(m_Info);
  EXPECT_EQ(Controller().MonsterInfo(), m_Info);
  EXPECT_EQ(m_Log.Count(engine::LogLevel::eError, refused), 1);
}

}  // namespace
