#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/tutorial/TutorialEnums.h"
#include "app/tutorial/TutorialManager.h"
#include "app/tutorial/TutorialStep.h"
#include "content/ShippedContent.h"
#include "datatables/BuildingTables.h"
#include "datatables/ConfigLibInterface.h"
#include "datatables/texts/TextManager.h"
#include "engine/services/Services.h"

// The shipped tutorial table walked as the machine walks it: every line from its first step to its end,
// every sub-step from the step's first one by its next, the named sub-steps among the rows, each dialogue a
// row plays in the tutorial's script with its lines, each building wait of the main line on a spot, and
// each camera flight to a building that stands open by then.
namespace {

using ConfigLib::StepData;
using ConfigLib::SubStepData;

constexpr int kMainFirstStep = TutorialStep::FIRST_BATTLE::STEP_ID;
constexpr int kBranches[] = {300, 400, 500, 700, 800, 900, 1000, 1100, 1300, 1500};
constexpr int kHighestStepId = 20000;

int Cond(eTutorialFinishCond cond) {
  return static_cast<int>(cond);
}
int Act(eTutorialAction action) {
  return static_cast<int>(action);
}

class ShippedTutorial : public ::testing::Test {
 protected:
  void SetUp() override {
    townshot::UseShippedTables();
    ASSERT_TRUE(TextManager::GetInstance().LoadLanguage(TextManager::EN));
  }
  void TearDown() override { townshot::UseNoTables(); }

  static ConfigLib::ConfigLibInterface& Tables() { return ConfigLib::ConfigLibInterface::Instance(); }

  townshot::ShippedResources resources;
  engine::ScopedServices services{{.resources = &resources}};

