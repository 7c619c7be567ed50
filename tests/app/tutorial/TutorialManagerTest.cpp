// The tutorial's machine: where a stored step resumes, how a sub-step runs through its states, which events
// it takes, and that a branch with no rows leaves the tutorial finished.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/modes/Bootstrap.h"
#include "app/tutorial/TutorialManager.h"
#include "battle/host/data/SovoOstraLibInterface.h"
#include "battle/host/data/SovoPlatform.h"
#include "city/buildings/BuildingHandler.h"
#include "city/buildings/BuildingHandlerManager.h"
#include "datatables/format/RawTable.h"
#include "datatables/format/TableWriter.h"
#include "engine/play/Player.h"
#include "engine/scene/Scene.h"
#include "engine/services/Services.h"
#include "foundation/GameTime.h"
#include "platform/standins/StandInNotifications.h"
#include "simulation/facade/SovoAILibInterface.h"
#include "support/battle/ContentBattle.h"

namespace {

using Start = eTutorialStartCond;
using Finish = eTutorialFinishCond;
using State = eTutorialState;

// step, next step, sub-step, next sub-step, start, action, value, finish, finish value, delay, key step
const ConfigLib::TableWriter::Rows kStepRows = {
    {"10", "20", "101", "102", "0", "1", "1", "1", "5", "0", "0"},
    {"10", "20", "102", "0", "5", "0", "0", "0", "0", "0.5", "1"},
    {"20", "25", "201", "0", "0", "0", "0", "0", "0", "0", "1"},
    {"25", "0", "251", "0", "0", "0", "0", "7", "0", "0", "1"},
    {"310", "0", "3101", "0", "0", "0", "0", "0", "0", "0", "1"},
    // The monster booth's speed-up (finish condition 4, building 5), then an unveiling (condition 5) of
    // building 7.
    {"45", "50", "451", "0", "0", "0", "0", "0", "0", "0", "1"},
    {"50", "55", "501", "0", "0", "0", "0", "4", "5", "0", "1"},
    {"55", "0", "551", "0", "0", "0", "0", "5", "7", "0", "1"},
    // Words before an unveiling of building 9, then the unveiling.
    {"56", "57", "561", "0", "0", "0", "0", "0", "0", "0", "1"},
    {"57", "0", "571", "572", "0", "1", "5711", "1", "5711", "0", "0"},
    {"57", "0", "572", "0", "0", "0", "0", "5", "9", "0", "1"},
    // The defence battle's move lesson: on the player's turn a tap on the spot (15), then the words once the
    // monster is there (9), then the skill on the next turn (16).
    {"58", "60", "581", "0", "0", "0", "0", "0", "0", "0", "1"},
    {"60", "0", "608", "609", "5", "0", "0", "15", "0", "0", "0"},
    {"60", "0", "609", "610", "9", "0", "0", "0", "0", "0", "0"},
    {"60", "0", "610", "0", "5", "0", "0", "16", "0", "0", "0"},
};

class TutorialTest : public ::testing::Test {
 protected:
  TutorialTest() {
    ConfigLib::RawTable::SetBytesHandler([](const std::string& name) -> std::optional<std::vector<uint8_t>> {
      if (name == "tTutorial") return ConfigLib::TableWriter::Enciphered(kStepRows, 11);
      if (name == "tBuildings") return ConfigLib::TableWriter::Enciphered({}, 1);  // buildings of no kind
      return std::nullopt;
    });
  }
  ~TutorialTest() override { ConfigLib::RawTable::SetBytesHandler(nullptr); }

  // A fresh machine for each test; the game's one lives for the run.
  TutorialManager& Fresh() {
    m_Tutorial = std::make_unique<TutorialManager>();
    m_Tutorial->Reset();
    return *m_Tutorial;
  }
  void Tick(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      m_Player.RunFrames(1);
      m_Tutorial->Update();
    }
  }
  std::vector<std::pair<int64_t, int64_t>> Reports() const {
    std::vector<std::pair<int64_t, int64_t>> out;
    for (const auto& event : m_Analytics.Events())
      if (event.name == "Tutorial")
        out.emplace_back(std::get<int64_t>(event.fields.at(0).second),
                         std::get<int64_t>(event.fields.at(1).second));
    return out;
  }

