// The collection's operations sent through the facade to a real sandbox, as the screens send them: the
// client changes its records first, the server charges by the same tables, and after a relaunch the lists
// it loads hold every change, with the totals the client had computed.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "collection/model/CardManager.h"
#include "collection/model/Cards.h"
#include "collection/model/ContentTables.h"
#include "collection/model/MonsterDetailManager.h"
#include "collection/model/MonsterInfo.h"
#include "collection/model/MonsterInfoLibrary.h"
#include "collection/model/MonsterUpgradeManager.h"
#include "collection/model/TrainerCard.h"
#include "collection/model/TrainerProgression.h"
#include "datatables/ConfigLibInterface.h"
#include "net/accounts/AccountFixture.h"
#include "net/facade/NetworkGame.h"
#include "protocol/records/ResourceRecords.h"
#include "shop/currency/CurrencyManager.h"
#include "support/SourceTree.h"

namespace {

using Json = nlohmann::ordered_json;
namespace fs = std::filesystem;

constexpr int32_t kFaith = 63;
constexpr int32_t kDiamond = 61;

fs::path AccountsFolder() {
  return testsupport::SourceDir() / "sandbox/accounts";
}

// In a folder of its own, as its starter account: the starter account with faith for an evolution, a passive
// step and a feeding, the passive's items, and two more trainer cards: one to feed, one to sell.
fs::path WriteAccount() {
  std::ifstream in(AccountsFolder() / "starter.json");
  std::stringstream text;
  text << in.rdbuf();
  Json account = Json::parse(text.str());
  account["Resources"]["FaithLimit"] = 40000;
  account["Resources"]["Faith"] = 24000;
  account["Cards"]["Cards"].push_back({{"Id", 4003}, {"Num", 3}});
  Json spare = account["Cards"]["TrainerCards"][2];
  spare["Status"] = 0;
  spare["CardId"] = 104;
  spare["Exp"] = 100;
  account["Cards"]["TrainerCards"].push_back(spare);
  spare["CardId"] = 105;
  account["Cards"]["TrainerCards"].push_back(spare);
  fs::path folder = fs::temp_directory_path() / ("torv-ops-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  std::ofstream(folder / "starter.json") << account.dump(2);
  return folder;
}

class OperationsRoundTrip : public account_test::AccountFixture {
 protected:
  OperationsRoundTrip() : m_Folder(WriteAccount()), sandbox({"--accounts", m_Folder.string()}) {
    UseGateway(sandbox.Url());
  }
  ~OperationsRoundTrip() override { fs::remove_all(m_Folder); }

  // A launch: log in, then the totals, the cards and the monsters, in the launcher's order.
  void Launch() {
    Accounts().Request_DeviceIdLogin(device.m_Id, device.m_Id, false, [](int32_t) {});
    ASSERT_TRUE(PumpUntilIdle());
    NetworkGame::RequestGetBasicResources();
    NetworkGame::RequestGetMyCards();
    NetworkGame::RequestGetMyMonsters();
    ASSERT_TRUE(PumpUntilIdle());
    ASSERT_TRUE(MonsterInfoLibrary::instance().GetMyMonsters());
  }
  std::shared_ptr<MonsterInfo> Monster(int32_t id) {
    auto monster = MonsterInfoLibrary::instance().GetMyMonsterInfoById(id);
    EXPECT_TRUE(monster) << id;
    return monster;
  }
  // What the screens do with a price before they send: items leave the stock, faith and diamonds the totals.
  static void PayLocally(const std::vector<std::pair<int32_t, int32_t>>& items) {
    CurrencyManager* currencies = CurrencyManager::Instance();
    for (const auto& [id, num] : items) {
      if (id == kFaith)
        currencies->SetFaith(currencies->Faith() - num);
      else if (id == kDiamond)
        currencies->SetDiamonds(currencies->Diamonds() - num);
      else
        CardManager::Instance().RemoveCards(id, num);
    }
  }
  static TorvProtocol::ResData Totals() {
    const CurrencyManager* c = CurrencyManager::Instance();
    return {c->Gold(), c->Faith(), c->Diamonds(), c->Medals()};
  }

  collectiontest::ContentTables tables;

 private:
  fs::path m_Folder;

 public:
  sandbox_test::SandboxProcess sandbox;
};

TEST_F(OperationsRoundTrip, EveryChangeSentThroughTheFacadeIsThereAfterARelaunch) {
  Launch();
  MonsterUpgradeManager& upgrades = *MonsterUpgradeManager::getInst();
  CardManager& cards = CardManager::Instance();

  // Monster 16 one level up with items and faith.
  std::shared_ptr<MonsterInfo> m16 = Monster(16);
  MonsterUpgradeManager::Requirements levelUp = upgrades.GetTotalRequirements(*m16, m16->Level() + 1);
  ASSERT_FALSE(levelUp.empty());
  PayLocally({levelUp.begin(), levelUp.end()});
  const int32_t m16Level = m16->Level() + 1;
  m16->SetLevel(m16Level);
  NetworkGame::RequestUpgradeMonster(16, m16Level);

  // Monster 14 two levels up with diamonds.
  std::shared_ptr<MonsterInfo> m14 = Monster(14);
  const int32_t m14Level = m14->Level() + 2;
  const int32_t diamonds = upgrades.GetDaimondUpgradeCost(*m14, m14Level);
  ASSERT_GT(diamonds, 0);
  PayLocally({{kDiamond, diamonds}});
  m14->SetLevel(m14Level);
  NetworkGame::RequestDiamonedUpgrade(14, m14Level);
  // The server's totals, adopted with the replies, are the ones the client computed.
  const TorvProtocol::ResData charged = Totals();
  ASSERT_TRUE(PumpUntilIdle());
  EXPECT_EQ(Totals(), charged);

  // Monster 16 evolves with its first option, now that its level allows it.
  auto options = m16->Attributes().GetEvolveRequirements();
  ASSERT_TRUE(options && !options->empty());
  const auto& [option, items] = *options->begin();
  std::vector<std::pair<int32_t, int32_t>> evolveItems;
  for (const auto& entry : items)
    evolveItems.emplace_back(std::stoi(entry["id"].get<std::string>()),
                             std::stoi(entry["num"].get<std::string>()));
  PayLocally(evolveItems);
  m16->SetStars(m16->Stars() + 1);
  NetworkGame::RequestEvolveMonster(16, option);

  // Monster 15's passive one step up.
  std::shared_ptr<MonsterInfo> m15 = Monster(15);
  MonsterDetailManager& detail = *MonsterDetailManager::getInst();
  detail.SetCurMonsterInfo(m15);
  ASSERT_TRUE(detail.CheckPassiveSKillEnoughCost(m15.get()));
  const int32_t passive = m15->Skill2Level() + 1;
  for (const auto& entry : detail.GetPassiveSkillCost(*m15))
    PayLocally({{entry.Id, entry.Num}});
  NetworkGame::RequestUpgradeSkill(15);

  // Card 103 into the slot of its type on monster 15.
  std::shared_ptr<TrainerCard> card103 = cards.GetTrainerCard(103);
  ASSERT_TRUE(card103 && card103->ServerData());
  const int32_t slot = card103->ServerData()->Type - 1;
  m15->AddTrainerCard(slot, card103);
  card103->Equip(true);
  std::array<int32_t, 4> slots{};
  for (int32_t i = 0; i < 4; ++i)
    slots[size_t(i)] = m15->GetTrainerCardUId(i);
  NetworkGame::RequestChangeTrainers(15, slots[0], slots[1], slots[2], slots[3]);

  // Card 104 fed to card 102; card 101 locked; card 105 and one item of 6002 sold.
  // The feeding pays its faith as it leaves; a second one sends nothing while it is under way.
  const int32_t faith = CurrencyManager::Instance()->Faith();
  TrainerProgression::FeedResult feed =
      TrainerProgression::Feed(*cards.GetTrainerCard(102), {cards.GetTrainerCard(104)});
  ASSERT_GT(feed.Faith, 0);
  EXPECT_TRUE(NetworkGame::RequestUpgradeTrainer(102, {104}));
  EXPECT_EQ(CurrencyManager::Instance()->Faith(), faith - feed.Faith);
  EXPECT_FALSE(NetworkGame::RequestUpgradeTrainer(102, {106}));
  EXPECT_EQ(CurrencyManager::Instance()->Faith(), faith - feed.Faith);
  NetworkGame::RequestLockTrainer(101);
  cards.RemoveTrainerCards({105});
  NetworkGame::RequestSellCards(105, 2, 1);
  // The items screen pays out a general card's price at once; a trainer card's comes with the reply.
  const CardSellData itemPrice = cards.GetConsumableCards().at(6002)->mCardSellData();
  PayLocally({{itemPrice.id, -itemPrice.SoldPrice}});
  cards.RemoveCards(6002, 1);
  NetworkGame::RequestSellCards(6002, 1, 1);
  const CardSellData trainerPrice =
      CardSellData::Parse(ConfigLib::ConfigLibInterface::Instance().GetTrainerCardData(6000002)->Sold_Price);
  TorvProtocol::ResData expected = Totals();
  (trainerPrice.id == kFaith ? expected.Faith : expected.Gold) += trainerPrice.SoldPrice;
  ASSERT_TRUE(PumpUntilIdle());
  EXPECT_EQ(Totals(), expected);
  EXPECT_EQ(m15->Skill2Level(), passive);
  EXPECT_EQ(cards.GetTrainerCard(101)->ServerData()->Lock, 1);
  // The answer applied the feeding sent with no screen open.
  EXPECT_EQ(cards.GetTrainerCard(102)->Level, feed.Target.Level);
  EXPECT_FALSE(cards.GetTrainerCard(104));
  EXPECT_FALSE(NetworkGame::IsUpgradeTrainerUnderWay());
  const TorvProtocol::ResData afterOperations = Totals();

  Reboot();
  Launch();
  EXPECT_EQ(Monster(16)->Level(), m16Level);
  EXPECT_EQ(Monster(16)->Stars(), 2);
  EXPECT_EQ(Monster(14)->Level(), m14Level);
  EXPECT_EQ(Monster(15)->Skill2Level(), passive);
  EXPECT_EQ(Monster(15)->GetTrainerCardUId(slot), 103);
  ASSERT_TRUE(cards.GetTrainerCard(103));
  EXPECT_TRUE(cards.GetTrainerCard(103)->Equiped);
  EXPECT_EQ(cards.GetTrainerCard(101)->ServerData()->Lock, 1);
  EXPECT_FALSE(cards.GetTrainerCard(104));
  EXPECT_FALSE(cards.GetTrainerCard(105));
  EXPECT_EQ(cards.GetTrainerCard(102)->Level, feed.Target.Level);
  EXPECT_EQ(cards.GetTrainerCard(102)->ServerData()->Exp, static_cast<int32_t>(feed.Target.TotalExp));
  // Faith and diamonds as the client charged them; gold only moved by the sales.
  const TorvProtocol::ResData reloaded = Totals();
  EXPECT_EQ(reloaded.Faith, afterOperations.Faith);
  EXPECT_EQ(reloaded.Diamond, afterOperations.Diamond);
  EXPECT_EQ(reloaded.Gold, afterOperations.Gold);
}

}  // namespace
