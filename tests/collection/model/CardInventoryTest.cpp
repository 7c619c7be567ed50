/*
 * Loads a stock into CardManager, changes it by grants, removals and replacements, and checks what
 * the lookups, tabs and counts then return. Consumable cards are counted by id, whereas trainer
 * cards are single objects kept by uid. The manager is one instance for the whole process, so each
 * test that reads the stock begins with a full load, which throws away what an earlier test left.
 * Sale price parsing and TorvInventory, which joins currency totals with card counts, are tested
 * at the end.
 */
#include <gtest/gtest.h>

#include "base/Json.h"
#include "collection/model/CardManager.h"
#include "collection/model/ContentTables.h"
#include "collection/model/ShippedIds.h"
#include "collection/model/TorvInventory.h"
#include "engine/scene/Log.h"

namespace {

using TorvProtocol::GeneralCardData;
using TorvProtocol::TrainerCardInfo;

using collectiontest::kGene;            // a gene card: tab 2
constexpr int32_t kCrystal = 4001;      // an element crystal: tab 0
constexpr int32_t kMasterShard = 3101;  // listed by no tab
using collectiontest::kPia;             // trainer rows
constexpr int32_t kOde = 6000002;

// Makes a trainer card record as the server sends it. The uid names the one card and trainerId its
// table row, so several cards may share a trainer.
TrainerCardInfo Card(int32_t uid, int32_t trainerId, int32_t level) {
  TrainerCardInfo card;
  card.CardId = uid;
  card.TrainerId = trainerId;
  card.Level = level;
  card.Type = 1;
  return card;
}

// Lists the uids in the container's own order, so comparing with a vector checks the order as well
// as the contents.
std::vector<int32_t> Uids(const CardManager::TrainerCards& cards) {
  std::vector<int32_t> uids;
  for (const auto& [uid, card] : cards)
    uids.push_back(uid);
  return uids;
}

class CardInventory : public ::testing::Test {
 protected:
  collectiontest::ContentTables tables;
  engine::LogCapture log;
  CardManager& cards = CardManager::Instance();
};

TEST_F(CardInventory, AFullLoadReplacesTheStockAndARepeatedUidKeepsTheLaterRecordInItsPlace) {
  // Card 9 is here only to be gone after the second load.
  cards.LoadDataFromServer({{kGene, 1}}, {Card(9, kOde, 1)});
  // Uid 11 comes twice: the later record wins (kOde, level 4), but the card keeps its first place
  // ahead of 12. Card 13 names trainer 77, which has no row.
  cards.LoadDataFromServer({{kGene, 2}, {kCrystal, 5}, {kGene, 3}},
                           {Card(11, kPia, 1), Card(12, kOde, 1), Card(11, kOde, 4), Card(13, 77, 1)});

  EXPECT_EQ(cards.GetConsumableCardNum(kGene), 5);  // the same id twice adds up
  EXPECT_EQ(cards.GetConsumableCardNum(kCrystal), 5);
  EXPECT_EQ(Uids(cards.GetTrainerCards()), (std::vector<int32_t>{11, 12}));
  EXPECT_EQ(cards.GetTrainerCard(9), nullptr);
  EXPECT_EQ(cards.GetTrainerCard(11)->Id, kOde);
  EXPECT_EQ(cards.GetTrainerCard(11)->Level, 4);
  // A trainer id without a row is left out, with an error naming the card.
  EXPECT_EQ(cards.GetTrainerCard(13), nullptr);
  EXPECT_EQ(log.Count(engine::LogLevel::eError, "mTableServerTrainerCardData is null , id =13"), 1);
}

TEST_F(CardInventory, CountsDropTheirEntryAtZeroAndStartAgainFromTheGrant) {
  cards.LoadDataFromServer({{kGene, 3}}, {});
  // Taking 5 from 3 removes the entry and forgets the shortfall. Were -2 kept, the grant of 2
  // below would end at 0 instead of 2.
  cards.RemoveCards(kGene, 5);
  EXPECT_EQ(cards.GetConsumableCardNum(kGene), 0);
  EXPECT_FALSE(cards.GetConsumableCards().contains(kGene));
  cards.AddCards({kGene, 2});
  EXPECT_EQ(cards.GetConsumableCardNum(kGene), 2);
  cards.RemoveCards(kCrystal, 1);  // not held: nothing happens
  EXPECT_EQ(cards.GetConsumableCards().size(), 1u);

  // Holding this pointer keeps the card alive for the second removal, after which the manager has
  // dropped its entry.
  std::shared_ptr<CardBase> gene = cards.GetConsumableCards().at(kGene);
  cards.RemoveCards(*gene, 1);
  EXPECT_EQ(cards.GetConsumableCardNum(kGene), 1);
  cards.RemoveCards(*gene, 1);
  EXPECT_EQ(cards.GetConsumableCardNum(kGene), 0);

  // The copies are the caller's own.
  CardManager::GeneralCards copy = cards.GetConsumableCards();
  copy.insert_or_assign(kCrystal, std::make_shared<GeneralCard>(kCrystal, 1));
  EXPECT_EQ(cards.GetConsumableCardNum(kCrystal), 0);
}

TEST_F(CardInventory, TabsSortCardsByTypeAndLeaveMasterShardsOut) {
  cards.LoadDataFromServer({{kGene, 1}, {kCrystal, 1}, {kMasterShard, 4}}, {Card(11, kPia, 1)});
  // Lists a tab's card ids in order. Trainer cards are told by their type before the cast to
  // CardBase and shown as -1.
  auto ids = [&](int tab) {
    std::vector<int32_t> found;
    for (const auto& card : cards.GetCardsByTab(tab))
      found.push_back(card->CardType() == eCardType::TrainerCard ? -1 : dynamic_cast<CardBase&>(*card).Id());
    return found;
  };
  EXPECT_EQ(ids(0), (std::vector<int32_t>{kCrystal}));
  EXPECT_EQ(ids(1), (std::vector<int32_t>{-1}));
  EXPECT_EQ(ids(2), (std::vector<int32_t>{kGene}));
  EXPECT_TRUE(ids(3).empty());
  EXPECT_EQ(cards.GetConsumableCardNum(kMasterShard), 4);  // held all the same
}

TEST_F(CardInventory, WithoutAResearchLabTheInventoryIsFullAndOnlyForcedCardsArrive) {
  cards.LoadDataFromServer({}, {});
  // No lab gives a limit of -1, so even an empty inventory counts as full.
  EXPECT_EQ(cards.GetCurrentTCCountLimit(), -1);
  EXPECT_TRUE(cards.IsTrainerCardFull());
  TrainerCardInfo granted = Card(21, kPia, 1);
  // An unforced grant to a full inventory is dropped; only the forced call below gets past the
  // limit.
  cards.AddTrainerCard(&granted, false);
  EXPECT_EQ(cards.GetTrainerCard(21), nullptr);
  cards.AddTrainerCard(&granted, true);
  EXPECT_NE(cards.GetTrainerCard(21), nullptr);
  // A null record is ignored even when forced, so the count stays at one.
  cards.AddTrainerCard(nullptr, true);
  EXPECT_EQ(cards.GetTrainerCards().size(), 1u);

  // The lab's levels hold the limits; level 0 has no row.
  EXPECT_EQ(CardManager::TCMaxNumAtLabLevel(1), 4);
  EXPECT_EQ(CardManager::TCMaxNumAtLabLevel(4), 7);
  // A level without a row gives no value rather than 0, so callers must handle the empty case.
  EXPECT_EQ(CardManager::TCMaxNumAtLabLevel(0), std::nullopt);
}

TEST_F(CardInventory, RemovingAndReplacingTrainerCardsGoesByUid) {
  cards.LoadDataFromServer({}, {Card(11, kPia, 1), Card(12, kOde, 1), Card(13, kPia, 2)});
  // 99 is not held and is skipped without stopping the removal of 11.
  cards.RemoveTrainerCards({11, 99});
  // The 5 has no further effect on trainer cards: one uid is one card, and 12 stays.
  cards.RemoveTrainerCard(*cards.GetTrainerCard(13), 5);
  EXPECT_EQ(Uids(cards.GetTrainerCards()), (std::vector<int32_t>{12}));

  cards.ReplaceTrainerCard(std::make_shared<TrainerCard>(14, kPia, 3, false));  // not held: ignored
  EXPECT_EQ(cards.GetTrainerCard(14), nullptr);
  // Same uid, but another trainer and level: the uid alone decides which card is replaced. The
  // manager keeps the very object it is given, as the pointer comparison shows.
  auto replacement = std::make_shared<TrainerCard>(12, kPia, 3, true);
  cards.ReplaceTrainerCard(replacement);
  EXPECT_EQ(cards.GetTrainerCard(12), replacement);
  EXPECT_TRUE(CardManager::CheckIsTrainer(kPia));
  EXPECT_FALSE(CardManager::CheckIsTrainer(kGene));
  EXPECT_FALSE(CardManager::CheckIsTrainer(6001000));
}

TEST_F(CardInventory, ASalePriceIsTheFirstObjectOfItsCell) {
  const struct {
    const char* cell;
    int32_t id;
    int32_t price;
  } cases[] = {
      {R"([{"id":"62","num":"30"},{"id":"63","num":"9"}])", 62, 30},
      {R"([])", 0, 0},
      {"", 0, 0},
  };
  // The cell is JSON text with an array of objects whose values are strings. Later objects are
  // ignored, and an empty array or empty text means no price, with id and price 0.
  for (const auto& c : cases) {
    CardSellData price = CardSellData::Parse(c.cell);
    EXPECT_EQ(price.id, c.id) << c.cell;
    EXPECT_EQ(price.SoldPrice, c.price) << c.cell;
  }
  // In turn: a number where a string belongs, a missing "num", an object without its array, and an
  // id that is no number. Each throws rather than passing for a card without a price.
  for (const char* bad :
       {R"([{"id":62,"num":"30"}])", R"([{"id":"62"}])", R"({"id":"62"})", R"([{"id":"x","num":"1"}])"})
    EXPECT_THROW(CardSellData::Parse(bad), base::JsonError) << bad;

  GeneralCard crystal(kCrystal, 2);
  EXPECT_EQ(crystal.CardType(), eCardType::ElementCrystal);
  EXPECT_EQ(&crystal.mCardSellData(), &crystal.mCardSellData());  // parsed once
  GeneralCard unknown(12345, 1);                                  // no row: empty answers
  EXPECT_EQ(unknown.RawData(), nullptr);
  EXPECT_EQ(unknown.Icon(), nullptr);
  EXPECT_EQ(unknown.Name(), "");
  EXPECT_EQ(unknown.Type(), 0);
}

TEST_F(CardInventory, TheInventoryCountsTrackedResourcesByTheirEventsAndItemsFromTheCards) {
  cards.LoadDataFromServer({{kGene, 7}}, {});
  TorvInventory& inventory = TorvInventory::instance();
  // The first argument is the new total, and it is what the count returns: 420 supplies under id
  // 64 and 5 gold under id 62.
  inventory.OnSuppliesChanged(420, 400, 1000);
  inventory.OnGoldChanged(5, 0, 100);
  EXPECT_EQ(inventory.GetConsumableCount(64), 420);
  EXPECT_EQ(inventory.GetConsumableCount(62), 5);
  EXPECT_EQ(inventory.GetConsumableCount(65), 0);
  // Card ids are answered from the CardManager's stock, so the 7 loaded above shows without any
  // event; an id not held gives 0.
  EXPECT_EQ(inventory.GetConsumableCount(kGene), 7);
  EXPECT_EQ(inventory.GetConsumableCount(kCrystal), 0);
}

}  // namespace
