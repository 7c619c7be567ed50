// The raid globe with the shipped layouts and texts over the test town, at 1280 x 720, 960 x 720 and
// 2560 x 1080: three towns on the globe, the first selected with its summary, loot, rewards and one defender,
// battle preparation's team below the globe. The opponent's panels lie inside the screen, clear of the
// team and of the search.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "app/tutorial/TutorialManager.h"
#include "campaign/BattleStatsManager.h"
#include "campaign/PVPManager.h"
#include "campaign/pvp/PvpListController.h"
#include "campaign/screens/MonsterSelectorUI.h"
#include "content/PictureStage.h"
#include "content/ShippedContent.h"
#include "content/TownShot.h"
#include "datatables/texts/TextManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/services/Services.h"
#include "engine/ui/RectTransform.h"
#include "net/transport/NetworkEngine.h"
#include "ui/CanvasGroupRevealer.h"
#include "ui/MenuManager.h"

namespace {

using namespace engine;

using townshot::ScreenSize;

// Only the id, name and gold differ between towns. The defense holds one monster so that the
// opponent's panel has a defender to show; Cards is set but left at its default.
TorvProtocol::OpponentData Town(int32_t uid, const char* name, int32_t gold) {
  TorvProtocol::OpponentData town;
  town.Uid = uid;
  town.NickName = name;
  town.Avatar = "3";
  town.Level = 7;
  town.AName = "";
  town.ASymbol = "";
  town.LootGold = gold;
  town.LootSupplies = 40;
  town.LootFaith = 25;
  town.WinRep = 12;
  town.LossRep = 5;
  town.Reputation = 240;
  town.RewardMedals = 3;
  town.Cards.emplace();
  town.Defense = std::vector<TorvProtocol::MonsterDataSimple>{{4, 12, 2}};
  return town;
}

class RaidGlobePicture : public ::testing::TestWithParam<ScreenSize> {
 protected:
  void SetUp() override {
    townshot::UseShippedTables();
    stage = townshot::PictureStage::Open(GetParam().width, GetParam().height);
    if (!stage) GTEST_SKIP() << "no offscreen device";
    services.emplace(stage->With({.resources = &resources}));
    ASSERT_TRUE(TextManager::GetInstance().LoadLanguage(TextManager::EN));
    // The tutorial is marked finished, the raid introduction with it, so that neither takes part
    // in the picture.
    TutorialManager::Instance()->ParseDataFromServer(TutorialManager::kAllFinishedStep);
    TutorialManager::Instance()->FinishPvpIntro = true;
    PVPManager::getInst()->CurrentSearchCost = 100;
    PVPManager::getInst()->m_PVPOpenType = PVPManager::PVP_OPEN_TYPE::NORMAL;
    BattleStatsManager& battle = BattleStatsManager::instance();
    battle.SetBattleMode(eBattleMode::Pvp);
    // The globe takes its towns from this list; the three entries become the three markers the
    // test counts.
    battle.AllPvpOppDatas = {Town(7, "Mayor Wren", 640), Town(8, "Odo", 120), Town(9, "Pell", 90)};
  }
  // Runs after a skip too, where services and stage are empty and their resets do nothing. The
  // menus go while the stage still stands, and the services go before the stage, because they
  // point to its settings store.
  void TearDown() override {
    BattleStatsManager::instance().AllPvpOppDatas.clear();
    BattleStatsManager::instance().SetBattleMode(eBattleMode::Pve);
    MenuManagerTorv::Instance()->Reset();
    NetworkEngine::instance().ResetForTests();
    services.reset();
    stage.reset();
    townshot::UseNoTables();
  }
  // Index 0 is the bottom left corner and index 2 the top right, so these two give all four edges.
  static std::array<Vec3, 4> Corners(const SceneObject& object) {
    return object.GetComponent<RectTransform>()->WorldCorners();
  }
  // The rectangle's corners lie within the other's.
  static void ExpectInside(const SceneObject& inner, const SceneObject& outer) {
    const auto in = Corners(inner);
    const auto out = Corners(outer);
    // Half a unit of slack takes up rounding: with the outer left edge at 100, an inner edge at
    // 99.5 passes and one at 99.4 fails.
    EXPECT_GE(in[0].x, out[0].x - 0.5f) << inner.Name();
    EXPECT_GE(in[0].y, out[0].y - 0.5f) << inner.Name();
    EXPECT_LE(in[2].x, out[2].x + 0.5f) << inner.Name();
    EXPECT_LE(in[2].y, out[2].y + 0.5f) << inner.Name();
  }
  // The first rectangle ends left of the second.
  static void ExpectLeftOf(const SceneObject& left, const SceneObject& right) {
    // Compares x only; rectangles that touch, or overlap by up to half a unit, still pass.
    EXPECT_LE(Corners(left)[2].x, Corners(right)[0].x + 0.5f) << left.Name() << " reaches " << right.Name();
  }

  std::unique_ptr<townshot::PictureStage> stage;
  townshot::ShippedResources resources;
  std::optional<ScopedServices> services;
};

TEST_P(RaidGlobePicture, ThreeTownsTheFirstSelected) {
  auto* screen = MenuManagerTorv::Instance()->CreateMenu<PvpUI>(true);
  ASSERT_NE(screen, nullptr);
  // The test drives the opening itself: the list is set up for the normal open type first, then
  // the panel is initialised and shown.
  screen->m_PvpListController->InitByOpenType(PVPManager::PVP_OPEN_TYPE::NORMAL);
  screen->m_PvpPanel->Init();
  screen->m_PvpPanel->ShowPanel();
  // With the half second in Take, about two seconds pass before the picture, so the panels are
  // measured after they have opened.
  stage->Frames(1.5f);
  stage->Take(std::string("raid-globe") + GetParam().suffix + ".png", 0.5f);
  PvpListController& list = *screen->m_PvpListController;
  ASSERT_EQ(list.Markers().size(), 3u);
  SceneObject& panel = screen->m_PvpPanel->Object();
  SceneObject& opponent = *panel.Find("Opponent");
  ExpectInside(opponent, panel);
  ExpectInside(*panel.Find("Search"), panel);
  ExpectLeftOf(*panel.Find("Search"), opponent);
  // The test never creates the selector: it has to be there because opening the raid panel brought
  // up the team.
  auto* selector = MenuManagerTorv::Instance()->FindMenu<MonsterSelectorUI>();
  ASSERT_NE(selector, nullptr);
  ASSERT_TRUE(selector->m_MonsterSelectorPanel->IsShown());
  ExpectLeftOf(selector->m_MonsterSelectorPanel->Object(), opponent);
}

INSTANTIATE_TEST_SUITE_P(Sizes, RaidGlobePicture, ::testing::ValuesIn(townshot::kScreenSizes),
                         townshot::ScreenSizeName);

}  // namespace
