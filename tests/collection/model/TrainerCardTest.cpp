/*
 * Checks a trainer card made from a server record and the trainer's table row. The card shares the
 * record's stats rather than copying them, and its changes are announced through OnDataChanged. An
 * unknown trainer or a missing record must leave a usable card.
 */
#include "collection/model/ShippedIds.h"
#include "collection/model/TrainerCard.h"

#include <gtest/gtest.h>

#include "collection/model/CollectionFixture.h"
#include "datatables/ConfigLibInterface.h"

namespace {

using collectiontest::kPia;             // one star, set passives "2:1" and "3:3"
constexpr int32_t kChampion = 6000005;  // her promotion, two stars

class TrainerCards : public collectiontest::CollectionFixture {};

TEST_F(TrainerCards, ACardTakesItsTrainerRowAndSharesTheServersRecord) {
  auto record = std::make_shared<TorvProtocol::TrainerCardInfo>();
  record->CardId = 31;
  record->TrainerId = kPia;
  record->Level = 4;
  record->Status = 1;
  record->MStat = TorvProtocol::TrainerCardInfoStat{1, 11.0f, 2.0f};
  record->BStat2 = TorvProtocol::TrainerCardInfoStat{5, 0.5f, 0.25f};
  TrainerCard card(record);
  // Counted from here on, so building the card is not included.
  int changes = 0;
  card.OnDataChanged.Add(this, [&changes](TrainerCard&) { ++changes; });

  const auto* row = ConfigLib::ConfigLibInterface::Instance().GetTableServerTrainerCard(kPia);
  EXPECT_EQ(card.UId, 31);
  EXPECT_EQ(card.Id, kPia);
  EXPECT_EQ(card.Level, 4);
  EXPECT_TRUE(card.Equiped);
  EXPECT_EQ(card.Star(), row->Star);
  EXPECT_EQ(card.InitExp, row->m_IntExp);
  // The row's "2:1" is split at the colon into a pair of numbers.
  EXPECT_EQ(card.m_SetPassive1, std::make_pair(2, 1));
  EXPECT_EQ(card.m_SetPassive2, std::make_pair(3, 3));
  EXPECT_EQ(card.CardType(), eCardType::TrainerCard);
  EXPECT_EQ(card.MaxLevel(), 10);

  // The stats are the record's own: main, then the bonus stats present.
  std::vector<TorvProtocol::TrainerCardInfoStat*> stats = card.GetAllTrainerAttribute();
  ASSERT_EQ(stats.size(), 2u);
  // The list holds pointers into the record, so writing through one changes the record itself and
  // what StatInList gives below.
  stats[1]->V = 0.75f;
  EXPECT_EQ(record->BStat2->V, 0.75f);
  TrainerCard::BattleStats battle = card.StatInList();
  EXPECT_EQ(battle.stat1.Type, 1);
  EXPECT_EQ(battle.stat1.Grow.floatValue(), 2.0f);
  // Positions are kept: an absent bonus stat leaves a gap of type 0 instead of moving the next one
  // up.
  EXPECT_EQ(battle.stat2.Type, 0);  // no first bonus stat
  EXPECT_EQ(battle.stat3.Type, 5);
  EXPECT_EQ(battle.stat3.Value.floatValue(), 0.75f);

  card.UpgradeTo(6);
  EXPECT_EQ(card.Level, 6);
  card.PromotionId = kChampion;
  // Promoting takes the trainer from PromotionId and starts again at level 1, while the card keeps
  // its UId.
  card.Promote();
  EXPECT_EQ(card.Id, kChampion);
  EXPECT_EQ(card.Level, 1);
  EXPECT_EQ(card.UId, 31);
  card.Equip(false);
  EXPECT_FALSE(card.Equiped);
  // One each for the upgrade, the promotion and the unequipping; setting PromotionId announces
  // nothing.
  EXPECT_EQ(changes, 3);
}

TEST_F(TrainerCards, AnUnknownTrainerIdLeavesTheCardAsItWas) {
  TrainerCard card(5, kPia, 2, false);
  // The new level 9 is dropped along with the unknown id 77, but the table row is no longer held.
  card.InitWith(5, 77, 9, true);
  EXPECT_EQ(log.Count(engine::LogLevel::eError, "TrainerCardData id =77 is null"), 1);
  EXPECT_EQ(card.Id, kPia);
  EXPECT_EQ(card.Level, 2);
  EXPECT_EQ(card.TableData(), nullptr);
  EXPECT_EQ(TrainerCard(nullptr).UId, 0);
  EXPECT_TRUE(TrainerCard::StatList(nullptr).stat1.Type == 0);
}

}  // namespace
