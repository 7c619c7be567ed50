// Trainer-card levels from experience, feeding and its price, over the shipped tables: a one-star card needs
// 40, 80, ... experience for its levels up to 10, yields 100 plus 0.8 of its own experience when fed, and
// costs 100 faith per experience gained.

#include <gtest/gtest.h>

#include "collection/model/CollectionFixture.h"
#include "collection/model/TCStat.h"
#include "collection/model/TrainerCard.h"
#include "collection/model/TrainerInfo.h"
#include "collection/model/TrainerProgression.h"
#include "datatables/ConfigLibInterface.h"

namespace {

class TrainerProgressionRules : public collectiontest::CollectionFixture {
 protected:
  static std::shared_ptr<TrainerCard> Card(int32_t uid, int32_t exp, int32_t level = 1) {
    return std::make_shared<TrainerCard>(
        std::make_shared<TorvProtocol::TrainerCardInfo>(TrainerRecord(uid, exp, level)));
  }
  static float Need(int32_t level) { return TrainerExpData::getMaxExpForLv(level, 1); }
};

TEST_F(TrainerProgressionRules, TheLevelFollowsFromTheTotalAndTheStar) {
  TrainerExpData exp;
  // 40 + 80 = 120 fills levels 1 and 2 to the last point. Reaching the limit already counts as the
  // next level, so level 3 starts with nothing in it.
  exp.RefreshData(Need(1) + Need(2), 1);
  EXPECT_EQ(exp.Level, 3);
  EXPECT_EQ(exp.CurExp, 0);
  EXPECT_EQ(exp.CurMaxExp, Need(3));

  // One point less, 119: level 1 takes 40, and the 79 left over stay below the 80 that level 2
  // needs.
  exp.RefreshData(Need(1) + Need(2) - 1, 1);
  EXPECT_EQ(exp.Level, 2);
  EXPECT_EQ(exp.CurExp, Need(2) - 1);

  const int32_t maxLevel = ConfigLib::ConfigLibInterface::Instance().GetTrainerMaxLvByStar(1);
  // Far more experience than the levels can hold stops at the star's last level. The surplus is
  // dropped, and both the progress and the need read 0, so code that divides one by the other has
  // to treat this level apart.
  exp.RefreshData(1e7f, 1);
  EXPECT_EQ(exp.Level, maxLevel);
  EXPECT_EQ(exp.MaxLv, maxLevel);
  EXPECT_EQ(exp.CurExp, 0);
  EXPECT_EQ(exp.CurMaxExp, 0);
  EXPECT_EQ(TrainerExpData::getMaxExpForLv(1, 6), 0);
}

TEST_F(TrainerProgressionRules, AFedCardYieldsItsBaseAndARebateOfItsOwnExperience) {
  EXPECT_FLOAT_EQ(TrainerProgression::getTotalExp(*Card(1, 0)), 100);
  // The rebate counts the fed card's own total: 100 + 0.8 * 100 = 180.
  EXPECT_FLOAT_EQ(TrainerProgression::getTotalExp(*Card(1, 100)), 180);
}

TEST_F(TrainerProgressionRules, FeedingChargesTheWholeExperienceGainedAtTheStarsRatio) {
  // 100 + 0.8 and 100: 200.8 experience, paid as 200.
  std::shared_ptr<TrainerCard> master = Card(1, 0);
  TrainerProgression::FeedResult feed = TrainerProgression::Feed(*master, {Card(2, 1), Card(3, 0)});
  EXPECT_FLOAT_EQ(feed.Gain, 200.8f);
  // The fraction is cut before the price is worked out: 200 * 100 = 20000 faith, not 20080.
  EXPECT_EQ(feed.Faith, 200 * ConfigLib::ConfigLibInterface::Instance().GetTrainerUpgradeStarRatio(1));
  EXPECT_EQ(feed.Base.Level, 1);
  TrainerExpData expected;
  // The master starts with no experience, so its target equals a fresh total of 200.8: 40 and 80
  // are used up and 80.8 remain, which puts it past level 2.
  expected.RefreshData(200.8f, 1);
  EXPECT_EQ(feed.Target.Level, expected.Level);
  EXPECT_GT(feed.Target.Level, 1);
}

TEST_F(TrainerProgressionRules, AnAcceptedFeedingRaisesLevelExperienceAndEveryStatByItsGrowth) {
  std::shared_ptr<TrainerCard> master = Card(1, 0);
  int changes = 0;
  master->OnDataChanged.Add(this, [&changes](TrainerCard&) { ++changes; });
  TrainerProgression::FeedResult feed = TrainerProgression::Feed(*master, {Card(2, 1), Card(3, 0)});
  TrainerProgression::ApplyUpgradeResult(*master, feed.Base, feed.Target);
  const int32_t gained = feed.Target.Level - 1;
  EXPECT_EQ(master->Level, feed.Target.Level);
  EXPECT_EQ(master->ServerData()->Level, feed.Target.Level);
  // The record keeps whole experience, so 200.8 is stored as 200.
  EXPECT_EQ(master->ServerData()->Exp, 200);
  // The starting stat is 11 and grows by 2 per level gained, not per level held: two levels gained
  // make 15.
  EXPECT_FLOAT_EQ(master->ServerData()->MStat->V, 11 + 2.0f * gained);
  EXPECT_FLOAT_EQ(master->ServerData()->BStat1->V, 6 + 0.5f * gained);
  // Level, experience and stats change together under one notification, so a listener redraws
  // once.
  EXPECT_EQ(changes, 1);
}

TEST_F(TrainerProgressionRules, ACellClonesItsCardDeeplyAndRedrawsWhenTheCardChanges) {
  auto info = std::make_shared<TrainerInfo>(Card(7, 40, 2));
  int redraws = 0;
  info->OnValueChanged.Add(this, [&redraws](TrainerInfo&) { ++redraws; });
  info->TrainerCard()->Equip(true);
  EXPECT_EQ(redraws, 1);
  EXPECT_TRUE(info->IsEquipped());

  std::shared_ptr<TrainerInfo> clone = info->Clone();
  EXPECT_EQ(clone->UniqueId(), 7);
  EXPECT_EQ(clone->Level(), 2);
  EXPECT_EQ(clone->TrainerCard()->ServerData()->Exp, 40);
  // A stat hangs on the record by pointer. Had the clone taken over the pointer, this write would
  // show up in the original as 99 instead of 11.
  clone->TrainerCard()->ServerData()->MStat->V = 99;
  EXPECT_FLOAT_EQ(info->TrainerCard()->ServerData()->MStat->V, 11);
  // An absent stat stays absent in the copy, so cloning has to allow for null.
  EXPECT_FALSE(clone->TrainerCard()->ServerData()->BStat2);
}

TEST_F(TrainerProgressionRules, ACardKnowsItsPromotionAndSalePriceFromTheCardTable) {
  // Rookie Pia becomes card 6000005 for five of item 6001 and 2000 faith, and sells for 100 faith.
  std::shared_ptr<TrainerCard> card = Card(1, 0);
  EXPECT_EQ(card->PromotionId, 6000005);
  EXPECT_EQ(card->PromotionItems, (std::map<int32_t, int32_t>{{63, 2000}, {6001, 5}}));
  ASSERT_TRUE(card->cardSellData);
  EXPECT_EQ(card->cardSellData->id, 63);
  EXPECT_EQ(card->cardSellData->SoldPrice, 100);
}

TEST(TrainerStat, EachTypeShowsAsItsMonsterStat) {
  using T = TCStat::eTCStatType;
  using V = UI_MONSTER_VALUE_TYPE;
  const std::pair<T, V> cases[] = {
      {T::None, V::Monster_Stats_HitPoint}, {T::HP, V::Monster_Stats_HitPoint},
      {T::ATK, V::Monster_Stats_Attack},    {T::DEF, V::Monster_Stats_PhysicalDefence},
      {T::AGL, V::Monster_Stats_Agility},   {T::SPD, V::Monster_Stats_Speed},
      {T::CRIT, V::Monster_Stats_Evasion},  {T(9), V::Monster_Stats_Crital}};
  // Without the extra parentheses the comma inside the braces would split the macro's arguments.
  for (const auto& [type, shown] : cases)
    EXPECT_EQ((TCStat{type, 0}.GetValueType()), shown) << static_cast<int>(type);
}

}  // namespace
