// The upgrade screen's rules: which refusal each check gives and in what order, how a change of value reads,
// and the hall's unlock list, which hides what an earlier, longer list left behind.

#include <gtest/gtest.h>

#include <vector>

#include "city/buildings/BuildingFixture.h"
#include "city/buildings/BuildingHandler.h"
#include "city/buildings/BuildingHandlerManager.h"
#include "city/buildings/BuildingUnlockItem.h"
#include "city/scene/CityStatsManager.h"
#include "city/screens/ScreenHandler_BuildingUpgradeUI.h"
#include "collection/model/CardManager.h"
#include "collection/ui/CardSlotBase.h"
#include "datatables/BuildingTables.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Selectable.h"
#include "protocol/records/ResourceRecords.h"
#include "shop/currency/CurrencyManager.h"

namespace buildingtest {
namespace {

// Must match the "7001" in the item test's RequireItems text, since the cards are added under this
// number and looked up under that one.
constexpr int kItem = 7001;

// Sets up a city in which the upgrade is allowed, so a test spoils one condition at a time and
// reads the refusal. The hall stands at level 6, which is just what the next level asks for.
class BuildingUpgradeUI : public BuildingFixture {
 protected:
  BuildingUpgradeUI() {
    Make(Record(1, eBuildingID::City_Hall, 6, 20, 20));
    CurrencyManager& currencies = *CurrencyManager::Instance();
    // A limit of 100000 leaves room for costs such as 1000 or 5001 but not for 999999, which the
    // order test uses as a cost the storage can't hold.
    currencies.GoldLimit = 100000;
    currencies.SuppliesLimit = 100000;
    // The balances sit just below the refused amounts: 5001 gold or 501 diamonds is one more than
    // the player has.
    currencies.SetGold(5000);
    currencies.SetDiamonds(500);
    screen = &m_Scene.Create("UpgradeUI").AddComponent<ScreenHandler_BuildingUpgradeUI>();
    next.GoldCost = 1000;
    next.CHLevelRequired = 6;
    // The screen gets the address of the fixture's own record, so a test edits a field of next and
    // the following check sees it without handing the record over again.
    screen->m_NextLvData = &next;
    screen->m_DiamondCost = 100;
  }
  ~BuildingUpgradeUI() override {
    // The card and currency managers outlive the fixture, so the held items and balances are
    // cleared here; otherwise they would carry over into the next test.
    CardManager::Instance().RemoveCards(kItem, CardManager::Instance().GetConsumableCardNum(kItem));
    CurrencyManager::Instance()->Reset();
  }

  ConfigLib::BuildingLevelData next;
  ScreenHandler_BuildingUpgradeUI* screen = nullptr;
};

TEST_F(BuildingUpgradeUI, ChecksAnswerInTheirOrder) {
  constexpr int kAllowed = ScreenHandler_BuildingUpgradeUI::kAllowed;
  EXPECT_EQ(screen->AllowUpgrade(), kAllowed);
  EXPECT_EQ(screen->AllowUpgradeInstantly(), kAllowed);

  // A city hall too low is named before any cost, but after the builders.
  next.CHLevelRequired = 7;
  // This cost is beyond both the 5000 gold held and the limit of 100000, so the answer 7 below
  // proves that the hall's level is looked at before the gold.
  next.GoldCost = 999999;
  // A hall that is too low is answered with the level it needs, here 7, and not with one of the
  // named constants.
  EXPECT_EQ(screen->AllowUpgrade(), 7);
  Stats().SetConstructionIdle(0);
  EXPECT_EQ(screen->AllowUpgrade(), ScreenHandler_BuildingUpgradeUI::kNoBuilderOrStorage);
  // The instant upgrade needs no builder, but the gold cost must fit in the storage.
  EXPECT_EQ(screen->AllowUpgradeInstantly(), ScreenHandler_BuildingUpgradeUI::kNoBuilderOrStorage);
  // With a cost that fits the storage again, the next refusal in line comes through: the hall,
  // still one level short.
  next.GoldCost = 1000;
  EXPECT_EQ(screen->AllowUpgradeInstantly(), 7);
  next.CHLevelRequired = 6;
  EXPECT_EQ(screen->AllowUpgradeInstantly(), kAllowed) << "no idle builder, enough diamonds";
  // The instant price is the screen's own m_DiamondCost, apart from the record's DiamondCost; 501
  // is one above the 500 held.
  screen->m_DiamondCost = 501;
  EXPECT_EQ(screen->AllowUpgradeInstantly(), ScreenHandler_BuildingUpgradeUI::kLacking);
}

TEST_F(BuildingUpgradeUI, MissingGoldDiamondsOrItemsAreLacking) {
  struct Case {
    int gold, diamonds, held;
    int expected;
  };
  // The first row meets each condition and the others miss just one by a single unit: 5001 gold
  // against 5000, 501 diamonds against 500, 2 items against 3.
  const Case cases[] = {
      {1000, 0, 3, ScreenHandler_BuildingUpgradeUI::kAllowed},
      {5001, 0, 3, ScreenHandler_BuildingUpgradeUI::kLacking},
      {1000, 501, 3, ScreenHandler_BuildingUpgradeUI::kLacking},
      {1000, 0, 2, ScreenHandler_BuildingUpgradeUI::kLacking},
  };
  next.RequireItems = R"([{"id": "7001", "num": "3"}])";
  for (const Case& c : cases) {
    CardManager& cards = CardManager::Instance();
    // Emptying the stock first makes held the exact count; without it the second row would add 3
    // to the 3 left by the first, and the last row would no longer be short.
    cards.RemoveCards(kItem, cards.GetConsumableCardNum(kItem));
    cards.AddCards({kItem, c.held});
    next.GoldCost = c.gold;
    next.DiamondCost = c.diamonds;
    EXPECT_EQ(screen->AllowUpgrade(), c.expected)
        << c.gold << " gold, " << c.diamonds << " diamonds, " << c.held;
  }
  // The last row's state still stands here: 2 of 3 items, 1000 gold asked and an instant price of
  // 100 diamonds.
  EXPECT_EQ(screen->AllowUpgradeInstantly(), ScreenHandler_BuildingUpgradeUI::kAllowed)
      << "items held short leave the instant upgrade possible";
}

// Each required item takes a socket of its own; free sockets make up five, and take no tap.
TEST_F(BuildingUpgradeUI, RequiredItemsFillSocketsAndTheRestStayFree) {
  engine::SceneObject& row = m_Scene.Create("Slots");
  engine::SceneObject& socket = m_Scene.Create("RequireItem", &row);
  socket.AddComponent<engine::Button>();
  screen->RequireItemTemplate = &socket.AddComponent<CardSlotBase>();
  // The template lies in the same row as the sockets, so it is switched off to stay out of the
  // count of active children below.
  socket.SetActive(false);
  // The cases run in one row one after another, so each also checks that the former set-up was
  // cleared. Three items leave two free sockets, while six go past the usual five and leave none.
  const struct {
    const char* items;
    size_t filled;
    size_t sockets;
  } cases[] = {
      {"", 0, 5},
      {R"([{"id": "7001", "num": "3"}, {"id": "7002", "num": "1"}, {"id": "7003", "num": "2"}])", 3, 5},
      {R"([{"id": "7001", "num": "1"}, {"id": "7002", "num": "1"}, {"id": "7003", "num": "1"},
           {"id": "7004", "num": "1"}, {"id": "7005", "num": "1"}, {"id": "7006", "num": "1"}])",
       6, 6},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.items);
    next.RequireItems = c.items;
    screen->FillRequiredItems();
    std::vector<engine::SceneObject*> shown;
    for (engine::SceneObject* child : row.Children())
      if (child->ActiveSelf()) shown.push_back(child);
    ASSERT_EQ(shown.size(), c.sockets) << "the last set-up's sockets go";
    // Filled sockets come first: with three items, sockets 0 to 2 take a tap and 3 and 4 don't.
    for (size_t i = 0; i < shown.size(); ++i)
      EXPECT_EQ(shown[i]->GetComponent<engine::Button>()->Interactable(), i < c.filled) << "socket " << i;
  }
}

