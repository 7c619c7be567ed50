// Monster slots of every rarity and star count, with the marks a slot can carry, in a window over the test
// town at 1280 x 720; then the tips that a held slot opens, below a slot near the top and above one near the
// bottom. The pictures are for people to look at (slots-*.png); each is checked where it matters.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "collection/model/Cards.h"
#include "collection/model/MonsterInfo.h"
#include "collection/model/MonsterSortLogic.h"
#include "collection/model/TrainerCard.h"
#include "collection/model/TrainerInfo.h"
#include "collection/ui/CardSlotBase.h"
#include "collection/ui/MonsterSlotBase.h"
#include "collection/ui/MonsterSortUI.h"
#include "collection/ui/MonsterTipsUI.h"
#include "content/PictureStage.h"
#include "content/ScreenPicture.h"
#include "content/ShippedContent.h"
#include "content/TownShot.h"
#include "datatables/CityTables.h"
#include "datatables/ConfigLibInterface.h"
#include "datatables/texts/TextManager.h"
#include "engine/graphics/Screen.h"
#include "engine/play/Player.h"
#include "engine/scene/SceneObject.h"
#include "engine/services/Services.h"
#include "engine/templates/TemplateLibrary.h"
#include "engine/ui/Label.h"
#include "platform/TestTown.h"
#include "platform/standins/StandInNotifications.h"
#include "protocol/records/CardRecords.h"
#include "ui/MenuManager.h"

namespace {

using namespace engine;

// One monster of each rarity, 1 to 4.
constexpr int kByRarity[] = {1, 4, 15, 2002};

// The sheet and its slots live in the scene of the base's stage; a test adds slots or cards to the
// sheet's grid, runs frames, takes the picture and then checks the components. Tables, menus and
// the sort choice outlast the fixture, so TearDown clears them.
class MonsterSlotsPicture : public ::testing::Test, protected townshot::ScreenPicture {
 protected:
  void SetUp() override {
    std::ifstream in(townshot::SourceDir() / "tests/content/MonsterSlotsPicture.xml");
    std::stringstream text;
    text << in.rdbuf();
    // The sheet's layout lies among the tests, so it is registered by hand, and before
    // Instantiate, which looks it up by this name.
    library.AddSource("MonsterSlotsPicture", text.str(), "tests/content/MonsterSlotsPicture.xml");
    townshot::UseShippedTables();
    ASSERT_TRUE(TextManager::GetInstance().LoadLanguage(TextManager::EN));
    sheet = &library.Instantiate(town.scene, "MonsterSlotsPicture", &town.canvas->Object());
  }
  void TearDown() override {
    MenuManagerTorv::Instance()->Reset();
    // Without this the order tapped in the sort panel test would carry over to the next test in
    // the process.
    MonsterSortLogic::ReleaseInstance();
    townshot::UseNoTables();
  }

  // Slots are numbered in the order they are made, so the name Slot2 and index 2 of the sheet's
  // slots mean the same one: the player finds slots by name, the checks by index. The slot belongs
  // to the scene, and the reference lasts only as long as it does.
  MonsterSlotBase& Add(std::shared_ptr<MonsterInfo> monster, bool isEnemy = false) {
    SceneObject& made = library.Instantiate(town.scene, "MonsterSlot", sheet->Find("Sheet/Body/Grid"));
    made.SetName("Slot" + std::to_string(m_Added++));
    auto& slot = *made.GetComponent<MonsterSlotBase>();
    slot.SetData(
        std::move(monster), [&slot] { slot.UpdateUI(); }, isEnemy);
    return slot;
  }
  static std::shared_ptr<MonsterInfo> Monster(int id, int level, int stars, int awaken) {
    auto monster = std::make_shared<MonsterInfo>(id, level, stars, 0, 0, "", false);
    monster->SetAwakenLevel(awaken);
    return monster;
  }

