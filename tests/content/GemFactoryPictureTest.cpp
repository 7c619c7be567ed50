// The gem workshop screen over the test town at 1280 x 720, as the game shows it with its English texts: a
// level-2 workshop with a finished and a crafting gem, then a gem pressed twice, which shows its note and
// makes it in the first empty workbench. The pictures are for people to look at (gems-*.png). Beside them,
// the presses that warn (a locked gem, a busy workshop) and the finished-gems bubble's cluster of icons.

#include <gtest/gtest.h>

#include <string>

#include "city/buildings/GemFactoryManager.h"
#include "city/screens/ScreenHandler_GemCollectUI.h"
#include "city/screens/ScreenHandler_GemFactoryUI.h"
#include "content/PictureStage.h"
#include "content/ShippedContent.h"
#include "content/TownShot.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "foundation/GameTime.h"
#include "net/transport/NetworkEngine.h"
#include "ui/MenuManager.h"
#include "ui/boxes/MsgBoxScreens.h"

namespace {

using namespace engine;

constexpr int32_t kUid = 7;

// Each test starts from the same workshop under kUid: bench 0 holds a finished gem started 100,000
// seconds ago, bench 1 one started 200 seconds ago and still crafting, and bench 2 is empty. The
// managers are shared singletons, so TearDown resets them or a test would hand its state to the
// next.
class GemFactoryPicture : public ::testing::Test {
 protected:
  void SetUp() override {
    townshot::UseShippedTables();
    NetworkEngine::instance().ResetForTests();
    const int64_t now = GameTime::GetSecTime();
    TorvProtocol::GemFactoryData record;
    record.BUId = kUid;
    record.StartTime = std::vector<int64_t>{now - 100000, now - 200};
    record.Slots = std::vector<int32_t>{50100, 50121};
    GemFactoryManager::Instance()->ParseDataFromServer({record});
    // Three workbenches and nine gems, which the tests count on: cells 0 to 8 can be made and cell
    // 9 is locked.
    GemFactoryManager::Instance()->UpdateGemData(kUid, 3, 9);
  }
  void TearDown() override {
    MenuManagerTorv::Instance()->Reset();
    GemFactoryManager::Instance()->Reset();
    NetworkEngine::instance().ResetForTests();
    townshot::UseNoTables();
  }

  Image Take(const std::string& name, float seconds) { return stage.Take("gems-" + name + ".png", seconds); }
  static bool Cream(Color32 c) { return c.r > 230 && c.g > 220 && c.b > 180; }

