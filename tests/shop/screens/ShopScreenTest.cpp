// The shop screen, made from the shipped layout over the shipped tables: which department it opens on, the
// rows of each department, the jumps to a row, the refills' prices (kept current while the shop is open), the
// showcase's turn of featured monsters, the back key during a crate opening and the way back to the battle
// preparation.

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "app/tutorial/TutorialManager.h"
#include "battle/agents/SovoAILibOstraAgent.h"
#include "campaign/BattleStatsManager.h"
#include "city/buildings/ResFlyIcon.h"
#include "city/scene/CityStatsManager.h"
#include "city/screens/ScreenFixture.h"
#include "datatables/ConfigLibInterface.h"
#include "datatables/DiamondPrices.h"
#include "datatables/texts/TextManager.h"
#include "engine/graphics/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/services/Services.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIImage.h"
#include "foundation/GameTime.h"
#include "net/transport/NetworkEngine.h"
#include "protocol/economy/ShopCommands.h"
#include "shop/currency/CurrencyManager.h"
#include "shop/screens/ShopData.h"
#include "shop/screens/ShopMSG.h"
#include "shop/screens/ShopRows.h"
#include "shop/store/ShopManager.h"
#include "support/battle/PackedTexts.h"
#include "ui/MenuManager.h"
#include "ui/boxes/MsgBoxScreens.h"
#include "ui/lists/ScrollList.h"

namespace {

using eShopTab = ShopData::eShopTab;
using eShopDisplayState = ShopData::eShopDisplayState;

class ShopScreen : public buildingtest::ScreenFixture {
 protected:
  ShopScreen() {
    UseEnglishTexts();
    ShopManager::Instance()->ParseMonsterDataFromServer(
        std::vector<TorvProtocol::CrateData>{{1, 1, kNow * 1000}, {2, 0, kNow * 1000}}, std::nullopt,
        std::nullopt);
  }
  ~ShopScreen() override {
    MenuManagerTorv::Instance()->Destroy();
    ShopManager::Instance()->InPveJumpToBuyStamina = false;
    BattleStatsManager::instance().SetBattleMode(eBattleMode::Pve);
    m_WithTexts.reset();
  }

