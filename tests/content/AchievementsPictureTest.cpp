// The achievements screen with the shipped tables and texts over the test town at 1280 x 720: completed
// levels first with their claim button, the chains in progress with their bars, and the rewarded tab.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "content/PictureStage.h"
#include "content/ScreenPicture.h"
#include "content/ShippedContent.h"
#include "content/TownShot.h"
#include "datatables/texts/TextManager.h"
#include "engine/play/Player.h"
#include "engine/scene/SceneObject.h"
#include "engine/services/Services.h"
#include "engine/ui/Label.h"
#include "engine/ui/Selectable.h"
#include "net/transport/NetworkEngine.h"
#include "platform/TestTown.h"
#include "platform/standins/StandInNotifications.h"
#include "shop/rewards/AchievementsUI.h"
#include "ui/MenuManager.h"
#include "ui/boxes/MsgBox.h"

namespace {

using namespace engine;

// Loads tables, texts and a fixed set of achievements before each test. The screen pointer stays
// null until a test creates the menu, and Rows() needs it set.
class AchievementsPicture : public ::testing::Test, protected townshot::ScreenPicture {
 protected:
  void SetUp() override {
    townshot::UseShippedTables();
    ASSERT_TRUE(TextManager::GetInstance().LoadLanguage(TextManager::EN));
    // In the first list the third number is the progress and the last the state: 1002 with 5 and
    // state 2 becomes "Monster Tamer 5/5" with a claim button, 1001 with 9 and state 1 becomes
    // "Builder 9/15". The second list holds what was already rewarded, here the first level of
    // 1001.
    AchievementManager::Instance()->ParseDataFromServer(
        {{1, 1, 0, 1}, {1001, 2, 9, 1}, {1002, 1, 5, 2}, {1003, 1, 4, 1}}, {{1001, 1}});
  }
  void TearDown() override {
    MenuManagerTorv::Instance()->Reset();
    NetworkEngine::instance().ResetForTests();
    townshot::UseNoTables();
  }

  // Turns each visible row of a list into one line of text, so that order and content are compared
  // together. " claim" is added only if the button is both shown and usable. A list that is not
  // found gives no rows.
  std::vector<std::string> Rows(const std::string& list) {
    std::vector<std::string> rows;
    SceneObject* content = screen->Object().Find("Window/Body/Column/" + list + "/Content");
    if (!content) return rows;
    for (SceneObject* row : content->Children()) {
      if (!row->ActiveSelf()) continue;
      auto* item = row->GetComponent<ScrollListItemAchievement>();
      rows.push_back(
          item->TxtName->Text() + " " + item->TxtProgress->Text() + " " + item->TxtRwdNum->Text() +
          (item->BtnGetRwd->Object().ActiveSelf() && item->BtnGetRwd->Interactable() ? " claim" : ""));
    }
    return rows;
  }

  platform::Town& town = stage.Town();
  AchievementsUI* screen = nullptr;
};

TEST_F(AchievementsPicture, CompletedLevelsComeFirstWithTheirClaimButton) {
  screen = MenuManagerTorv::Instance()->CreateMenu<AchievementsUI>(true);
  ASSERT_NE(screen, nullptr);
  player.RunFrames(20);
  townshot::Take("achievements.png");
  // The completed level moves to the front; the other three keep the order in which the data
  // listed them.
  EXPECT_EQ(Rows("InProgress"), (std::vector<std::string>{
                                    "Monster Tamer 5/5 X300 claim",
                                    "First Steps 0/1 X10",
                                    "Builder 9/15 X3000",
                                    "Champion 4/10 X20",
                                }));

  player.Tap("Claim");
  ASSERT_EQ(NetworkEngine::instance().TorvRequests().size(), 1u);
  EXPECT_EQ(NetworkEngine::instance().TorvRequests().back()->CmdId, 500003);
  EXPECT_TRUE(MsgBox::Instance().IsWaitingHintShown());
  // No answer arrives in this test to end the waiting, so the hint is closed by hand before the
  // next tap.
  MsgBox::Instance().CloseWaitingHint();

  player.Tap("RewardedTab");
  player.RunFrames(5);
  EXPECT_EQ(screen->SelTab(), 1);
  // Builder appears in both lists: its first level here, its second still in progress at 9/15.
  EXPECT_EQ(Rows("Rewarded"), std::vector<std::string>{"Builder Completed! X1000"});
  townshot::Take("achievements-rewarded.png");

  // The claimed reward granted: the open list is built again, the new level first.
  AchievementManager::Instance()->GetRewardFromServer(1, 1002, 1);
  player.RunFrames(2);
  const std::vector<std::string> rewarded = Rows("Rewarded");
  ASSERT_EQ(rewarded.size(), 2u);
  // rfind with position 0 matches only at the start of the string, so this checks the name in
  // front and leaves the rest of the row open.
  EXPECT_EQ(rewarded.front().rfind("Monster Tamer", 0), 0u) << rewarded.front();
}

}  // namespace
