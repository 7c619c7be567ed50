#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "protocol/economy/CardCommands.h"
#include "protocol/economy/MonsterCommands.h"
#include "protocol/economy/ShopCommands.h"
#include "protocol/session/AccountCommands.h"
#include "support/SandboxProcess.h"

namespace sandbox_test {
namespace {

using namespace TorvProtocol;

// The gene card of each monster's class, as the tables have them: monster -> class -> card.
int32_t GeneCardOfMonster(int32_t monsterId) {
  const std::map<int32_t, int32_t> classOf{{1, 1}, {2, 4}, {3, 5},  {4, 2},  {5, 6},  {6, 3},  {7, 1},
                                           {8, 2}, {9, 5}, {10, 3}, {14, 4}, {15, 6}, {16, 1}, {2002, 4}};
  const std::map<int32_t, int32_t> geneOf{{1, 2001}, {2, 2005}, {3, 2004}, {4, 2003}, {5, 2002}, {6, 2006}};
  return geneOf.at(classOf.at(monsterId));
}

// A logged-in account of the given file on a sandbox whose clock stands still until the test moves it.
class Crates : public ::testing::Test {
 protected:
  explicit Crates(const std::string& account = "starter")
      : sandbox({"--control", "--account", account}), client(sandbox) {
    sandbox.Control("clock", "now=" + std::to_string(kStart * 1000));
    sandbox.Control("seed", "value=7");
    EXPECT_EQ(client.LogIn("device-crate"), 200);
  }

  std::unique_ptr<R_OpenMonsterCrate> Open(int32_t id) {
    auto command = std::make_unique<R_OpenMonsterCrate>();
    command->cId = id;
    EXPECT_EQ(client.Send({command.get()}).Status, 200);
    EXPECT_TRUE(command->IsDone) << "result " << command->ResultFlag;
    return command;
  }

  std::set<int32_t> Owned() {
    R_GetMyMonsters list;
    EXPECT_EQ(client.Send({&list}).Status, 200);
    std::set<int32_t> ids;
    for (const MonsterData& monster : list.sMonsters.value_or(std::vector<MonsterData>{}))
      ids.insert(monster.Id);
    return ids;
  }

  std::map<int32_t, int32_t> Cards() {
    R_GetMyCards cards;
    EXPECT_EQ(client.Send({&cards}).Status, 200);
    std::map<int32_t, int32_t> held;
    for (const GeneralCardData& stack : cards.sCards.value_or(std::vector<GeneralCardData>{}))
      held[stack.Id] += stack.Num;
    return held;
  }

  // Checks one opening's draws against what the player owned before it and returns what they own after:
  // a monster comes new at most once, any other draw as five gene cards of its class.
  std::set<int32_t> CheckDraws(const R_OpenMonsterCrate& opening, std::set<int32_t> owned,
                               std::map<int32_t, int32_t>& cards) {
    EXPECT_TRUE(opening.sCards && opening.sCards->empty());
    for (const MonsterData& monster : *opening.sMonsters) {
      EXPECT_TRUE(owned.insert(monster.Id).second) << "monster " << monster.Id << " came new though owned";
      EXPECT_EQ(monster.Level, 1);
    }
    for (const MonsterToCardData& stack : *opening.sMCards) {
      EXPECT_TRUE(owned.count(stack.MonsterId)) << "monster " << stack.MonsterId << " came as cards";
      EXPECT_EQ(stack.Num, 5);
      EXPECT_EQ(stack.Id, GeneCardOfMonster(stack.MonsterId));
      cards[stack.Id] += stack.Num;
    }
    return owned;
  }

  static constexpr int64_t kStart = 1'800'000'000;
  static constexpr int64_t kDay = 86'400;
  SandboxProcess sandbox;
  WireClient client;
};

class LargeCrates : public Crates {
 protected:
  LargeCrates() : Crates("large") {}
};

TEST_F(Crates, TheFreeOpeningGoesFirstThenTheCostThenARefusalThatChargesNothing) {
  auto free = Open(1);
  ASSERT_EQ(free->sStatus, 1);
  EXPECT_EQ(free->sRes->Diamond, 200);
  ASSERT_TRUE(free->sShopStatus);
  EXPECT_EQ(free->sShopStatus->FreeChances, 0);
  EXPECT_EQ(free->sMonsters->size() + free->sMCards->size(), 1u);

  auto paid = Open(1);
  ASSERT_EQ(paid->sStatus, 1);
  EXPECT_EQ(paid->sRes->Diamond, 170);

  EXPECT_EQ(Open(3)->sStatus, 0);  // 270 diamonds, more than the player has
  EXPECT_EQ(Open(2)->sRes->Diamond, 50);
  const std::set<int32_t> owned = Owned();
  const std::map<int32_t, int32_t> cards = Cards();
  auto refused = Open(2);
  EXPECT_EQ(refused->sStatus, 0);
  EXPECT_EQ(refused->sRes->Diamond, 50);
  EXPECT_FALSE(refused->sMonsters);
  EXPECT_FALSE(refused->sMCards);
  EXPECT_EQ(Owned(), owned);
  EXPECT_EQ(Cards(), cards);
}

TEST_F(Crates, FreeOpeningsRefillByWholePeriodsAsTheClientCountsThem) {
  ASSERT_EQ(Open(1)->sShopStatus->FreeChances, 0);
  EXPECT_EQ(Open(1)->sRes->Diamond, 170);  // the same day: paid
  const int64_t now = kStart + 3 * kDay + 500;
  sandbox.Control("clock", "now=" + std::to_string(now * 1000));
  ASSERT_EQ(client.LogIn("device-crate"), 200);
  auto refilled = Open(1);
  EXPECT_EQ(refilled->sRes->Diamond, 170);  // free again, one opening however long it waited
  EXPECT_EQ(refilled->sShopStatus->FreeChances, 0);
  // The starter's stamp is 0, so it moved on by whole days to the last day boundary before now.
  EXPECT_EQ(refilled->sShopStatus->LastUpdateTime, now - now % kDay);
  EXPECT_EQ(Open(1)->sRes->Diamond, 140);
}

TEST_F(LargeCrates, ACrateOfTenDrawsTenMonstersAndRepeatsComeAsGeneCards) {
  const std::set<int32_t> before = Owned();
  std::map<int32_t, int32_t> cards = Cards();
  auto ten = Open(3);
  ASSERT_EQ(ten->sStatus, 1);
  EXPECT_EQ(ten->sRes->Diamond, 5000 - 270);
  EXPECT_EQ(ten->sMonsters->size() + ten->sMCards->size(), 10u);
  // Seed 7 draws both kinds among the large account's six monsters of fourteen.
  EXPECT_FALSE(ten->sMonsters->empty());
  EXPECT_FALSE(ten->sMCards->empty());
  const std::set<int32_t> after = CheckDraws(*ten, before, cards);
  EXPECT_EQ(Owned(), after);
  EXPECT_EQ(Cards(), cards);
}

}  // namespace
}  // namespace sandbox_test
