// The upgrade, evolve and awaken screens and their shared parts, made from the shipped templates over the
// shipped tables: what the stat rows show, what an answer takes from the inventory (only what its command
// sent, once), and how the success overlay ends.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "collection/model/CardManager.h"
#include "collection/model/MonsterAwakeManager.h"
#include "collection/model/MonsterInfo.h"
#include "collection/model/ShippedIds.h"
#include "collection/ui/SlotFixture.h"
#include "collection/ui/upgrade/AwakenUnlocks.h"
#include "collection/ui/upgrade/MonsterAwakeController.h"
#include "collection/ui/upgrade/MonsterUpgradeController.h"
#include "collection/ui/upgrade/SuccessScreens.h"
#include "collection/ui/upgrade/UpgradeStatRowsController.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/Selectable.h"
#include "net/facade/NetworkGame.h"
#include "net/transport/NetworkEngine.h"
#include "protocol/economy/MonsterCommands.h"
#include "protocol/records/ResourceRecords.h"
#include "shop/currency/CurrencyManager.h"
#include "support/QueuedRequests.h"
#include "ui/MenuManager.h"
#include "ui/boxes/MsgBoxScreens.h"

namespace {

using collectiontest::SlotFixture;
using UpgradeType = UpgradeStatRowsController::UPGRADE_TYPE;

using collectiontest::kFrostfin;
using collectiontest::kMageManual;
// Two stocks an awakening can be paid from. The awaken test holds ten of each and pays with
// kAwakenShard, so a charge to the wrong stock shows at once in the count of kAwakenItem.
constexpr int kAwakenItem = 3001;
constexpr int kAwakenShard = 3101;

// Fixture for screens that work through process-wide singletons: inventory, currency, network
// queue and the current monster. SetUp empties the network queue so that Sent() counts the
// commands of one test, and TearDown puts the singletons back so that no stock or pending request
// leaks into the next.
class UpgradeScreens : public SlotFixture {
 protected:
  void SetUp() override {
    SlotFixture::SetUp();
    NetworkEngine::instance().ResetForTests();
  }
  void TearDown() override {
    CardManager::Instance().LoadDataFromServer({}, {});
    CurrencyManager::Instance()->Reset();
    NetworkEngine::instance().ResetForTests();
    // The awake manager outlives the test, so a monster left here would still be the current one
    // when the next test starts.
    MonsterAwakeManager::getInst()->m_CurMonsterInfo = nullptr;
    SlotFixture::TearDown();
  }
  // Puts a template under the canvas and hands back its T. The pointer is dereferenced at once, so
  // the name must belong to a template whose object carries that component.
  template <class T>
  T& Make(const char* name) {
    return *m_Library.Instantiate(m_Scene, name, m_Canvas).GetComponent<T>();
  }
  // Counts the queued requests of one command type. It tells "nothing was sent" (0) from "sent
  // exactly once" (1) without a server.
  template <class Command>
  static size_t Sent() {
    return testsupport::QueuedRequests<Command>().size();
  }
};

// A panel of two rows, from the shipped row template.
constexpr const char* kRows =
    R"(<Object name="TestRows" with="RectTransform ColumnLayout UpgradeStatRowsController">
  <StatRow name="Row" bind="m_UpgradeStatRows[]" repeat="2"/>
</Object>)";

