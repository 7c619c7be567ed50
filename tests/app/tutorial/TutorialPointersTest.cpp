// The tutorial's pointers: the arrow over a building, the finger of the road lesson, the road panel that
// gives way to the lesson's finish, and the region effect that opens the lesson of a city hall level.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>

#include "app/tutorial/TutorialManager.h"
#include "app/tutorial/TutorialPointers.h"
#include "city/buildings/BuildingFixture.h"
#include "city/buildings/BuildingHandler.h"
#include "city/buildings/BuildingHandlerManager.h"
#include "datatables/TablesForTests.h"
#include "datatables/format/RawTable.h"
#include "datatables/format/TableWriter.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/RenderPipeline.h"
#include "engine/graphics/WorldRenderers.h"
#include "engine/scene/SceneObject.h"
#include "engine/templates/TemplateLibrary.h"
#include "engine/ui/RectTransform.h"
#include "platform/ImageCodec.h"
#include "ui/CanvasGroupRevealer.h"
#include "ui/world/FloatUI.h"

namespace {

// The road lesson's one step, so that a stored 400 leaves the tutorial in step 410.
const ConfigLib::TableWriter::Rows kRoadLessonRows = {
    {"410", "0", "4101", "0", "0", "0", "0", "4", "100", "0", "1"},
};

// Sets the pointers in the building fixture's scene with the road lesson as the whole tutorial
// table, a main camera and the models of the content folder. The TutorialManager used here is one
// shared instance, so it is reset on the way in and again on the way out. A step left over from
// one test would change where the finger of the next one presses and drags.
class TutorialPointers : public buildingtest::BuildingFixture {
 protected:
  TutorialPointers() {
    // The handler goes in before the tables are reset, so that what is read from here on comes
    // through it. Only tTutorial is replaced; any other name still goes to the fixture's own
    // content.
    ConfigLib::RawTable::SetBytesHandler(
        [this](const std::string& name) -> std::optional<std::vector<uint8_t>> {
          if (name == "tTutorial") return ConfigLib::TableWriter::Enciphered(kRoadLessonRows, 11);
          return m_Content.Bytes(name);
        });
    ConfigLib::ResetTablesForTests();
    TutorialManager::Instance()->ResetForTests();
    m_Library.AddContentFolders(battletest::PackedContent::Folder());
    platform::InstallImageCodec();
    m_Scene.SetTemplates(&m_Library);
    engine::SceneObject& eye = m_Scene.Create("Eye");
    m_Camera = &eye.AddComponent<engine::Camera>();
    m_Camera->SetMain(true);
    // The eye stands at x = 40, beyond the road cells at x = 27.5, and the lean test counts on
    // that side. The position is set before LookAt, since the direction is taken from where the
    // eye stands.
    eye.SetPosition({40, 20, 0});
    eye.LookAt({27, 0, 24});
  }
  ~TutorialPointers() override { TutorialManager::Instance()->ResetForTests(); }

  // Runs whole frames of 33 ms, 30 to the second, so the time that passes falls a little short of
  // the time asked for: Run(1.0f) is 30 frames or 990 ms, and Run(0.1f) is 3 frames or 99 ms. A
  // check close to a threshold has to leave room for that.
  void Run(float seconds) {
    const int frames = static_cast<int>(std::lround(seconds * 30));
    for (int i = 0; i < frames; ++i)
      Advance(33);
  }
  static void RoadLesson() { TutorialManager::Instance()->ParseDataFromServer(400); }

  // Throws instead of asserting because a fatal gtest assertion can only stand in a function that
  // returns void, and this one has to return a reference.
  ScreenHandler_BuildRoadFinger& Finger() {
    auto* finger = m_Scene.Instantiate("TutorFinger").GetComponent<ScreenHandler_BuildRoadFinger>();
    if (!finger) throw std::runtime_error("the finger's model has no finger");
    return *finger;
  }
  // A missing sprite gives an empty name, so a comparison with the expected name fails cleanly
  // instead of reading through null.
  static std::string SpriteName(const ScreenHandler_BuildRoadFinger& finger) {
    const auto& sprite = finger.m_FingerImage->GetSprite();
    return sprite ? sprite->name : "";
  }