  platform::StandInAnalytics m_Analytics;
  engine::ScopedServices m_Services{{.analytics = &m_Analytics}};
  engine::Scene m_Scene;
  engine::Player m_Player{m_Scene};
  std::unique_ptr<TutorialManager> m_Tutorial;
};

TEST_F(TutorialTest, AStoredStepResumesAfterItselfAndABranchIdStartsTheBranch) {
  struct Case {
    int stored;
    int step, subStep;
    eTutorialBranch branch;
    bool finished;
  };
  const Case cases[] = {
      {0, 10, 101, eTutorialBranch::Main, false},
      {20, 25, 251, eTutorialBranch::Main, false},
      {300, 310, 3101, eTutorialBranch::TrainerCard, false},
      {310, TutorialManager::kAllFinishedStep, TutorialManager::kAllFinishedStep,
       eTutorialBranch::TrainerCard, true},
      // 650 lies in the fire station's branch; it has no rows of its own.
      {650, TutorialManager::kAllFinishedStep, TutorialManager::kAllFinishedStep,
       eTutorialBranch::FireStation, true},
  };
  for (const Case& c : cases) {
    TutorialManager& t = Fresh();
    t.ParseDataFromServer(c.stored);
    EXPECT_EQ(t.CurStep(), c.step) << c.stored;
    EXPECT_EQ(t.CurSubStep(), c.subStep) << c.stored;
    EXPECT_EQ(t.Branch(), c.branch) << c.stored;
    EXPECT_EQ(t.AllFinished(), c.finished) << c.stored;
    EXPECT_EQ(t.IsFirstLaunch(), c.stored == 0) << c.stored;
  }
}

TEST_F(TutorialTest, ASubStepWaitsForItsConditionsValueAndDelay) {
  TutorialManager& t = Fresh();
  t.ParseDataFromServer(0);
  EXPECT_EQ(Reports(), (std::vector<std::pair<int64_t, int64_t>>{{10, 0}, {10, 101}}));
  EXPECT_EQ(t.State(), State::WaitForStart);
  Tick();  // auto start: the action runs
  EXPECT_EQ(t.State(), State::Action);
  EXPECT_TRUE(t.IsInSubStep(101));
  // A finish of another condition while the action has not yet had its tick changes nothing.
  t.TriggerFinish(Finish::BattleEnd, 5);
  EXPECT_EQ(t.State(), State::Action);
  Tick();
  EXPECT_EQ(t.State(), State::WaitForFinish);

  t.TriggerFinish(Finish::BattleEnd, 5);    // another condition
  t.TriggerFinish(Finish::DialogueEnd, 7);  // the wrong value
  EXPECT_EQ(t.State(), State::WaitForFinish);
  t.TriggerFinish(Finish::DialogueEnd, 5);
  // No delay: straight on to the next sub-step, which waits for the player's turn.
  EXPECT_EQ(t.CurSubStep(), 102);
  EXPECT_EQ(t.State(), State::WaitForStart);
  Tick(3);
  EXPECT_EQ(t.State(), State::WaitForStart);
  t.TriggerStart(Start::BattleEnd);
  EXPECT_EQ(t.State(), State::WaitForStart);
  t.TriggerStart(Start::MyTurn);
  Tick(2);
  EXPECT_EQ(t.State(), State::Delay);  // no finish condition: the half-second delay
  Tick(10);
  EXPECT_EQ(t.CurSubStep(), 102);
  // Then step 20, with nothing to wait for, runs through in two ticks; 25 is the last.
  Tick(8);
  EXPECT_EQ(t.CurStep(), 25);
  const auto reports = Reports();
  EXPECT_NE(std::find(reports.begin(), reports.end(), std::pair<int64_t, int64_t>{20, 201}), reports.end());
  t.TriggerFinish(Finish::BuildingOnValidPos, -1);
  EXPECT_TRUE(t.AllFinished());
  EXPECT_EQ(t.CurStep(), TutorialManager::kAllFinishedStep);
  EXPECT_EQ(t.State(), State::Idle);
  EXPECT_EQ(Reports().back(), (std::pair<int64_t, int64_t>{0, 251}));
}