// Each row shows whole numbers cut from its floats, and the type picks how the change is worked
// out. The last part overfills the two-row panel to check that a surplus row is logged and
// dropped.
TEST_F(UpgradeScreens, StatRowsCutToWholeNumbersAndTellTheChangeByTheirType) {
  m_Library.AddSource("TestRows", kRows);
  auto& rows = Make<UpgradeStatRowsController>("TestRows");
  struct Case {
    float before, after, change;
    UpgradeType type;
    bool changePercent, valuePercent;
    const char* shownBefore;
    const char* shownAfter;
    const char* shownChange;
  };
  // UPGRADE subtracts the numbers as shown: 487.9 and 591.2 are cut to 487 and 591, giving +104,
  // neither the raw 103.3 nor the 99 passed in. EVOLUTION also takes the difference, 12 - 10, and
  // adds the percent sign. NULL_ shows the change relative to the old value: (150 - 200) / 200 is
  // -25%. Equal values leave the text empty rather than "+0".
  const Case cases[] = {
      {487.9f, 591.2f, 99, UpgradeType::UPGRADE, false, false, "487", "591", "+104"},
      {10.5f, 12.9f, 0, UpgradeType::EVOLUTION, true, true, "10%", "12%", "+2%"},
      {200, 150, 0, UpgradeType::NULL_, true, false, "200", "150", "-25%"},
      {30, 30, 0, UpgradeType::UPGRADE, false, false, "30", "30", ""},
  };
  for (const Case& c : cases) {
    // Clearing starts the filling at the first row again, which is why each case can be read from
    // index 0 although the panel has two rows.
    rows.ClearRows();
    rows.AddRow("Monster_Stats_HitPoint", c.before, c.after, c.change, c.type, c.changePercent,
                c.valuePercent);
    const UpgradeStatRowUI& row = *rows.m_UpgradeStatRows[0];
    EXPECT_EQ(row.BeforeValue->Text(), c.shownBefore);
    EXPECT_EQ(row.AfterValue->Text(), c.shownAfter);
    EXPECT_EQ(row.ChangePercent->Text(), c.shownChange) << c.shownBefore;
    EXPECT_TRUE(row.Object().ActiveSelf());
  }
  rows.ClearRows();
  // An empty row uses up a place too. It takes the first, the next call takes the second, and the
  // last finds none: the index stays at 2 and the warning is logged.
  rows.AddEmptyRow();
  rows.AddRow("Monster_Stats_Attack", 1, 2, 0, UpgradeType::UPGRADE, false, false);
  rows.AddRow("Monster_Stats_Attack", 1, 2, 0, UpgradeType::UPGRADE, false, false);
  EXPECT_EQ(rows.m_CurrIdx, 2);
  ASSERT_FALSE(log.Lines().empty());
  EXPECT_EQ(log.Lines().back().text, "Exceeding number of available upgrade stat rows. Ignoring.");
}

// At the top level the screen must offer no way on, whatever target it is given. Both arrows and
// both ways to pay are off, and the list of gains stays empty.
TEST_F(UpgradeScreens, AMonsterAtItsMaximumLevelCannotBeRaised) {
  auto* screen = MenuManagerTorv::Instance()->CreateMenu<MonsterUpgradeUI>(true);
  ASSERT_TRUE(screen && screen->m_UpgradeController);
  MonsterUpgradeController& upgrade = *screen->m_UpgradeController;
  auto top = std::make_shared<MonsterInfo>(kFrostfin, 30, 1, 0, 0, "", false);
  // The target of 31 lies one above the monster's level of 30, its highest. The preview is held at
  // 30 instead of showing stats for a level that does not exist.
  upgrade.SetMonsterInfo(top, 31, true);
  EXPECT_EQ(upgrade.m_PreviewLevel, 30);
  EXPECT_EQ(upgrade.m_SelectedLevel->Text(), "30 (MAX)");
  EXPECT_FALSE(upgrade.m_NextLevelBtn->Interactable());
  EXPECT_FALSE(upgrade.m_PrevLevelBtn->Interactable());
  EXPECT_FALSE(upgrade.m_ConfirmBtn->Interactable());
  EXPECT_FALSE(upgrade.m_DiamlondBtn->Interactable());
  EXPECT_TRUE(upgrade.ConfirmBtnGray->ActiveSelf());
  EXPECT_TRUE(upgrade.m_AddValueList.empty());
}

