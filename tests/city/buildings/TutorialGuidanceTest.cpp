// The tutorial's placement guidance: the spot a step asks for, the outline drawn over it, which sub-steps
// wait for a building, where the camera flies, and that the camera and outline are found again once a new
// city scene replaced the ones they came from.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "app/modes/Bootstrap.h"
#include "app/tutorial/TutorialManager.h"
#include "city/buildings/BuildingAoeEffect.h"
#include "city/buildings/BuildingFixture.h"
#include "city/buildings/BuildingHandler.h"
#include "city/buildings/BuildingHandlerManager.h"
#include "city/buildings/SelectedEffect.h"
#include "city/scene/CityEffectManager.h"
#include "city/scene/CityManager.h"
#include "city/scene/CityObjManager.h"
#include "city/scene/RegionManager.h"
#include "datatables/TablesForTests.h"
#include "datatables/format/RawTable.h"
#include "datatables/format/TableWriter.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Renderer.h"
#include "engine/graphics/WorldRenderers.h"
#include "engine/scene/SceneObject.h"
#include "engine/templates/TemplateLibrary.h"
#include "input/TorvCamController.h"
#include "platform/ImageCodec.h"

namespace buildingtest {
namespace {

using Finish = eTutorialFinishCond;

// Each sub-step under test is the first of its step, reached by resuming after the step before it.
// step, next step, sub-step, next sub-step, start, action, value, finish, finish value, delay, key step
const ConfigLib::TableWriter::Rows kRows = {
    {"19", "20", "191", "0", "0", "0", "0", "0", "0", "0", "0"},
    {"20", "0", "202", "0", "0", "0", "0", "7", "0", "0", "0"},
    {"29", "30", "291", "0", "0", "0", "0", "0", "0", "0", "0"},
    {"30", "0", "305", "0", "0", "0", "0", "4", "0", "0", "0"},
    {"60", "61", "601", "0", "0", "0", "0", "0", "0", "0", "0"},
    {"61", "0", "612", "0", "0", "0", "0", "7", "4", "0", "0"},
    {"64", "65", "641", "0", "0", "0", "0", "0", "0", "0", "0"},
    {"65", "0", "652", "0", "0", "0", "0", "4", "0", "0", "0"},
    {"410", "0", "4102", "0", "0", "0", "0", "4", "100", "0", "0"},
    {"510", "0", "5102", "0", "0", "0", "0", "4", "0", "0", "0"},
    {"1310", "0", "13101", "0", "0", "0", "0", "0", "0", "1", "0"},
    {"1510", "0", "15101", "0", "0", "0", "0", "0", "0", "1", "0"},
    // The camera flies to the first house, then to the shore.
    {"49", "50", "491", "0", "0", "0", "0", "0", "0", "0", "0"},
    {"50", "51", "501", "0", "0", "3", "2", "3", "0", "0", "0"},
    {"51", "0", "511", "0", "0", "5", "0", "3", "0", "0", "0"},
};

class TutorialGuidance : public BuildingFixture {
 protected:
  TutorialGuidance() {
    ConfigLib::RawTable::SetBytesHandler(
        [this](const std::string& name) -> std::optional<std::vector<uint8_t>> {
          if (name == "tTutorial") return ConfigLib::TableWriter::Enciphered(kRows, 11);
          return m_Content.Bytes(name);
        });
    ConfigLib::ResetTablesForTests();
    platform::InstallImageCodec();  // the finger's sprites are SVG
    m_Library.AddContentFolders(battletest::PackedContent::Folder());
    m_Scene.SetTemplates(&m_Library);
    Tutorial().ResetForTests();
  }
  ~TutorialGuidance() override {
    Tutorial().HideTutorialFinger();
    Tutorial().ResetForTests();
    Tutorial().ParseDataFromServer(TutorialManager::kAllFinishedStep);
  }

  static TutorialManager& Tutorial() { return *TutorialManager::Instance(); }