TEST_F(TutorialTest, AFinishThatComesBeforeTheActionsTickIsNotLost) {
  // A dialogue that ends while a level-up screen holds the tutorial's ticks finishes its sub-step all the
  // same.
  TutorialManager& t = Fresh();
  t.ParseDataFromServer(0);
  Tick();
  ASSERT_EQ(t.State(), State::Action);
  t.TriggerFinish(Finish::DialogueEnd, 7);  // the wrong value still waits
  EXPECT_EQ(t.State(), State::WaitForFinish);
  EXPECT_EQ(t.CurSubStep(), 101);
  t.ParseDataFromServer(0);
  Tick();
  ASSERT_EQ(t.State(), State::Action);
  t.TriggerFinish(Finish::DialogueEnd, 5);
  EXPECT_EQ(t.CurSubStep(), 102);
  EXPECT_EQ(t.State(), State::WaitForStart);
}

TEST_F(TutorialTest, AMoveCutShortBeforeTheSpotPlaysTheMoveLessonAgainOnTheNextTurn) {
  TutorialManager& t = Fresh();
  t.PlayerMonsterReadiesAgain();  // no step yet: nothing happens
  t.ParseDataFromServer(58);
  ASSERT_EQ(t.CurSubStep(), 608);
  t.PlayerMonsterReadiesAgain();  // before the lesson: it waits for the turn as it did
  EXPECT_EQ(t.CurSubStep(), 608);
  // The first walk is hit on its way: the monster readies its next turn, the spot never reached.
  for (int attempt = 1; attempt <= 2; ++attempt) {
    t.TriggerStart(Start::MyTurn);
    EXPECT_EQ(t.CurSubStep(), 608) << attempt;
    EXPECT_EQ(t.State(), State::Action) << attempt;
    Tick();
    t.TriggerFinish(Finish::ClickPos, -1);
    ASSERT_EQ(t.CurSubStep(), 609) << attempt;
    EXPECT_EQ(t.State(), State::WaitForStart) << attempt;
    t.TriggerStart(Start::MyTurn);
    EXPECT_EQ(t.State(), State::WaitForStart) << attempt << ": a turn alone does not end the wait";
    if (attempt == 1) {
      t.PlayerMonsterReadiesAgain();
      EXPECT_EQ(t.CurSubStep(), 608);
      EXPECT_EQ(t.State(), State::WaitForStart) << "the lesson waits for that turn";
    }
  }
  t.TriggerStart(Start::MonsterAtLootPos);
  EXPECT_EQ(t.State(), State::Action);
  Tick(2);
  ASSERT_EQ(t.CurSubStep(), 610);
  t.PlayerMonsterReadiesAgain();  // past the spot: the next turn is the skill lesson's
  EXPECT_EQ(t.CurSubStep(), 610);
  t.TriggerStart(Start::MyTurn);
  EXPECT_EQ(t.State(), State::Action);
  t.SetPause(false);
}

TEST_F(TutorialTest, ABranchWithoutRowsLeavesTheTutorialFinished) {
  TutorialManager& t = Fresh();
  t.ParseDataFromServer(310);
  ASSERT_TRUE(t.AllFinished());
  t.TriggerBranch(eTutorialBranch::FireStation);  // no rows for 510
  EXPECT_TRUE(t.AllFinished());
  EXPECT_EQ(t.CurStep(), TutorialManager::kAllFinishedStep);

  t.TriggerBranch(eTutorialBranch::TrainerCard);  // a branch that has rows opens
  EXPECT_FALSE(t.AllFinished());
  EXPECT_EQ(t.CurStep(), 310);
  EXPECT_EQ(t.Branch(), eTutorialBranch::TrainerCard);
}

