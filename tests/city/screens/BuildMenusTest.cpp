/*
 * Drives the build menus as a player would: the category lists, the confirm panel, the road
 * editor, and the missions and tutorial steps that open or close them. A case puts a city hall of
 * a chosen level into the city, opens a screen through the menu manager, runs frames so that
 * panels can move and fade, and then reads the panels. The menus, the building registry, the
 * floating panels and the tutorial are shared, so an action on one screen is often checked on
 * another. Cases that start the tutorial set it back to finished at their end, since it outlasts
 * the fixture.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/tutorial/TutorialManager.h"
#include "city/buildings/BuildingHandler.h"
#include "city/buildings/BuildingHandlerManager.h"
#include "city/buildings/BuildingListLoader.h"
#include "city/screens/CityCounters.h"
#include "city/screens/ScreenFixture.h"
#include "city/screens/ScreenHandler_BottomMenuUI.h"
#include "city/screens/ScreenHandler_BuildCfmUI.h"
#include "city/screens/ScreenHandler_MainUI.h"
#include "city/screens/ScreenHandler_RightMenuUI.h"
#include "city/screens/ScrollviewContentItem_Building.h"
#include "city/screens/ScrollviewContent_BuildingGrid.h"
#include "datatables/ConfigLibInterface.h"
#include "datatables/ProgressTables.h"
#include "datatables/TablesForTests.h"
#include "datatables/format/RawTable.h"
#include "datatables/format/TableWriter.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/templates/TemplateLibrary.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIImage.h"
#include "foundation/PrefsManager.h"
#include "platform/ImageCodec.h"
#include "shop/rewards/MissionsManager.h"
#include "ui/ButtonComponents.h"
#include "ui/CanvasGroupRevealer.h"
#include "ui/MenuManager.h"
#include "ui/UI_Event.h"

namespace {

// The city of the building tests with the game's own screen templates: a city hall of the level asked for.
class BuildMenus : public buildingtest::ScreenFixture {
 protected:
  // The menu manager is a singleton. This destructor runs before the base fixture is torn down, so
  // the menus go while the scene is still there.
  ~BuildMenus() override { MenuManagerTorv::Instance()->Destroy(); }

  void CityHall(int level) { Make(Record(1, eBuildingID::City_Hall, level, 30, 30)); }
  // Counts in steps of 1/30 s and advances by 33 for each, so Run(0.5f) is about fifteen frames.
  // Panels that fade or follow an object need these frames before their final state can be read.
  void Run(float seconds) {
    for (float t = 0; t < seconds; t += 1.0f / 30)
      Advance(33);
  }
  // Cases call this again to read what an action did, and rely on getting the open menu back and
  // not a second one. A missing menu throws, because gtest's ASSERT macros work only in functions
  // that return void.
  ScreenHandler_BottomMenuUI& Bottom() {
    auto* bottom = MenuManagerTorv::Instance()->CreateMenu<ScreenHandler_BottomMenuUI>(true);
    if (!bottom) throw std::runtime_error("no bottom build menu");
    return *bottom;
  }
  ScreenHandler_RightMenuUI& Right() {
    auto* right = MenuManagerTorv::Instance()->CreateMenu<ScreenHandler_RightMenuUI>(true);
    if (!right) throw std::runtime_error("no right build menu");
    return *right;
  }
  // Reads the building ids out of the grid in cell order and skips cells that hold no content, so
  // a list whose cells were emptied also comes out as an empty vector.
  static std::vector<int32_t> Listed(const ScreenHandler_BottomMenuUI& bottom) {
    std::vector<int32_t> ids;
    for (const auto& cell : bottom.BuildingGrid->Items())
      if (cell && cell->ContentItem()) ids.push_back(cell->ContentItem()->BId());
    return ids;
  }
  // The expected side of the list checks: the ids the loader gives for one menu, in its own order.
  // The vectors are compared whole, so a right set in a wrong order fails too.
  static std::vector<int32_t> Catalogue(int menuId) {
    std::vector<int32_t> ids;
    for (const auto* row : BuildingListLoader::GetBuildingComDatas({menuId}))
      ids.push_back(row->BId);
    return ids;
  }
  // The tutorial over these rows of its table, started at a step and brought to that step's wait.
  TutorialManager& TutorialAt(const ConfigLib::TableWriter::Rows& rows, int step) {
    // Replaces the tutorial table alone; other names still go to the packed content. The lambda
    // holds its own copy of the rows, but it also captures this, so it is good only while the
    // fixture lives.
    ConfigLib::RawTable::SetBytesHandler(
        [this, rows](const std::string& name) -> std::optional<std::vector<uint8_t>> {
          if (name == "tTutorial") return ConfigLib::TableWriter::Enciphered(rows, 11);
          return m_Content.Bytes(name);
        });
    // Comes after the handler is in place, so that the tables are read again through it and the
    // tutorial below starts on the given rows.
    ConfigLib::ResetTablesForTests();
    TutorialManager& tutorial = *TutorialManager::Instance();
    tutorial.ResetForTests();
    tutorial.ParseDataFromServer(step);
    // After these two updates the callers expect to find the tutorial at WaitForFinish.
    tutorial.Update();
    tutorial.Update();
    return tutorial;
  }
};

TEST_F(BuildMenus, EachCategoryListsItsUnlockedBuildingsAndTheListComesBackAfterAPlacement) {
  CityHall(3);
  ScreenHandler_BottomMenuUI& bottom = Bottom();
  // Safety and service buildings share menu 2, so four buttons lead to three different lists.
  const struct {
    void (ScreenHandler_BottomMenuUI::*show)();
    int menuId;
  } cases[] = {
      {&ScreenHandler_BottomMenuUI::ShowResourcesBuildings, 1},
      {&ScreenHandler_BottomMenuUI::ShowSafetyBuildings, 2},
      {&ScreenHandler_BottomMenuUI::ShowServiceBuildings, 2},
      {&ScreenHandler_BottomMenuUI::ShowMonsterBuildings, 6},
  };
  // The categories are shown one after another without closing the menu, so each pass also checks
  // that the new list replaces the last one and is not added to it.
  for (const auto& c : cases) {
    (bottom.*c.show)();
    Run(1);
    EXPECT_EQ(bottom.m_MenuIds, std::vector<int>{c.menuId});
    ASSERT_FALSE(Catalogue(c.menuId).empty()) << c.menuId;
    EXPECT_EQ(Listed(bottom), Catalogue(c.menuId)) << "menu " << c.menuId;
    EXPECT_TRUE(ResourcePanelDetector::IsActive);
    EXPECT_TRUE(bottom.IsBuildUIOpen());
    // An open list counts as establishing for the buildings' per-frame updates, with nothing being placed.
    EXPECT_TRUE(Registry().IsInEstablishMode());
  }

  // A placement hides the list; it comes back as it was.
  bottom.ConcealBuildingList();
  // No frames are run between the call and these checks: the panel counts as hidden and its cells
  // are empty at once.
  EXPECT_TRUE(bottom.m_ResourcesPanel->IsHidden());
  EXPECT_TRUE(Listed(bottom).empty());
  bottom.RestoreBuldingList();
  Run(1);
  // Menu 6 is the last category the loop showed, so it is the one that has to return.
  EXPECT_EQ(Listed(bottom), Catalogue(6));

  // Closed, it forgets the list: there is nothing to restore any more.
  bottom.OnCloseBtnClicked();
  Run(1);
  EXPECT_FALSE(bottom.IsBuildUIOpen());
  EXPECT_FALSE(Registry().IsInEstablishMode());
  EXPECT_FALSE(ResourcePanelDetector::IsActive);
  bottom.RestoreBuldingList();
  Run(1);
  EXPECT_TRUE(bottom.m_ResourcesPanel->IsHidden());
}

TEST_F(BuildMenus, APreviewPlacedAgainAfterACancelGetsTheConfirmPanelBack) {
  CityHall(3);
  ScreenHandler_BottomMenuUI& bottom = Bottom();
  bottom.ShowResourcesBuildings();
  Run(1);
  const int32_t house = static_cast<int32_t>(eBuildingID::House);
  // The second pass asks for the same kind of building after the first one was cancelled, so it
  // meets a preview that has been parked inactive. The confirm panel must be attached to it again.
  for (int attempt = 0; attempt < 2; ++attempt) {
    BuildingHandler* preview = bottom.GetBuildingHandler(house);
    ASSERT_NE(preview, nullptr);
    // The preview is made both the selected building and the object to be added before it is
    // thrown in. The cancel below has to clear ToBeAddObj again.
    Registry().SetSelectedBuilding(preview);
    Registry().ToBeAddObj = &preview->Object();
    Registry().ThrowInBuildingByUI(*preview);
    auto* confirm = dynamic_cast<ScreenHandler_BuildCfmUI*>(preview->BuildCfmUI());
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->m_TargetHandler.Get(), preview) << "attempt " << attempt;
    confirm->ClickCancelButton();
    EXPECT_FALSE(preview->Object().ActiveSelf()) << "the preview is parked, attempt " << attempt;
    EXPECT_EQ(Registry().ToBeAddObj.Get(), nullptr);
  }
  // A cancel that works but logs an error on the way would pass the checks above, so the log is
  // looked at as well.
  EXPECT_EQ(m_Log.Count(engine::LogLevel::eError, "cancel establish"), 0);
}

// The one confirm panel moves from building to building; shown, it stands on its building before any frame
// has run (its canvas not yet fitted to the screen by a draw, nor moved by a late frame), so that a tap where
// it shows reaches it.
TEST_F(BuildMenus, TheConfirmPanelShowsOnTheBuildingItConfirms) {
  CityHall(3);
  // Window and resolution are fixed, so the positions below do not depend on the machine the test
  // runs on.
  engine::Screen::SetWindowPixels(960, 640);
  engine::Screen::SetResolution(960, 640, false);
  engine::SceneObject& eye = m_Scene.Create("Main Camera");
  eye.AddComponent<engine::Camera>().SetMain(true);
  // The camera looks down along x = 30. The two spots used below, x = 24 and x = 36, lie 6 to
  // either side of it, so their screen points fall left and right of the middle.
  eye.SetPosition({30, 30, 10});
  eye.LookAt({30, 0, 30});
  ScreenHandler_BottomMenuUI& bottom = Bottom();
  bottom.ShowResourcesBuildings();
  Run(1);
  BuildingHandler* preview = bottom.GetBuildingHandler(static_cast<int32_t>(eBuildingID::House));
  ASSERT_NE(preview, nullptr);
  // Stands the one preview at a spot and returns the confirm panel it gets. The preview is
  // activated first because the cancel between the two placements leaves it inactive.
  auto place = [&](engine::Vec3 at) -> ScreenHandler_BuildCfmUI& {
    preview->Object().SetActive(true);
    preview->Object().SetPosition(at);
    Registry().SetSelectedBuilding(preview);
    Registry().ToBeAddObj = &preview->Object();
    Registry().ThrowInBuildingByUI(*preview);
    auto* confirm = dynamic_cast<ScreenHandler_BuildCfmUI*>(preview->BuildCfmUI());
    if (!confirm) throw std::runtime_error("no confirm panel");
    return *confirm;
  };
  auto shown = [](ScreenHandler_BuildCfmUI& confirm) {
    return confirm.m_UITransform->GetComponent<engine::RectTransform>()->AnchoredPosition();
  };
  ScreenHandler_BuildCfmUI& first = place({24, 0, 26});
  // Read before any frame is run, then compared exactly with the position after a second of
  // frames: the panel must be in its final place from the start.
  const engine::Vec2 left = shown(first);
  EXPECT_NE(left, (engine::Vec2{0, 0})) << "placed on an unfitted canvas, in its middle";
  Run(1);
  EXPECT_EQ(shown(first), left);
  first.ClickCancelButton();
  ScreenHandler_BuildCfmUI& second = place({36, 0, 26});
  const engine::Vec2 right = shown(second);
  // A panel left on the first building would give the same x again. The margin of 50 asks for a
  // real move and not a rounding difference.
  EXPECT_GT(right.x, left.x + 50) << "the panel still stands on the first building";
  Run(1);
  EXPECT_EQ(shown(second), right) << "a frame moves it no further";
}

// The road editor shares the one confirm panel and leaves it set to its own action; a building placed after
// a road's confirmation must get a panel that establishes the building.
TEST_F(BuildMenus, APlacementAfterARoadsConfirmationConfirmsTheBuilding) {
  CityHall(3);
  ScreenHandler_BottomMenuUI& bottom = Bottom();
  bottom.ShowResourcesBuildings();
  Run(1);
  // A bare object is enough as the target of a road's confirmation; no road is drawn here.
  engine::SceneObject& cell = m_Scene.Create("RoadCell");
  auto* roads = dynamic_cast<ScreenHandler_BuildCfmUI*>(
      FloatUIManager::instance().AddPopupUI(FloatUIManager::eFloatUIType::BuildConfirm, &cell));
  ASSERT_NE(roads, nullptr);
  // Leaves the shared panel as a road's confirmation does. If a placement did not set the type
  // anew, its OK button would still act for the roads.
  roads->SetType(eCfmType::BuildRoads);
  BuildingHandler* preview = bottom.GetBuildingHandler(static_cast<int32_t>(eBuildingID::House));
  ASSERT_NE(preview, nullptr);
  Registry().SetSelectedBuilding(preview);
  Registry().ToBeAddObj = &preview->Object();
  Registry().ThrowInBuildingByUI(*preview);
  auto* confirm = dynamic_cast<ScreenHandler_BuildCfmUI*>(preview->BuildCfmUI());
  ASSERT_NE(confirm, nullptr);
  EXPECT_EQ(confirm->Type(), eCfmType::EstablishBuilding);
}

TEST_F(BuildMenus, TheInformationPanelStaysOnTheCanvasAndPaysInTheBuildingsCurrency) {
  CityHall(3);
  ScreenHandler_BottomMenuUI& bottom = Bottom();
  bottom.ShowResourcesBuildings();
  Run(1);
  // A canvas of a known width to clamp against.
  engine::SceneObject& canvas = m_Scene.Create("Canvas");
  // The panel's width is taken from its template, so the limits are worked out from it and not
  // written as numbers.
  auto& canvasRect = canvas.AddComponent<engine::RectTransform>();
  canvasRect.SetSizeDelta({1280, 720});
  bottom.RectCanvas = &canvasRect;
  engine::RectTransform& panel = *bottom.InfoPanel->GetComponent<engine::RectTransform>();
  const float half = panel.Size().x / 2;
  const float width = bottom.RectCanvas->Size().x;
  // With less room than this the left and right limits would meet or cross, and the two clamping
  // checks below could not tell them apart.
  ASSERT_GT(width, 2 * half);

  // The requested x of -5000 is far off the canvas. The panel is placed by its middle, so it can
  // come no nearer to the left edge than half its width; at the other end 5000 becomes 1280 less
  // that half.
  bottom.ShowInfoPanel(static_cast<int>(eBuildingID::House), -5000);
  EXPECT_FLOAT_EQ(panel.AnchoredPosition().x, half) << "at the far left";
  EXPECT_TRUE(bottom.InfoGroup3->Object().ActiveSelf()) << "a house asks for population";
  EXPECT_EQ(bottom.GoldCost_3->Text(), "150");

  bottom.ShowInfoPanel(static_cast<int>(eBuildingID::RuneResearchLab), 5000);
  EXPECT_FLOAT_EQ(panel.AnchoredPosition().x, width - half) << "at the far right";
  EXPECT_TRUE(bottom.InfoGroup2->Object().ActiveSelf());
  // The lab's price is read from the table row for building 30 at level 1, so a new price in the
  // table does not break this check. The house's 150 above is written out and would have to follow
  // such a change.
  const auto* lab = ConfigLib::ConfigLibInterface::Instance().GetTableBuildingLevelData(30, 1);
  ASSERT_NE(lab, nullptr);
  EXPECT_EQ(bottom.GoldCost_2->Text(), std::to_string(lab->DiamondCost));
  ASSERT_NE(bottom.CostIcon_2->GetSprite(), nullptr);
  EXPECT_FALSE(bottom.InfoPanel->IsHidden());

  // The list put away at once, as a card dragged out of it does: the panel over it fades out on its own time.
  Run(0.5f);
  bottom.ConcealBuildingList();
  // IsHidden turns true as soon as the panel is told to go, IsFullyHidden only when the fade is
  // over. Half a second of frames is enough to get from one to the other.
  EXPECT_TRUE(bottom.InfoPanel->IsHidden());
  EXPECT_FALSE(bottom.InfoPanel->IsFullyHidden()) << "fading";
  Run(0.5f);
  EXPECT_TRUE(bottom.InfoPanel->IsFullyHidden());
}

TEST_F(BuildMenus, TheMainScreensBuildButtonClicksAndOpensTheRightMenu) {
  CityHall(3);
  // The sound setting is written first, so that the count of played sounds does not depend on a
  // stored preference.
  PrefsManager::getInst()->SetInt("isSFX", 2);
  auto* main = MenuManagerTorv::Instance()->CreateMenu<ScreenHandler_MainUI>(true);
  ASSERT_TRUE(main);
  Run(0.2f);
  engine::SceneObject* build = main->Object().Find("Main/BotRight/Buttons/Build");
  ASSERT_TRUE(build);
  auto* sound = build->GetComponent<UISound>();
  ASSERT_TRUE(sound);
  // A button without a sound id has nothing to play, so this is checked apart from the count.
  EXPECT_NE(sound->m_SoundID, UISound::kNoSound);
  engine::BaseEventData submit;
  // Submit triggers the button without a pointer, so no screen position is needed.
  build->GetComponent<engine::Button>()->OnSubmit(submit);
  EXPECT_EQ(sound->PlayedCount(), 1);
  EXPECT_TRUE(MenuManagerTorv::Instance()->FindMenu<ScreenHandler_RightMenuUI>());
}

TEST_F(BuildMenus, MissionsOpenTheListOfTheirMenuTypeAndTechnologyOpensDecoration) {
  CityHall(3);
  ScreenHandler_RightMenuUI& right = Right();
  // Most of these types open the menu of the same number. The exceptions are 8, which opens 9, and
  // 42, which opens 1.
  const struct {
    int type;
    int menuId;
  } cases[] = {{1, 1}, {2, 2}, {6, 6}, {7, 7}, {8, 9}, {9, 9}, {10, 10}, {42, 1}};
  for (const auto& c : cases) {
    right.ShowBuildsByType(c.type);
    EXPECT_EQ(Bottom().m_MenuIds, std::vector<int>{c.menuId}) << "type " << c.type;
  }
  const std::vector<int> before = Bottom().m_MenuIds;
  // The list shown at this point is menu 1, left by type 42 in the last pass. The city hall's type
  // must leave it standing.
  right.ShowBuildsByType(ScreenHandler_RightMenuUI::CITY_HALL);
  EXPECT_EQ(Bottom().m_MenuIds, before) << "the city hall opens no list";
}

TEST_F(BuildMenus, RoadsWaitForTheSecondCityHallLevel) {
  CityHall(1);
  ScreenHandler_RightMenuUI& right = Right();
  right.ShowScreen();
  Run(1);
  EXPECT_FALSE(right.m_RoadsBtn->GetComponent<engine::Button>()->Interactable());
  engine::PointerEventData tap;
  // The handler is called directly, because a click on a button that is not interactable would not
  // get this far. It has to refuse the low city hall by itself.
  right.ShowRoadsPanel(tap, UI_Event::Get(*right.m_RoadsBtn));
  Run(1);
  EXPECT_TRUE(right.m_RoadsPanel->IsHidden()) << "a warning and nothing else";
  // FindMenu only looks a menu up. Bottom() would create it here and hide the fact that the
  // refused tap opened none.
  EXPECT_EQ(MenuManagerTorv::Instance()->FindMenu<ScreenHandler_BottomMenuUI>(), nullptr);
}

TEST_F(BuildMenus, RoadEditingTakesTheListsPlaceUntilItsCloseButton) {
  CityHall(2);
  ScreenHandler_RightMenuUI& right = Right();
  right.ShowScreen();
  Run(1);
  EXPECT_TRUE(right.m_RoadsBtn->GetComponent<engine::Button>()->Interactable());
  right.ShowRoadsPanel(false);
  Run(1);
  ScreenHandler_BottomMenuUI& bottom = Bottom();
  EXPECT_FALSE(right.m_RoadsPanel->IsHidden());
  EXPECT_TRUE(right.m_RightMenuPanel->IsHidden());
  EXPECT_FALSE(bottom.InfoBarPanel->IsHidden());
  EXPECT_TRUE(bottom.m_ResourcesPanel->IsHidden());
  EXPECT_TRUE(bottom.IsBuildUIOpen());
  // The two menus hold the same button: it stands in the bottom menu's bar, and the right menu has
  // a reference to it. A change to one menu's button is therefore a change to both.
  ASSERT_EQ(right.m_CloseInfoBarBtn.Get(), bottom.m_CloseInfoBarBtn.Get());
  // The bar's close button stays inside the bar, clear of a road's OK and cancel over the field above it.
  const auto bar = bottom.InfoBarPanel->GetComponent<engine::RectTransform>()->WorldCorners();
  const auto close = bottom.m_CloseInfoBarBtn->GetComponent<engine::RectTransform>()->WorldCorners();
  // Corners 0 and 2 are opposite ones, lower left and upper right, so together they give the bar's
  // limits on both axes.
  for (const auto& corner : close) {
    EXPECT_GE(corner.x, bar[0].x);
    EXPECT_LE(corner.x, bar[2].x);
    EXPECT_GE(corner.y, bar[0].y);
    EXPECT_LE(corner.y, bar[2].y) << "the close button rises above the bar";
  }

  // The bottom menu's back key leaves road editing through the right menu.
  EXPECT_TRUE(bottom.HandleDeviceBack());
  Run(1);
  EXPECT_TRUE(bottom.InfoBarPanel->IsHidden());
  EXPECT_TRUE(right.IsHidden());
}

// The confirm panel stands on its target's screen point, also where that point lies over the road bar.
TEST_F(BuildMenus, ARoadsConfirmPanelStandsOnItsTargetsPointOverTheRoadBarToo) {
  CityHall(2);
  Right().ShowScreen();
  Run(1);
  Right().ShowRoadsPanel(false);
  Run(1);
  ScreenHandler_BottomMenuUI& bottom = Bottom();
  ASSERT_FALSE(bottom.InfoBarPanel->IsHidden());
  engine::SceneObject& eye = m_Scene.Create("Eye");
  // The camera stands at z = -10 and the cell at the origin, so lowering the cell in y moves its
  // screen point down towards the bar.
  eye.SetPosition({0, 0, -10});
  eye.AddComponent<engine::Camera>().SetMain(true);
  engine::SceneObject& lastCell = m_Scene.Create("LastCell");
  auto* confirm = dynamic_cast<ScreenHandler_BuildCfmUI*>(
      FloatUIManager::instance().AddPopupUI(FloatUIManager::eFloatUIType::BuildConfirm, &lastCell));
  ASSERT_NE(confirm, nullptr);
  confirm->ShowScreen();
  Run(0.5f);
  // The overlay the panel stands on, at the screen's size.
  auto* canvasRect = confirm->GetComponent<engine::RectTransform>();
  canvasRect->SetSizeDelta({1280, 720});
  auto* barCanvas = bottom.InfoBarPanel->Object().GetComponentInParent<engine::Canvas>();
  ASSERT_NE(barCanvas, nullptr);
  // The top edge of the bar is turned into pixels through the bar's own canvas and from there into
  // the confirm panel's canvas. Only then can it be compared with the cell's point, which is given
  // in that second canvas.
  const engine::Vec2 barTopPixel =
      barCanvas->WorldToScreen(bottom.InfoBarPanel->GetComponent<engine::RectTransform>()->WorldCorners()[2]);
  const float barTop =
      FloatUI::GetScreenPosition2D({barTopPixel.x, barTopPixel.y, 0}, canvasRect, nullptr, false).y;
  // Lower the cell until its point lies inside the bar.
  auto point = [&] { return FloatUI::GetScreenPosition(lastCell.Position(), canvasRect, nullptr, true); };
  // Lowers the cell by 0.25 at a time until its point is more than 10 units below the bar's top.
  // The bound of -20 allows 80 steps, so a point that does not get there ends in the ASSERT below
  // and not in an endless loop.
  for (float y = 0; y > -20 && point().y >= barTop - 10; y -= 0.25f)
    lastCell.SetPosition({0, y, 0});
  ASSERT_LT(point().y, barTop - 10);
  // The cell has moved since the panel was shown, and the panel needs frames to follow it.
  Run(0.1f);
  const engine::Vec2 at = confirm->m_UITransform->GetComponent<engine::RectTransform>()->AnchoredPosition();
  // Both axes must match the target's point; a panel pushed clear of the bar would differ in y.
  EXPECT_FLOAT_EQ(at.x, point().x);
  EXPECT_FLOAT_EQ(at.y, point().y) << "not lifted over the bar";
}

TEST_F(BuildMenus, MissionShortcutsOpenTheHouseListForPopulationAndTheRoadPanel) {
  CityHall(3);
  // A city without houses that its hall allows: the population mission opens the list at the house.
  ConfigLib::MissionData population;
  population.TypeID = static_cast<int>(MissionsManager::MISSION_TYPE::POPULATION_REACH);
  // The mission's handler is called as its button would call it. Bottom() below then returns the
  // menu it opened, with the list already filled.
  MissionsManager::getInst()->DoItConifrmCallBack(&population);
  Run(1);
  const std::vector<int32_t> listed = Listed(Bottom());
  EXPECT_NE(std::find(listed.begin(), listed.end(), static_cast<int32_t>(eBuildingID::House)), listed.end());

  ConfigLib::MissionData road;
  road.TypeID = static_cast<int>(MissionsManager::MISSION_TYPE::BUILD_ROAD);
  // The house list is still open at this point, so the road panel has to take over from it.
  MissionsManager::getInst()->DoItConifrmCallBack(&road);
  Run(1);
  EXPECT_FALSE(Right().m_RoadsPanel->IsHidden());
  EXPECT_FALSE(Bottom().InfoBarPanel->IsHidden());
}

TEST_F(BuildMenus, TheTutorialsConfirmedBuildingClosesTheListAndTheMainScreenComesBack) {
  // Step 20 waits for a house to be established.
  const ConfigLib::TableWriter::Rows rows = {
      {"19", "20", "191", "0", "0", "0", "0", "0", "0", "0", "0"},
      {"20", "0", "202", "0", "0", "0", "0", "4", "2", "0", "0"},
  };
  TutorialManager& tutorial = TutorialAt(rows, 19);
  ASSERT_EQ(tutorial.State(), eTutorialState::WaitForFinish);

  CityHall(3);
  auto* main = MenuManagerTorv::Instance()->CreateMenu<ScreenHandler_MainUI>(true);
  ASSERT_TRUE(main && main->m_MainBotLeftPanel);
  ScreenHandler_BottomMenuUI& bottom = Bottom();
  bottom.ShowResourcesBuildings();
  Run(1);
  // Makes sure that the open list has taken the main screen's buttons away. Otherwise the check
  // that they are back would pass without anything having happened.
  ASSERT_TRUE(main->m_MainBotLeftPanel->IsHidden());
  // The event is raised by hand, with the building's id as its value, so no building has to be
  // placed.
  tutorial.TriggerFinish(eTutorialFinishCond::EstablishEnd, static_cast<int>(eBuildingID::House));
  Run(1);
  EXPECT_FALSE(bottom.IsBuildUIOpen());
  EXPECT_FALSE(ResourcePanelDetector::IsActive);
  EXPECT_FALSE(main->m_MainBotLeftPanel->IsHidden()) << "the main screen's buttons are back";
  EXPECT_TRUE(tutorial.AllFinished());
  // The tutorial is a singleton, and other screens act differently while it runs, so it is left
  // finished for the next case.
  tutorial.ResetForTests();
  tutorial.ParseDataFromServer(TutorialManager::kAllFinishedStep);
}

TEST_F(BuildMenus, TheTutorialsConfirmedRoadsCloseTheRoadPanelAndConfirmedGuardiansClearTheSelection) {
  // The road lesson waits for drawn roads (100), then a next step for the defending guardians.
  const ConfigLib::TableWriter::Rows rows = {
      {"410", "411", "4102", "0", "0", "0", "0", "4", "100", "0", "0"},
      {"411", "0", "4111", "0", "0", "0", "0", "11", "0", "0", "0"},
  };
  TutorialManager& tutorial = TutorialAt(rows, static_cast<int>(eTutorialBranch::BuildRoad));
  ASSERT_EQ(tutorial.CurSubStep(), 4102);
  ASSERT_EQ(tutorial.State(), eTutorialState::WaitForFinish);

  CityHall(3);
  ASSERT_TRUE(MenuManagerTorv::Instance()->CreateMenu<ScreenHandler_MainUI>(true));
  ScreenHandler_BottomMenuUI& bottom = Bottom();
  ConfigLib::MissionData road;
  road.TypeID = static_cast<int>(MissionsManager::MISSION_TYPE::BUILD_ROAD);
  MissionsManager::getInst()->DoItConifrmCallBack(&road);
  Run(1);
  ASSERT_FALSE(Right().m_RoadsPanel->IsHidden());

  // A building's confirmation is not the roads'.
  tutorial.TriggerFinish(eTutorialFinishCond::EstablishEnd, static_cast<int>(eBuildingID::House));
  // The kind of event is the right one but its value is a house's id and not the roads' value, so
  // the step has to go on waiting.
  EXPECT_EQ(tutorial.State(), eTutorialState::WaitForFinish);
  tutorial.TriggerFinish(eTutorialFinishCond::EstablishEnd, ScreenHandler_BuildCfmUI::kRoadsBuiltValue);
  Run(1);
  EXPECT_TRUE(Right().m_RoadsPanel->IsHidden());
  EXPECT_TRUE(bottom.InfoBarPanel->IsHidden());

  // These updates take the tutorial from the finished road lesson to sub-step 4111 of the next
  // step.
  tutorial.Update();
  tutorial.Update();
  ASSERT_EQ(tutorial.CurSubStep(), 4111);
  BuildingHandler& house = Make(Record(2, eBuildingID::House, 1, 20, 20));
  // A building is selected by hand so that the guardians' confirmation has something to clear.
  Registry().SetSelectedBuilding(&house);
  ASSERT_EQ(Registry().SelectedBuilding(), &house);
  tutorial.Update();
  // The value -1 must still finish this step, whose row has 0 where the road lesson has 100.
  tutorial.TriggerFinish(eTutorialFinishCond::AssignMonster, -1);
  EXPECT_EQ(Registry().SelectedBuilding(), nullptr);
  EXPECT_TRUE(tutorial.AllFinished());
  tutorial.ResetForTests();
  tutorial.ParseDataFromServer(TutorialManager::kAllFinishedStep);
}

}  // namespace