// m_AddValueList feeds the flying gains while the rows show their own text. Both must carry the
// same numbers in the same order, or the player would see one gain fly and read another.
TEST_F(UpgradeScreens, TheGainsThatFlyAreTheChangesTheRowsShow) {
  auto* screen = MenuManagerTorv::Instance()->CreateMenu<MonsterUpgradeUI>(true);
  ASSERT_TRUE(screen && screen->m_UpgradeController);
  MonsterUpgradeController& upgrade = *screen->m_UpgradeController;
  // Three levels and then eleven: fractional stats whose whole parts move by other amounts than the stats.
  for (int target : {8, 16}) {
    // A new monster at level 5 for each target, so the second pass does not depend on what the
    // first did to its monster.
    auto frostfin = std::make_shared<MonsterInfo>(kFrostfin, 5, 1, 0, 0, "", false);
    upgrade.SetMonsterInfo(frostfin, target, true);
    std::vector<std::string> shown;
    // Only rows that are in use and show a change count. A stat that stays the same has an empty
    // change text and must have no flying gain either.
    for (const auto& row : upgrade.m_UpgradeStatRows->m_UpgradeStatRows)
      if (row && row->Object().ActiveSelf() && !row->ChangePercent->Text().empty())
        shown.push_back(row->ChangePercent->Text());
    // An assertion rather than an expectation, because the loop below uses one index for both
    // lists.
    ASSERT_EQ(upgrade.m_AddValueList.size(), shown.size()) << "to level " << target;
    for (size_t i = 0; i < shown.size(); ++i) {
      // The sign is dropped, then a trailing percent sign: "+12%" becomes "12". What is left is a
      // whole number, so the floats can be compared exactly.
      std::string change = shown[i].substr(1);
      if (!change.empty() && change.back() == '%') change.pop_back();
      EXPECT_EQ(upgrade.m_AddValueList[i].value, std::stof(change))
          << "to level " << target << ", gain " << i;
    }
  }
}

// Two guards around the payment: a confirm that the dorm cap refuses sends no command, and a
// successful answer without such a command leaves the inventory alone.
TEST_F(UpgradeScreens, AboveTheDormCapConfirmSaysWhyAndAnAnswerToNothingSentTakesNoItems) {
  CardManager::Instance().LoadDataFromServer({{kMageManual, 20}}, {});
  CurrencyManager::Instance()->FaithLimit = 5000;
  CurrencyManager::Instance()->SetFaith(5000);
  auto* screen = MenuManagerTorv::Instance()->CreateMenu<MonsterUpgradeUI>(true);
  MonsterUpgradeController& upgrade = *screen->m_UpgradeController;
  auto frostfin = std::make_shared<MonsterInfo>(kFrostfin, 5, 1, 0, 0, "", false);
  upgrade.SetMonsterInfo(frostfin, 8, true);
  // Rules out the other reason for a refusal. With items and faith in place, the missing request
  // below can be put down to the cap.
  ASSERT_TRUE(upgrade.m_RequirementsMet) << "the items and faith are there";
  // This city has no monster dorm, so its cap is 0: confirm sends nothing and the level stays.
  upgrade.Request_UpgradeMonster();
  EXPECT_EQ(Sent<TorvProtocol::R_UpgradeMonster>(), 0u);
  EXPECT_EQ(frostfin->Level(), 5);
  // An answer that no item upgrade of this screen asked for (a diamond upgrade's) takes nothing.
  NetworkGame::OnResponseUpgradeMonster.Raise(true, "");
  // Still the twenty loaded at the start. A handler that charged for every successful answer would
  // leave fewer.
  EXPECT_EQ(CardManager::Instance().GetConsumableCardNum(kMageManual), 20);
}

// How the overlay ends depends on its state: MONSTER_UPGRADE unloads itself and drops the
// callback, while OTHER calls it. The empty list means there are no gains to fly, so the end has
// to come from the animation alone.
TEST_F(UpgradeScreens, AGainlessUpgradesOverlayGoesOnceItsAnimationHasPlayed) {
  CommonSuccessfulUI* overlay = CommonSuccessfulUI::getInstance();
  ASSERT_TRUE(overlay);
  bool finished = false;
  overlay->Show([&finished] { finished = true; }, CommonSuccessfulUI::UI_STATE::MONSTER_UPGRADE, {});
  m_Player.RunFrames(30);
  EXPECT_TRUE(CommonSuccessfulUI::IsLoaded()) << "the animation and a pause first";
  m_Player.RunFrames(90);
  EXPECT_FALSE(CommonSuccessfulUI::IsLoaded());
  EXPECT_FALSE(finished) << "an upgrade's overlay calls no one back";

  // The first overlay has unloaded itself, so its pointer is no longer usable and the instance has
  // to be fetched again.
  overlay = CommonSuccessfulUI::getInstance();
  // The flag is still false from the first half, so only this overlay can set it.
  overlay->Show([&finished] { finished = true; }, CommonSuccessfulUI::UI_STATE::OTHER, {});
  m_Player.RunFrames(120);
  EXPECT_TRUE(finished) << "anything else calls back its opener";
  // The callback holds a reference to a local variable, so the overlay must not live on past the
  // end of this test.
  CommonSuccessfulUI::UnLoad();
}