  platform::Town& town = stage.Town();
  TemplateLibrary& library = stage.Library();
  SceneObject* sheet = nullptr;
  int m_Added = 0;
};

TEST_F(MonsterSlotsPicture, EveryRarityAndStarCountWithTheMarksAndTheTipsOfAHeldSlot) {
  // Each rarity adds six slots, five star counts and then one special slot, so rarity r starts at
  // index 6 * (r - 1). The level is stars * 6 - rarity: the first slot has 1 * 6 - 1 = 5, the last
  // plain one 5 * 6 - 4 = 26. The awaken level runs from 0 to 4 with the stars.
  for (int rarity = 1; rarity <= 4; ++rarity) {
    for (int stars = 1; stars <= 5; ++stars)
      Add(Monster(kByRarity[rarity - 1], stars * 6 - rarity, stars, stars - 1));
    int id = kByRarity[rarity - 1];
    if (rarity == 1) Add(nullptr);
    if (rarity == 2) Add(Monster(id, 12, 2, 1), true);
    if (rarity == 3) {
      MonsterSlotBase& used = Add(Monster(id, 20, 3, 2));
      used.CheckUsed(id, {id});
    }
    if (rarity == 4) {
      MonsterSlotBase& marked = Add(Monster(id, 30, 5, 4));
      marked.Selected();
      marked.setLock(true);
      marked.SetLent(true);
    }
  }
  player.RunFrames(5);
  townshot::Take("slots-sheet.png");
  auto slots = sheet->GetComponentsInChildren<MonsterSlotBase>();
  ASSERT_EQ(slots.size(), 24u);
  EXPECT_EQ(slots[0]->m_Level->Text(), "Lv.5");
  EXPECT_EQ(slots[0]->m_MonsterName->Text(), "Puddlepup");

  // A slot of the top row holds its tips below it; one of the bottom row above it.
  const float height = static_cast<float>(Screen::Height());
  // Index 2 is the three star monster of the first rarity; index 21 is 18 + 3, the four star one
  // of the last. The first entry spells out std::tuple so that the second, in bare braces, takes
  // its type.
  for (auto [index, below, name] :
       {std::tuple{2, true, "slots-tips-below.png"}, {21, false, "slots-tips-above.png"}}) {
    SCOPED_TRACE(name);
    player.Hold("Slot" + std::to_string(index), 40);
    auto* tips = MenuManagerTorv::Instance()->FindMenu<MonsterTipsUI>();
    ASSERT_TRUE(tips && tips->Object().ActiveInHierarchy());
    townshot::Take(name);
    float middle = tips->m_Mask->Position().y;
    // Screen y grows upwards, so tips below the slot have the smaller y; for index 21 the
    // comparison has to come out false.
    EXPECT_EQ(middle < slots[static_cast<size_t>(index)]->Object().Position().y, below);
    EXPECT_GT(tips->m_Bottom->Position().y, 0);
    EXPECT_LT(tips->m_Top->Position().y, height);
    EXPECT_EQ(tips->m_MonsterName->Text(), slots[static_cast<size_t>(index)]->m_MonsterName->Text());
    // The hold lasts through the picture and the checks; it ends here so that the next slot gets a
    // press of its own.
    player.LetGo();
  }
}

TEST_F(MonsterSlotsPicture, TheSortPanelLightsWhatIsShownAndTheChosenOrder) {
  sheet->SetActive(false);
  auto* panel = MenuManagerTorv::Instance()->CreateMenu<MonsterSortUI>(true);
  ASSERT_NE(panel, nullptr);
  panel->RegFun({}, {});
  player.RunFrames(15);
  player.Tap("Rarities/N");
  player.Tap("Classes/Support");
  player.Tap("Criteria/ATK");
  player.Tap("Bottom/Ascending");
  player.RunFrames(5);
  townshot::Take("slots-sort-panel.png");
  // The other three taps are judged from the picture; only the criterion is checked.
  EXPECT_EQ(MonsterSortLogic::Instance().ItemSortBy(), eMonsterSortBy::eSortBy_ATK);
}

// A row of item cards of each framed type, one at the stack limit, and trainer cards of every star.
TEST_F(MonsterSlotsPicture, CardsOfEveryTypeAndTrainerCardsOfEveryStar) {
  SceneObject* grid = sheet->Find("Sheet/Body/Grid");
  auto card = [&](const char* name) -> CardSlotBase& {
    return *library.Instantiate(town.scene, name, grid).GetComponent<CardSlotBase>();
  };
  // Read from the table, so the fifth item is a full stack whatever limit the table sets.
  const int limit = ConfigLib::ConfigLibInterface::Instance().GetPropertyData().ConsumableLimit;
  const std::pair<int, int> items[] = {{5001, 4}, {2001, 12}, {3001, 1}, {6001, 7}, {2101, limit}, {4001, 2}};
  for (auto [id, count] : items)
    card("CardSlot").SetData(std::make_shared<GeneralCard>(id, count), CARD_TYPE::NORMAL, UI_TYPE::INVENTORY);
  // Star 1 gets trainer 6000002 and level 3, star 5 trainer 6000006 and level 15; with stars up to
  // 5 the remainder by 8 changes nothing.
  for (int star = 1; star <= 5; ++star) {
    auto record = std::make_shared<TorvProtocol::TrainerCardInfo>();
    record->CardId = star;
    record->TrainerId = 6000000 + (star % 8) + 1;
    record->Star = star;
    record->Level = star * 3;
    card("CardSlot")
        .SetTranierData(std::make_shared<TrainerInfo>(std::make_shared<TrainerCard>(record)), CARD_TYPE::TC,
                        UI_TYPE::TRAINER);
  }
  CardSlotBase& chosen = card("CardSlot");
  chosen.SetData(std::make_shared<GeneralCard>(3101, 3), CARD_TYPE::NORMAL, UI_TYPE::INVENTORY);
  chosen.Selected();
  player.RunFrames(5);
  townshot::Take("slots-cards.png");
  auto cards = grid->GetComponentsInChildren<CardSlotBase>();
  // 6 items, 5 trainer cards and the chosen one make 12. Index 4 is the full stack, index 6 the
  // first trainer card, which shows no count.
  ASSERT_EQ(cards.size(), 12u);
  EXPECT_NE(cards[4]->m_Count->GetColor(), Color::White()) << "a full stack is red";
  EXPECT_FALSE(cards[6]->m_Count->Object().ActiveSelf());
}

}  // namespace
