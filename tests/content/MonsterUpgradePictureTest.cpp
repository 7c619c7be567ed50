// The monster upgrade screen over the test town, as the game shows it with its English texts: Frostfin at
// level 5 asked for level 8, with what the three levels ask in mage manuals and faith, at 1280 x 720,
// 960 x 720 and 2560 x 1080 (upgrade-<size>.png). The town has no monster dorm, so the dorm caps every
// level: the shortcut shows, Next is off, and confirming says why and sends nothing.

#include <memory>
#include <string>

#include "collection/model/MonsterInfo.h"
#include "collection/model/ShippedIds.h"
#include "collection/ui/requirements/ConsumableReqsController.h"
#include "collection/ui/upgrade/MonsterUpgradeController.h"
#include "collection/ui/upgrade/UpgradeStatRowsController.h"
#include "content/CollectionScreenStage.h"
#include "engine/ui/Selectable.h"
#include "protocol/economy/MonsterCommands.h"

namespace {

using namespace engine;

using collectiontest::kFrostfin;
using collectiontest::kMageManual;

class MonsterUpgradePicture : public townshot::CollectionScreenStage {
 protected:
  void SetUp() override {
    CollectionScreenStage::SetUp();
    Hold({{kMageManual, 6}});
    CurrencyManager& currencies = *CurrencyManager::Instance();
    currencies.FaithLimit = 1000;
    currencies.SetFaith(900);
    currencies.SetDiamonds(20);
  }
};

TEST_P(MonsterUpgradePicture, ThreeLevelsAtOnceShowTheirStatsAndPriceAndTheDormCapRefusesThem) {
  auto* screen = MenuManagerTorv::Instance()->CreateMenu<MonsterUpgradeUI>(true);
  ASSERT_TRUE(screen);
  ASSERT_TRUE(screen->m_UpgradeController);
  MonsterUpgradeController& upgrade = *screen->m_UpgradeController;
  auto frostfin = std::make_shared<MonsterInfo>(kFrostfin, 5, 3, 0, 0, "", false);
  upgrade.SetMonsterInfo(frostfin, 8, true);
  screen->ShowScreen();
  stage.Take(Shot("upgrade"), 0.8f);

  EXPECT_EQ(upgrade.m_PreviewLevel, 8);
  EXPECT_EQ(upgrade.m_SelectedLevel->Text(), "8");
  EXPECT_EQ(upgrade.m_UpgradeStatRows->m_CurrIdx, 6);
  EXPECT_EQ(upgrade.FaithNeeded, 900);
  EXPECT_EQ(upgrade.m_UpgradeReq.at(kMageManual), 6);
  EXPECT_EQ(upgrade.m_AttrCardReqsController->m_ConsumableList.size(), 1u);
  EXPECT_FALSE(upgrade.m_AddValueList.empty()) << "three levels raise the hit points at least";
  EXPECT_FALSE(upgrade.m_NextLevelBtn->Interactable()) << "no dorm: every level is above its cap";

  upgrade.Request_UpgradeMonster();
  EXPECT_EQ(Sent<TorvProtocol::R_UpgradeMonster>(), 0u);
  EXPECT_EQ(frostfin->Level(), 5);
  EXPECT_NE(Toast().find("level 0"), std::string::npos) << Toast();
}

TORV_COLLECTION_SCREEN_SIZES(MonsterUpgradePicture);

}  // namespace
