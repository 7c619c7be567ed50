// The battle logs: the newest raid first, the loot's sign by tab, revenge marking and the reset with the
// account's data.

#include <gtest/gtest.h>

#include "campaign/BattleLogManager.h"
#include "foundation/GameResetManager.h"

namespace {

using TorvProtocol::BattleLogData;

// Feeds the battle-log singleton hand-made records, which carry just an id, and reads its lists
// and selection back. The first test follows one account's logs from the server's lists through a
// raid and a revenge to the game-wide reset; the second checks the loot text for each tab. Both
// work on the same instance, so each leaves it reset.
BattleLogData Log(const std::string& id) {
  BattleLogData log;
  log.Id = id;
  return log;
}

TEST(BattleLogs, ARaidGoesFirstRevengeMarksItsDefenceAndAResetEmptiesBoth) {
  BattleLogManager& logs = *BattleLogManager::Instance();
  logs.ParseDataFromServer({Log("d1"), Log("d2"), Log("d1")}, {Log("a1")});
  logs.AddOneAttackLog(Log("a2"));
  ASSERT_EQ(logs.AttLogs().size(), 2u);
  EXPECT_EQ(logs.AttLogs().front().Id, "a2");

  // Curdata names the battle that is revenged, not the selected item: d1 is marked twice and the
  // selected d2 stays at 0.
  logs.Curdata = Log("d1");
  logs.SetSelItem(Log("d2"));
  logs.SelItemAvatar = "4";
  logs.m_SelTab = BattleLogManager::kAttackTab;
  logs.SetCurLogRevenged();
  EXPECT_EQ(logs.DefLogs()[0].revenged, 1);
  EXPECT_EQ(logs.DefLogs()[1].revenged, 0);
  EXPECT_EQ(logs.DefLogs()[2].revenged, 1) << "every entry of that battle";

  GameResetManager::ClearData();
  EXPECT_TRUE(logs.DefLogs().empty());
  EXPECT_TRUE(logs.AttLogs().empty());
  EXPECT_FALSE(logs.SelItem().has_value()) << "the last account's choice goes with its logs";
  EXPECT_EQ(logs.SelItemAvatar, "1");
  EXPECT_TRUE(logs.IsDef());
  EXPECT_FALSE(logs.Curdata.Id.has_value());
}

TEST(BattleLogs, LootIsLostOnTheDefenceTabAndWonOnTheAttackTab) {
  BattleLogManager& logs = *BattleLogManager::Instance();
  const struct {
    int32_t tab, num;
    const char* text;
  } cases[] = {
      {BattleLogManager::kDefenceTab, 0, "0"},
      {BattleLogManager::kAttackTab, 0, "0"},
      {BattleLogManager::kDefenceTab, 250, "-250"},
      {BattleLogManager::kAttackTab, 250, "+250"},
  };
  // Zero carries no sign on either tab.
  for (const auto& c : cases) {
    logs.m_SelTab = c.tab;
    EXPECT_EQ(logs.LootFormat(c.num), c.text) << c.tab << " " << c.num;
  }
  logs.Reset();
}

}  // namespace
