// The monster upgrade screen over the test town, as the game shows it with its English texts: Frostfin at
// level 5 asked for level 8, with what the three levels ask in mage manuals and faith, at 1280 x 720,
// 960 x 720 and 2560 x 1080 (upgrade-<size>.png). The town has no monster dorm, so the dorm caps every
// level: the shortcut shows, Next is off, and confirming says why and sends nothing.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "collection/model/CardManager.h"
#include "collection/model/MonsterInfo.h"
#include "collection/ui/requirements/ConsumableReqsController.h"
#include "collection/ui/upgrade/MonsterUpgradeController.h"
#include "collection/ui/upgrade/UpgradeStatRowsController.h"
#include "content/PictureStage.h"
#include "content/ShippedContent.h"
#include "content/TownShot.h"
#include "datatables/texts/TextManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/services/Services.h"
#include "engine/ui/Label.h"
#include "engine/ui/Selectable.h"
#include "net/transport/NetworkEngine.h"
#include "platform/standins/StandInNotifications.h"
#include "protocol/economy/MonsterCommands.h"
#include "protocol/records/ResourceRecords.h"
#include "shop/currency/CurrencyManager.h"
#include "ui/CanvasGroupRevealer.h"
#include "ui/MenuManager.h"
#include "ui/boxes/Dialogs.h"

namespace {

using namespace engine;

constexpr int kFrostfin = 14;
constexpr int kMageManual = 5004;

struct Size {
  int width;
  int height;
};

class MonsterUpgradePicture : public ::testing::TestWithParam<Size> {
 protected:
  void SetUp() override {
    townshot::UseShippedTables();
    ASSERT_TRUE(TextManager::GetInstance().LoadLanguage(TextManager::EN));
    NetworkEngine::instance().ResetForTests();
    CardManager::Instance().LoadDataFromServer({{kMageManual, 6}}, {});
    CurrencyManager& currencies = *CurrencyManager::Instance();
    currencies.FaithLimit = 1000;
    currencies.SetFaith(900);
    currencies.SetDiamonds(20);
  }
  void TearDown() override {
    MenuManagerTorv::Instance()->Reset();
    CardManager::Instance().LoadDataFromServer({}, {});
    CurrencyManager::Instance()->Reset();
    NetworkEngine::instance().ResetForTests();
    townshot::UseNoTables();
  }
  static size_t UpgradesSent() {
    size_t sent = 0;
    for (const auto& request : NetworkEngine::instance().TorvRequests())
      sent += dynamic_cast<TorvProtocol::R_UpgradeMonster*>(request.get()) ? 1 : 0;
    return sent;
  }

  townshot::PictureStage stage{GetParam().width, GetParam().height};
  townshot::ShippedResources resources;
  platform::StandInAnalytics analytics;
  engine::ScopedServices services{stage.With({.resources = &resources, .analytics = &analytics})};
};

TEST_P(MonsterUpgradePicture, ThreeLevelsAtOnceShowTheirStatsAndPriceAndTheDormCapRefusesThem) {
  auto* screen = MenuManagerTorv::Instance()->CreateMenu<MonsterUpgradeUI>(true);
  ASSERT_TRUE(screen);
  ASSERT_TRUE(screen->m_UpgradeController);
  MonsterUpgradeController& upgrade = *screen->m_UpgradeController;
  auto frostfin = std::make_shared<MonsterInfo>(kFrostfin, 5, 3, 0, 0, "", false);
  upgrade.SetMonsterInfo(frostfin, 8, true);
  screen->ShowScreen();
  const std::string size = std::to_string(GetParam().width) + "x" + std::to_string(GetParam().height);
  stage.Take("upgrade-" + size + ".png", 0.8f);

  EXPECT_EQ(upgrade.m_PreviewLevel, 8);
  EXPECT_EQ(upgrade.m_SelectedLevel->Text(), "8");
  EXPECT_EQ(upgrade.m_UpgradeStatRows->m_CurrIdx, 6);
  EXPECT_EQ(upgrade.FaithNeeded, 900);
  EXPECT_EQ(upgrade.m_UpgradeReq.at(kMageManual), 6);
  EXPECT_EQ(upgrade.m_AttrCardReqsController->m_ConsumableList.size(), 1u);
  EXPECT_FALSE(upgrade.m_AddValueList.empty()) << "three levels raise the hit points at least";
  EXPECT_FALSE(upgrade.m_NextLevelBtn->Interactable()) << "no dorm: every level is above its cap";

  upgrade.Request_UpgradeMonster();
  EXPECT_EQ(UpgradesSent(), 0u);
  EXPECT_EQ(frostfin->Level(), 5);
  auto* toast = MenuManagerTorv::Instance()->FindMenu<PopUI>();
  ASSERT_TRUE(toast);
  Label* words = toast->Object().Find(PopUI::kTextPath)->GetComponent<Label>();
  EXPECT_NE(words->Text().find("level 0"), std::string::npos) << words->Text();
}

INSTANTIATE_TEST_SUITE_P(Sizes, MonsterUpgradePicture,
                         ::testing::Values(Size{1280, 720}, Size{960, 720}, Size{2560, 1080}),
                         [](const auto& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
