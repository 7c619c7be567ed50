/*
 * Checks what item and card tiles show for the different kinds of data they accept, and how they
 * pass on clicks and drags. The tiles are instantiated from the content's templates, and expected
 * limits and icon names are read from the same tables, so a change of content doesn't break those
 * checks. Several tests fill one tile again and again, which also proves that a fill replaces what
 * the previous one left, such as a count or a hidden part. Bad data is judged by the log and by
 * whether the tile stays active.
 */
#include "collection/model/ShippedIds.h"
#include "collection/ui/ItemSlotBase.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "collection/model/Cards.h"
#include "collection/model/TrainerCard.h"
#include "collection/ui/CardSlotBase.h"
#include "collection/ui/SlotFixture.h"
#include "datatables/CampaignTables.h"
#include "datatables/CityTables.h"
#include "datatables/ConfigLibInterface.h"
#include "engine/graphics/Sprite.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UIImage.h"
#include "protocol/records/CardRecords.h"
#include "protocol/records/ResourceRecords.h"
#include "ui/widgets/Counters.h"

namespace {

using collectiontest::SlotFixture;

constexpr int kGold = 62;
using collectiontest::kPia;
using collectiontest::kRuby;

class ItemSlots : public SlotFixture {
 protected:
  template <class T>
  T& Make(const char* name) {
    // The result is dereferenced unchecked, so T must be a component of the object that the
    // template yields.
    return *m_Library.Instantiate(m_Scene, name, m_Canvas).GetComponent<T>();
  }
  // Looks for a part of the text in any line captured so far, so a match may come from an earlier
  // step of the same test.
  bool Logged(const std::string& text) const {
    for (const auto& line : log.Lines())
      if (line.text.find(text) != std::string::npos) return true;
    return false;
  }
  // Only the star count varies. Level 4 and type 2 differ from the 3 stars used below, so a label
  // that showed the wrong field would be caught.
  static std::shared_ptr<TrainerCard> Trainer(int star) {
    auto record = std::make_shared<TorvProtocol::TrainerCardInfo>();
    record->CardId = 11;
    record->TrainerId = kPia;
    record->Star = star;
    record->Level = 4;
    record->Type = 2;
    return std::make_shared<TrainerCard>(record);
  }
  int Limit() { return Config().GetPropertyData().ConsumableLimit; }
  ConfigLib::ConfigLibInterface& Config() { return ConfigLib::ConfigLibInterface::Instance(); }
};

TEST_F(ItemSlots, ACardCountTurnsRedAtTheStackLimitAndTrainerCardsShowNone) {
  // Keeps the first count below, one under the limit, at one or more.
  ASSERT_GT(Limit(), 1);
  auto& slot = Make<CardSlotBase>("CardSlot");
  // The limit itself is already red. With a limit of 99 the counts would be 98 in white, then 99
  // and 104 in red.
  for (auto [count, red] : {std::pair{Limit() - 1, false}, {Limit(), true}, {Limit() + 5, true}}) {
    slot.SetData(std::make_shared<GeneralCard>(kRuby, count), CARD_TYPE::NORMAL, UI_TYPE::INVENTORY);
    EXPECT_EQ(slot.m_Count->Text(), "X" + std::to_string(count));
    // Any colour but white passes as red here, so the exact shade is free to change.
    EXPECT_EQ(slot.m_Count->GetColor() != engine::Color::White(), red) << count;
  }
  EXPECT_EQ(slot.UsageOption, UsageOptions::Sell);
  EXPECT_FALSE(slot.m_LevelImg->Object().ActiveSelf()) << "no level badge for items";

  slot.SetData(Trainer(3), CARD_TYPE::TC, UI_TYPE::TRAINER);
  EXPECT_FALSE(slot.m_Count->Object().ActiveSelf());
  // Stops the test on null, since the cell is passed on to SetTranierData below.
  ASSERT_NE(slot.ContentItem(), nullptr) << "a trainer slot keeps its list cell";
  EXPECT_EQ(slot.m_Level->Text(), "4");
  int lit = 0;
  for (auto& star : slot.m_Quality->m_StarImages)
    lit += star->Object().ActiveSelf() ? 1 : 0;
  EXPECT_EQ(lit, 3) << "the record's star count";

  slot.SetTranierData(slot.ContentItem(), CARD_TYPE::TC, UI_TYPE::TRAINER);
  EXPECT_TRUE(slot.m_TrainerBG->Object().ActiveSelf());
  EXPECT_EQ(slot.m_TrainerBG->GetSprite()->name, "trainer_BG_03");
}

TEST_F(ItemSlots, FramesAndUsageFollowTheCardType) {
  struct Case {
    eCardType type;
    const char* frame;
    UsageOptions usage;
  };
  // An empty frame means that the type has no frame name. The resource card is the only one in
  // this table to be used and not sold.
  const Case cases[] = {{eCardType::ResouceCard, "", UsageOptions::Use},
                        {eCardType::MonsterAttrCard, "ItemBG_01", UsageOptions::Sell},
                        {eCardType::TrainerAttrCard, "ItemBG_01", UsageOptions::Sell},
                        {eCardType::GeneCard, "ItemBG_02", UsageOptions::Sell},
                        {eCardType::MasterCardShard, "ItemBG_02", UsageOptions::Sell},
                        {eCardType::TrainerCard, "ItemBG_03", UsageOptions::Sell},
                        {eCardType::ElementCrystal, "", UsageOptions::Sell},
                        {eCardType::SpecialItem, "", UsageOptions::Sell}};
  // A card that says what type it is, whatever row it has.
  class Typed : public CardBase {
   public:
    // Each case has the same id and count, so a differing result can come only from the overridden
    // CardType.
    Typed(eCardType type) : CardBase(kGold, 1), m_Type(type) {}
    eCardType CardType() const override { return m_Type; }
    eCardType m_Type;
  };
  auto& slot = Make<CardSlotBase>("CardSlot");
  for (const Case& c : cases) {
    Typed card(c.type);
    EXPECT_EQ(CardSlotBase::GetFrame(card), c.frame) << base::EnumName(c.type);
    slot.SetUseOrSell(card);
    EXPECT_EQ(slot.UsageOption, c.usage) << base::EnumName(c.type);
  }
}

TEST_F(ItemSlots, FillsFromRecordsRowsAndInventoryCards) {
  auto& slot = Make<ItemSlotBase>("ItemSlot");
  // One tile takes every source in turn, so each fill also has to undo the one before it.
  slot.SetBaseData(TorvProtocol::GeneralCardData{kRuby, 3});
  ASSERT_NE(slot.baseData(), nullptr);
  EXPECT_EQ(slot.baseData()->m_Id, kRuby);
  EXPECT_EQ(slot.m_Count->Text(), "3");
  EXPECT_EQ(slot.m_Icon->GetSprite()->name, Config().GetTableConsumablesData(kRuby)->m_IconSubpath);

  slot.SetBaseData(GeneralCard(kGold, 40));
  EXPECT_EQ(slot.m_Count->Text(), "40");

  TorvProtocol::TrainerCardInfo record;
  record.TrainerId = kPia;
  record.Star = 2;
  record.Lock = 1;
  record.Type = 3;
  // The type, 3, picks the sprite slot3, and the lock value 1 lights the lock. The count that the
  // gold card showed must go away again.
  slot.SetTrainerData(record);
  EXPECT_TRUE(slot.m_TcLockedImage->Object().ActiveSelf());
  EXPECT_EQ(slot.m_TcType->GetSprite()->name, "slot3");
  EXPECT_FALSE(slot.m_Count->Object().ActiveSelf());

  ConfigLib::TableDropsData drop;
  drop.m_DropGroupId = 77;
  // The id type decides how the drop's id is read: 2 as a trainer and 1 as a consumable, while 5
  // below is neither.
  drop.m_IdType = 2;
  drop.m_ConsumableId = kPia;
  slot.SetBaseData(drop);
  EXPECT_TRUE(slot.m_TcBG->Object().ActiveSelf());

  // An unknown id type is logged with the drop group, 77, and leaves the tile active, unlike the
  // missing consumable further down.
  drop.m_IdType = 5;
  slot.SetBaseData(drop);
  EXPECT_TRUE(Logged("Invalid drop id 77"));
  EXPECT_TRUE(slot.Object().ActiveSelf());

  drop.m_IdType = 1;
  // The id type is valid this time but no row has this id, so the lookup fails and the tile
  // switches itself off.
  drop.m_ConsumableId = 999999;
  slot.SetBaseData(drop);
  EXPECT_TRUE(Logged("Could not find consumable 999999"));
  EXPECT_FALSE(slot.Object().ActiveSelf()) << "a missing item hides its tile";
}

TEST_F(ItemSlots, AListenerAddedTwiceRunsOnceAndDragsGoToTheList) {
  struct Counter {
    void Hit() { ++hits; }
    int hits = 0;
  } counter;
  auto& slot = Make<ItemSlotBase>("ItemSlot");
  // Both calls pass the same object and the same method, and that pair counts as one listener: one
  // click gives one hit.
  slot.AddListener(&counter, &Counter::Hit);
  slot.AddListener(&counter, &Counter::Hit);
  slot.ItemButton()->OnClick.Raise();
  EXPECT_EQ(counter.hits, 1);

  engine::SceneObject& list = m_Scene.Create("List", m_Canvas);
  list.AddComponent<engine::RectTransform>();
  auto& scroll = list.AddComponent<engine::ScrollRect>();
  // The drag calls below need this target. The tile counts as dragged from the begin call until
  // the end call.
  slot.SetScrollRect(&scroll);
  engine::PointerEventData data;
  slot.OnBeginDrag(data);
  EXPECT_TRUE(slot.IsDraging());
  slot.OnDrag(data);
  slot.OnEndDrag(data);
  EXPECT_FALSE(slot.IsDraging());

  engine::Scene other;
  // Added to a plain object, this slot has no button wired, so AddListener logs the lack and
  // returns.
  ItemSlotBase& bare = other.Create("Bare").AddComponent<ItemSlotBase>();
  bare.AddListener(&counter, &Counter::Hit);
  EXPECT_TRUE(Logged("ItemButton is null"));
}

}  // namespace
