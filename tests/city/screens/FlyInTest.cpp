/*
 * Follows rewards from the spot in the city where they are collected to their place on the main
 * screen. ResFlyIcon::Launch puts an icon on the main panel, which rises, flies to the gold
 * counter or the bag, and credits the amount on landing; a trainer card goes to the portrait and
 * leaves the gold as it was. The tests step time frame by frame and look at positions, totals and
 * draw order between the steps, so their waits depend on how long each stage of the flight lasts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "city/buildings/ResFlyIcon.h"
#include "city/screens/ScreenFixture.h"
#include "city/screens/ScreenHandler_MainUI.h"
#include "collection/model/CardManager.h"
#include "collection/ui/StorableItems.h"
#include "collection/ui/TcFlyCtrl.h"
#include "engine/graphics/DrawList.h"
#include "engine/graphics/RenderPipeline.h"
#include "engine/graphics/Screen.h"
#include "engine/graphics/Sprite.h"
#include "engine/scene/SceneObject.h"
#include "engine/templates/TemplateLibrary.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "platform/ImageCodec.h"
#include "protocol/records/CardRecords.h"
#include "shop/currency/CurrencyManager.h"
#include "ui/CanvasGroupRevealer.h"
#include "ui/MenuManager.h"

namespace {

constexpr int32_t kGold = 62;
constexpr int32_t kSupplies = 64;
constexpr int32_t kMedal = 66;
constexpr int32_t kGene = 2001;
constexpr int32_t kRuby = 50100;
// An id without a picture, for the case in which the icon has nothing to draw but the item must
// still be counted.
constexpr int32_t kUnlisted = 987654;

// The main screen over the building tests' city, with rewards flying into it.
class FlyIn : public buildingtest::ScreenFixture {
 protected:
  // The screen has to exist before a launch, since the icons are its panel's children and their
  // targets are its counters. The gold limit leaves ample room for the amounts credited here.
  FlyIn() {
    m_Main = MenuManagerTorv::Instance()->CreateMenu<ScreenHandler_MainUI>(true);
    CurrencyManager::Instance()->GoldLimit = 100000;
    Run(0.5f);  // the layout settles
  }
  ~FlyIn() override { MenuManagerTorv::Instance()->Destroy(); }

  // Time passes in steps of 33 milliseconds, so that the flight is played through as in a running
  // game; Run(0.45f) makes 14 steps, or 462 milliseconds.
  void Run(float seconds) {
    for (float t = 0; t < seconds; t += 1.0f / 30)
      Advance(33);
  }
  // The flying icons on the main panel, in the order they were made.
  std::vector<engine::SceneObject*> Icons() const {
    // The panel has other children too, so the icons are picked out by their component. The
    // pointers are good just until an icon lands, so the list is fetched anew after each wait.
    std::vector<engine::SceneObject*> icons;
    for (engine::SceneObject* child : m_Main->m_MainPanel->Object().Children())
      if (child->GetComponent<ResFlyIcon>()) icons.push_back(child);
    return icons;
  }
  static std::string NumText(engine::SceneObject& icon) {
    return icon.Find("Num")->GetComponent<engine::Label>()->Text();
  }
  // Depth is left out: only the place on the screen matters.
  static float Distance(engine::Vec3 a, engine::Vec3 b) { return std::hypot(a.x - b.x, a.y - b.y); }

  ScreenHandler_MainUI* m_Main = nullptr;
};

TEST_F(FlyIn, GoldRisesFliesIntoItsCounterAndCountsOnlyWhenItLands) {
  ASSERT_NE(m_Main, nullptr);
  CurrencyManager& totals = *CurrencyManager::Instance();
  const int32_t before = totals.Gold();
  ResFlyIcon::Launch({20, 0, 20}, kGold, 250, false);
  ASSERT_EQ(Icons().size(), 1u);
  engine::SceneObject& icon = *Icons().front();
  EXPECT_EQ(NumText(icon), "+250");
  EXPECT_NE(icon.Find("Img")->GetComponent<engine::UIImage>()->GetSprite(), nullptr);
  const engine::Vec3 dest = m_Main->GetResFlyIconFinalPos(kGold);
  EXPECT_EQ(Distance(dest, m_Main->DestGold->Position()), 0);

  Run(0.45f);  // risen and about to fly
  // Measured after the rise, so that the comparison below covers the flight alone.
  const float risenGap = Distance(icon.Position(), dest);
  Run(0.8f);
  // About 1.25 seconds in, the icon is still there but past half of its way, and the total hasn't
  // moved yet.
  ASSERT_EQ(Icons().size(), 1u);
  EXPECT_LT(Distance(icon.Position(), dest), risenGap / 2) << "it flies to the gold counter";
  EXPECT_EQ(totals.Gold(), before) << "nothing is counted on the way";
  Run(0.3f);
  EXPECT_TRUE(Icons().empty());
  EXPECT_EQ(totals.Gold(), before + 250);
  // The burst hangs on the panel and not on the icon, which is already gone by now.
  EXPECT_NE(m_Main->m_MainPanel->Object().Find("fx_spoils_effect(Clone)"), nullptr)
      << "a burst where it landed";
  Run(1);
  EXPECT_EQ(m_Main->m_MainPanel->Object().Find("fx_spoils_effect(Clone)"), nullptr)
      << "the burst goes by itself";
}

TEST_F(FlyIn, ItemsShowTheirCountFlyToTheBagAndAnUnlistedIdStillCounts) {
  struct Case {
    int32_t id;
    bool hideNum;
    const char* text;
    bool picture;
  };
  // Medals and supplies read "+3" and the other ids "x3". The ruby row hides its number, and the
  // unlisted id has no picture.
  const Case cases[] = {
      {kMedal, false, "+3", true}, {kSupplies, false, "+3", true},  {kGene, false, "x3", true},
      {kRuby, true, "x3", true},   {kUnlisted, false, "x3", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    // Taken anew for each row, so that the check is on the gain of 3 whatever the player held
    // before.
    const int32_t before = CardManager::Instance().GetConsumableCardNum(c.id);
    const int32_t supplies = CurrencyManager::Instance()->Supplies();
    ResFlyIcon::Launch({20, 0, 20}, c.id, 3, c.hideNum);
    ASSERT_EQ(Icons().size(), 1u);
    engine::SceneObject& icon = *Icons().front();
    EXPECT_EQ(NumText(icon), c.text);
    // A hidden number still gets its text; just its object is switched off.
    EXPECT_EQ(icon.Find("Num")->ActiveSelf(), !c.hideNum);
    auto* image = icon.Find("Img")->GetComponent<engine::UIImage>();
    EXPECT_EQ(image->GetSprite() != nullptr, c.picture);
    // An image without a sprite is switched off as well.
    EXPECT_EQ(image->Enabled(), c.picture);
    if (c.id == kMedal) {
      EXPECT_EQ(image->GetSprite()->name, "Medal");
    }
    EXPECT_EQ(Distance(m_Main->GetResFlyIconFinalPos(c.id), m_Main->DestInventory->Position()), 0);
    Run(1.5f);
    EXPECT_TRUE(Icons().empty());
    EXPECT_EQ(CardManager::Instance().GetConsumableCardNum(c.id), before + 3);
    // Supplies launched this way raise the card count by 3 and leave the currency total alone.
    EXPECT_EQ(CurrencyManager::Instance()->Supplies(), supplies) << "what flies to the bag is a card";
  }
}

// The second launch must neither replace the first icon nor merge with it: two icons fly, and 100
// and 40 make 140.
TEST_F(FlyIn, TwoCollectionsInOneFrameFlyApartAndBothCount) {
  CurrencyManager& totals = *CurrencyManager::Instance();
  const int32_t before = totals.Gold();
  ResFlyIcon::Launch({20, 0, 20}, kGold, 100, false);
  ResFlyIcon::Launch({24, 0, 18}, kGold, 40, false);
  EXPECT_EQ(Icons().size(), 2u);
  Run(1.5f);
  EXPECT_TRUE(Icons().empty());
  EXPECT_EQ(totals.Gold(), before + 140);
}

// The same main screen's sample-content switch: the item tester comes from its template; the shop's sample
// grids have no harness, so their panel handlers only warn.
TEST_F(FlyIn, TheSampleContentSwitchMakesTheItemTesterAndTheShopGridHandlersOnlyWarn) {
  EXPECT_EQ(m_Scene.Find("MenuTester(Clone)"), nullptr) << "off by default";
  m_Main->InitTesters();
  ASSERT_NE(m_Main->m_ItemPanelTester, nullptr);
  EXPECT_TRUE(m_Main->m_ItemPanelTester->m_EnableForTesting);
  // Counting from here keeps earlier warnings out of the result; the two calls below add one each.
  const int before = m_Log.Count(engine::LogLevel::eWarning, "ShopTester");
  m_Main->PopulateShieldsPanel(*m_Main->m_MainPanel);
  m_Main->ClearTreasuresPanel(*m_Main->m_MainPanel);
  EXPECT_EQ(m_Log.Count(engine::LogLevel::eWarning, "ShopTester"), before + 2);
}

TEST_F(FlyIn, ATrainerCardGrowsInTheMiddleThenShrinksIntoThePortraitAndCreditsNothing) {
  TorvProtocol::TrainerCardInfo card;
  card.TrainerId = 1;
  card.Star = 3;
  card.Type = 2;
  const int32_t gold = CurrencyManager::Instance()->Gold();
  engine::SceneObject* flying = m_Main->CreateTcFlyIcon({20, 0, 20}, card);
  ASSERT_NE(flying, nullptr);
  auto* face = flying->GetComponent<TcFlyCtrl>();
  ASSERT_NE(face, nullptr);
  ASSERT_EQ(face->Stars.size(), 5u);
  // Stars light up from the left: a card with 3 stars shows entries 0 to 2 of the five.
  for (size_t j = 0; j < face->Stars.size(); ++j)
    EXPECT_EQ(face->Stars[j]->ActiveSelf(), j < 3) << "star " << j;
  ASSERT_EQ(face->ImgType.size(), 4u);
  // Types count from one and badges from zero, so type 2 shows the badge at index 1.
  for (size_t i = 0; i < face->ImgType.size(); ++i)
    EXPECT_EQ(face->ImgType[i]->Object().ActiveSelf(), i == 1) << "type badge " << i;
  // The card destroys itself at the end of its flight. This reference then turns false, where the
  // plain pointer would be left dangling.
  engine::Ref<engine::SceneObject> held(flying);
  Run(0.9f);  // grown in the middle, waiting
  ASSERT_TRUE(held);
  EXPECT_NEAR(held->LocalScale().x, 1.5f, 0.01f);
  const engine::Vec2 middle = held->GetComponent<engine::RectTransform>()->AnchoredPosition();
  // An anchored position near zero, within one unit, is the middle of the screen.
  EXPECT_NEAR(middle.x, 0, 1);
  EXPECT_NEAR(middle.y, 0, 1);
  Run(1.4f);
  EXPECT_FALSE(held) << "gone into the portrait";
  EXPECT_EQ(CurrencyManager::Instance()->Gold(), gold);
}

// A window opened over the main screen does not hide a reward in flight: the resource draws last of all, the
// trainer card just above the main screen.
TEST_F(FlyIn, RewardsFlyOnCanvasesOfTheirOwnAboveAnOpenWindow) {
  engine::SceneObject* root = MenuManagerTorv::Instance()->GetRootTransform();
  ASSERT_NE(root, nullptr);
  engine::SceneObject& window = m_Scene.Create("Window", root);
  window.AddComponent<engine::RectTransform>().SetSizeDelta({960, 640});
  window.AddComponent<engine::UIImage>();
  // An order of 30 puts the window between the two rewards, above the trainer card's 2 and below
  // the resource's 10000.
  window.AddComponent<engine::Canvas>().SetSortOrder(30);
  ResFlyIcon::Launch({20, 0, 20}, kGold, 250, false);
  TorvProtocol::TrainerCardInfo card;
  card.TrainerId = 1;
  card.Star = 3;
  engine::SceneObject* tc = m_Main->CreateTcFlyIcon({20, 0, 20}, card);
  ASSERT_EQ(Icons().size(), 1u);
  ASSERT_NE(tc, nullptr);
  // Long enough for both canvases to be set up, and short enough that neither reward has landed.
  Run(0.2f);

  const struct {
    engine::SceneObject* flying;
    int order;
  } cases[] = {{Icons().front(), 10000}, {tc, 2}};
  for (const auto& [flying, order] : cases) {
    auto* canvas = flying->GetComponent<engine::Canvas>();
    ASSERT_NE(canvas, nullptr);
    // Without the override a nested canvas would sort along with its parent, and its own order
    // would have no effect.
    EXPECT_TRUE(canvas->OverrideSorting());
    EXPECT_EQ(canvas->SortOrder(), order);
  }
  engine::DrawList list = engine::RenderPipeline::Build();
  ASSERT_FALSE(list.passes.empty());
  std::vector<int> orders;
  // The items are in the order they are drawn, so the last one lies on top.
  for (const engine::DrawItem& item : list.passes.back().transparent)
    orders.push_back(item.sortOrder);
  ASSERT_FALSE(orders.empty());
  EXPECT_EQ(orders.back(), 10000) << "the resource is drawn over the window";
  // The trainer card must really be in the list; its canvas settings alone wouldn't show that it
  // is drawn.
  EXPECT_NE(std::find(orders.begin(), orders.end(), 2), orders.end());
  EXPECT_TRUE(std::is_sorted(orders.begin(), orders.end()));
}

}  // namespace