  townshot::PictureStage stage{1280, 720};
  // Refers into stage, so it must be declared after it.
  platform::Town& town = stage.Town();
};

TEST_F(GemFactoryPicture, TheWorkshopShowsItsGemsAndWorkbenchesAndCraftsTheGemPressedTwice) {
  auto* screen = MenuManagerTorv::Instance()->CreateMenu<ScreenHandler_GemFactoryUI>(true);
  ASSERT_TRUE(screen);
  screen->Init(kUid);
  screen->ShowScreen();
  Image open = Take("screen", 0.6f);
  EXPECT_TRUE(Cream(open.Pixel(1040, 720 - 140))) << "the window's body";
  ASSERT_EQ(screen->GemCells.size(), 18u);
  ASSERT_EQ(screen->GemSlots.size(), 5u);
  EXPECT_FALSE(screen->GemCells.at(8)->Find("lock")->ActiveSelf());
  EXPECT_TRUE(screen->GemCells.at(9)->Find("lock")->ActiveSelf()) << "a level-2 workshop makes nine gems";

  screen->PressCell(2);
  EXPECT_EQ(screen->SelGemCellIdx(), 2);
  EXPECT_TRUE(screen->InfoShown());
  Take("note", 0.2f);
  // The first press only selected the cell; this one, on the selected cell, crafts. Benches 0 and
  // 1 are taken, so gem 50120 goes to bench 2.
  screen->PressCell(2);
  const GemFactoryData& data = *GemFactoryManager::Instance()->GetGemFactoryData(kUid);
  EXPECT_EQ(data.Slots->at(2), 50120);
  EXPECT_EQ(data.SlotState.at(2), eGemSlotState::Crafting);
  Take("crafted", 2.5f);
  EXPECT_FALSE(screen->InfoShown()) << "the note closes by itself";
  screen->PressCell(2);
  EXPECT_EQ(data.SlotState.at(2), eGemSlotState::Crafting) << "no workbench was free";
}

// Whether a press put up the red warning; the warning is taken down for the next press.
bool Warned() {
  auto* popup = MenuManagerTorv::Instance()->FindMenu<ScreenHandler_MsgPopupUI>();
  // Read before the popup is hidden. A popup that cannot be found counts as no warning.
  const bool shown = popup && popup->IsVisible();
  if (popup) popup->HideScreen(true);
  return shown;
}

TEST_F(GemFactoryPicture, ALockedGemOrAFullWorkshopWarnsAndAnotherGemOnlyMovesTheSelection) {
  auto* screen = MenuManagerTorv::Instance()->CreateMenu<ScreenHandler_GemFactoryUI>(true);
  ASSERT_TRUE(screen);
  screen->Init(kUid);
  screen->ShowScreen();
  const GemFactoryData& data = *GemFactoryManager::Instance()->GetGemFactoryData(kUid);
  // A copy, because data refers to the manager's own record, which a crafting press changes; a
  // reference would compare the record with itself.
  const auto slots = *data.Slots;

  // The first cell past the nine that can be made. Its press must leave the index at -1, the value
  // for no selection.
  screen->PressCell(9);
  EXPECT_TRUE(Warned()) << "a locked gem";
  EXPECT_EQ(screen->SelGemCellIdx(), -1);
  EXPECT_EQ(*data.Slots, slots) << "a locked gem is not crafted";

  screen->PressCell(2);
  screen->PressCell(3);
  EXPECT_EQ(screen->SelGemCellIdx(), 3) << "the selection and its note move";
  EXPECT_FALSE(Warned());
  EXPECT_EQ(*data.Slots, slots) << "moving the selection crafts nothing";

  screen->PressCell(3);
  // ASSERT, because the busy-workshop check below means nothing unless this press filled the last
  // bench.
  ASSERT_NE(*data.Slots, slots) << "the selected gem pressed again is crafted";
  EXPECT_FALSE(Warned());
  const auto full = *data.Slots;
  screen->PressCell(3);
  EXPECT_TRUE(Warned()) << "the workshop's three workbenches are busy";
  EXPECT_EQ(*data.Slots, full);
}

TEST_F(GemFactoryPicture, TheFinishedGemsBubbleClustersItsIconsByTheirCount) {
  SceneObject& made = town.scene.Instantiate("GemCollectUI");
  auto* bubble = made.GetComponentInChildren<ScreenHandler_GemCollectUI>(true);
  ASSERT_NE(bubble, nullptr);
  // The largest case shows five icons, and the loop below runs over the buttons there are, so too
  // few would pass unnoticed.
  ASSERT_GE(bubble->BtnCollect.size(), 5u);
  const Vec3 centre = bubble->m_BtnLocPos;
  // Offsets from centre, in button order. Three icons put button 0 at y 53 and buttons 1 and 2 at
  // 30 to either side; five make rows of one, two and two at y 76, 46 and 0.
  const struct {
    int count;
    std::vector<Vec2> offsets;
  } cases[] = {
      {1, {{0, 0}}},
      {3, {{0, 53}, {-30, 0}, {30, 0}}},
      {5, {{0, 76}, {-49, 46}, {49, 46}, {-30, 0}, {30, 0}}},
  };
  for (const auto& c : cases) {
    base::OrderedMap<int32_t, int32_t> finished;
    for (int i = 0; i < c.count; ++i)
      finished[i] = GemFactoryManager::GEM_IDS.at(i);
    bubble->SetIcons(finished);
    // Goes over all the buttons, so those past the count are checked to be hidden; they have no
    // entry in offsets and must be skipped before the lookup.
    for (int i = 0; i < int(bubble->BtnCollect.size()); ++i) {
      SceneObject& button = bubble->BtnCollect[i]->Object();
      ASSERT_EQ(button.ActiveSelf(), i < c.count) << c.count << " gems, button " << i;
      if (i >= c.count) continue;
      const Vec2 at = button.GetComponent<RectTransform>()->AnchoredPosition();
      EXPECT_EQ(at.x, centre.x + c.offsets[i].x) << c.count << " gems, button " << i;
      EXPECT_EQ(at.y, centre.y + c.offsets[i].y) << c.count << " gems, button " << i;
    }
  }
}

}  // namespace
