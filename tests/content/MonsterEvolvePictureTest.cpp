// The evolve screen and the evolution's effect screen over the test town with their English texts:
// Frostfin at level 15 with one star, holding one mage gene and 1,000 faith (evolve-<size>.png), then the
// gene pressed and the question answered yes (evolve-effect-<size>.png), at 1280 x 720, 960 x 720 and
// 2560 x 1080. The star rises on the record at once, one evolve command goes out, and its answer takes the
// gene; a second press with the faith spent gets the item warning and sends nothing.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "collection/model/CardManager.h"
#include "collection/model/MonsterInfo.h"
#include "collection/ui/upgrade/EvolutionEffectUI.h"
#include "collection/ui/upgrade/MonsterEvolveController.h"
#include "collection/ui/upgrade/UpgradeStatRowsController.h"
#include "content/PictureStage.h"
#include "content/ShippedContent.h"
#include "content/TownShot.h"
#include "datatables/texts/TextManager.h"
#include "engine/play/Player.h"
#include "engine/scene/SceneObject.h"
#include "engine/services/Services.h"
#include "engine/ui/Label.h"
#include "net/facade/NetworkGame.h"
#include "net/transport/NetworkEngine.h"
#include "platform/standins/StandInNotifications.h"
#include "protocol/economy/MonsterCommands.h"
#include "shop/currency/CurrencyManager.h"
#include "ui/MenuManager.h"
#include "ui/boxes/Dialogs.h"

namespace {

using namespace engine;

constexpr int kFrostfin = 14;
constexpr int kMageGene = 2004;

struct Size {
  int width;
  int height;
};

class MonsterEvolvePicture : public ::testing::TestWithParam<Size> {
 protected:
  void SetUp() override {
    townshot::UseShippedTables();
    ASSERT_TRUE(TextManager::GetInstance().LoadLanguage(TextManager::EN));
    NetworkEngine::instance().ResetForTests();
    CardManager::Instance().LoadDataFromServer({{kMageGene, 2}}, {});
    CurrencyManager& currencies = *CurrencyManager::Instance();
    currencies.FaithLimit = 5000;
    currencies.SetFaith(1000);
  }
  void TearDown() override {
    MenuManagerTorv::Instance()->Reset();
    CardManager::Instance().LoadDataFromServer({}, {});
    CurrencyManager::Instance()->Reset();
    NetworkEngine::instance().ResetForTests();
    townshot::UseNoTables();
  }
  static size_t EvolvesSent() {
    size_t sent = 0;
    for (const auto& request : NetworkEngine::instance().TorvRequests())
      sent += dynamic_cast<TorvProtocol::R_EvolveMonster*>(request.get()) ? 1 : 0;
    return sent;
  }
  std::string Toast() {
    auto* toast = MenuManagerTorv::Instance()->FindMenu<PopUI>();
    if (!toast) return "";
    return toast->Object().Find(PopUI::kTextPath)->GetComponent<Label>()->Text();
  }

  townshot::PictureStage stage{GetParam().width, GetParam().height};
  townshot::ShippedResources resources;
  platform::StandInAnalytics analytics;
  ScopedServices services{stage.With({.resources = &resources, .analytics = &analytics})};
  Player player{stage.Scene()};
};

TEST_P(MonsterEvolvePicture, AGeneAndFaithAddAStarOnceAndTheSpentFaithRefusesTheNext) {
  auto* screen = MenuManagerTorv::Instance()->CreateMenu<MonsterEvolveUI>(true);
  ASSERT_TRUE(screen);
  MonsterEvolveController& evolve = *screen->m_EvolveController;
  auto frostfin = std::make_shared<MonsterInfo>(kFrostfin, 15, 1, 0, 0, "", false);
  evolve.SetMonsterInfo(frostfin, true);
  screen->ShowScreen();
  const std::string size = std::to_string(GetParam().width) + "x" + std::to_string(GetParam().height);
  stage.Take("evolve-" + size + ".png", 0.8f);
  ASSERT_EQ(evolve.m_EvoBtnRoot->ChildCount(), 1) << "Frostfin's one way to its second star";
  EXPECT_EQ(evolve.m_UpgradeStatRows->m_CurrIdx, 7);

  player.Tap("EvolvePanel/Window/Body/Preview/Options/OptionTemplate(Clone)");
  stage.Frames(0.5f);
  player.Tap("\"Yes\"");
  EXPECT_EQ(frostfin->Stars(), 2) << "raised before the answer";
  EXPECT_EQ(EvolvesSent(), 1u);
  auto* effect = MenuManagerTorv::Instance()->FindMenu<EvolutionEffectUI>();
  ASSERT_TRUE(effect);
  stage.Take("evolve-effect-" + size + ".png", 5.0f);
  EXPECT_TRUE(effect->CanOnClickEnd) << "the values have faded in";

  // The answer takes the gene that was sent; the server's totals then take the faith.
  NetworkGame::OnResponseEvolveMonster.Raise(true, "");
  EXPECT_EQ(CardManager::Instance().GetConsumableCardNum(kMageGene), 1);
  NetworkGame::OnResponseEvolveMonster.Raise(true, "");
  EXPECT_EQ(CardManager::Instance().GetConsumableCardNum(kMageGene), 1) << "once";
  CurrencyManager::Instance()->SetFaith(0);

  auto other = std::make_shared<MonsterInfo>(kFrostfin, 15, 1, 0, 0, "", false);
  evolve.SetMonsterInfo(other, true);
  auto* option = evolve.m_EvoBtnRoot->Child(0).GetComponent<MonsterAwakeBtnSlot>();
  evolve.OnClickItemEvolve(option);
  EXPECT_NE(Toast().find("You need more of this item"), std::string::npos) << Toast();
  EXPECT_EQ(EvolvesSent(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Sizes, MonsterEvolvePicture,
                         ::testing::Values(Size{1280, 720}, Size{960, 720}, Size{2560, 1080}),
                         [](const auto& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