// Follows one awakening from the button through the question box and the command to the answer.
// The price has to be fixed when the command is sent, because the monster's level has already
// changed when the answer arrives.
TEST_F(UpgradeScreens, AnAwakenAnswerTakesTheItemsOfTheWayAndLevelSent) {
  CardManager::Instance().LoadDataFromServer({{kAwakenItem, 10}, {kAwakenShard, 10}}, {});
  engine::SceneObject& made = m_Library.Instantiate(m_Scene, "MonsterAwakeUI", m_Canvas);
  MonsterAwakeController& awaken = *made.GetComponent<MonsterAwakeUI>()->m_AwakeController;
  auto frostfin = std::make_shared<MonsterInfo>(kFrostfin, 20, 1, 0, 0, "", false);
  awaken.SetMonsterInfo(frostfin, true);
  EXPECT_EQ(awaken.m_TrainerCardSlotsCountNext->Text(), "1(+1)");
  EXPECT_FALSE(awaken.m_ActiveSkillsCountNext->Object().ActiveSelf()) << "no second skill at the first step";

  // This button pays with shards. It only opens the question; the awakening goes ahead with the
  // tap on "Yes".
  awaken.OnClickItem_AAwake();
  ASSERT_TRUE(MenuManagerTorv::Instance()->FindMenu<ScreenHandler_MsgBoxUI>());
  m_Player.RunFrames(15);
  m_Player.Tap("Yes");
  // The level rises before any answer has come. A price looked up from the monster at answer time
  // would be that of step 1 to 2, not of the step 0 to 1 that was sent.
  EXPECT_EQ(frostfin->AwakenLevel(), 1);
  EXPECT_EQ(Sent<TorvProtocol::R_AwakenMonster>(), 1u);
  NetworkGame::OnResponseAwakenMonster.Raise(true, "");
  // Ten shards less the three of the first step.
  EXPECT_EQ(CardManager::Instance().GetConsumableCardNum(kAwakenShard), 7) << "the shards of the first step";
  EXPECT_EQ(CardManager::Instance().GetConsumableCardNum(kAwakenItem), 10)
      << "not the items, nor the next step's";
  // The first answer settled the one command sent, so a repeat has nothing left to charge and the
  // count stays at 7.
  NetworkGame::OnResponseAwakenMonster.Raise(true, "");
  EXPECT_EQ(CardManager::Instance().GetConsumableCardNum(kAwakenShard), 7) << "once";
  CommonSuccessfulUI::UnLoad();
}

// The argument is the level the monster has now, and the result describes the step up from it:
// from 0 the first slot, from 1 the second skill, from 3 the third slot.
TEST(AwakenUnlocks, EachLevelUnlocksASkillOrASlotAndTheLastNothing) {
  EXPECT_EQ(AwakenUnlockFrom(0)->slots.next, "1(+1)");
  EXPECT_FALSE(AwakenUnlockFrom(0)->skills.showNext);
  EXPECT_EQ(AwakenUnlockFrom(1)->skills.next, "2(+1)");
  EXPECT_EQ(AwakenUnlockFrom(3)->slots.next, "3(+1)");
  // Level 4 is the last and -1 lies below the first, so neither has a step to describe. The result
  // is then empty and must be tested before it is dereferenced.
  EXPECT_FALSE(AwakenUnlockFrom(4));
  EXPECT_FALSE(AwakenUnlockFrom(-1));
}

}  // namespace