  engine::TemplateLibrary m_Library;
  engine::Camera* m_Camera = nullptr;
};

TEST_F(TutorialPointers, TheArrowStandsOverTheModelByKindAndBobsAroundItsRest) {
  EXPECT_EQ(ScreenHandler_ArrowUI::ExtraHeight(eBuildingID::House, eBuildingState::Normal), 1.5f);
  EXPECT_EQ(ScreenHandler_ArrowUI::ExtraHeight(eBuildingID::SupplyDepot, eBuildingState::ReadyToNormal),
            1.5f);
  EXPECT_EQ(ScreenHandler_ArrowUI::ExtraHeight(eBuildingID::PoliceStation, eBuildingState::Normal), 2.0f);
  EXPECT_EQ(ScreenHandler_ArrowUI::ExtraHeight(eBuildingID::MonsterDorm, eBuildingState::ReadyToNormal),
            1.0f);
  EXPECT_EQ(ScreenHandler_ArrowUI::ExtraHeight(eBuildingID::MonsterDorm, eBuildingState::Normal), 4.5f);
  EXPECT_EQ(ScreenHandler_ArrowUI::ExtraHeight(eBuildingID::Factory, eBuildingState::Normal), 0.0f);

  struct Case {
    eBuildingID id;
    eBuildingState state;
    float extra;
  };
  // The uid also spaces the buildings out: 10 + 6 * uid puts them at 16, 22 and 28, so no two
  // share a place while the earlier ones still stand.
  int32_t uid = 1;
  for (const Case c : {Case{eBuildingID::House, eBuildingState::Normal, 1.5f},
                       Case{eBuildingID::MonsterDorm, eBuildingState::ReadyToNormal, 1.0f},
                       Case{eBuildingID::MonsterDorm, eBuildingState::Normal, 4.5f}}) {
    BuildingHandler& building = Make(Record(uid, c.id, 1, 10 + 6 * uid, 10, eFacing::East, c.state));
    ++uid;
    auto* arrow = dynamic_cast<ScreenHandler_ArrowUI*>(
        FloatUIManager::instance().AddPopupUI(FloatUIManager::eFloatUIType::Arrow, &building.Object()));
    ASSERT_NE(arrow, nullptr) << "the arrow's model carries the arrow";
    ASSERT_TRUE(arrow->Arrow);
    arrow->ShowScreen();
    const float height = building.Height();  // the fixture's archives have no models: 0
    // With a height of 0 only the extra for kind and state remains: the house's arrow is expected
    // 1.5 above the building's position, the finished dorm's 4.5. The height stays in the sum so
    // that the check also holds with models that have one.
    const engine::Vec3 expected = building.Object().Position() + engine::Vec3{0, c.extra + height, 0};
    // Shown, it stands over the building before any frame has run, so it is never drawn anywhere else.
    EXPECT_LT((arrow->m_UITransform->Position() - expected).Magnitude(), 1e-3f) << static_cast<int>(c.id);
    Run(0.1f);
    EXPECT_LT((arrow->m_UITransform->Position() - expected).Magnitude(), 1e-3f) << static_cast<int>(c.id);

    // Over one period and a little more the arrow goes 0.8 up and 0.8 down from where it was made.
    float low = 1e9f, high = -1e9f;
    // 40 frames of 33 ms are 1.32 s. The offset is measured from m_ArrowLocPos, the arrow's rest
    // inside its own model, so the place of the whole pointer over the building does not enter
    // into it. The tolerance of 0.02 allows for frames that fall just beside the peak.
    for (int i = 0; i < 40; ++i) {
      Advance(33);
      const float dy = arrow->Arrow->LocalPosition().y - arrow->m_ArrowLocPos.y;
      low = std::min(low, dy);
      high = std::max(high, dy);
    }
    EXPECT_NEAR(high, 0.8f, 0.02f);
    EXPECT_NEAR(low, -0.8f, 0.02f);
    engine::Destroy(arrow->Object());
  }
}

// A building's bubble nearer the camera would hide the arrow over a building behind it if the two were drawn
// far to near: the arrow draws after the bubbles wherever it stands.
TEST_F(TutorialPointers, TheArrowDrawsOverTheBubbleOfABuildingInFrontOfIt) {
  BuildingHandler& behind = Make(
      Record(1, eBuildingID::ConstructionCompany, 1, 24, 20, eFacing::East, eBuildingState::ReadyToNormal));
  BuildingHandler& front =
      Make(Record(2, eBuildingID::MonsterBooth, 1, 32, 10, eFacing::East, eBuildingState::Normal));
  auto* arrow = dynamic_cast<ScreenHandler_ArrowUI*>(
      FloatUIManager::instance().AddPopupUI(FloatUIManager::eFloatUIType::Arrow, &behind.Object()));
  FloatUIHandlerBase* bubble =
      FloatUIManager::instance().AddPopupUI(FloatUIManager::eFloatUIType::Feedback, &front.Object());
  ASSERT_TRUE(arrow && arrow->Arrow);
  ASSERT_NE(bubble, nullptr);
  arrow->ShowScreen();
  bubble->ShowScreen();
  Run(0.1f);
  // With every layer let through, the pass can hold both sprites whichever layers their models are
  // on; a sprite left out would have no place to compare.
  m_Camera->SetCullingMask(engine::kAllLayers);

  auto* arrowSprite = arrow->Arrow->GetComponent<engine::SpriteRenderer>();
  engine::SceneObject* icon = bubble->Object().Find("BubbleIcon");
  ASSERT_NE(icon, nullptr);
  auto* iconSprite = icon->GetComponent<engine::SpriteRenderer>();
  ASSERT_TRUE(arrowSprite && iconSprite);
  // The pass is only built, not drawn: its transparent list is in drawing order, so a higher index
  // means painted later and therefore on top.
  const engine::DrawPass pass = engine::RenderPipeline::BuildPass(*m_Camera);
  // Each sprite's place in the drawing order, by where its item stands.
  auto placeOf = [&](const engine::SpriteRenderer& sprite) -> std::optional<size_t> {
    // The fourth column of a model matrix is its translation. An item is taken for the sprite's
    // when the two positions agree to within 1e-4, and a sprite that is not in the pass gives
    // nullopt, which the assertion below turns into a failure.
    const glm::vec3 at = sprite.Object().LocalToWorld()[3];
    for (size_t i = 0; i < pass.transparent.size(); ++i)
      if (glm::length(glm::vec3(pass.transparent[i].model[3]) - at) < 1e-4f) return i;
    return std::nullopt;
  };
  const std::optional<size_t> arrowAt = placeOf(*arrowSprite), iconAt = placeOf(*iconSprite);
  ASSERT_TRUE(arrowAt && iconAt) << "both are in the camera's view";
  // This guards the setup. Only while the arrow is the farther of the two does far-to-near sorting
  // put it first, so without this check the order below could come out right by depth alone.
  EXPECT_GT(pass.transparent[*arrowAt].viewDepth, pass.transparent[*iconAt].viewDepth)
      << "the bubble stands nearer the camera";
  EXPECT_GT(*arrowAt, *iconAt) << "the arrow is drawn after the bubble";
}

// Follows one full round by the clock. The checks fall at about 0.2 s (still waiting), 0.5 s
// (pressed), 1.5 s (hold over, ring shown), 1.7 s (ring pulsing), 3.2 s (dragging) and 6.1 s
// (pressing again at the first cell). The runs add up, so changing one of them moves every later
// check.
TEST_F(TutorialPointers, TheFingerPressesHoldsAndDragsAlongTheRoadCellsAgainAndAgain) {
  RoadLesson();
  ASSERT_EQ(TutorialManager::Instance()->CurStep(), 410);
  ScreenHandler_BuildRoadFinger& finger = Finger();
  ASSERT_TRUE(finger.Root && finger.m_FingerImage);
  EXPECT_TRUE(finger.Object().ActiveSelf()) << "shown when made";
  const engine::Vec3 made = finger.Root->Position();

  Run(0.2f);
  EXPECT_EQ(finger.Root->Position(), made) << "the first press waits 0.4 s";
  Run(0.3f);
  EXPECT_EQ(finger.Root->Position(), ScreenHandler_BuildRoadFinger::kPressPoint);
  EXPECT_EQ(SpriteName(finger), "finger_1");
  EXPECT_TRUE(finger.InRotation());
  EXPECT_EQ(finger.Circle(), nullptr) << "the ring is made when first shown";

  Run(1.0f);  // the hold is over: the drag waits with the ring shown
  EXPECT_EQ(SpriteName(finger), "finger_2");
  EXPECT_FALSE(finger.InRotation());
  ASSERT_NE(finger.Circle(), nullptr);
  EXPECT_TRUE(finger.Circle()->ActiveSelf());
  EXPECT_EQ(finger.Circle()->Name(), "FingerCircle");
  EXPECT_EQ(finger.Circle()->Position(), ScreenHandler_BuildRoadFinger::kCircleRoadPoint);
  EXPECT_EQ(finger.Root->Position(), ScreenHandler_BuildRoadFinger::kPressPoint);
  Run(0.2f);
  EXPECT_GT(finger.Circle()->LocalScale().x, 1.05f) << "the ring pulses";

  Run(1.5f);  // the drag has started
  EXPECT_FALSE(finger.Circle()->ActiveSelf());
  // The drag runs along z with x fixed at 27.5. Both bounds on z are strict, so the finger must
  // have left the first cell and not yet reached the last.
  const engine::Vec3 midway = finger.Root->Position();
  EXPECT_GT(midway.z, 19.5f);
  EXPECT_LT(midway.z, 29.5f);
  EXPECT_FLOAT_EQ(midway.x, 27.5f) << "along the road cells";

  Run(3.0f);  // at the last cell, and back to the first for the next press
  EXPECT_EQ(finger.Root->Position(), ScreenHandler_BuildRoadFinger::kPressPoint);
  EXPECT_EQ(SpriteName(finger), "finger_1");
  EXPECT_TRUE(finger.InRotation());

  // The Ref is taken while the ring is alive and turns false once the ring is destroyed. The ring
  // is checked on its own because destroying the finger has to take it along.
  engine::Ref<engine::SceneObject> circle(finger.Circle());
  engine::Destroy(finger.Object());
  Advance(33);
  EXPECT_FALSE(circle) << "the ring goes with the finger";
}

TEST_F(TutorialPointers, OutsideTheRoadStepTheFingerDragsToTheOriginOverTheRingsFirstPlace) {
  // With the tutorial finished the current step is not 410, so the finger has no road cells to
  // follow. It then presses wherever its root stands, which is why the test moves the root to (5,
  // 0, 5) first: a start at the origin could not be told from the end of the drag.
  TutorialManager::Instance()->ParseDataFromServer(TutorialManager::kAllFinishedStep);
  ScreenHandler_BuildRoadFinger& finger = Finger();
  finger.Root->SetPosition({5, 0, 5});
  Run(1.5f);
  ASSERT_NE(finger.Circle(), nullptr);
  EXPECT_EQ(finger.Circle()->Position(), ScreenHandler_BuildRoadFinger::kCirclePoint);
  EXPECT_EQ(finger.Root->Position(), (engine::Vec3{5, 0, 5})) << "pressed where it stands";
  Run(4.6f);
  EXPECT_LT(finger.Root->Position().Magnitude(), 1e-4f);
}

// The lean depends on the ground direction alone; the camera's height of 20 plays no part. From
// (30, 20, 30) the direction has equal x and z shares of about 0.707, which gives 90 * (1 -
// 0.707), or about 26.4 degrees.
TEST_F(TutorialPointers, TheFingerFacesTheViewAndLeansOnlyFromTheRoadsFarSide) {
  struct Case {
    engine::Vec3 camera;
    float lean;
  };
  // The ground direction to the origin: straight along z gives no lean, straight along x the full 90.
  for (const Case c :
       {Case{{0, 20, -30}, 0}, Case{{30, 20, 0}, 90}, Case{{30, 20, 30}, 90 * (1 - std::sqrt(0.5f))}})
    EXPECT_NEAR(ScreenHandler_BuildRoadFinger::LeanAngle(c.camera), c.lean, 1e-3f)
        << c.camera.x << " " << c.camera.z;

  RoadLesson();
  ScreenHandler_BuildRoadFinger& finger = Finger();
  Run(1.6f);  // dragging: not pressing
  ASSERT_FALSE(finger.InRotation());
  const engine::SceneObject& eye = m_Camera->Object();
  EXPECT_LT((finger.Root->Forward() - eye.Forward()).Magnitude(), 0.05f)
      << "it faces the way the camera looks";
  EXPECT_NEAR(finger.m_UITransform->LocalEulerAngles().z,
              ScreenHandler_BuildRoadFinger::LeanAngle(eye.Position()), 0.05f)
      << "the camera stands beyond x = 27.5";

  // From x = 40 to x = 10 the camera crosses the road line at 27.5 while still looking at the same
  // point. One frame is enough for the lean to go, so it is worked out anew as the camera moves
  // and not fixed when the finger is made.
  m_Camera->Object().SetPosition({10, 20, 0});
  m_Camera->Object().LookAt({27, 0, 24});
  Advance(33);
  EXPECT_NEAR(finger.m_UITransform->LocalEulerAngles().z, finger.m_LocRotZ, 0.05f) << "upright again";
}

TEST_F(TutorialPointers, TheRoadPanelHidesOnceTheFinishPanelHasOpened) {
  // The model is written here so that both reveal times are known. The bind attribute puts the
  // inner panel's revealer into the controller's m_FinishRevealer, while the controller sits
  // beside the outer revealer, the one it hides.
  constexpr const char* kPanels = R"xml(
<Object name="Roads" with="RectTransform CanvasGroup CanvasGroupRevealer RoadTutorialController" m_RevealTime="0.2"
        m_HideOnStart="false" m_ShowOnStart="true">
  <Object name="Done" bind="m_FinishRevealer" with="RectTransform CanvasGroup CanvasGroupRevealer"
          m_RevealTime="0.2"/>
</Object>)xml";
  m_Library.AddSource("RoadPanels", kPanels);
  engine::SceneObject& roads = m_Scene.Instantiate("RoadPanels");
  auto* own = roads.GetComponent<CanvasGroupRevealer>();
  auto* controller = roads.GetComponent<RoadTutorialController>();
  ASSERT_TRUE(own && controller && controller->m_FinishRevealer);
  Run(0.5f);
  ASSERT_TRUE(own->IsFullyShown());

