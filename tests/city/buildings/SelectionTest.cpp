// Selection and the action popup: what a tap on a building selects or unveils, the buttons of each state
// and kind, the feedback-bubble quota and the build-menu categories.

#include <gtest/gtest.h>

#include "city/buildings/BuildingFixture.h"
#include "city/buildings/BuildingHandler.h"
#include "city/buildings/BuildingHandlerManager.h"
#include "city/buildings/kinds/HouseHandler.h"
#include "datatables/ConfigLibInterface.h"
#include "net/transport/NetworkEngine.h"

namespace buildingtest {
namespace {

using Selection = BuildingFixture;
using B = ePopupButton;

TEST_F(Selection, AReadyBuildingIsUnveiledInsteadOfSelectedAndTheOtherIsLetGo) {
  int selections = 0;
  // The handler captures a local counter by reference, so it has to be removed before the test
  // returns; otherwise the registry would keep a callback to a dead variable.
  Registry().OnSelectBuilding.Add(this, [&selections] { ++selections; });
  BuildingHandler& hall = Make(Record(1, eBuildingID::City_Hall, 2, 10, 10));
  BuildingHandler& ready =
      Make(Record(2, eBuildingID::House, 1, 20, 10, eFacing::East, eBuildingState::ReadyToNormal));
  Registry().SetSelectedBuilding(&hall);
  Registry().SetSelectedBuilding(&hall);
  EXPECT_EQ(selections, 1) << "selecting the selected building again does nothing";
  EXPECT_TRUE(hall.Selected());

  // Tapping a finished building clears the current selection without making a new one, so the
  // event does not fire and the count stays at 1.
  Registry().SetSelectedBuilding(&ready);
  EXPECT_FALSE(hall.Selected());
  EXPECT_EQ(ready.BuildingState(), eBuildingState::Normal);
  EXPECT_EQ(Registry().SelectedBuilding(), nullptr);
  EXPECT_EQ(selections, 1);

  // The hall was really let go above, so selecting it now counts as a new selection and raises the
  // count to 2, unlike the repeated call at the start.
  Registry().SetSelectedBuilding(&hall);
  EXPECT_EQ(Registry().SelectedBuilding(), &hall);
  EXPECT_EQ(selections, 2);

  // A building that finishes while it stays selected opens at the next tap on it.
  BuildingHandler& house =
      Make(Record(3, eBuildingID::House, 1, 30, 10, eFacing::East, eBuildingState::Building));
  Registry().SetSelectedBuilding(&house);
  ASSERT_TRUE(house.Selected());
  // The house finishes while it is still the selected building. The next call passes that same
  // building, yet it must not be dropped as a repeat the way the hall's was: the finished state
  // takes precedence, the house opens and the selection ends.
  house.FinishBuilding(true);
  Registry().SetSelectedBuilding(&house);
  EXPECT_EQ(house.BuildingState(), eBuildingState::Normal);
  EXPECT_FALSE(house.Selected());
  EXPECT_EQ(Registry().SelectedBuilding(), nullptr);
  Registry().OnSelectBuilding.RemoveAll(this);
  NetworkEngine::instance().ResetForTests();
}

// Compares whole button lists, so the order of the buttons counts as well as their presence.
TEST_F(Selection, ThePopupOffersTheButtonsOfTheStateAndKind) {
  struct Case {
    eBuildingID id;
    int32_t level;
    eBuildingState state;
    std::vector<B> buttons;
  };
  // Neighbouring rows mostly differ in one input, to show what adds a button. City_Hall has
  // Collect while building and Factory does not; MonsterDorm gets MonsterManagement at level 2 but
  // not at level 0, its first construction. Init and ReadyToNormal offer nothing at all.
  const Case cases[] = {
      {eBuildingID::Factory, 2, eBuildingState::Building, {B::Info, B::InstantFinish, B::Cancel}},
      {eBuildingID::City_Hall,
       2,
       eBuildingState::Building,
       {B::Info, B::InstantFinish, B::Cancel, B::Collect}},
      {eBuildingID::City_Hall, 2, eBuildingState::Normal, {B::Info, B::Upgrade, B::Collect}},
      {eBuildingID::MonsterDorm, 0, eBuildingState::Building, {B::Info, B::InstantFinish, B::Cancel}},
      {eBuildingID::MonsterDorm,
       2,
       eBuildingState::Building,
       {B::Info, B::InstantFinish, B::Cancel, B::MonsterManagement}},
      {eBuildingID::RuneResearchLab,
       1,
       eBuildingState::Building,
       {B::Info, B::InstantFinish, B::Cancel, B::TrainerCard}},
      {eBuildingID::RuneResearchLab, 1, eBuildingState::Normal, {B::Info, B::Upgrade, B::TrainerCard}},
      {eBuildingID::MonsterBooth,
       2,
       eBuildingState::Normal,
       {B::Info, B::Upgrade, B::PlaceMonster, B::RequestMonster}},
      {eBuildingID::House, 1, eBuildingState::Init, {}},
      {eBuildingID::House, 1, eBuildingState::ReadyToNormal, {}},
  };
  int32_t uid = 10;
  for (const Case& c : cases) {
    ++uid;
    // Each case gets its own uid and a spot three cells further along x: uid 11 stands at 20 + 33
    // = 53, uid 12 at 56, so the buildings made earlier in the loop stay in place beside the new
    // one.
    BuildingHandler& building = Make(Record(uid, c.id, c.level, 20 + uid * 3, 20, eFacing::East, c.state));
    EXPECT_EQ(BuildingHandlerManager::PopupButtonsFor(building), c.buttons)
        << static_cast<int>(c.id) << " at level " << c.level << " in state " << static_cast<int>(c.state);
  }
  // The top level comes from the config tables rather than a literal, so the check still holds
  // when the tables gain or lose levels.
  const int32_t top = ConfigLib::ConfigLibInterface::Instance().GetBuildingMaxLevel(2);
  BuildingHandler& topHouse = Make(Record(99, eBuildingID::House, top, 60, 60));
  EXPECT_EQ(BuildingHandlerManager::PopupButtonsFor(topHouse), std::vector<B>{B::Info})
      << "a building at its highest level offers no upgrade";
}

TEST_F(Selection, BubbleQuotaAndMenuCategories) {
  // This test has made no building yet, and still the quota for status 1 lets one bubble in: the
  // limit does not drop to zero.
  Registry().CalcMaxFeedbackBubble();
  EXPECT_FALSE(Registry().BubbleReachMaxNum(1)) << "no open bubble of that status";
  Registry().AddFeedbackBubble(1, 5);
  Registry().AddFeedbackBubble(1, 5);
  EXPECT_TRUE(Registry().BubbleReachMaxNum(1)) << "one bubble meets a quota of one; a repeat is not counted";
  // Removal takes only the building's uid, not the status. One call is enough although the bubble
  // was added twice, because the repeat was never stored.
  Registry().DelFeedbackBubble(5);
  EXPECT_FALSE(Registry().BubbleReachMaxNum(1));

  // The quota counts houses by their status: three unhappy houses off the road allow three bubbles.
  for (int32_t uid : {50, 51, 52}) {
    // The houses stand four cells apart, at x = 20, 24 and 28. The cast to a reference throws if
    // the registry made another handler type, which fails the test at once.
    auto& house =
        dynamic_cast<HouseHandler&>(Make(Record(uid, eBuildingID::House, 1, 20 + 4 * (uid - 50), 40)));
    ASSERT_EQ(house.GetHouseStatusIdx(), 3) << uid;
  }
  // The quota has to be worked out again now that the houses exist. Status 3 then allows three
  // bubbles: two leave room, and the third reaches the limit.
  Registry().CalcMaxFeedbackBubble();
  Registry().AddFeedbackBubble(3, 50);
  Registry().AddFeedbackBubble(3, 51);
  EXPECT_FALSE(Registry().BubbleReachMaxNum(3));
  Registry().AddFeedbackBubble(3, 52);
  EXPECT_TRUE(Registry().BubbleReachMaxNum(3));

  using M = UI_MAIN_BUILDING_MENU_TYPE;
  // Several values can share a category, as 7 and 10 do, and values without one, including 0 and a
  // negative number, have to give NULL_TYPE.
  const std::pair<int32_t, M> categories[] = {{0, M::NULL_TYPE},  {1, M::RESOURCES}, {2, M::PUBLIC_SERVICES},
                                              {4, M::NULL_TYPE},  {7, M::MISC},      {10, M::MISC},
                                              {11, M::NULL_TYPE}, {-1, M::NULL_TYPE}};
  for (const auto& [value, category] : categories)
    EXPECT_EQ(BuildingHandlerManager::CheckBuildInUIType(value), category) << value;
}

}  // namespace
}  // namespace buildingtest
