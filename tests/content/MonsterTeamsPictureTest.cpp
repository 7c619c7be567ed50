// The saved teams over the test town: a button a team down the left with its monsters' icons, the chosen
// team as three live models, and the save confirmation. Taken at 1280 x 720, 960 x 720 (4:3) and 2560 x 1080
// (21:9) for people to look at (teams-*.png); each is checked for the row grown to five buttons and the lit
// one.

#include <gtest/gtest.h>

#include "../platform/TempFolder.h"
#include "campaign/SavedTeamInfo.h"
#include "campaign/teams/MonsterTeamBtn.h"
#include "campaign/teams/MonsterTeamController.h"
#include "campaign/teams/MonsterTeamControllerWithPreviews.h"
#include "content/PreviewTownPicture.h"
#include "engine/play/Player.h"
#include "engine/ui/Label.h"
#include "ui/CanvasGroupRevealer.h"

namespace {

using namespace engine;

class MonsterTeamsPicture : public previewtest::PreviewTownPicture {
 protected:
  void SetUp() override {
    PreviewTownPicture::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    // Four of the five teams are set; the second is the current one.
    teams.Save(0, 1, 4, 6);
    teams.Save(2, 7, 0, 0);
    teams.Save(3, 2, 3, 5);
    teams.Save(1, 3, 5, 2);
    teams.SetMonsterIds(1, {3, 5, 2});
    MonsterTeamControllerBase::s_SavedTeamInfo = &teams;
  }
  void TearDown() override {
    MonsterTeamControllerBase::s_SavedTeamInfo = nullptr;
    PreviewTownPicture::TearDown();
  }

  TempFolder temp;
  SavedTeamInfo teams{(temp.Path() / "saves").string()};
};

TEST_P(MonsterTeamsPicture, FiveTeamButtonsWithTheirMonstersAndTheChosenTeamAsModels) {
  SceneObject& view = Show("MonsterTeams");
  auto* row = view.GetComponent<MonsterTeamControllerWithPreviews>();
  ASSERT_NE(row, nullptr);
  Player player{town->scene};
  player.RunFrames(45);  // the teams load, the panels open and the three models load a quarter second apart
  ASSERT_EQ(row->m_TeamBtns.size(), 5u);
  EXPECT_NE(row->m_TeamBtns.at(1)->m_Label->GetColor(), Color::White()) << "the current team is lit";
  EXPECT_EQ(row->m_TeamBtns.at(4)->m_Label->Text(), "Team 5");
  townshot::Take("teams-" + Size() + ".png");

  player.Tap("Team/Buttons/Save");
  player.RunFrames(10);
  townshot::Take("teams-save-" + Size() + ".png");

  // Its close button saves nothing.
  auto* plain = view.GetComponentInChildren<MonsterTeamController>();
  teams.SetCurrentIdx(0);
  player.Tap("Confirm/Window/Close");
  player.RunFrames(10);
  EXPECT_TRUE(plain->m_ConfirmSavePanel->IsHidden());
  EXPECT_EQ(teams.CurrentIdx(), 0);
}

INSTANTIATE_TEST_SUITE_P(Sizes, MonsterTeamsPicture, ::testing::ValuesIn(townshot::kScreenSizes),
                         townshot::ScreenSizeName);

}  // namespace
