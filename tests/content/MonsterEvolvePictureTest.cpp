// The evolve screen and the evolution's effect screen over the test town with their English texts:
// Frostfin at level 15 with one star, holding one mage gene and 1,000 faith (evolve-<size>.png), then the
// gene pressed and the question answered yes (evolve-effect-<size>.png), at 1280 x 720, 960 x 720 and
// 2560 x 1080. The star rises and the gene and faith are paid on the record at once, one evolve command goes
// out, and its answer takes nothing more; a second press with the faith spent gets the item warning and sends
// nothing.

#include <memory>
#include <string>

#include "collection/model/MonsterInfo.h"
#include "collection/model/ShippedIds.h"
#include "collection/ui/upgrade/EvolutionEffectUI.h"
#include "collection/ui/upgrade/MonsterEvolveController.h"
#include "collection/ui/upgrade/UpgradeStatRowsController.h"
#include "content/CollectionScreenStage.h"
#include "net/facade/NetworkGame.h"
#include "protocol/economy/MonsterCommands.h"

namespace {

using namespace engine;

using collectiontest::kFrostfin;
constexpr int kMageGene = 2004;

class MonsterEvolvePicture : public townshot::CollectionScreenStage {
 protected:
  void SetUp() override {
    CollectionScreenStage::SetUp();
    Hold({{kMageGene, 2}});
    CurrencyManager& currencies = *CurrencyManager::Instance();
    currencies.FaithLimit = 5000;
    currencies.SetFaith(1000);
  }
};

TEST_P(MonsterEvolvePicture, AGeneAndFaithAddAStarOnceAndTheSpentFaithRefusesTheNext) {
  auto* screen = MenuManagerTorv::Instance()->CreateMenu<MonsterEvolveUI>(true);
  ASSERT_TRUE(screen);
  MonsterEvolveController& evolve = *screen->m_EvolveController;
  auto frostfin = std::make_shared<MonsterInfo>(kFrostfin, 15, 1, 0, 0, "", false);
  evolve.SetMonsterInfo(frostfin, true);
  screen->ShowScreen();
  stage.Take(Shot("evolve"), 0.8f);
  ASSERT_EQ(evolve.m_EvoBtnRoot->ChildCount(), 1) << "Frostfin's one way to its second star";
  EXPECT_EQ(evolve.m_UpgradeStatRows->m_CurrIdx, 7);

  player.Tap("EvolvePanel/Window/Body/Preview/Options/OptionTemplate(Clone)");
  stage.Frames(0.5f);
  player.Tap("\"Yes\"");
  EXPECT_EQ(frostfin->Stars(), 2) << "raised before the answer";
  EXPECT_EQ(Sent<TorvProtocol::R_EvolveMonster>(), 1u);
  auto* effect = MenuManagerTorv::Instance()->FindMenu<EvolutionEffectUI>();
  ASSERT_TRUE(effect);
  player.RunFrames(150);  // the player's frames, which also let go of the finger that said yes
  stage.Take(Shot("evolve-effect"), 0);
  EXPECT_TRUE(effect->CanOnClickEnd) << "the values have faded in";
  // This town runs no simulation, so no model stands in the scene; the tap ends the screen all the same.
  player.Tap("EvolutionEffectUI/Catch");
  player.RunFrames(3);
  EXPECT_FALSE(MenuManagerTorv::Instance()->FindMenu<EvolutionEffectUI>());

  EXPECT_EQ(CardManager::Instance().GetConsumableCardNum(kMageGene), 1) << "the gene is paid as it is sent";
  EXPECT_EQ(CurrencyManager::Instance()->Faith(), 0) << "and the faith";
  NetworkGame::OnResponseEvolveMonster.Raise(true, "");
  EXPECT_EQ(CardManager::Instance().GetConsumableCardNum(kMageGene), 1) << "the answer takes nothing more";

  auto other = std::make_shared<MonsterInfo>(kFrostfin, 15, 1, 0, 0, "", false);
  evolve.SetMonsterInfo(other, true);
  auto* option = evolve.m_EvoBtnRoot->Child(0).GetComponent<MonsterAwakeBtnSlot>();
  evolve.OnClickItemEvolve(option);
  EXPECT_NE(Toast().find("You need more of this item"), std::string::npos) << Toast();
  EXPECT_EQ(Sent<TorvProtocol::R_EvolveMonster>(), 1u);
}

TORV_COLLECTION_SCREEN_SIZES(MonsterEvolvePicture);

}  // namespace
