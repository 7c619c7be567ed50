// The star award pop-up over the shipped layout and tables: a row for each star whose reward the reply
// carries, its items merged by id and given to the player, resources as extra tiles, and one analytics
// report a star.

#include "campaign/results/StarAwardUI.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <variant>

#include "campaign/results/StarAwardSlot.h"
#include "collection/model/CardManager.h"
#include "collection/model/MonsterInfoLibrary.h"
#include "collection/ui/ItemSlotBase.h"
#include "engine/graphics/Sprite.h"
#include "engine/scene/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "platform/standins/StandInNotifications.h"
#include "protocol/battle/EventCommands.h"
#include "protocol/battle/PveCommands.h"
#include "simulation/facade/SovoFacadeRecords.h"
#include "support/battle/ContentBattle.h"
#include "ui/ContentFixture.h"

namespace {

using TorvProtocol::GeneralCardData;
using TorvProtocol::PveStarData;

// The fixture puts a recording analytics service over the installed ones, and each test hands a
// reply to StarAwardUI::RefreshUI. The outcome is then read from several sides: the rows and tiles
// in the scene, the card and monster stores, the recorded events and the log. The screen is
// reached through static calls and the stores are shared instances, so the screen is unloaded
// after each test and inventory is compared with its earlier count.
class StarAward : public uitest::ContentFixture {
 protected:
  void SetUp() override {
    ContentFixture::SetUp();
    // Starting from the installed set keeps the base fixture's other services; only analytics is
    // replaced. This has to follow the base SetUp, which prepares that set.
    engine::ServiceSet set = engine::Services::Installed();
    set.analytics = &analytics;
    m_WithAnalytics.emplace(set);
    result.m_StarConditions.m_ConditionParam1.m_Index = 1;
    result.m_StarConditions.m_ConditionParam2.m_Index = 2;
    result.m_StarConditions.m_ConditionParam3.m_Index = 3;
  }
  void TearDown() override {
    // The order mirrors SetUp: the screen goes while its services still stand, then the inner
    // service scope ends, and only then the base fixture.
    StarAwardUI::UnLoad();
    m_WithAnalytics.reset();
    ContentFixture::TearDown();
  }

  StarAwardUI& Open() {
    StarAwardUI* screen = StarAwardUI::getInstance();
    // The ASSERT macros need a function that returns void, so this one can only use EXPECT.
    EXPECT_NE(screen, nullptr);
    return *screen;
  }
  static std::vector<bool> RowsShown(StarAwardUI& screen) {
    std::vector<bool> shown;
    // Rows without a reward stay in the list, switched off, so a row's place is its star number
    // less one.
    for (const auto& row : screen.m_starAwardSlotList)
      shown.push_back(row->Object().ActiveSelf());
    return shown;
  }
  // "icon xcount" for each shown tile of a row.
  static std::vector<std::string> Tiles(StarAwardSlot& row) {
    std::vector<std::string> tiles;
    // Tiles come back in child order, which is the order on screen; the tests index into it.
    // Children that are hidden or aren't item slots are passed over.
    for (engine::SceneObject* child : row.m_SlotGroup->Children()) {
      auto* slot = child->GetComponent<ItemSlotBase>();
      if (!slot || !child->ActiveSelf()) continue;
      const auto sprite = slot->m_Icon->GetSprite();
      tiles.push_back((sprite ? sprite->name : "?") + " x" + slot->m_Count->Text());
    }
    return tiles;
  }
  std::vector<std::string> EventNames() const {
    std::vector<std::string> names;
    for (const auto& event : analytics.Events())
      names.push_back(event.name);
    return names;
  }
  // The first event of that name, by its place among all events.
  size_t Find(const std::string& name) const {
    const std::vector<std::string> names = EventNames();
    // A name that was never reported gives the number of events, one past the last place. Field
    // turns that into "<no event>", and a test can compare with it to show absence.
    return static_cast<size_t>(std::find(names.begin(), names.end(), name) - names.begin());
  }
  std::string Field(size_t event, const std::string& key) const {
    if (event >= analytics.Events().size()) return "<no event>";
    for (const auto& [name, value] : analytics.Events().at(event).fields)
      if (name == key)
        return std::holds_alternative<std::string>(value) ? std::get<std::string>(value)
                                                          : std::to_string(std::get<int64_t>(value));
    // A missing key is told apart from a key with an empty value, such as "Cards" when a star
    // gives no cards.
    return "<none>";
  }