  // The city scene's driver and its camera, as the scene brings them.
  TorvCamController& MakeCityCamera() {
    engine::SceneObject& eye = m_Scene.Create("Main Camera");
    engine::Camera& camera = eye.AddComponent<engine::Camera>();
    camera.SetMain(true);
    TorvCamController& controller = eye.AddComponent<TorvCamController>();
    controller.CamTransform().SetPosition({30, 30, 0});
    controller.CamTransform().LookAt({30, 0, 30});
    m_City = &m_Scene.Create("CityManager").AddComponent<CityManager>();
    m_City->SetEnabled(false);
    m_City->SceneCam = &camera;
    return controller;
  }
  // The city camera once its fly-in over the town has ended.
  TorvCamController& SettledCityCamera() {
    TorvCamController& camera = MakeCityCamera();
    Advance(0);
    for (int i = 0; i < 150 && camera.IsEntering(); ++i)
      Advance(33);
    return camera;
  }
  // What a reboot does to them: the old scene's objects go.
  void DropCityScene() {
    if (m_City) engine::DestroyImmediate(m_City->Object());
    if (TorvCamController* controller = TorvCamController::Instance())
      engine::DestroyImmediate(controller->Object());
    if (BuildingAoeEffect* area = Tutorial().HighlightArea()) engine::DestroyImmediate(area->Object());
    m_City = nullptr;
  }

  // A frame of the city: the scene, then the tutorial's tick as the city's driver gives it.
  void Frame() {
    Advance(33);
    Tutorial().Update();
  }

  // The cells the outline's lines enclose: min x, min z, max x, max z.
  static std::vector<float> Extent(const BuildingAoeEffect& area) {
    std::vector<float> box{1e9f, 1e9f, -1e9f, -1e9f};
    for (const auto& line : area.DrawnLines()) {
      for (const engine::Vec3& p : line->GetComponent<engine::LineRenderer>()->Positions()) {
        box[0] = std::min(box[0], p.x), box[1] = std::min(box[1], p.z);
        box[2] = std::max(box[2], p.x), box[3] = std::max(box[3], p.z);
      }
    }
    return box;
  }

  // The colour of the outline that selecting `building` draws, as its place makes it look; deselected after.
  static engine::Color OutlineColour(BuildingHandler& building) {
    building.OnSelect();
    SelectedEffect* outline = CityEffectManager::instance().GetSelectedEffect();
    engine::Color colour{};
    EXPECT_NE(outline, nullptr);
    if (outline != nullptr) {
      auto* line = outline->LineObj()->GetComponent<engine::Renderer>();
      outline->LineSharedMaterial = engine::DefaultMaterial();  // the packaged one is not there in a test
      line->SetSharedMaterial(outline->LineSharedMaterial);
      building.SetValidLooking();
      colour = line->SharedMaterial()->MainColor();
    }
    building.OnUnSelect();
    return colour;
  }

