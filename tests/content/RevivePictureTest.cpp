// The revive question and the pack offered when the gems fall short, with the shipped layouts, tables and
// texts over the test town at 1280 x 720.

#include <gtest/gtest.h>

#include "campaign/PveRespawnManager.h"
#include "content/PictureStage.h"
#include "content/ShippedContent.h"
#include "content/TownShot.h"
#include "datatables/texts/TextManager.h"
#include "engine/play/Player.h"
#include "engine/scene/SceneObject.h"
#include "engine/services/DataFolder.h"
#include "engine/services/Services.h"
#include "engine/ui/Label.h"
#include "net/transport/NetworkEngine.h"
#include "platform/TempFolder.h"
#include "platform/TestTown.h"
#include "platform/standins/StandInStore.h"
#include "shop/currency/CurrencyManager.h"
#include "shop/store/IAPManager.h"
#include "ui/MenuManager.h"
#include "ui/boxes/Dialogs.h"
#include "ui/boxes/MsgBoxScreens.h"

namespace {

using namespace engine;

class RevivePicture : public ::testing::Test {
 protected:
  void SetUp() override {
    townshot::UseShippedTables();
    ASSERT_TRUE(TextManager::GetInstance().LoadLanguage(TextManager::EN));
  }
  // The menus and the network engine are single instances that outlast the fixture, so what the
  // revive left in them must go before the next test.
  void TearDown() override {
    MenuManagerTorv::Instance()->Reset();
    NetworkEngine::instance().ResetForTests();
    townshot::UseNoTables();
  }

  // The order of the members matters: the services come last, since they point to the store, the
  // resources, the data folder and the stage's settings, and so are destroyed before all of them.
  // The folder comes before the data that uses its path.
  townshot::PictureStage stage{1280, 720};
  platform::Town& town = stage.Town();
  Player player{stage.Scene()};
  platform::StandInStore store;
  townshot::ShippedResources resources;
  TempFolder folder;
  DataFolder data{folder.Path()};
  ScopedServices services{stage.With({.data = &data, .resources = &resources, .store = &store})};
};

TEST_F(RevivePicture, TheQuestionAndThePackOfferedForTooFewGems) {
  IAPManager& iap = IAPManager::Create();
  iap.InitIap();
  // The store's answer to InitIap has to arrive through this update, so Initialized is checked
  // only after it.
  store.Update();
  ASSERT_TRUE(iap.Initialized());
  // 4 gems are fewer than the 20 the question asks for, so Yes leads to the offer and not to a
  // revive.
  CurrencyManager::Instance()->SetDiamonds(4);
  PveRespawnManager& revives = PveRespawnManager::Instance();
  revives.AskRespawn(1, "1_1_4");
  player.RunFrames(20);
  townshot::Take("revive-question.png");
  auto* dialog = MenuManagerTorv::Instance()->FindMenu<ScreenHandler_RespawnDialogue>();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->m_TextMainQuestion->Text(),
            "Spend 20 gems to bring your fallen monsters back into the fight?");
  EXPECT_EQ(dialog->m_TextChancesRemaining->Text(), "2");
  EXPECT_EQ(dialog->m_TextDiamondHave->Text(), "4");

  // 20 - 4 = 16 gems are missing, so the answer opens the purchase box, and its pack of 100 covers
  // them.
  dialog->OnClickYes();
  player.RunFrames(20);
  townshot::Take("revive-offer.png");
  auto* offer = MenuManagerTorv::Instance()->FindMenu<ScreenHandler_MsgBoxUI>();
  ASSERT_NE(offer, nullptr);
  EXPECT_EQ(offer->TxtTitle->Text(), "Purchase");
  EXPECT_EQ(offer->TxtContent->Text(), "Buy 100 gems for 0.99?");
}

}  // namespace
