// What the shop sells for diamonds, gold and medals: refills of gold, faith, stamina and keys, shields, the
// trainer recruit list and its purchases, medal goods in their periods, and the starter pack.

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "datatables/ConfigLibInterface.h"
#include "datatables/DiamondPrices.h"
#include "protocol/battle/PvpCommands.h"
#include "protocol/city/CityCommands.h"
#include "protocol/economy/KeyCommands.h"
#include "protocol/economy/ShopCommands.h"
#include "protocol/economy/StaminaCommands.h"
#include "protocol/session/AccountCommands.h"
#include "support/SandboxProcess.h"
#include "support/SourceTree.h"
#include "support/battle/ContentBattle.h"

namespace sandbox_test {
namespace {

using namespace TorvProtocol;

constexpr int64_t kDayMs = 86'400'000;

class ShopPurchases : public ::testing::Test {
 protected:
  explicit ShopPurchases(const char* account = "starter")
      : sandbox({"--control", "--account", account}), client(sandbox) {
    EXPECT_EQ(client.LogIn("device-shop"), 200);
  }

  template <class C>
  C& Send(C& command) {
    EXPECT_EQ(client.Send({&command}).Status, 200);
    return command;
  }
  Json State() { return sandbox.AccountState(client.Uid); }
  int Diamonds() { return State()["Resources"]["Diamond"].get<int>(); }
  int64_t Now() { return sandbox.Control("clock")["now"].get<int64_t>() / 1000; }
  // Moves the clock on and logs in again, as a player who comes back later.
  void Later(int64_t milliseconds) {
    sandbox.Control("clock", "skip=" + std::to_string(milliseconds));
    EXPECT_EQ(client.LogIn("device-shop"), 200);
  }