  battletest::PackedContent content{battletest::PackedContent::Folder()};
  // Declared before the service scope that points at it, so it is destroyed after that scope.
  platform::StandInAnalytics analytics;
  std::optional<engine::ScopedServices> m_WithAnalytics;
  AILib::GameResult result;
};

TEST_F(StarAward, OnlyTheStarsWithARewardHaveARowAndAReport) {
  TorvProtocol::R_PveResult reply;
  reply.cLId = "1_1_4";
  reply.sThirdStarRewards = PveStarData{};
  // The amounts are gold, faith, diamonds and medals, in that order.
  reply.sThirdStarRewards->StarAddSource = TorvProtocol::ResData{500, 0, 0, 0};
  StarAwardUI& screen = Open();
  screen.RefreshUI(reply, result);
  EXPECT_TRUE(screen.IsVisible());
  EXPECT_EQ(RowsShown(screen), (std::vector<bool>{false, false, true}));
  StarAwardSlot& row = *screen.m_starAwardSlotList.at(2);
  EXPECT_EQ(Tiles(row), std::vector<std::string>{"res_gold x500"}) << "no tile for the absent diamonds";

  // The full list is compared, so a resource of zero must not report a gain either.
  EXPECT_EQ(EventNames(), (std::vector<std::string>{"Pve_Star_Award", "Gain_Gold"}));
  EXPECT_EQ(Field(0, "Level_ID"), "1_1_4");
  EXPECT_EQ(Field(0, "Star"), "3");
  EXPECT_EQ(Field(0, "Cards"), "");
  EXPECT_EQ(Field(1, "value"), "+500");
}

TEST_F(StarAward, ARowMergesCardsByIdGivesEverythingToThePlayerAndEndsWithTheResources) {
  CardManager& cards = CardManager::Instance();
  // The card store outlives a single test, so the gain is measured against what was there before.
  const int32_t before = cards.GetConsumableCardNum(50100);
  TorvProtocol::R_EventPveResult reply;
  reply.cLId = "100_1_1";
  PveStarData& block = reply.sFirstStarRewards.emplace();
  block.StarCards = std::vector<GeneralCardData>{{50100, 2}, {50110, 1}, {62, 30}};
  // The same id in both lists: 2 + 3 = 5 must show as one tile, placed where the id first
  // appeared.
  block.StarMCards = std::vector<GeneralCardData>{{50100, 3}};
  TorvProtocol::MonsterData monster;
  monster.Id = 14;
  monster.Level = 1;
  monster.Star = 1;
  block.StarMonsters = std::vector<TorvProtocol::MonsterData>{monster};
  block.StarAddSource = TorvProtocol::ResData{0, 7, 20, 4};
  StarAwardUI& screen = Open();
  screen.RefreshUI(reply, result);

  EXPECT_EQ(RowsShown(screen), (std::vector<bool>{true, false, false}));
  StarAwardSlot& row = *screen.m_starAwardSlotList.at(0);
  EXPECT_EQ(row.m_GeneralCardsIDs, (std::vector<int32_t>{50100, 50110, 62}));
  const std::vector<std::string> tiles = Tiles(row);
  ASSERT_EQ(tiles.size(), 7u) << "two cards, gold as a card, a monster, faith, diamonds and medals";
  // Only the count is compared, from " x" on, so the test doesn't depend on the card's icon name.
  EXPECT_EQ(tiles[0].substr(tiles[0].find(" x")), " x5") << "one tile with the summed count";
  EXPECT_EQ(tiles[3].substr(tiles[3].find(" x")), " x1") << "the monster";
  // The resource tiles have their own order, diamonds before faith, unlike the fields of the
  // reply. Gold is zero here and gets no tile.
  EXPECT_EQ(std::vector<std::string>(tiles.begin() + 4, tiles.end()),
            (std::vector<std::string>{"res_diamond x20", "res_faith x7", "res_medal x4"}));
  EXPECT_EQ(cards.GetConsumableCardNum(50100), before + 5) << "both records reach the inventory";
  EXPECT_FALSE(cards.GetConsumableCards().contains(62))
      << "gold among the cards is no stack in the card store";
  ASSERT_TRUE(MonsterInfoLibrary::instance().MyMonsters());
  EXPECT_TRUE(MonsterInfoLibrary::instance().MyMonsters()->contains(14));

  const size_t award = Find("Event_Star_Award");
  EXPECT_EQ(Find("Pve_Star_Award"), analytics.Events().size()) << "an event result reports as one";
  // The report lists the records as they came, before merging: 2 under Cards and 3 under MCards,
  // where the tile shows 5.
  EXPECT_EQ(Field(award, "Cards"), "Id:50100 , Num:2 | Id:50110 , Num:1 | Id:62 , Num:30");
  EXPECT_EQ(Field(award, "MCards"), "Id:50100 , Num:3");
  EXPECT_EQ(Field(award, "Monsters"), "14");
  EXPECT_EQ(Field(award, "Star"), "1");
  EXPECT_EQ(Field(Find("Gain_Faith"), "value"), "+7");
}

TEST_F(StarAward, ATrainerCardAmongTheRewardsIsGivenWithItsTileAndTracedAtErrorLevel) {
  // The capture has to exist before RefreshUI, which writes the line checked at the end.
  engine::LogCapture log;
  TorvProtocol::R_PveResult reply;
  reply.cLId = "1_1_4";
  TorvProtocol::TrainerCardInfo card;
  card.CardId = 90001;
  card.TrainerId = 6000001;
  card.Level = 1;
  card.Star = 1;
  card.MStat = TorvProtocol::TrainerCardInfoStat{1, 11, 2};
  reply.sSecondStarRewards.emplace().StarTrainerCards = std::vector<TorvProtocol::TrainerCardInfo>{card};
  StarAwardUI& screen = Open();
  screen.RefreshUI(reply, result);

  StarAwardSlot& row = *screen.m_starAwardSlotList.at(1);
  ASSERT_EQ(row.m_TrainerCardInfoList.size(), 1u);
  EXPECT_EQ(Tiles(row).size(), 1u);
  EXPECT_TRUE(CardManager::Instance().GetTrainerCards().contains(90001));
  // An error line is the expected outcome here, and exactly one shows the card was handled once.
  EXPECT_EQ(log.Count(engine::LogLevel::eError, "Star Add Tid = 6000001,card id = 90001"), 1);
}

TEST_F(StarAward, TheWindowWrapsTheRowsShownAndStaysSoAsFramesRun) {
  auto windowHeight = [](StarAwardUI& screen) {
    return screen.Object().Find("Window")->GetComponent<engine::RectTransform>()->GetRect().height;
  };
  TorvProtocol::R_PveResult three;
  // An empty block still counts as a reward: its row is shown without tiles, which gives three
  // rows of plain height.
  three.sFirstStarRewards = PveStarData{};
  three.sSecondStarRewards = PveStarData{};
  three.sThirdStarRewards = PveStarData{};
  StarAwardUI& all = Open();
  all.RefreshUI(three, result);
  Run(0.5f);
  // The height is copied out now because the screen behind the reference is unloaded next.
  const float tall = windowHeight(all);
  StarAwardUI::UnLoad();
  Run(0.1f);

  TorvProtocol::R_PveResult one;
  one.sSecondStarRewards = PveStarData{};
  StarAwardUI& single = Open();
  single.RefreshUI(one, result);
  Run(0.5f);
  const float row =
      single.m_starAwardSlotList.at(1)->Object().GetComponent<engine::RectTransform>()->GetRect().height;
  // Each row takes its own height plus a gap of 10; a row 100 high would make the window 220
  // shorter.
  EXPECT_NEAR(tall - windowHeight(single), 2 * (row + 10), 0.5f) << "two rows and their gaps fewer";
  // The OK button follows the row up, just under it, once the canvas lays out as it does before drawing.
  single.Object().GetComponentInParent<engine::Canvas>()->Refresh();
  const auto rowRect = single.m_starAwardSlotList.at(1)->Object().GetComponent<engine::RectTransform>();
  const auto okRect = single.Object().Find("Window/Body/Column/Row/Ok");
  ASSERT_NE(okRect, nullptr);
  // Corner 0 is the bottom left and corner 2 the top right, with y pointing up. A positive
  // difference therefore means the button lies below the row without overlapping it.
  const float rowBottom = rowRect->WorldCorners()[0].y;
  const float okTop = okRect->GetComponent<engine::RectTransform>()->WorldCorners()[2].y;
  EXPECT_LT(rowBottom - okTop, 40.0f);
  EXPECT_GT(rowBottom - okTop, 0.0f);
}

TEST_F(StarAward, ClosingPlaysTheScreenOutAndRemovesIt) {
  TorvProtocol::R_PveResult reply;
  reply.sSecondStarRewards = PveStarData{};
  StarAwardUI& screen = Open();
  screen.RefreshUI(reply, result);
  EXPECT_TRUE(StarAwardUI::IsLoaded());
  m_Player.PressKey(engine::Key::eEscape);
  // Closing takes time to play out, so the screen is only checked after a second of frames. The
  // reference from Open must not be used from here on.
  Run(1.0f);
  EXPECT_FALSE(StarAwardUI::IsLoaded());
  EXPECT_TRUE(StarAwardUI::bDestroyed);
  // The menu registry is asked as well, since the class's own flags could change while the
  // registry still held the screen.
  EXPECT_EQ(Registry().FindMenu<StarAwardUI>(), nullptr);
}

}  // namespace