// The sign follows the direction and the second number is the size of the change: 10 to 8 reads
// "10 - 2". The percent sign goes on both numbers, and equal values show the value alone.
TEST(BuildingUpgradeUIText, ChangesReadAsNowAndTheGain) {
  EXPECT_EQ(ScreenHandler_BuildingUpgradeUI::FormatChange(10, 8, false), "10 - 2");
  EXPECT_EQ(ScreenHandler_BuildingUpgradeUI::FormatChange(5, 7.5f, true), "5% + 2.5%");
  EXPECT_EQ(ScreenHandler_BuildingUpgradeUI::FormatChange(1500, 1500, false), "1500");
  EXPECT_EQ(ScreenHandler_BuildingUpgradeUI::FormatChange(16000, 40000, false), "16000 + 24000");
}

TEST_F(BuildingUpgradeUI, TheHallsUnlockListHidesWhatALongerListLeft) {
  BuildingHandler* hall =
      Registry().GetHighestLevelBuildingByID(static_cast<int32_t>(eBuildingID::City_Hall));
  ASSERT_NE(hall, nullptr);
  engine::SceneObject& frame = m_Scene.Create("UnlockFrame");
  engine::SceneObject& content = m_Scene.Create("UnlockContent", &frame);
  engine::SceneObject& item = m_Scene.Create("UnlockItem");
  item.AddComponent<BuildingUnlockItem>();
  item.SetActive(false);
  screen->UnlockFrame = &frame;
  screen->UnlockContent = &content;
  screen->UnlockBuildingItem = &item;
  // Has to exceed the number of entries the hall's list needs, or nothing would be left over to
  // hide and the reuse check below would fail.
  constexpr size_t kLeftOver = 40;
  for (size_t i = 0; i < kLeftOver; ++i)
    m_Scene.Create("Old", &content).AddComponent<BuildingUnlockItem>();

  screen->m_BuildingHandler = hall;
  screen->InitUnlockInfo();
  size_t shown = 0;
  for (engine::SceneObject* child : content.Children())
    shown += child->ActiveSelf() ? 1 : 0;
  EXPECT_GT(shown, 0u) << "level 7 of the hall unlocks something";
  EXPECT_LT(shown, kLeftOver);
  EXPECT_EQ(static_cast<size_t>(content.ChildCount()), kLeftOver) << "existing entries are reused, none made";
  // The entries in use are the first ones, without gaps, and those after them are switched off.
  for (size_t i = 0; i < content.Children().size(); ++i)
    EXPECT_EQ(content.Children()[i]->ActiveSelf(), i < shown) << "entry " << i;
}

}  // namespace
}  // namespace buildingtest