  // One line's steps in the order it plays them, each with its sub-steps in order; fails on a next step or
  // sub-step the table does not have, a loop, and a sub-step no next reaches.
  std::vector<std::pair<const StepData*, std::vector<const SubStepData*>>> Walk(int firstStep) {
    std::vector<std::pair<const StepData*, std::vector<const SubStepData*>>> line;
    std::set<int> seen;
    for (int id = firstStep; id > 0;) {
      const StepData* step = Tables().GetTutorialData(id);
      EXPECT_TRUE(step) << "step " << id << " of the line from " << firstStep << " has no rows";
      if (!step || !seen.insert(id).second) {
        EXPECT_TRUE(step == nullptr) << "the line from " << firstStep << " comes back to step " << id;
        break;
      }
      std::vector<const SubStepData*> subs;
      std::set<int> met;
      for (int sub = step->FirstSubStepId; sub > 0;) {
        auto found = step->SubSteps.find(sub);
        const SubStepData* row = found == step->SubSteps.end() ? nullptr : &found->second;
        EXPECT_TRUE(row) << "step " << id << " names sub-step " << sub << ", which it has no row for";
        if (!row || !met.insert(sub).second) {
          EXPECT_TRUE(row == nullptr) << "step " << id << " comes back to sub-step " << sub;
          break;
        }
        EXPECT_EQ(row->StepId, id);
        subs.push_back(row);
        sub = row->NextSubStepId;
      }
      EXPECT_EQ(met.size(), step->SubSteps.size()) << "step " << id << " has rows no sub-step leads to";
      line.emplace_back(step, std::move(subs));
      id = step->NextStepId;
    }
    return line;
  }
};

TEST_F(ShippedTutorial, EveryLineRunsFromItsFirstStepToItsEndAndEveryRowIsOnOne) {
  std::set<int> walked;
  std::vector<int> firsts = {kMainFirstStep};
  for (int branch : kBranches)
    firsts.push_back(branch + 10);
  for (int first : firsts) {
    const auto line = Walk(first);
    ASSERT_FALSE(line.empty()) << first;
    for (const auto& [step, subs] : line)
      EXPECT_TRUE(walked.insert(step->StepId).second) << "step " << step->StepId << " is on two lines";
  }
  EXPECT_EQ(Walk(kMainFirstStep).back().first->StepId, TutorialStep::MAIN_TUTOR_END::STEP_ID);
  // No step of the table stands outside the lines, where nothing would ever start it.
  for (int id = 1; id < kHighestStepId; ++id) {
    EXPECT_TRUE(!Tables().GetTutorialData(id) || walked.count(id)) << "step " << id << " is on no line";
  }
  // Each line is that branch's: stored steps pick the branch by their hundreds.
  for (int branch : kBranches)
    for (const auto& [step, subs] : Walk(branch + 10))
      EXPECT_EQ(step->StepId / 100, branch / 100) << "step " << step->StepId;
}

TEST_F(ShippedTutorial, EveryNamedSubStepIsARowOfItsStep) {
  using T = TutorialStep;
  const std::vector<std::pair<int, int>> named = {
      {T::FIRST_BATTLE::STEP_ID, T::FIRST_BATTLE::LAST_DIALOGUE},
      {T::INPUT_NAME::STEP_ID, T::INPUT_NAME::END_DIALOGUE},
      {T::BUILD_FIRST_HOUSE::STEP_ID, T::BUILD_FIRST_HOUSE::WAIT_BUILD},
      {T::BUILD_SECOND_HOUSE::STEP_ID, T::BUILD_SECOND_HOUSE::WAIT_BUILD},
      {T::BUILD_POWERPLANT::STEP_ID, T::BUILD_POWERPLANT::NIGHT_TRANSITION},
      {T::BUILD_POWERPLANT::STEP_ID, T::BUILD_POWERPLANT::WAIT_VALID_POS},
      {T::BUILD_POWERPLANT::STEP_ID, T::BUILD_POWERPLANT::VALID_POS_DIALOGUE},
      {T::BUILD_POWERPLANT::STEP_ID, T::BUILD_POWERPLANT::WAIT_BUILD},
      {T::BUILD_WATERPUMP::STEP_ID, T::BUILD_WATERPUMP::FIRST_DIALOGUE},
      {T::BUILD_WATERPUMP::STEP_ID, T::BUILD_WATERPUMP::WAIT_BUILD},
      {T::DRAW_FIRST_MONSTER::STEP_ID, T::DRAW_FIRST_MONSTER::SHOP_OPEN},
      {T::DRAW_FIRST_MONSTER::STEP_ID, T::DRAW_FIRST_MONSTER::DRAW_MONSTER},
      {T::DRAW_FIRST_MONSTER::STEP_ID, T::DRAW_FIRST_MONSTER::CLOSE_SHOP},
      {T::BUILD_MONSTERBOOTH::STEP_ID, T::BUILD_MONSTERBOOTH::WAIT_BUILD},
      {T::ASSIGN_MONSTER::STEP_ID, T::ASSIGN_MONSTER::WAIT_ASSIGN},
      {T::DEFENCE_BATTLE::STEP_ID, T::DEFENCE_BATTLE::START_DIALOGUE},
      {T::DEFENCE_BATTLE::STEP_ID, T::DEFENCE_BATTLE::HIGHLIGHT_TIMELINE},
      {T::DEFENCE_BATTLE::STEP_ID, T::DEFENCE_BATTLE::WAIT_COMBO},
      {T::DEFENCE_BATTLE::STEP_ID, T::DEFENCE_BATTLE::HIGHLIGHT_AP},
      {T::DEFENCE_BATTLE::STEP_ID, T::DEFENCE_BATTLE::WAIT_MOVE},
      {T::DEFENCE_BATTLE::STEP_ID, T::DEFENCE_BATTLE::WAIT_USE_SKILL},
      {T::DEFENCE_BATTLE::STEP_ID, T::DEFENCE_BATTLE::LAST_DIALOGUE},
      {T::BUILD_SHRINE::STEP_ID, T::BUILD_SHRINE::WAIT_VALID_POS},
      {T::BUILD_SHRINE::STEP_ID, T::BUILD_SHRINE::VALID_POS_DIALOGUE},
      {T::BUILD_SHRINE::STEP_ID, T::BUILD_SHRINE::WAIT_BUILD},
      {T::BUILD_MONUMENT::STEP_ID, T::BUILD_MONUMENT::WAIT_BUILD},
      {T::BUILD_FACTORY::STEP_ID, T::BUILD_FACTORY::WAIT_BUILD},
      {T::BUILD_SUPPLYDEPOT::STEP_ID, T::BUILD_SUPPLYDEPOT::WAIT_BUILD},
      {T::FIRST_PVE::STEP_ID, T::FIRST_PVE::WAIT_ATTACK},
      {T::FIRST_PVE::STEP_ID, T::FIRST_PVE::LAST_DIALOGUE},
      {T::BUILD_MONSTERDORM::STEP_ID, T::BUILD_MONSTERDORM::WAIT_BUILD},
      {T::LEVELUP_MONSTER::STEP_ID, T::LEVELUP_MONSTER::WAIT_LEVELUP},
      {T::LEVELUP_MONSTER::STEP_ID, T::LEVELUP_MONSTER::CLOSE_UI},
      {T::DRAW_SECOND_MONSTER::STEP_ID, T::DRAW_SECOND_MONSTER::START_DIALOGUE},
      {T::DRAW_SECOND_MONSTER::STEP_ID, T::DRAW_SECOND_MONSTER::DRAW_MONSTER},
      {T::DRAW_SECOND_MONSTER::STEP_ID, T::DRAW_SECOND_MONSTER::CLOSE_SHOP},
      {T::BUILD_CONSTRUCTIONCOMPANY::STEP_ID, T::BUILD_CONSTRUCTIONCOMPANY::WAIT_VALID_POS},
      {T::BUILD_CONSTRUCTIONCOMPANY::STEP_ID, T::BUILD_CONSTRUCTIONCOMPANY::VALID_POS_DIALOGUE},
      {T::BUILD_CONSTRUCTIONCOMPANY::STEP_ID, T::BUILD_CONSTRUCTIONCOMPANY::WAIT_BUILD},
      {T::MAIN_TUTOR_END::STEP_ID, T::MAIN_TUTOR_END::HIGHLIGHT_MISSION},
      {T::EQUIP_TRAINER::STEP_ID, T::EQUIP_TRAINER::WAIT_CLICK_SLOT},
      {T::EQUIP_TRAINER::STEP_ID, T::EQUIP_TRAINER::WAIT_CLICK_EQUIP},
      {T::UPGRADE_TRAINER::STEP_ID, T::UPGRADE_TRAINER::WAIT_CLICK_CONFIRM},
      {T::UPGRADE_TRAINER::STEP_ID, T::UPGRADE_TRAINER::CLOSE_UI},
      {T::BUILD_ROADS::STEP_ID, T::BUILD_ROADS::WAIT_BUILD},
      {T::BUILD_ROADS::STEP_ID, T::BUILD_ROADS::END_DIALOGUE},
      {T::BUILD_FIRESTATION::STEP_ID, T::BUILD_FIRESTATION::WAIT_BUILD},
      {T::UNVEIL_FIRESTATION::STEP_ID, T::UNVEIL_FIRESTATION::END_DIALOGUE},
      {T::BUILD_POLICESTATION::STEP_ID, T::BUILD_POLICESTATION::WAIT_BUILD},
      {T::PVP_INTRO::STEP_ID, T::PVP_INTRO::HIGHLIGHT_KEY},
      {T::PVP_INTRO::STEP_ID, T::PVP_INTRO::HIGHLIGHT_REP},
      {T::PVP_INTRO::STEP_ID, T::PVP_INTRO::HIGHLIGHT_MEDAL},
      {T::PVP_INTRO::STEP_ID, T::PVP_INTRO::END_DIALOGUE},
      {T::BUILD_HOSPITAL::STEP_ID, T::BUILD_HOSPITAL::WAIT_BUILD},
      {T::BUILD_UNIVERSITY::STEP_ID, T::BUILD_UNIVERSITY::WAIT_BUILD},
      {T::BUILD_ATTACKLAB::STEP_ID, T::BUILD_ATTACKLAB::FIRST_DIALOGUE},
      {T::BUILD_ATTACKLAB::STEP_ID, T::BUILD_ATTACKLAB::WAIT_VALID_POS},
      {T::BUILD_ATTACKLAB::STEP_ID, T::BUILD_ATTACKLAB::WAIT_BUILD},
      {T::CRAFT_GEM::STEP_ID, T::CRAFT_GEM::WAIT_CRAFT},
      {T::CRAFT_GEM::STEP_ID, T::CRAFT_GEM::CLOSE_UI},
  };
  for (const auto& [step, sub] : named) {
    const StepData* rows = Tables().GetTutorialData(step);
    ASSERT_TRUE(rows) << "step " << step;
    EXPECT_TRUE(rows->SubSteps.contains(sub)) << "sub-step " << sub << " of step " << step;
  }
  // The steps the code names without sub-steps have rows too.
  for (int step :
       {T::UNVEIL_FIRST_HOUSE::STEP_ID, T::UNVEIL_SECOND_HOUSE::STEP_ID, T::UNVEIL_POWERPLANT::STEP_ID,
        T::UNVEIL_WATERPUMP::STEP_ID, T::SPEEDUP_MONSTERBOOTH::STEP_ID, T::UNVEIL_MONSTERBOOTH::STEP_ID,
        T::UNVEIL_SHRINE::STEP_ID, T::UNVEIL_MONUMENT::STEP_ID, T::UNVEIL_FACTORY::STEP_ID,
        T::UNVEIL_SUPPLYDEPOT::STEP_ID, T::UNVEIL_MONSTERDORM::STEP_ID,
        T::UNVEIL_CONSTRUCTIONCOMPANY::STEP_ID, T::UNVEIL_POLICESTATION::STEP_ID, T::ADD_MONSTER::STEP_ID,
        T::UNVEIL_HOSPITAL::STEP_ID, T::UNVEIL_UNIVERSITY::STEP_ID, T::UNVEIL_ATTACKLAB::STEP_ID})
    EXPECT_TRUE(Tables().GetTutorialData(step)) << "step " << step;
}

// A dialogue row plays the section from its action value to its finish value, and waits for that section's
// end: each step of it is in the tutorial's script, and each line it shows has words.
TEST_F(ShippedTutorial, EveryDialogueSectionIsInTheScriptWithItsLines) {
  const auto& script = Tables().GetDialogueStepDatas(TutorialManager::DIALOGUE_ID);
  std::vector<int> firsts = {kMainFirstStep};
  for (int branch : kBranches)
    firsts.push_back(branch + 10);
  int sections = 0;
  for (int first : firsts) {
    for (const auto& [step, subs] : Walk(first)) {
      for (const SubStepData* row : subs) {
        if (row->Action != Act(eTutorialAction::PlayDialogue)) continue;
        ++sections;
        const std::string where = "sub-step " + std::to_string(row->SubStepId);
        EXPECT_EQ(row->FinishCondition, Cond(eTutorialFinishCond::DialogueEnd)) << where;
        ASSERT_LE(row->ActionV, row->FinishV) << where;
        for (int at = row->ActionV; at <= row->FinishV; ++at) {
          auto events = script.find(at);
          ASSERT_TRUE(events != script.end() && !events->second.empty()) << where << ": dialogue step " << at;
          int lines = 0;
          for (const auto& event : events->second) {
            if (event.Target != "TT") continue;
            ++lines;
            EXPECT_FALSE(TextManager::GetInstance().GetText(event.Content).empty()) << event.Content;
          }
          EXPECT_EQ(lines, 1) << where << ": dialogue step " << at;
        }
      }
    }
  }
  EXPECT_GT(sections, 40);
}

// Each building the main line waits for goes on its spot; a camera flight to a building needs one that
// stands open by then, which on the main line only an earlier unveiling (or the hall) makes sure of. (The
// defence battle's last dialogue shares its number with the shrine's wait, and builds nothing.)
TEST_F(ShippedTutorial, TheMainLinesBuildWaitsHaveSpotsAndItsFlightsOpenBuildings) {
  const TutorialManager& tutorial = *TutorialManager::Instance();
  std::set<int> open = {static_cast<int>(ConfigLib::eBuildingID::City_Hall)};
  int waits = 0;
  for (const auto& [step, subs] : Walk(kMainFirstStep)) {
    const bool builds = std::any_of(subs.begin(), subs.end(), [](const SubStepData* row) {
      return row->FinishCondition == Cond(eTutorialFinishCond::EstablishEnd);
    });
    for (const SubStepData* row : subs) {
      const std::string where = "sub-step " + std::to_string(row->SubStepId);
      if (builds && TutorialManager::IsBuildWaitSubStep(row->SubStepId)) {
        ++waits;
        EXPECT_TRUE(tutorial.BuildingPos(step->StepId)) << where << " waits for a building without a spot";
      }
      const bool placing = row->FinishCondition == Cond(eTutorialFinishCond::BuildingOnValidPos) ||
                           row->FinishCondition == Cond(eTutorialFinishCond::EstablishEnd);
      if (placing && tutorial.BuildingPos(step->StepId)) {
        EXPECT_TRUE(TutorialManager::IsBuildWaitSubStep(row->SubStepId)) << where << " has a spot it ignores";
      }
      if (row->Action == Act(eTutorialAction::FocusBuilding)) {
        EXPECT_TRUE(open.count(row->ActionV)) << where << " flies to building " << row->ActionV;
      }
      if (row->FinishCondition == Cond(eTutorialFinishCond::UnVeilEnd)) open.insert(row->FinishV);
    }
  }
  EXPECT_GE(waits, 12);
}

TEST_F(ShippedTutorial, TheMainLinesBuildingsAskForNoCitizensOfANewTown) {
  // A new player's town has the citizens of its two houses when the main line asks for its other buildings;
  // a first copy that wants more can never be placed, and its build step waits for ever.
  int checked = 0;
  for (const auto& [step, subs] : Walk(kMainFirstStep)) {
    for (const SubStepData* row : subs) {
      if (row->FinishCondition != Cond(eTutorialFinishCond::EstablishEnd)) continue;
      if (row->FinishV == static_cast<int>(ConfigLib::eBuildingID::House)) continue;
      ++checked;
      EXPECT_EQ(Tables().GetBuildingReqPop(row->FinishV, 1), 0)
          << "step " << step->StepId << " builds building " << row->FinishV;
    }
  }
  EXPECT_GE(checked, 9);
}

}  // namespace
