// Every kind of message box, the warning, the toast, the ticker and the waiting icon, opened through the
// message service over the test town at 1280 x 720, as the game would show them with its English texts. The
// pictures are written for people to look at (boxes-*.png); each is checked where the box should be.

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "base/Format.h"
#include "content/PictureStage.h"
#include "content/ShippedContent.h"
#include "content/TownShot.h"
#include "engine/graphics/RenderPipeline.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Label.h"
#include "protocol/records/ResourceRecords.h"
#include "ui/MenuManager.h"
#include "ui/UIText.h"
#include "ui/boxes/Dialogs.h"
#include "ui/boxes/MsgBox.h"

namespace {

using namespace engine;

class BoxesPicture : public ::testing::Test {
 protected:
  void TearDown() override {
    MsgBox::Instance().CloseWaitingHint();
    MsgBox::Instance().CloseRollingText();
    MenuManagerTorv::Instance()->Reset();
  }

  // Runs the scene for a while, shows English words, and takes the picture under that name.
  Image Take(const std::string& name, float seconds) { return stage.Take("boxes-" + name + ".png", seconds); }

  static bool Cream(Color32 c) { return c.r > 230 && c.g > 220 && c.b > 180; }

  townshot::PictureStage stage{1280, 720};
  const townshot::Texts& texts = stage.English();
};

TEST_F(BoxesPicture, QuestionBoxGrowsInAndSitsInTheMiddle) {
  MsgBox::Instance().OpenMsgBox(
      eMsgStyle::YesNo, "Leave the battle?",
      "Your monsters keep what they earned, but the level's stars are lost.", [] {}, [] {});
  Image opening = Take("question-opening", 0.06f);
  Image open = Take("question", 0.6f);
  EXPECT_TRUE(Cream(open.Pixel(640, 300))) << "the window's body";
  EXPECT_FALSE(Cream(opening.Pixel(640 - 250, 300))) << "still small while it grows in";
  EXPECT_TRUE(Cream(open.Pixel(640 - 250, 300)));
  EXPECT_LT(open.Pixel(20, 20).g, 160) << "the town is dimmed";
}

TEST_F(BoxesPicture, EveryOtherKindOfBox) {
  MsgBox& boxes = MsgBox::Instance();
  boxes.OpenMsgBox(eMsgStyle::OK, "Harbour", "The ferry leaves at dawn. Be on the pier by six.", [] {}, {});
  EXPECT_TRUE(Cream(Take("ok", 0.6f).Pixel(640, 330)));
  MenuManagerTorv::Instance()->Reset();

  boxes.OpenMsgBoxWithIcon(
      eMsgStyle::YesNoWithPrice, "", "Speed up", "Finish the Town Hall right now?", [] {}, [] {}, 0, 30);
  EXPECT_TRUE(Cream(Take("price", 0.6f).Pixel(640, 330)));
  MenuManagerTorv::Instance()->Reset();

  boxes.OpenErrorMsgBox(
      "Network Error", "The server cannot be reached. The game will start again.", [] {}, false);
  EXPECT_TRUE(Cream(Take("error", 0.6f).Pixel(640, 330)));
  MenuManagerTorv::Instance()->Reset();

  townshot::UseShippedTables();
  boxes.OpenMsgBoxWithRewards({{62, 500}, {61, 30}, {50101, 2}}, "Rewards",
                              "For your first win in the campaign", [] {});
  EXPECT_TRUE(Cream(Take("rewards", 0.6f).Pixel(360, 720 - 350)));
  townshot::UseNoTables();
  MenuManagerTorv::Instance()->Reset();

  auto* confirm = MenuManagerTorv::Instance()->CreateMenu<ScreenHandler_ConfirmBox>(true);
  confirm->SetMessage(
      "Sell 3 Moss Golems for 900 gold?", [] {}, [] {});
  confirm->ShowScreen(false);
  EXPECT_TRUE(Cream(Take("confirm", 0.6f).Pixel(640, 330)));
  MenuManagerTorv::Instance()->Reset();

  auto* simple = MenuManagerTorv::Instance()->CreateMenu<SimpleMsgUI>(true);
  simple->RefreshUI(texts.at("PvE_MSG_LevelNotAvailable"), [] {});
  EXPECT_TRUE(Cream(Take("simple", 0.6f).Pixel(640, 720 - 480))) << "the window's body below the button";
  MenuManagerTorv::Instance()->Reset();

  auto* revive = MenuManagerTorv::Instance()->CreateMenu<ScreenHandler_RespawnDialogue>(true);
  revive->SetToRespawnMode(30, 2, 2);
  // The title and the question come by text id from the packaged texts, which this test has not got.
  ShowText(revive->m_TextTitle.Get(), texts.at("Revive_Title"));
  ShowText(revive->m_TextMainQuestion.Get(), base::Format(texts.at("Revive_Question"), 30));
  EXPECT_TRUE(Cream(Take("revive", 0.6f).Pixel(640, 360)));
  MenuManagerTorv::Instance()->Reset();
}

TEST_F(BoxesPicture, WarningToastTickerAndWaitingIcon) {
  MsgBox& boxes = MsgBox::Instance();
  boxes.OpenPopupMsg("Not enough gold");
  Image warning = Take("warning", 0.5f);
  Color32 note = warning.Pixel(460, 720 - 135);  // from the bottom left
  EXPECT_GT(note.r, 150) << "the red note near the top";
  EXPECT_LT(note.g, 120);

  auto* toast = MenuManagerTorv::Instance()->CreateMenu<PopUI>(true);
  toast->Show("Monster added to your team!", Color(1, 0.85f, 0.2f, 1));
  Take("toast", 0.5f);
  EXPECT_EQ(toast->State(), PopUI::TWEEN_STATE::KEEP);

  boxes.OpenRollingText("The harbour festival starts tonight: double gold from every ship!");
  boxes.OpenWaitingHint();
  Image waiting = Take("ticker-waiting", 0.3f);
  Color32 disc = waiting.Pixel(640 - 48, 360);
  EXPECT_LT(disc.r, 90) << "the navy disc of the waiting icon";
  EXPECT_LT(disc.g, 110);
}

}  // namespace