  SandboxProcess sandbox;
  WireClient client;
};

class LargeShopPurchases : public ShopPurchases {
 protected:
  LargeShopPurchases() : ShopPurchases("large") {}
};

// The starter holds 6,000 of 16,000 gold and 200 diamonds: gold's exchange row for that limit is 150 gold a
// diamond with the bands' factors 1, 0.9 and 0.8.
TEST_F(ShopPurchases, AGoldRefillCostsWhatItsRowPricesAndOtherAmountsAreRefused) {
  const struct {
    int32_t amount;
    int diamonds;  // charged, or -1 for refused
  } cases[] = {
      {2000, 14},   // to half: 2,000 / (150 x 0.9)
      {10000, 81},  // to full: the rest of the half band, then 8,000 / (150 x 0.8)
      {1999, -1},   // no row fills the store by that
      {0, -1},
  };
  for (const auto& c : cases) {
    sandbox.Restart();
    ASSERT_EQ(client.LogIn("device-shop-" + std::to_string(c.amount)), 200);
    const Json before = State()["Resources"];
    R_ResExchange exchange;
    exchange.cBuyId = 62;
    exchange.cBuyNum = c.amount;
    Send(exchange);
    const Json after = State()["Resources"];
    if (c.diamonds < 0) {
      EXPECT_NE(exchange.ResultFlag, 0) << c.amount;
      EXPECT_EQ(after, before) << c.amount;
      continue;
    }
    ASSERT_EQ(exchange.ResultFlag, 0) << c.amount;
    EXPECT_EQ(after["Diamond"].get<int>(), before["Diamond"].get<int>() - c.diamonds) << c.amount;
    EXPECT_EQ(after["Gold"].get<int>(), before["Gold"].get<int>() + c.amount) << c.amount;
    EXPECT_EQ(exchange.sRes->Diamond, after["Diamond"].get<int>());
  }
}

TEST_F(ShopPurchases, StaminaAndKeysCostMoreWithEachRefillOfTheDay) {
  // The starter, at level 3, has 20 of 36 stamina points and 3 of 5 keys.
  const int start = Diamonds();
  R_BuyStamina stamina;
  Send(stamina);
  ASSERT_EQ(stamina.ResultFlag, 0);
  EXPECT_EQ(Diamonds(), start - 16);
  EXPECT_EQ(State()["Stamina"]["Points"], 36);

  R_BuyStamina full;
  Send(full);
  EXPECT_NE(full.ResultFlag, 0) << "nothing is missing";
  EXPECT_EQ(Diamonds(), start - 16);

  R_BuyKeys keys;
  Send(keys);
  ASSERT_EQ(keys.ResultFlag, 0);
  EXPECT_EQ(Diamonds(), start - 16 - 20) << "two keys at ten diamonds each";
  EXPECT_EQ(State()["Keys"]["Points"], 5);

  R_CostKeys spend;
  spend.cPoint = 2;
  Send(spend);
  R_BuyKeys again;
  Send(again);
  EXPECT_EQ(Diamonds(), start - 16 - 20 - 40) << "the day's second refill: two keys at twice the price";

  // A new day starts the count again.
  Later(kDayMs);
  R_GetKeys state;
  Send(state);
  EXPECT_EQ(state.sDailyTimes, 0);
  R_CostKeys spendAgain;
  spendAgain.cPoint = 1;
  Send(spendAgain);
  const int before = Diamonds();
  R_BuyKeys fresh;
  Send(fresh);
  EXPECT_EQ(Diamonds(), before - 10);
}

TEST_F(ShopPurchases, AShieldWaitsForItsCooldownAndKeepsRaidersAway) {
  const int start = Diamonds();
  const int64_t now = Now();
  R_BuyShield shield;
  shield.cSid = 1;
  Send(shield);
  ASSERT_EQ(shield.sStatus, 1);
  EXPECT_EQ(Diamonds(), start - 60);
  EXPECT_EQ(shield.sShiledCooldownUntil, std::to_string(now + 2 * 86400));
  EXPECT_EQ(State()["Shield"]["Until"], now + 86400);

  R_BuyShield early;
  early.cSid = 1;
  Send(early);
  EXPECT_EQ(early.sStatus, 0) << "still cooling down";
  EXPECT_EQ(Diamonds(), start - 60);
  EXPECT_EQ(early.sShiledCooldownUntil, shield.sShiledCooldownUntil);

  R_BuyShield unknown;
  unknown.cSid = 9;
  Send(unknown);
  EXPECT_EQ(unknown.sStatus, 0);

  // Another player's searches pass the shielded city by.
  R_PvpSetMonsterDefense defend;
  defend.cP1 = DefenseMonsterData{14, 0};
  Send(defend);
  const int32_t shielded = client.Uid;
  WireClient raider(sandbox);
  ASSERT_EQ(raider.LogIn("device-raider"), 200);
  std::set<int32_t> seen;
  for (int i = 0; i < 3; ++i) {
    R_PvpSearch search;
    search.cSearchType = 0;
    ASSERT_EQ(raider.Send({&search}).Status, 200);
    ASSERT_EQ(search.ResultFlag, 0);
    for (const OpponentData& opponent : search.sOpponents.value_or(std::vector<OpponentData>{}))
      seen.insert(opponent.Uid);
  }
  EXPECT_FALSE(seen.empty());
  EXPECT_EQ(seen.count(shielded), 0u);

  // Its own raid ends the player's shield, not the cool-down.
  R_PvpSearch search;
  search.cSearchType = 0;
  Send(search);
  ASSERT_TRUE(search.sOpponents && !search.sOpponents->empty());
  R_PvpStart raid;
  raid.cOUid = search.sOpponents->front().Uid;
  Send(raid);
  EXPECT_EQ(State()["Shield"]["Until"], 0);
  R_BuyShield stillCooling;
  stillCooling.cSid = 1;
  Send(stillCooling);
  EXPECT_EQ(stillCooling.sStatus, 0);

  Later(2 * kDayMs);
  R_BuyShield next;
  next.cSid = 1;
  Send(next);
  EXPECT_EQ(next.sStatus, 1) << "the cool-down is over";
}

// The shop screen's shield rows, as its layout configures them.
struct LayoutShield {
  int32_t id = 0;
  int price = 0;
  int64_t days = 0;
  int64_t cooldownDays = 0;
};

std::vector<LayoutShield> LayoutShields() {
  const std::filesystem::path file = testsupport::SourceDir() / "content" / "layouts" / "ShopUI.xml";
  pugi::xml_document document;
  EXPECT_TRUE(document.load_file(file.c_str())) << file;
  std::vector<LayoutShield> shields;
  for (pugi::xml_node field : document.child("Screen").children("Field")) {
    if (std::string(field.attribute("name").value()) != "avliableShields[]") continue;
    shields.push_back({field.attribute("itemId").as_int(), field.attribute("itemPrice").as_int(),
                       field.attribute("itemDaysCount").as_llong(),
                       field.attribute("itemCooldownDays").as_llong()});
  }
  return shields;
}

TEST_F(LargeShopPurchases, EveryShieldRowOfTheShopIsSoldAsItsRowSays) {
  const std::vector<LayoutShield> shields = LayoutShields();
  ASSERT_FALSE(shields.empty());
  for (const LayoutShield& row : shields) {
    sandbox.Restart();
    ASSERT_EQ(client.LogIn("device-shield-" + std::to_string(row.id)), 200);
    const int start = Diamonds();
    const int64_t now = Now();
    R_BuyShield shield;
    shield.cSid = row.id;
    Send(shield);
    ASSERT_EQ(shield.sStatus, 1) << row.id;
    EXPECT_EQ(Diamonds(), start - row.price) << row.id;
    EXPECT_EQ(State()["Shield"]["Until"], now + row.days * 86400) << row.id;
    EXPECT_EQ(shield.sShiledCooldownUntil, std::to_string(now + row.cooldownDays * 86400)) << row.id;
  }
}

TEST_F(ShopPurchases, TheRecruitListHasFourCardsAndARefreshTimeAhead) {
  R_RefreshRecruitTC fetch;
  Send(fetch);
  ASSERT_EQ(fetch.ResultFlag, 0);
  ASSERT_TRUE(fetch.sLists);
  ASSERT_EQ(fetch.sLists->size(), 4u);
  EXPECT_GT(fetch.sNextRefreshTime, Now());
  R_RefreshRecruitTC same;
  Send(same);
  EXPECT_EQ(same.sLists, fetch.sLists) << "a fetch before the refresh time keeps the list";
  EXPECT_EQ(same.sNextRefreshTime, fetch.sNextRefreshTime);

  // A paid refresh at the refresh price draws anew; any other price is refused.
  const int start = Diamonds();
  R_RefreshRecruitTC cheap;
  cheap.cDiamond = 5;
  Send(cheap);
  EXPECT_NE(cheap.ResultFlag, 0);
  R_RefreshRecruitTC paid;
  paid.cDiamond = 20;
  Send(paid);
  ASSERT_EQ(paid.ResultFlag, 0);
  EXPECT_EQ(Diamonds(), start - 20);
  EXPECT_EQ(paid.sRes->Diamond, start - 20);
  EXPECT_EQ(paid.sLists->size(), 4u);

  // Once its time has passed the next fetch draws a list with a new time ahead.
  Later(int64_t(paid.sNextRefreshTime - Now() + 1) * 1000);
  R_RefreshRecruitTC later;
  Send(later);
  EXPECT_GT(later.sNextRefreshTime, Now());
  EXPECT_EQ(later.sLists->size(), 4u);
}

TEST_F(ShopPurchases, ABoughtRecruitJoinsTheCardsOnceAtItsPrice) {
  R_RefreshRecruitTC fetch;
  Send(fetch);
  ASSERT_EQ(fetch.sLists->size(), 4u);
  const size_t held = State()["Cards"]["TrainerCards"].size();
  const Json before = State()["Resources"];
  const size_t slot = 0;
  R_BuyTC buy;
  buy.cIndex = int32_t(slot + 1);
  Send(buy);
  ASSERT_EQ(buy.ResultFlag, 0);
  ASSERT_TRUE(buy.sTrainerCard);
  const TrainerCardInfo& card = *buy.sTrainerCard;
  EXPECT_EQ(card.TrainerId, fetch.sLists->at(slot).TCId);
  EXPECT_TRUE(card.MStat);
  EXPECT_EQ(State()["Cards"]["TrainerCards"].size(), held + 1);
  // One-star cards are paid in gold, two-star ones in diamonds.
  const Json after = State()["Resources"];
  const char* paid = card.Star == 1 ? "Gold" : "Diamond";
  EXPECT_LT(after[paid].get<int>(), before[paid].get<int>());
  EXPECT_EQ(after["Gold"].get<int>() + after["Diamond"].get<int>() +
                (before[paid].get<int>() - after[paid].get<int>()),
            before["Gold"].get<int>() + before["Diamond"].get<int>())
      << "only the one price is paid";
  EXPECT_EQ(buy.sRes->Gold, after["Gold"].get<int>());
  EXPECT_EQ(State()["Recruit"]["Lists"][slot]["Status"], 1);

  R_BuyTC again;
  again.cIndex = buy.cIndex;
  Send(again);
  EXPECT_FALSE(again.sTrainerCard) << "sold out";
  EXPECT_EQ(State()["Resources"], after);

  R_BuyTC outside;
  outside.cIndex = 5;
  Send(outside);
  EXPECT_NE(outside.ResultFlag, 0);
}

// The client prices the recruit offers by its city hall's level as it reads the list, a hall whose
// construction is over counting at its next level before it is unveiled, and takes that price off its
// totals when it buys. One starter (hall level 2) reads the list, finishes its hall's upgrade at once and
// buys; another finishes the upgrade first and then reads the list and buys.
TEST_F(ShopPurchases, ARecruitCostsThePriceOfTheHallLevelItsListWasServedAt) {
  constexpr int32_t kHall = 1;
  constexpr int kGold = 62;
  constexpr int kDiamond = 61;
  battletest::PackedContent content{battletest::PackedContent::Folder()};
  ConfigLib::ConfigLibInterface tables;
  const ConfigLib::BuildingLevelData* next = tables.GetTableBuildingLevelData(kHall, 3);
  ASSERT_NE(next, nullptr);
  const Json start = State()["Resources"];
  const int32_t instant =
      ConfigLib::TimeToDiamond(tables, next->UpgradeTime) +
      ConfigLib::ResourceToDiamond(tables, kGold, start["GoldLimit"].get<int32_t>(), next->GoldCost);
  auto upgradeHall = [&](WireClient& player) {
    R_UpgradeInstantly upgrade;
    upgrade.cBUId = kHall;
    upgrade.cDiamond = instant;
    EXPECT_EQ(player.Send({&upgrade}).Status, 200);
    EXPECT_EQ(upgrade.ResultFlag, 0);
  };
  auto fetch = [](WireClient& player) {
    R_RefreshRecruitTC list;
    EXPECT_EQ(player.Send({&list}).Status, 200);
    EXPECT_TRUE(list.sLists && !list.sLists->empty());
    return list.sLists->empty() ? 0 : list.sLists->front().TCId;
  };
  // Buys the first offer and says what it cost, in the currency its price row names.
  auto buyFirst = [&](WireClient& player, int32_t hallLevel, int32_t card) {
    R_BuyTC buy;
    buy.cIndex = 1;
    EXPECT_EQ(player.Send({&buy}).Status, 200);
    EXPECT_TRUE(buy.sTrainerCard) << "level " << hallLevel;
    const ConfigLib::TCPriceData* price =
        tables.GetTCPriceData(hallLevel, tables.GetTableServerTrainerCard(card)->Star);
    EXPECT_TRUE(price && (price->ResId == kGold || price->ResId == kDiamond));
    const int32_t paid = !buy.sRes || !price ? -1
                         : price->ResId == kGold
                             ? start["Gold"].get<int32_t>() - buy.sRes->Gold
                             : start["Diamond"].get<int32_t>() - instant - buy.sRes->Diamond;
    return std::pair{paid, price ? price->Price : 0};
  };

  const int32_t early = fetch(client);
  upgradeHall(client);
  const auto [earlyPaid, earlyPrice] = buyFirst(client, 2, early);
  EXPECT_EQ(earlyPaid, earlyPrice) << "the list the client holds was priced at level 2";

  WireClient late(sandbox);
  ASSERT_EQ(late.LogIn("device-shop-late"), 200);
  upgradeHall(late);
  const int32_t card = fetch(late);
  const auto [latePaid, latePrice] = buyFirst(late, 3, card);
  EXPECT_EQ(latePaid, latePrice) << "read after the hall's upgrade ended, the list is priced at level 3";
}

TEST_F(LargeShopPurchases, AMedalGoodComesBackToItsCountAtItsPeriodsEnd) {
  // Good 1: three a day for 40 medals, two keys each.
  R_MedalShopStatus status;
  Send(status);
  ASSERT_TRUE(status.sMedal);
  const int64_t now = Now();
  for (const MedalShopData& good : *status.sMedal)
    EXPECT_GT(good.NextTime, now) << "good " << good.Id;
  const int64_t next = status.sMedal->front().NextTime;
  int medals = State()["Resources"]["Medals"].get<int>();
  for (int i = 0; i < 3; ++i) {
    R_MedalShopBuy buy;
    buy.cId = 1;
    Send(buy);
    EXPECT_EQ(buy.sStatus, 1) << i;
    ASSERT_TRUE(buy.sCards && buy.sCards->size() == 1u);
    EXPECT_EQ(buy.sCards->front().Id, 67);
  }
  EXPECT_EQ(State()["Resources"]["Medals"].get<int>(), medals - 120);
  R_MedalShopBuy fourth;
  fourth.cId = 1;
  Send(fourth);
  EXPECT_EQ(fourth.sStatus, 0) << "none left today";
  EXPECT_EQ(State()["Resources"]["Medals"].get<int>(), medals - 120);

  Later((next - now) * 1000);
  R_MedalShopStatus refilled;
  Send(refilled);
  EXPECT_EQ(refilled.sMedal->front().Count, 3);
  EXPECT_EQ(refilled.sMedal->front().NextTime, next + 86400);
}

TEST_F(ShopPurchases, AStatusFaultTurnsThePurchaseDownUnrunWithTheTotals) {
  const Json before = State();
  sandbox.Control("fault", "kind=status&cmd=440005");
  R_BuyShield refused;
  refused.cSid = 1;
  R_ResExchange noStatus;  // a reply without "Status" is not struck: it runs and is refused on its own
  noStatus.cBuyId = 62;
  noStatus.cBuyNum = 1;
  ASSERT_EQ(client.Send({&refused, &noStatus}).Status, 200);
  EXPECT_EQ(refused.ResultFlag, 0);
  EXPECT_EQ(refused.sStatus, 0);
  ASSERT_TRUE(refused.sRes);
  EXPECT_EQ(refused.sRes->Diamond, before["Resources"]["Diamond"].get<int>());
  EXPECT_EQ(State(), before) << "nothing ran";
  R_BuyShield next;
  next.cSid = 1;
  Send(next);
  EXPECT_EQ(next.sStatus, 1) << "the fault strikes once";
}

TEST_F(ShopPurchases, TheStarterPackStandsThreeDaysForOnePurchase) {
  R_GetMonsterShopStatus status;
  Send(status);
  ASSERT_TRUE(status.sPurchaseBonus);
  EXPECT_EQ(status.sPurchaseBonus->LeftTimes, 1);
  EXPECT_EQ(status.sPurchaseBonus->EndTime, State()["Profile"]["Regtime"].get<int64_t>() + 3 * 86400);
}

}  // namespace
}  // namespace sandbox_test