  engine::TemplateLibrary m_Library;
  CityManager* m_City = nullptr;
};

TEST_F(TutorialGuidance, TheBuildingsCornerCellMustBeTheStepsSpotAndColoursTheOutline) {
  const engine::Color green{0, 1, 0, 1};
  const engine::Color yellow{1, 0.92f, 0.016f, 1};
  const struct {
    const char* what;
    int resumeAfter;
    eBuildingID id;
    engine::Vec3 at;
    bool valid;
  } cases[] = {
      {"a 2 x 2 house centred on (29, 2) takes (28, 1)", 19, eBuildingID::House, {29, 0, 2}, true},
      {"one cell further along x", 19, eBuildingID::House, {30, 0, 2}, false},
      {"one cell short along z", 19, eBuildingID::House, {29, 0, 1}, false},
      {"a 1 x 1 plant at (20.9, 16.9) truncates to (20, 16)",
       29,
       eBuildingID::PowerPlantCoal,
       {20.9f, 0, 16.9f},
       true},
      {"and at (21.5, 16.9) to (21, 16)", 29, eBuildingID::PowerPlantCoal, {21.5f, 0, 16.9f}, false},
  };
  int uid = 10;
  for (const auto& c : cases) {
    Tutorial().ParseDataFromServer(c.resumeAfter);
    BuildingHandler& building = Make(Record(uid++, c.id, 1, 40, 40), false);
    building.Object().SetLocalPosition(c.at);
    Tutorial().ShowBuildingHighlightArea(building);
    EXPECT_EQ(Tutorial().IsValidPos(building), c.valid) << c.what;
    BuildingAoeEffect* area = Tutorial().HighlightArea();
    ASSERT_NE(area, nullptr) << c.what;
    EXPECT_TRUE(area->enable()) << c.what;
    EXPECT_EQ(area->AoeColor, c.valid ? green : yellow) << c.what;
    Tutorial().HideHighlightArea();
    EXPECT_FALSE(area->enable()) << c.what;
  }
}

TEST_F(TutorialGuidance, ACheckAfterTheOutlineWentLeavesItHiddenAndTheNextStepsSpotIsOutlined) {
  Tutorial().ParseDataFromServer(19);
  BuildingHandler& first = Make(Record(10, eBuildingID::House, 1, 40, 40), false);
  first.Object().SetLocalPosition({29, 0, 2});
  Tutorial().ShowBuildingHighlightArea(first);
  BuildingAoeEffect* area = Tutorial().HighlightArea();
  ASSERT_NE(area, nullptr);
  Tutorial().HideHighlightArea();
  // The first house checks its place once more after its confirmation ended the outline.
  EXPECT_TRUE(Tutorial().IsValidPos(first));
  EXPECT_FALSE(area->enable()) << "the confirmed spot's outline stays hidden";

  Tutorial().ParseDataFromServer(29);
  BuildingHandler& plant = Make(Record(11, eBuildingID::PowerPlantCoal, 1, 40, 40), false);
  Tutorial().ShowBuildingHighlightArea(plant);
  EXPECT_TRUE(area->enable());
  EXPECT_EQ(Extent(*area), (std::vector<float>{20, 16, 21, 17})) << "the plant's spot, not the house's";
  Tutorial().HideHighlightArea();
}

// The fresh town's open regions and its road along x = 27, from y = 0 to 8.
void LayTheFreshTownsRoad(int32_t roadId) {
  RegionManager::Instance()->SetUnlockInfo({2, 7, 12});
  for (int32_t y = 0; y <= 8; ++y) {
    CityObjData road;
    road.UId = 1000 + y;
    road.BId = roadId;
    road.Level = 1;
    road.Pos = Dimension2D(27, y);
    road.Var = "0000";
    CityObjManager::Instance().CreateRoadByData(road);
  }
}

TEST_F(TutorialGuidance, APlacementOffTheMainLinesSpotDoesNotEndTheWaitThoughItIsFreeAndBesideARoad) {
  // The fresh town's road along x = 27; the shrine's spot is (25, 3), its two columns against the road.
  LayTheFreshTownsRoad(kRoadId);
  const struct {
    const char* what;
    int32_t x, y;
    bool ends;
  } cases[] = {
      {"on the spot", 25, 3, true},
      {"one cell along the road", 25, 4, false},
      {"one cell away from it, still touching", 25, 2, false},
  };
  for (const auto& c : cases) {
    Tutorial().ResetForTests();
    Tutorial().ParseDataFromServer(60);
    Frame();
    Frame();
    ASSERT_EQ(Tutorial().CurSubStep(), 612) << c.what;
    ASSERT_EQ(Tutorial().State(), eTutorialState::WaitForFinish) << c.what;
    BuildingHandler& shrine =
        Make(Record(0, eBuildingID::Shrine, 0, c.x, c.y, eFacing::East, eBuildingState::Init));
    Registry().ToBeAddObj = &shrine.Object();
    shrine.EndMove();
    ASSERT_TRUE(shrine.IsValidPos()) << c.what << ": the place is free";
    ASSERT_TRUE(shrine.ConnectToRoad()) << c.what << ": and faces the road";
    EXPECT_EQ(Tutorial().State() != eTutorialState::WaitForFinish, c.ends) << c.what << ": the wait ends";
    // Off the spot its outline is red, as a taken place's is, beside the yellow spot: the grey OK's reason.
    EXPECT_EQ(OutlineColour(shrine), c.ends ? engine::Color(0, 1, 0, 1) : engine::Color(1, 0, 0, 1))
        << c.what;
    Registry().DeleteToBeAddObj();
  }
}

// In a branch's build wait OK takes any free place, road or none, and the outline says the same: green
// wherever OK can be pressed, red only where it cannot.
TEST_F(TutorialGuidance, ABranchsOutlineIsRedOnlyWhereItsOkIsGrey) {
  LayTheFreshTownsRoad(kRoadId);
  const engine::Color green{0, 1, 0, 1};
  const engine::Color red{1, 0, 0, 1};
  const struct {
    const char* what;
    int resumeAfter;
    int32_t x, y;
    bool free, road;
    engine::Color line;
  } cases[] = {
      {"a branch: free, away from the road", 500, 23, 3, true, false, green},
      {"a branch: free, beside it", 500, 25, 3, true, true, green},
      {"a branch: on the road", 500, 26, 3, false, false, red},
      {"the main line: the shrine's spot", 60, 25, 3, true, true, green},
      {"the main line: off it, beside the road", 60, 25, 4, true, true, red},
      {"the tutorial over: free, away from the road", TutorialManager::kAllFinishedStep, 23, 3, true, false,
       red},
  };
  for (const auto& c : cases) {
    Tutorial().ResetForTests();
    Tutorial().ParseDataFromServer(c.resumeAfter);
    Frame();
    Frame();
    if (c.resumeAfter != TutorialManager::kAllFinishedStep) {
      ASSERT_TRUE(Tutorial().IsInWaitBuild()) << c.what;
    }
    BuildingHandler& shrine =
        Make(Record(0, eBuildingID::Shrine, 0, c.x, c.y, eFacing::East, eBuildingState::Init));
    Registry().ToBeAddObj = &shrine.Object();
    shrine.EndMove();
    ASSERT_EQ(shrine.IsValidPos(), c.free) << c.what;
    if (c.free) {
      ASSERT_EQ(shrine.ConnectToRoad(), c.road) << c.what;
    }
    EXPECT_EQ(OutlineColour(shrine), c.line) << c.what;
    Registry().DeleteToBeAddObj();
  }
}

TEST_F(TutorialGuidance, TheOutlineCoversTheSpotAtTheBuildingsSizeOrTheElevenRoadCells) {
  Tutorial().ParseDataFromServer(19);
  BuildingHandler& house = Make(Record(10, eBuildingID::House, 1, 40, 40), false);
  Tutorial().ShowBuildingHighlightArea(house);
  BuildingAoeEffect* area = Tutorial().HighlightArea();
  ASSERT_NE(area, nullptr);
  EXPECT_EQ(area->EdgeColor, (engine::Color{0, 1, 1, 1}));
  EXPECT_EQ(area->DrawnLines().size(), 8u) << "the rim of 2 x 2 cells";
  EXPECT_EQ(Extent(*area), (std::vector<float>{28, 1, 30, 3}));

  // Shown already: a second call changes nothing, even for another building.
  BuildingHandler& plant = Make(Record(11, eBuildingID::PowerPlantCoal, 1, 44, 40), false);
  Tutorial().ShowBuildingHighlightArea(plant);
  EXPECT_EQ(area->DrawnLines().size(), 8u);
  Tutorial().HideHighlightArea();

  Tutorial().ParseDataFromServer(400);
  Tutorial().ShowRoadHighlightArea();
  ASSERT_EQ(Tutorial().HighlightArea(), area) << "one outline, made once";
  EXPECT_TRUE(area->enable());
  EXPECT_EQ(area->DrawnLines().size(), 24u) << "the rim of a column of 11 cells";
  EXPECT_EQ(Extent(*area), (std::vector<float>{27, 19, 28, 30}));
  Tutorial().HideHighlightArea();

  // A step without a spot shows nothing.
  Tutorial().ParseDataFromServer(64);
  Tutorial().ShowBuildingHighlightArea(house);
  EXPECT_FALSE(area->enable());
}

TEST_F(TutorialGuidance, OnlyTheBuildWaitsCountAndTheAttackLabsDialogueOnlyBeforeItStarts) {
  const struct {
    int resumeAfter;
    int subStep;
    bool waits;
  } cases[] = {{19, 202, true}, {29, 305, true}, {64, 652, false}, {400, 4102, true}, {1300, 13101, true}};
  for (const auto& c : cases) {
    Tutorial().ParseDataFromServer(c.resumeAfter);
    ASSERT_EQ(Tutorial().CurSubStep(), c.subStep);
    EXPECT_EQ(Tutorial().IsInWaitBuild(), c.waits) << c.subStep;
  }
  Tutorial().Update();  // 13101's action starts
  EXPECT_EQ(Tutorial().State(), eTutorialState::Action);
  EXPECT_FALSE(Tutorial().IsInWaitBuild());

  Tutorial().ParseDataFromServer(TutorialManager::kAllFinishedStep);
  EXPECT_FALSE(Tutorial().IsInWaitBuild());
}

// A building's spot comes a little below the middle of the view, the road lesson's cells keep the middle.
TEST_F(TutorialGuidance, TheCameraFliesToTheNextSpotOnlyInTheBranchesThatPlaceBuildings) {
  TorvCamController& camera = SettledCityCamera();
  const struct {
    int resumeAfter;
    std::optional<engine::Vec3> target;
    float frameHeight;
  } cases[] = {
      {19, engine::Vec3{28, 0, 1}, 0.45f},         // the house's spot
      {29, engine::Vec3{20, 0, 16}, 0.45f},        // the power plant's
      {400, engine::Vec3{27.5f, 0, 24.5f}, 0.5f},  // the middle of the road cells (27, 19) to (27, 29)
      {500, engine::Vec3{28, 0, 1}, 0.45f},        // the fire station's branch looks at the hall
      {64, std::nullopt, 0},                       // 652 waits for no building
      {1300, std::nullopt, 0},                     // the attack lab's branch places its own
  };
  for (const auto& c : cases) {
    Tutorial().ParseDataFromServer(c.resumeAfter);
    Tutorial().FocusNextBuildPos();
    EXPECT_EQ(camera.IsAutoFocus(), c.target.has_value()) << c.resumeAfter;
    if (!c.target) continue;
    Advance(0);
    for (int i = 0; i < 60 && camera.IsAutoFocus(); ++i)
      Advance(33);
    const engine::Vec3 seen = camera.Cam().WorldToViewportPoint(*c.target);
    EXPECT_NEAR(seen.x, 0.5f, 1e-3f) << c.resumeAfter;
    EXPECT_NEAR(seen.y, c.frameHeight, 1e-3f) << c.resumeAfter;
  }
}

// The building a flight brings into view stands below the middle, so that the arrow over its roof clears the
// bars along the top.
TEST_F(TutorialGuidance, AFlightToABuildingFramesItBelowTheMiddleOfTheView) {
  TorvCamController& camera = SettledCityCamera();
  BuildingHandler& house = Make(Record(10, eBuildingID::House, 1, 30, 30));
  Tutorial().ParseDataFromServer(49);
  Tutorial().Update();
  ASSERT_TRUE(camera.IsAutoFocus());
  for (int i = 0; i < 90 && Tutorial().CurSubStep() == 501; ++i)
    Frame();
  ASSERT_EQ(Tutorial().CurSubStep(), 511);
  const engine::Vec3 seen = camera.Cam().WorldToViewportPoint(house.Object().Position());
  EXPECT_NEAR(seen.x, 0.5f, 1e-3f);
  EXPECT_NEAR(seen.y, 0.27f, 1e-3f);
}

TEST_F(TutorialGuidance, AFocusStepWaitsWithoutItsBuildingAndReportsItsArrivalAfterAReboot) {
  // No house yet: the flight never starts and the sub-step waits.
  MakeCityCamera();
  Tutorial().ParseDataFromServer(49);
  Tutorial().Update();
  Tutorial().Update();
  ASSERT_EQ(Tutorial().State(), eTutorialState::WaitForFinish);
  EXPECT_FALSE(TorvCamController::Instance()->IsAutoFocus());

  // The city scene is loaded anew (a reboot), with a house standing; the step plays again from the start.
  DropCityScene();
  TorvCamController& camera = MakeCityCamera();
  Make(Record(10, eBuildingID::House, 1, 30, 30));
  Tutorial().ParseDataFromServer(49);
  Tutorial().Update();
  ASSERT_TRUE(camera.IsAutoFocus()) << "the new scene's camera flies";
  for (int i = 0; i < 90 && Tutorial().CurSubStep() == 501; ++i)
    Frame();
  EXPECT_EQ(Tutorial().CurSubStep(), 511) << "its arrival finished the sub-step";

  // Again, in the middle of the next flight: the new camera reports the shore.
  DropCityScene();
  TorvCamController& third = MakeCityCamera();
  Tutorial().ParseDataFromServer(50);
  Tutorial().Update();
  ASSERT_TRUE(third.IsAutoFocus());
  for (int i = 0; i < 90 && !Tutorial().AllFinished(); ++i)
    Frame();
  EXPECT_TRUE(Tutorial().AllFinished());
  EXPECT_EQ(third.CenteredWorldPos(), TutorialManager::SHORE_POINT);
}

TEST_F(TutorialGuidance, TheOutlineIsMadeAgainOnceItsSceneWent) {
  Tutorial().ParseDataFromServer(19);
  BuildingHandler& house = Make(Record(10, eBuildingID::House, 1, 40, 40), false);
  Tutorial().ShowBuildingHighlightArea(house);
  ASSERT_NE(Tutorial().HighlightArea(), nullptr);
  DropCityScene();
  EXPECT_EQ(Tutorial().HighlightArea(), nullptr);
  Tutorial().ShowBuildingHighlightArea(house);
  ASSERT_NE(Tutorial().HighlightArea(), nullptr) << "made anew in the new scene";
  EXPECT_TRUE(Tutorial().HighlightArea()->enable());
  house.Object().SetLocalPosition({29, 0, 2});
  EXPECT_TRUE(Tutorial().IsValidPos(house));
}

TEST_F(TutorialGuidance, TheFingerIsMadeOnlyWhileTheRoadTutorialWaitsAndOnlyOnce) {
  Tutorial().ParseDataFromServer(19);
  Tutorial().ShowTutorialFinger();
  EXPECT_EQ(Tutorial().FingerRoot(), nullptr);
  Tutorial().ParseDataFromServer(400);
  Tutorial().ShowTutorialFinger();
  engine::SceneObject* finger = Tutorial().FingerRoot();
  ASSERT_NE(finger, nullptr);
  Tutorial().ShowTutorialFinger();
  EXPECT_EQ(Tutorial().FingerRoot(), finger);
  Tutorial().HideTutorialFinger();
  EXPECT_EQ(Tutorial().FingerRoot(), nullptr);
}

}  // namespace
}  // namespace buildingtest