TEST_F(TutorialTest, ABuildingFinishedOrUnveiledByOtherMeansMovesTheTutorialOn) {
  auto build = [this](int32_t uid, int32_t id) {
    auto data = std::make_shared<CityObjData>();
    data->UId = uid;
    data->BId = id;
    engine::SceneObject& object = m_Scene.Create("Building" + std::to_string(uid));
    BuildingHandler* handler = BuildingHandlerManager::instance().AttatchHandler(&object, data, true);
    EXPECT_NE(handler, nullptr);
    return data;
  };
  TutorialManager& t = Fresh();
  t.ParseDataFromServer(45);  // reads the rows of this test
  // Buildings stand in a city simulation, on the shipped tables.
  battletest::PackedContent content(battletest::PackedContent::Folder());
  SovoOstraLibInterface& host = SovoOstraLibInterface::Instance();
  host.Reset(AILib::eSovoPeerType::SinglePlayer, std::make_unique<SovoPlatform_GamePlay>(), false);
  AILib::SovoAILibInterface::Instance().LoadLevel(host.ContextObj(), AILib::eGameMode::City, "", false);
  ASSERT_EQ(t.CurStep(), 50);
  Tick(3);
  EXPECT_EQ(t.State(), State::WaitForFinish);

  // Only a booth that waits to be unveiled makes the speed-up moot.
  std::shared_ptr<CityObjData> booth = build(1, 5);
  booth->CurState = eBuildingState::Normal;
  Tick(2);
  EXPECT_EQ(t.CurStep(), 50);
  booth->CurState = eBuildingState::ReadyToNormal;
  Tick();
  EXPECT_EQ(t.CurStep(), 55);
  Tick(2);
  EXPECT_EQ(t.State(), State::WaitForFinish);

  // An unveiling counts only once every building of the id stands open.
  std::shared_ptr<CityObjData> first = build(2, 7);
  std::shared_ptr<CityObjData> second = build(3, 7);
  first->CurState = eBuildingState::Normal;
  second->CurState = eBuildingState::ReadyToNormal;
  Tick(2);
  EXPECT_EQ(t.CurStep(), 55);
  second->CurState = eBuildingState::Normal;
  Tick();
  EXPECT_TRUE(t.AllFinished());
  BuildingHandlerManager::instance().Reset();
}

TEST_F(TutorialTest, TheWordsBeforeAnUnveilingWaitUntilTheBuildingIsFinished) {
  TutorialManager& t = Fresh();
  battletest::PackedContent content(battletest::PackedContent::Folder());
  SovoOstraLibInterface& host = SovoOstraLibInterface::Instance();
  host.Reset(AILib::eSovoPeerType::SinglePlayer, std::make_unique<SovoPlatform_GamePlay>(), false);
  AILib::SovoAILibInterface::Instance().LoadLevel(host.ContextObj(), AILib::eGameMode::City, "", false);
  // The rows of this test, over the shipped ones the city's content brought.
  ConfigLib::RawTable::SetBytesHandler([&content](const std::string& name) {
    return name == "tTutorial" ? std::optional(ConfigLib::TableWriter::Enciphered(kStepRows, 11))
                               : content.Bytes(name);
  });
  t.ParseDataFromServer(56);
  auto data = std::make_shared<CityObjData>();
  data->UId = 4;
  data->BId = 9;
  data->CurState = eBuildingState::Normal;
  ASSERT_NE(BuildingHandlerManager::instance().AttatchHandler(&m_Scene.Create("House"), data, true), nullptr);
  // A construction that starts an hour after the test's clock runs for the whole test.
  data->StateStartTime = GameTime::GetMilSecTime() + 3600 * 1000;
  data->CurState = eBuildingState::Building;
  ASSERT_EQ(t.CurSubStep(), 571);
  Tick(5);
  EXPECT_EQ(t.State(), State::WaitForStart) << "the builders are still at work";
  data->CurState = eBuildingState::ReadyToNormal;
  Tick();
  EXPECT_EQ(t.State(), State::Action);
  BuildingHandlerManager::instance().Reset();
}

}  // namespace
