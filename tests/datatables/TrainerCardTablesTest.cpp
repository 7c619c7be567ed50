/*
 * Feeds trainer card tables to ConfigLibInterface from memory and checks what its getters answer.
 * Each test puts rows into a TableFiles, which serves them while it lives, and then creates its
 * own ConfigLibInterface, so no table read by another test is in the way. A row that is not there
 * shows as a null pointer, a zero or a KeyError, depending on the getter.
 */
#include <gtest/gtest.h>

#include "datatables/ConfigLibInterface.h"
#include "datatables/TableFilesFixture.h"

namespace ConfigLib {
namespace {

using testing::Cells;
using testing::TableFiles;

TEST(TrainerCardTables, CardsAndTheirLevelFiles) {
  TableFiles files;
  // The three cards name the same level file in column 6, so the read counts below can tell a
  // cache kept per card from one kept per file.
  files.Put("tTrainerCards",
            {Cells({{0, "5"}, {1, "Card_Sailor"}, {5, "3"}, {6, "tTrainerLevels_A"}, {15, "6"}}),
             Cells({{0, "6"}, {6, "tTrainerLevels_A"}}), Cells({{0, "7"}, {6, "tTrainerLevels_A"}})});
  files.Put("tTrainerLevels_A", {{"5", "1", "10", "0", "3"}, {"5", "5", "50"}, {"5", "3", "30"}, {"6", "2"}});
  ConfigLibInterface tables;
  EXPECT_EQ(tables.GetTrainerCardData(5)->Promotion_Id, 6);
  EXPECT_EQ(tables.GetTrainerCardData(8), nullptr);
  // Card 5 lists levels 1, 5 and 3: the answer is the highest level, not the last row's and not
  // the number of rows.
  EXPECT_EQ(tables.GetTrainerCardMaxLevel(5), 5);
  EXPECT_EQ(tables.GetTrainerCardMaxLevel(6), 2);
  EXPECT_EQ(files.Reads("tTrainerLevels_A"), 2);  // kept per card, so each card reads it once
  EXPECT_EQ(tables.GetTrainerCardMaxLevel(5), 5);
  EXPECT_EQ(files.Reads("tTrainerLevels_A"), 2);
  EXPECT_THROW(tables.GetTrainerCardMaxLevel(7), KeyError);  // not in its own level file
  EXPECT_THROW(tables.GetTrainerCardMaxLevel(8), KeyError);  // not a card

  // The same card and level twice is an error. It takes a second ConfigLibInterface to see these
  // rows, since the first keeps the card table it has read.
  files.Put("tTrainerLevels_B", {{"9", "1"}, {"9", "1"}});
  files.Put("tTrainerCards", {Cells({{0, "9"}, {6, "tTrainerLevels_B"}})});
  ConfigLibInterface repeated;
  EXPECT_THROW(repeated.GetTrainerCardMaxLevel(9), TableError);
}

TEST(TrainerCardTables, ServerCardsRatiosAndPrices) {
  TableFiles files;
  files.Put("tTrainer", {{"5", "note", "Card_Sailor", "img", "3", "", "p1", "p2", "120"}});
  files.Put("tTrainerExp", {{"2", "10", "20", "30", "40", "50"}});
  // Of two rows for the same star the first counts: 150 and not 999 here, 10 and not 99 in the
  // next table.
  files.Put("tTrainerStarRatio", {{"3", "150"}, {"3", "999"}, {"4", "200"}});
  files.Put("tTrainerMaxLv", {{"1", "10"}, {"1", "99"}});
  files.Put("tTriainerUnlock", {{"1", "0", "100", "5", "3"}, {"2", "100", "200", "6", "4"}});
  // Prices are found by the first two columns together, so (1, 4) gives resource 61 while (1, 5)
  // and (2, 3) give null.
  files.Put("tTrainerCardBuyPrice", {{"1", "3", "62", "500"}, {"1", "4", "61", "20"}});
  ConfigLibInterface tables;
  EXPECT_EQ(tables.GetTableServerTrainerCard(5)->m_IntExp, 120);
  EXPECT_EQ(tables.GetTableServerTrainerCard(5)->SetPassive2, "p2");
  EXPECT_EQ(tables.GetTableServerTrainerCard(6), nullptr);
  EXPECT_EQ(tables.GetTableServerTrainerCardExpByLevel(2)->Star4, 40);
  EXPECT_EQ(tables.GetTableServerTrainerCardExpByLevel(3), nullptr);
  EXPECT_EQ(tables.GetTrainerUpgradeStarRatio(3), 150);
  EXPECT_EQ(tables.GetTrainerUpgradeStarRatio(5), 0);
  EXPECT_EQ(tables.GetTrainerMaxLvByStar(1), 10);
  EXPECT_EQ(tables.GetTrainerMaxLvByStar(2), 0);
  ASSERT_EQ(tables.GetAllTrainerUnlockInfo().size(), 2u);
  EXPECT_EQ(tables.GetAllTrainerUnlockInfo()[1].UnlockTrainerId, 6);
  EXPECT_EQ(tables.GetTCPriceData(1, 4)->ResId, 61);
  EXPECT_EQ(tables.GetTCPriceData(1, 5), nullptr);
  EXPECT_EQ(tables.GetTCPriceData(2, 3), nullptr);
}

}  // namespace
}  // namespace ConfigLib
