// The information screen's rows: which a kind of building shows, how a bar reads, and that a second
// building in the same screen leaves nothing of the first behind.

#include <gtest/gtest.h>

#include "city/buildings/BuildingFixture.h"
#include "city/buildings/BuildingHandler.h"
#include "city/buildings/kinds/GemFactoryHandler.h"
#include "city/buildings/kinds/HouseHandler.h"
#include "city/screens/ScreenHandler_BuildingInfoUI.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/Selectable.h"

namespace buildingtest {
namespace {

// Builds the screen by hand and not from a template: kRowCount rows, each with a title and a bar,
// and in the bar the fill area and the value. A case sets m_BuildingHandler, calls
// UpdateBuildingInfo and reads the rows at once, with no frames run.
class BuildingInfoUI : public BuildingFixture {
 protected:
  BuildingInfoUI() {
    screen = &m_Scene.Create("BuildingInfoUI").AddComponent<ScreenHandler_BuildingInfoUI>();
    for (int i = 0; i < ScreenHandler_BuildingInfoUI::kRowCount; ++i) {
      engine::SceneObject& row = m_Scene.Create("Row", &screen->Object());
      screen->TxtTitles.emplace_back(&m_Scene.Create("Title", &row).AddComponent<engine::Label>());
      engine::SceneObject& bar = m_Scene.Create("Bar", &row);
      m_Scene.Create("Fill Area", &bar);
      screen->SldValues.emplace_back(&bar.AddComponent<engine::Slider>());
      screen->TxtValues.emplace_back(&m_Scene.Create("Value", &bar).AddComponent<engine::Label>());
    }
  }

  // A row is switched on and off as a whole, so this asks the title's parent and not the label
  // itself.
  bool RowShown(int i) const { return screen->TxtTitles.at(size_t(i))->Object().Parent()->ActiveSelf(); }
  std::string Value(int i) const { return screen->TxtValues.at(size_t(i))->Text(); }
  // Tells a bar from a row of words alone. The fill area is found by name, so the name given in
  // the constructor has to stay the same.
  bool Filled(int i) const {
    return screen->SldValues.at(size_t(i))->Object().Find("Fill Area")->ActiveSelf();
  }

  ScreenHandler_BuildingInfoUI* screen = nullptr;
};

TEST_F(BuildingInfoUI, AHouseShowsFourTextRowsAndADecorationAfterItNone) {
  BuildingHandler& house = Make(Record(2, eBuildingID::House, 1, 20, 20));
  screen->m_BuildingHandler = &house;
  screen->UpdateBuildingInfo();
  for (int i = 0; i < 4; ++i) {
    EXPECT_TRUE(RowShown(i)) << i;
    EXPECT_FALSE(Filled(i)) << "a row of words alone has no fill: " << i;
  }
  // Index 4 is the fifth row, the first one past the house's four.
  EXPECT_FALSE(RowShown(4));
  EXPECT_EQ(Value(2), std::to_string(dynamic_cast<HouseHandler&>(house).Population()));

  BuildingHandler& hut = Make(Record(3, eBuildingID::ConstructionCompany, 1, 30, 30));
  // The screen is not closed or rebuilt in between, so the four rows the house switched on have to
  // be switched off again by this update.
  screen->m_BuildingHandler = &hut;
  screen->UpdateBuildingInfo();
  for (int i = 0; i < ScreenHandler_BuildingInfoUI::kRowCount; ++i)
    EXPECT_FALSE(RowShown(i)) << i;
}

TEST_F(BuildingInfoUI, AStorageRowIsABarOfWhatIsHeldOverTheLimit) {
  BuildingHandler& hall = Make(Record(1, eBuildingID::City_Hall, 2, 20, 20));
  screen->m_BuildingHandler = &hall;
  screen->UpdateBuildingInfo();
  ASSERT_TRUE(RowShown(0));
  EXPECT_TRUE(Filled(0));
  // Only the part from the slash on is compared: the limit for a hall of level 2 is 16000, while
  // the amount held may vary.
  EXPECT_EQ(Value(0).substr(Value(0).find('/')), "/16000") << Value(0);
  EXPECT_TRUE(RowShown(1));
  EXPECT_FALSE(Filled(1));
  EXPECT_FALSE(RowShown(2));
}

TEST_F(BuildingInfoUI, AGemFactoryShowsTheGemKindsAndSlotsItsLevelUnlocked) {
  auto& factory = dynamic_cast<GemFactoryHandler&>(Make(Record(4, eBuildingID::GemFactory, 2, 20, 20)));
  // Without an unlocked slot the second row could read 0 and still match, so the level used here
  // must have some.
  ASSERT_GT(factory.UnlockSlotNum, 0);
  screen->m_BuildingHandler = &factory;
  screen->UpdateBuildingInfo();
  ASSERT_TRUE(RowShown(0) && RowShown(1));
  EXPECT_EQ(Value(0), std::to_string(factory.UnlockGemNum));
  EXPECT_EQ(Value(1), std::to_string(factory.UnlockSlotNum));
  EXPECT_FALSE(RowShown(2));
}

}  // namespace
}  // namespace buildingtest