  controller->m_FinishRevealer->ShowPanel();
  Advance(33);
  EXPECT_TRUE(own->IsShown()) << "it waits until the finish panel has opened";
  // The two animations follow each other, 0.2 s each. At about 0.33 s after ShowPanel the finish
  // panel is open and the outer one is partway through hiding; at about 0.63 s it is done. Longer
  // runs here would skip the state in between.
  Run(0.3f);
  EXPECT_TRUE(own->IsHidden());
  EXPECT_FALSE(own->IsFullyHidden()) << "it hides animated, not at once";
  Run(0.3f);
  EXPECT_TRUE(own->IsFullyHidden());

  // The revealer is taken out of the controller before the controller is destroyed, since the
  // field goes with it. Only the component is destroyed, so both panels live on. The finish panel
  // is already open, so it is hidden first to make the second ShowPanel a real opening.
  engine::Ref<CanvasGroupRevealer> finish(controller->m_FinishRevealer.Get());
  engine::Destroy(*controller);
  Advance(33);
  own->ShowPanel(true);
  finish->HidePanel(true);
  finish->ShowPanel(true);
  Advance(33);
  EXPECT_TRUE(own->IsShown()) << "no longer listening once destroyed";
}

// The first runs end at about 2.08 s and 2.28 s, so the lesson has to open between them, and the
// last ends at about 3.07 s, just after the effect is due to go. Only the road branch has rows in
// this table, which is why the step is checked for that one alone while the others are told by
// their branch.
TEST_F(TutorialPointers, TheRegionEffectOpensTheLessonOfTheCityHallLevelAndGoes) {
  struct Case {
    int32_t level;
    eTutorialBranch branch;
  };
  EXPECT_EQ(UnlockEffect::BranchOfCityHallLevel(1), eTutorialBranch::Main);
  EXPECT_EQ(UnlockEffect::BranchOfCityHallLevel(7), eTutorialBranch::Main);
  int32_t uid = 1;
  for (const Case c : {Case{2, eTutorialBranch::BuildRoad}, Case{3, eTutorialBranch::FireStation},
                       Case{4, eTutorialBranch::PoliceStation}, Case{5, eTutorialBranch::Hospital},
                       Case{6, eTutorialBranch::University}, Case{7, eTutorialBranch::Main}}) {
    // The last round's city hall is dropped so that the level read back is this round's, and the
    // tutorial returns to Main so that the branch seen later was opened by this effect.
    Registry().Reset();
    TutorialManager::Instance()->ResetForTests();
    Make(Record(uid++, eBuildingID::City_Hall, c.level, 20, 20));
    ASSERT_EQ(Registry().GetCityHallLevel(), c.level);
    engine::Ref<engine::SceneObject> effect(&m_Scene.Instantiate("fx_region_unlock"));
    ASSERT_NE(effect->GetComponent<UnlockEffect>(), nullptr);
    Run(2.1f);
    EXPECT_EQ(TutorialManager::Instance()->Branch(), eTutorialBranch::Main) << c.level << ": not yet";
    Run(0.2f);
    EXPECT_EQ(TutorialManager::Instance()->Branch(), c.branch) << c.level;
    if (c.branch == eTutorialBranch::BuildRoad) {
      EXPECT_EQ(TutorialManager::Instance()->CurStep(), 410);
    }
    EXPECT_TRUE(effect);
    Run(0.8f);
    EXPECT_FALSE(effect) << c.level << ": gone 3 s after it started";
  }

  // Cleared after the start, or off in the model (the road-change dust): no lesson, and still gone.
  Registry().Reset();
  TutorialManager::Instance()->ResetForTests();
  // A level 2 hall would open the road lesson, so a branch that stays Main shows that the flag
  // held it back. With a level that has no lesson the check would pass either way.
  Make(Record(uid++, eBuildingID::City_Hall, 2, 20, 20));
  engine::Ref<engine::SceneObject> cleared(&m_Scene.Instantiate("fx_region_unlock"));
  engine::Ref<engine::SceneObject> dust(&m_Scene.Instantiate("fx_road_building"));
  ASSERT_NE(dust->GetComponent<UnlockEffect>(), nullptr);
  EXPECT_FALSE(dust->GetComponent<UnlockEffect>()->Unlock);
  Run(1.0f);
  // Cleared at about 1 s, after the effect has started but before its lesson is due: the flag has
  // to be looked at when the lesson would open, not only at the start.
  cleared->GetComponent<UnlockEffect>()->Unlock = false;
  Run(2.1f);
  EXPECT_EQ(TutorialManager::Instance()->Branch(), eTutorialBranch::Main);
  EXPECT_FALSE(cleared);
  EXPECT_FALSE(dust);
}

}  // namespace