  ShopData& Open() {
    ShopData* shop = MenuManagerTorv::Instance()->CreateMenu<ShopData>(true);
    if (!shop) throw std::runtime_error("the shop did not open");
    shop->ShowScreen();
    Run(0.2f);
    return *shop;
  }
  void Run(float seconds) {
    for (float t = 0; t < seconds; t += 1.0f / 30)
      Advance(33);
  }
  // The rows a department's list shows, in order.
  template <class Row>
  static std::vector<Row*> Rows(ShopData& shop, eShopTab tab) {
    std::vector<Row*> rows;
    for (const auto& item : shop.ListOf(tab)->itemsList) {
      if (item && item->Object().ActiveSelf()) rows.push_back(dynamic_cast<Row*>(item.Get()));
    }
    return rows;
  }
  static bool Shown(const engine::SceneObject* object) { return object && object->ActiveInHierarchy(); }
  static engine::Color DotLight(ShopData& shop, size_t dot) {
    return shop.MonsterDisplayDots.at(dot)->Find("pitchon")->GetComponent<engine::UIImage>()->GetColor();
  }
};

TEST_F(ShopScreen, OpensOnTheCratesFirstAndOnTheDepartmentLeftLastTime) {
  ShopData& shop = Open();
  EXPECT_EQ(shop.TabType, eShopTab::eMonster);
  std::vector<ScrollListItemMonsterCrate*> crates =
      Rows<ScrollListItemMonsterCrate>(shop, eShopTab::eMonster);
  ASSERT_EQ(crates.size(), ConfigLib::ConfigLibInterface::Instance().GetShopMonsterCrateDatas().size())
      << "one row a crate of the table, in its order";
  ASSERT_GE(crates.size(), 2u);
  EXPECT_EQ(crates[0]->CrateId(), 1);
  EXPECT_EQ(crates[0]->TxtTitle->Text(), "Monster Crate");
  EXPECT_TRUE(Shown(&crates[0]->BtnFree->Object())) << "a free opening is waiting";
  EXPECT_FALSE(Shown(&crates[0]->BtnBuy->Object()));
  EXPECT_EQ(crates[0]->TxtFreeCount->Text(), "1/1");
  EXPECT_EQ(crates[1]->TxtCountdown->Text(), "One monster guaranteed!") << "a crate without free openings";
  EXPECT_FALSE(Shown(crates[1]->m_RefillBar.Get()));
  EXPECT_EQ(crates[1]->TxtPrice->Text(), "120");
  EXPECT_TRUE(Shown(&crates[1]->BtnBuy->Object()));

  // The rules of the crates in the shop's own box.
  shop.OnOpenCrateOpeningRules();
  ASSERT_TRUE(shop.m_Messages);
  EXPECT_TRUE(Shown(shop.m_Messages->noButtonsMessage.window.Get()));
  EXPECT_EQ(shop.m_Messages->noButtonsMessage.title->Text(), "Crate-Opening rules");
  shop.m_Messages->OnCancel();

  // The shields are the offers the screen is configured with.
  shop.OnClickTab(int32_t(eShopTab::eShield));
  std::vector<ScrollListItemShield*> shields = Rows<ScrollListItemShield>(shop, eShopTab::eShield);
  ASSERT_EQ(shields.size(), shop.avliableShields.size());
  ASSERT_FALSE(shields.empty());
  EXPECT_EQ(shields[0]->TxtDays->Text(), "1 day");
  for (ScrollListItemShield* row : shields)
    EXPECT_FALSE(row->TxtTitle->Text().empty()) << "a title of its own";

  shop.OnClickTab(int32_t(eShopTab::eTreasure));
  EXPECT_EQ(shop.TabType, eShopTab::eTreasure);
  EXPECT_TRUE(Shown(shop.m_TabPanels[2].Get()));
  EXPECT_FALSE(Shown(shop.m_TabPanels[0].Get()));
  shop.OnClickCloseButton();
  Run(0.2f);
  ShopData& again = Open();
  EXPECT_EQ(&again, &shop) << "the screen is kept";
  EXPECT_EQ(again.TabType, eShopTab::eTreasure) << "it reopens where it was left";
}

TEST_F(ShopScreen, TheCardTabWantsAWorkingRuneLab) {
  ShopData& shop = Open();
  shop.OnClickTab(int32_t(eShopTab::eCard));
  EXPECT_EQ(shop.TabType, eShopTab::eMonster) << "no lab: the tab stays";
  auto* warning = MenuManagerTorv::Instance()->FindMenu<ScreenHandler_MsgPopupUI>();
  ASSERT_NE(warning, nullptr) << "and says why";
  EXPECT_EQ(warning->TxtContent->Text(), "Build a Rune Lab to recruit trainers.");
}

TEST_F(ShopScreen, ARecruitRowShowsItsTrainerWhatItTrainsAndItsPrice) {
  ShopManager::Instance()->ParseTcRecruitDataFromServer({{6000001, 1, 0}, {6000002, 2, 1}},
                                                        int32_t(kNow + 3600));
  ShopData& shop = Open();
  shop.RefreshTcPage(true);
  std::vector<ScrollListItemTrainerCard*> rows = Rows<ScrollListItemTrainerCard>(shop, eShopTab::eCard);
  ASSERT_EQ(rows.size(), ShopManager::Instance()->TCRecruitDatas.size());
  ASSERT_FALSE(rows.empty());
  const TCRecruitData& slot = ShopManager::Instance()->TCRecruitDatas.front();
  EXPECT_FALSE(rows[0]->TxtName->Text().empty());
  EXPECT_EQ(rows[0]->TxtDesc->Text(), slot.Description);
  EXPECT_FALSE(rows[0]->TxtDesc->Text().empty());
  EXPECT_EQ(rows[0]->TxtPrice->Text(), std::to_string(slot.Price));
}

// On every screen shape the crates' strip shows whole cards only: each card lies inside the strip's view or
// wholly beyond it, at the start and scrolled to the end. Where they all fit, all show.
TEST_F(ShopScreen, TheCratesStripShowsWholeCardsOnEveryScreen) {
  struct Case {
    int width, height;
    size_t shown;
  };
  for (const Case c : {Case{960, 720, 1}, Case{1280, 720, 2}, Case{2560, 1080, 3}}) {
    engine::Screen::SetWindowPixels(c.width, c.height);
    engine::Screen::SetResolution(c.width, c.height, false);
    MenuManagerTorv::Instance()->Destroy();
    ShopData& shop = Open();
    ScrollList& list = *shop.ListOf(eShopTab::eMonster);
    const auto rows = Rows<ScrollListItem>(shop, eShopTab::eMonster);
    ASSERT_EQ(rows.size(), 3u);
    const std::array<engine::Vec3, 4> view =
        list.Object().GetComponent<engine::RectTransform>()->WorldCorners();
    auto shownWhole = [&] {
      size_t whole = 0;
      for (ScrollListItem* row : rows) {
        const std::array<engine::Vec3, 4> card =
            row->Object().GetComponent<engine::RectTransform>()->WorldCorners();
        const bool inside = card[0].x >= view[0].x - 0.5f && card[2].x <= view[2].x + 0.5f;
        const bool beyond = card[2].x <= view[0].x + 0.5f || card[0].x >= view[2].x - 0.5f;
        EXPECT_TRUE(inside || beyond) << c.width << "x" << c.height << ": a card cut by the view's edge";
        whole += inside;
      }
      return whole;
    };
    EXPECT_EQ(shownWhole(), c.shown) << c.width << "x" << c.height;
    list.scrollRect->SetHorizontalNormalizedPosition(1);
    Run(0.1f);
    EXPECT_EQ(shownWhole(), c.shown) << c.width << "x" << c.height << ", scrolled to the end";
  }
  engine::Screen::SetWindowPixels(1280, 720);
  engine::Screen::SetResolution(1280, 720, false);
}

TEST_F(ShopScreen, AJumpScrollsTheTreasureListToTheRowOfItsResource) {
  ShopData& shop = Open();
  // Two store packs before the refills of the table.
  ShopData::TreasureData pack;
  pack.isIAP = true;
  pack.itemTitle = "Shop_Pack_Pouch_Title";
  shop.avliableTreasure = {pack, pack};
  shop.m_DataInitialized[size_t(eShopTab::eTreasure)] = true;
  ShopData::TreasureData refill;
  for (int32_t type : {62, 62, 62, 65, 63, 63, 63, 67}) {
    refill.itemSubType = type;
    refill.itemTargetPer = 100;
    refill.itemTitle = "Shop_Refill_Gold_Name";
    shop.avliableTreasure.push_back(refill);
  }
  ScrollList& list = *shop.ListOf(eShopTab::eTreasure);
  // A card and the gap the strip spreads between its cards on this screen.
  auto step = [&] {
    return list.sampleItem->Object().GetComponent<engine::RectTransform>()->AuthoredSize().x +
           list.distanceBetweenItems;
  };
  struct Case {
    int32_t type;
    float rows;
  };
  for (const Case& c :
       {Case{ShopData::kJumpFaith, 6}, Case{ShopData::kJumpGold, 2}, Case{ShopData::kJumpStamina, 5},
        Case{ShopData::kJumpKeys, 9}, Case{ShopData::kJumpDiamonds, 0}}) {
    shop.SetJumpPos(eShopTab::eTreasure, c.type);
    EXPECT_FLOAT_EQ(list.scrollContentGroup->AnchoredPosition().x, -c.rows * step()) << "type " << c.type;
  }
  EXPECT_EQ(shop.TabType, eShopTab::eTreasure);
  EXPECT_EQ(Rows<ScrollListItemTreasure>(shop, eShopTab::eTreasure).size(), 10u);
}

// Stamina and keys come back with time on the server's count whether or not their counters are on screen: a
// refill is priced on what has come back since their periods began, as the server prices it.
TEST_F(ShopScreen, ARefillCountsTheStaminaAndKeysRegainedSinceTheirPeriodsBegan) {
  CurrencyManager& currencies = *CurrencyManager::Instance();
  ConfigLib::ConfigLibInterface& tables = ConfigLib::ConfigLibInterface::Instance();
  CityStatsManager::getInst()->SetPlayerExp(0);  // level 1, whose stamina row the refill reads
  ASSERT_GE(CityStatsManager::getInst()->PlayerLevel(), 1);
  const ConfigLib::TableStaminaData* stamina =
      tables.GetTableStaminaDataByLevel(CityStatsManager::getInst()->PlayerLevel());
  const ConfigLib::TableKeyData* keys = tables.GetKeyData();
  ASSERT_NE(stamina, nullptr);
  ASSERT_NE(keys, nullptr);
  ASSERT_GT(stamina->Stamina, 5);
  ASSERT_GT(keys->MaxNum, 2);
  const auto now = static_cast<int32_t>(GameTime::GetSecTime());
  currencies.CurStaminaInfo().SetPoints(3);
  currencies.CurStaminaInfo().UpTime = now - 2 * stamina->RenewTime - 1;  // two points came back since
  currencies.StaminaBoughtTimes = 0;
  currencies.SetKeys(1);
  currencies.KeysUpTime = now - keys->RenewTime;  // one key came back this very second
  currencies.KeyBoughtTimes = 0;

  const ScrollListItemTreasure::RefillOffer refill = ScrollListItemTreasure::PriceRefill(65, 100);
  EXPECT_EQ(refill.amount, stamina->Stamina - 5);
  EXPECT_FLOAT_EQ(refill.price, float(stamina->Stamina - 5));
  const ScrollListItemTreasure::RefillOffer key = ScrollListItemTreasure::PriceRefill(67, 100);
  EXPECT_EQ(key.amount, keys->MaxNum - 2);
  EXPECT_FLOAT_EQ(key.price, float((keys->MaxNum - 2) * 10));
}

// A stamina or key refill the player cannot pay for is not offered, as a gold or faith one: its box would
// take the diamonds on the client and the server would refuse the purchase.
TEST_F(ShopScreen, AStaminaOrKeyRefillNeedsTheDiamondsItCosts) {
  CurrencyManager& currencies = *CurrencyManager::Instance();
  CityStatsManager::getInst()->SetPlayerExp(0);
  const int32_t staminaMax = currencies.StaminaLimit();
  const int32_t keyMax = currencies.GetKeyMaxCount();
  ASSERT_GT(staminaMax, 5);
  ASSERT_GT(keyMax, 1);
  const auto now = static_cast<int32_t>(GameTime::GetSecTime());
  currencies.CurStaminaInfo().SetPoints(staminaMax - 5);
  currencies.CurStaminaInfo().UpTime = now;
  currencies.StaminaBoughtTimes = 1;  // the second refill today: 5 points at 2 diamonds
  currencies.SetKeys(keyMax - 1);
  currencies.KeysUpTime = now;
  currencies.KeyBoughtTimes = 0;  // one key at 10 diamonds
  const struct {
    int32_t type;
    int32_t diamonds;
    bool usable;
  } cases[] = {{65, 9, false}, {65, 10, true}, {67, 9, false}, {67, 10, true}};
  for (const auto& c : cases) {
    currencies.SetDiamonds(c.diamonds);
    const ScrollListItemTreasure::RefillOffer offer = ScrollListItemTreasure::PriceRefill(c.type, 100);
    EXPECT_FLOAT_EQ(offer.price, 10.0f) << c.type;
    EXPECT_EQ(offer.usable, c.usable) << c.type << " with " << c.diamonds << " diamonds";
  }
}

// Gold still flying to its counter (a bubble collected just before) is already the player's on the server:
// a refill counted from the counter alone would ask the server for more than fills the store, and be
// refused.
TEST_F(ShopScreen, ARefillCountsTheGoldStillFlyingToTheCounter) {
  CurrencyManager& currencies = *CurrencyManager::Instance();
  currencies.GoldLimit = 16000;
  currencies.SetGold(8000);
  currencies.SetDiamonds(100000);
  ASSERT_NE(ResFlyIcon::Launch({0, 0, 0}, 62, 11, false), nullptr);
  ASSERT_EQ(ResFlyIcon::InFlight(62), 11);
  EXPECT_EQ(ScrollListItemTreasure::PriceRefill(62, 100).amount, 7989);
  // What flies past the limit lands at the limit: a full store has nothing to refill.
  currencies.SetGold(15995);
  EXPECT_EQ(ScrollListItemTreasure::PriceRefill(62, 100).amount, 0);
}

// The price follows the amount: both are reckoned from the store with the flying gold landed, as the server
// holds it, so the diamonds the client takes are the diamonds the server charges.
TEST_F(ShopScreen, ARefillIsPricedFromTheStoreWithTheFlyingGoldLanded) {
  CurrencyManager& currencies = *CurrencyManager::Instance();
  ConfigLib::ConfigLibInterface& tables = ConfigLib::ConfigLibInterface::Instance();
  currencies.GoldLimit = 16000;
  currencies.SetGold(1000);
  currencies.SetDiamonds(100000);
  ASSERT_NE(ResFlyIcon::Launch({0, 0, 0}, 62, 3000, false), nullptr);
  const int32_t landed = ConfigLib::FillToDiamond(tables, 62, 2, 16000, 4000, 0);
  ASSERT_NE(landed, ConfigLib::FillToDiamond(tables, 62, 2, 16000, 1000, 0))
      << "the fixture must tell them apart";
  const ScrollListItemTreasure::RefillOffer full = ScrollListItemTreasure::PriceRefill(62, 100);
  EXPECT_EQ(full.amount, 12000);
  EXPECT_EQ(int32_t(full.price), landed);
  const ScrollListItemTreasure::RefillOffer half = ScrollListItemTreasure::PriceRefill(62, 50);
  EXPECT_EQ(half.amount, 4000);
  EXPECT_EQ(int32_t(half.price), ConfigLib::FillToDiamond(tables, 62, 1, 16000, 4000, 0));
}

TEST_F(ShopScreen, ARefillOffersWhatIsMissingToItsShareAtItsPrice) {
  CurrencyManager& currencies = *CurrencyManager::Instance();
  currencies.GoldLimit = 10000;
  currencies.SetGold(6000);
  currencies.SetDiamonds(1000);
  EXPECT_EQ(ScrollListItemTreasure::PriceRefill(62, 50).amount, 0) << "already above half";
  EXPECT_FALSE(ScrollListItemTreasure::PriceRefill(62, 50).usable);
  currencies.SetGold(4000);
  const ScrollListItemTreasure::RefillOffer gold = ScrollListItemTreasure::PriceRefill(62, 50);
  EXPECT_EQ(gold.amount, 1000);
  EXPECT_FLOAT_EQ(gold.price, float(CurrencyManager::ResToDiamond(62, 1, 0)));
  EXPECT_TRUE(gold.usable);

  currencies.SetKeys(2);
  currencies.KeyBoughtTimes = 1;
  const int32_t keyMax = currencies.GetKeyMaxCount();
  ASSERT_GT(keyMax, 2);
  const ScrollListItemTreasure::RefillOffer keys = ScrollListItemTreasure::PriceRefill(67, 100);
  EXPECT_EQ(keys.amount, keyMax - 2);
  EXPECT_FLOAT_EQ(keys.price, float((keyMax - 2) * 2 * 10));
  currencies.SetKeys(keyMax);
  EXPECT_EQ(ScrollListItemTreasure::PriceRefill(67, 100).amount, 0);
  EXPECT_EQ(ScrollListItemTreasure::PriceRefill(64, 100).amount, 0) << "supplies are not refilled";

  // The row says "--" and greys its button when there is nothing to buy.
  currencies.SetGold(9000);
  ShopData& shop = Open();
  shop.OnClickTab(int32_t(eShopTab::eTreasure));
  Run(0.1f);
  std::vector<ScrollListItemTreasure*> rows = Rows<ScrollListItemTreasure>(shop, eShopTab::eTreasure);
  ScrollListItemTreasure* half = nullptr;
  for (size_t i = 0; i < shop.avliableTreasure.size(); ++i) {
    const ShopData::TreasureData& data = shop.avliableTreasure[i];
    if (!data.isIAP && data.itemSubType == 62 && data.itemTargetPer == 50) half = rows.at(i);
  }
  ASSERT_NE(half, nullptr);
  EXPECT_EQ(half->TxtTitle->Text(), "--");
  EXPECT_FALSE(half->m_RefillButton->GetComponent<engine::Button>()->IsInteractable());
}

// Gold earned while the shop is open (a harvest) must not leave the half-store row asking for what was
// missing before: the server fills to the share from what it holds, and refuses any other amount.
TEST_F(ShopScreen, ARefillRowFollowsTheTotalsAndBuysWhatTheServerReckons) {
  CurrencyManager& currencies = *CurrencyManager::Instance();
  currencies.GoldLimit = 10000;
  currencies.SetGold(3000);
  currencies.SetDiamonds(1000);
  ShopData& shop = Open();
  shop.OnClickTab(int32_t(eShopTab::eTreasure));
  Run(0.1f);
  std::vector<ScrollListItemTreasure*> rows = Rows<ScrollListItemTreasure>(shop, eShopTab::eTreasure);
  int32_t index = -1;
  for (size_t i = 0; i < shop.avliableTreasure.size(); ++i) {
    const ShopData::TreasureData& data = shop.avliableTreasure[i];
    if (!data.isIAP && data.itemSubType == 62 && data.itemTargetPer == 50) index = int32_t(i);
  }
  ASSERT_GE(index, 0);
  ScrollListItemTreasure& half = *rows.at(size_t(index));
  const ShopData::TreasureData& data = shop.avliableTreasure.at(size_t(index));
  ASSERT_EQ(data.itemAmount, 2000);
  const std::string before = half.TxtTitle->Text();

  auto sandboxPrice = [&currencies] {
    return ConfigLib::FillToDiamond(ConfigLib::ConfigLibInterface::Instance(), 62, 1, currencies.GoldLimit,
                                    currencies.Gold(), 0);
  };
  auto exchanges = [] {
    int n = 0;
    for (const auto& request : NetworkEngine::instance().TorvRequests())
      if (dynamic_cast<TorvProtocol::R_ResExchange*>(request.get())) ++n;
    return n;
  };
  auto box = [] { return MenuManagerTorv::Instance()->FindMenu<ScreenHandler_MsgBoxUI>(); };

  currencies.SetGold(3788);
  Run(0.1f);
  EXPECT_EQ(data.itemAmount, 1212) << "the row offers what is missing now";
  EXPECT_NE(half.TxtTitle->Text(), before);
  EXPECT_NE(half.TxtTitle->Text().find("1212"), std::string::npos) << half.TxtTitle->Text();
  EXPECT_EQ(half.TxtPrice->Text(), std::to_string(int32_t(data.itemPrice)));

  // Totals that move while the box is open: its yes would ask for a fill the server no longer reckons, so it
  // buys nothing, and the row shows the new offer.
  const int sentBefore = exchanges();
  shop.OnPurchaseTreasure(index);
  ASSERT_NE(box(), nullptr);
  EXPECT_NE(box()->TxtContent->Text().find("1212"), std::string::npos) << box()->TxtContent->Text();
  currencies.SetGold(4000);
  box()->onClickConfirm();
  EXPECT_EQ(exchanges(), sentBefore);
  EXPECT_EQ(currencies.Diamonds(), 1000);
  EXPECT_EQ(currencies.Gold(), 4000);
  EXPECT_EQ(data.itemAmount, 1000);

  // Unchanged totals: the request is the server's own reckoning, fill and price.
  const int32_t price = sandboxPrice();
  shop.OnPurchaseTreasure(index);
  ASSERT_NE(box(), nullptr);
  box()->onClickConfirm();
  ASSERT_EQ(exchanges(), sentBefore + 1);
  auto* exchange =
      dynamic_cast<TorvProtocol::R_ResExchange*>(NetworkEngine::instance().TorvRequests().back().get());
  ASSERT_NE(exchange, nullptr);
  EXPECT_EQ(exchange->cBuyId, 62);
  EXPECT_EQ(exchange->cBuyNum, 5000 - 4000);
  EXPECT_EQ(currencies.Diamonds(), 1000 - price);
  EXPECT_EQ(currencies.Gold(), 5000);
}

TEST_F(ShopScreen, TheShowcaseTurnsThroughTheFeaturedMonstersEveryFourSeconds) {
  ShopData& shop = Open();
  const size_t featured = shop.m_AllMonsterDisplayList.size();
  ASSERT_GE(featured, 3u);
  for (size_t i = 0; i < shop.MonsterDisplayDots.size(); ++i)
    EXPECT_EQ(shop.MonsterDisplayDots[i]->ActiveSelf(), i < featured) << "dot " << i;
  ASSERT_TRUE(shop.m_DisplayAgent) << "the first featured monster stands in the showcase";
  EXPECT_EQ(shop.m_DisplayIdx, 0);
  EXPECT_EQ(DotLight(shop, 0), (engine::Color{1, 1, 1, 0.5f}));
  EXPECT_EQ(DotLight(shop, 1), (engine::Color{0, 0, 0, 0.5f}));
  const std::string first = shop.TxtMonName->Text();

  Run(3.5f);
  EXPECT_EQ(shop.m_DisplayIdx, 0) << "still on show";
  Run(0.7f);
  EXPECT_EQ(shop.m_DisplayIdx, 1);
  EXPECT_EQ(DotLight(shop, 1), (engine::Color{1, 1, 1, 0.5f}));
  EXPECT_EQ(DotLight(shop, 0), (engine::Color{0, 0, 0, 0.5f}));
  EXPECT_NE(shop.TxtMonName->Text(), first);
  EXPECT_TRUE(shop.m_DisplayAgent);
  Run(4.1f);
  EXPECT_EQ(shop.m_DisplayIdx, 2);

  // A crate opening stands the cycle still.
  shop.m_State = ShopData::eShopState::Result;
  Run(5);
  EXPECT_EQ(shop.m_DisplayIdx, 2);
  EXPECT_FALSE(shop.m_DisplayAgent->Object().ActiveSelf()) << "hidden behind the opening";
  shop.m_State = ShopData::eShopState::Idle;

  shop.OnClickTab(int32_t(eShopTab::eTreasure));
  EXPECT_FALSE(shop.m_DisplayAgent) << "the treasure has no showcase";
  shop.OnClickTab(int32_t(eShopTab::eMonster));
  EXPECT_EQ(shop.m_DisplayIdx, 0) << "back to the first";
  EXPECT_EQ(shop.TxtMonName->Text(), first);
}

TEST_F(ShopScreen, AnEmptyFeaturedListShowsNoModelAndNoDots) {
  ShopData& shop = Open();
  shop.OnClickTab(int32_t(eShopTab::eTreasure));
  shop.m_AllMonsterDisplayList.clear();
  shop.OnClickTab(int32_t(eShopTab::eMonster));
  Run(9);
  EXPECT_FALSE(shop.m_DisplayAgent);
  EXPECT_EQ(shop.m_DisplayIdx, 0);
}

TEST_F(ShopScreen, ACrateRowTakesOneTapInTwoSecondsAndOnlyTheTutorialsCrateBeforeItsEnd) {
  ShopData& shop = Open();
  std::vector<ScrollListItemMonsterCrate*> crates =
      Rows<ScrollListItemMonsterCrate>(shop, eShopTab::eMonster);
  ASSERT_GE(crates.size(), 2u);
  GachaData* crate = ShopManager::Instance()->GetMonsterGachaData(1);
  ASSERT_TRUE(crate);
  // Each tap below finds a free opening and the shop idle, so only the row's gate can turn it away.
  const auto tapFree = [&](ScrollListItemMonsterCrate& row) {
    crate->CurFreeChances = 1;
    shop.m_State = ShopData::eShopState::Idle;
    row.OnClickFree();
    return shop.m_State == ShopData::eShopState::WaitDataReady;
  };
  EXPECT_TRUE(tapFree(*crates[0]));
  Run(1.5f);
  EXPECT_FALSE(tapFree(*crates[0])) << "a second tap within 2 s";
  Run(0.6f);
  EXPECT_TRUE(tapFree(*crates[0])) << "the block lifted after 2 s";

  Run(2.1f);
  TutorialManager::Instance()->Reset();
  EXPECT_FALSE(tapFree(*crates[0])) << "before the tutorial's end, not the tutorial's crate";
  TutorialManager::Instance()->ParseDataFromServer(TutorialManager::kAllFinishedStep);
  MsgBox::Instance().CloseWaitingHint();
}

TEST_F(ShopScreen, TheBackKeyWaitsForACrateOpeningAndThenClosesAsTheCloseButtonDoes) {
  BattleStatsManager::instance().SetBattleMode(eBattleMode::Pve);
  ShopManager::Instance()->InPveJumpToBuyStamina = true;
  ShopData& shop = Open();
  shop.m_State = ShopData::eShopState::ShowEntry;
  EXPECT_TRUE(shop.HandleDeviceBack()) << "taken";
  Run(0.2f);
  EXPECT_TRUE(shop.UIEnabled()) << "and nothing happens";
  EXPECT_TRUE(ShopManager::Instance()->InPveJumpToBuyStamina);

  shop.m_State = ShopData::eShopState::Idle;
  EXPECT_TRUE(shop.HandleDeviceBack());
  Run(0.2f);
  EXPECT_FALSE(shop.UIEnabled());
  EXPECT_FALSE(ShopManager::Instance()->InPveJumpToBuyStamina) << "the jump back to the battle is over";
  EXPECT_FALSE(shop.m_DisplayAgent);
}

}  // namespace
