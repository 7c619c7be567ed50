/*
 * Exercises a preview panel: a chosen monster's words and icon, the model made for it, the camera
 * and texture that turn the model into a picture, and the input on top. Choosing a monster fills
 * in the words at once, but the model waits until the panel is fully open and until enough time
 * has passed since the last load, a time the previews share. Each model brings a brain into the
 * simulation, so taking the model away must also end that brain. Tests read the brain's id while
 * the model exists and ask the simulation for it afterwards.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "base/Format.h"

#include "battle/agents/SovoAILibOstraAgent.h"
#include "collection/preview/DragUIModer.h"
#include "collection/preview/MonsterGridPreviewController.h"
#include "collection/preview/MonsterPreviewForMonsterTeamBtn.h"
#include "collection/preview/PreviewFixture.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Renderer.h"
#include "engine/graphics/Texture.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Time.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIImage.h"
#include "simulation/facade/SovoAILibInterface.h"
#include "ui/CanvasGroupRevealer.h"
#include "ui/widgets/Counters.h"

namespace {

class MonsterPreview : public previewtest::PreviewFixture {
 protected:
  // Comes back with its panel still closed; about a dozen frames open it. A test that wants a
  // model as soon as it chooses a monster runs those frames first.
  MonsterGridPreviewController& Preview(engine::Vec2 at = {0, 0}) {
    engine::SceneObject& made = Make("MonsterGridPreview");
    made.GetComponent<engine::RectTransform>()->SetAnchoredPosition(at);
    return *made.GetComponent<MonsterGridPreviewController>();
  }
  // The simulation finds no parameters for a brain that has been removed, so this still answers
  // after the model and its agent are gone.
  static bool BrainAlive(int32_t brainId) {
    AILib::SovoAILibInterface::Param param;
    return AILib::SovoAILibInterface::Instance().GetParam(SovoAILibOstraAgent::ContextObj(), brainId, param);
  }
  static std::string Name(const MonsterPreviewController& preview) { return preview.m_Nickname->Text(); }
  // Load times are measured on the unscaled clock, so comparisons with them must use the same one.
  float Now() const { return m_Scene.GetTime().UnscaledNow(); }
};

TEST_F(MonsterPreview,
       AModelLoadsOnlyOnceThePanelIsFullyShownAndLoadsOfSeveralPreviewsComeAQuarterSecondApart) {
  MonsterGridPreviewController& first = Preview({-200, 0});
  MonsterGridPreviewController& second = Preview({200, 0});
  // Both panels are still closed: the monsters are chosen, their words shown, no model made.
  first.SetMonsterSelected(Mine(1));
  second.SetMonsterSelected(Mine(2));
  EXPECT_EQ(first.PreviewObj(), nullptr);
  EXPECT_EQ(second.PreviewObj(), nullptr);
  EXPECT_EQ(Name(first), Mine(1)->Nickname());
  EXPECT_EQ(first.m_HpValue->Text(),
            base::Format("{0}", static_cast<int32_t>(Mine(1)->Attributes().MaxHP())));
  ASSERT_TRUE(first.m_ClassIcon->GetSprite());
  EXPECT_EQ(first.m_ClassIcon->GetSprite(),
            first.m_ClassToSpriteMap.at(Mine(1)->Attributes().MonsterClass()));

  float firstAt = -1, secondAt = -1;
  // Runs frame by frame so that each model is caught in the frame it appears in; -1 means not yet.
  // The limit of 60 frames ends the loop if the second never loads.
  for (int frame = 0; frame < 60 && secondAt < 0; ++frame) {
    Frames(1);
    if (first.PreviewObj() && firstAt < 0) {
      firstAt = Now();
      EXPECT_TRUE(first.m_Revealer->IsFullyShown()) << "loaded before its panel had opened";
    }
    if (second.PreviewObj() && secondAt < 0) secondAt = Now();
  }
  ASSERT_GE(firstAt, 0);
  ASSERT_GE(secondAt, 0);
  EXPECT_GT(secondAt - firstAt, MonsterPreviewController::kLoadInterval);
  // The second load can only be seen after a whole frame, so up to 0.1 second is allowed on top of
  // the interval.
  EXPECT_LT(secondAt - firstAt, MonsterPreviewController::kLoadInterval + 0.1f);
}

TEST_F(MonsterPreview, TheModelStandsOnThePreviewLayerFacingItsCameraWhichDrawsItIntoThePicture) {
  MonsterGridPreviewController& preview = Preview();
  // Set before the monster is chosen, because the model is placed by it: 12 across and 1 in depth,
  // as checked below.
  preview.SetOffset(12, 1);
  Frames(12);                           // fully open
  preview.SetMonsterSelected(Mine(4));  // an open panel loads at once
  engine::SceneObject* model = preview.PreviewObj();
  ASSERT_NE(model, nullptr);
  EXPECT_NEAR(MonsterPreviewController::LastLoadPrefabTime(), Now(), 1e-4);

  const int layer = engine::LayerIndex("monsterPreview");
  EXPECT_EQ(model->Layer(), layer);
  const auto renderers = model->GetComponentsInChildren<engine::Renderer>(true);
  // An empty list would let the loop below pass without checking anything.
  ASSERT_FALSE(renderers.empty());
  // The camera's mask holds this one layer, so a part left on another layer would be missing from
  // the picture.
  for (const engine::Renderer* renderer : renderers)
    EXPECT_EQ(renderer->Object().Layer(), layer) << renderer->Object().Path();
  EXPECT_NEAR(model->Position().x, 12, 1e-4);
  EXPECT_NEAR(model->Position().z, 1, 1e-4);
  EXPECT_NEAR(model->LocalEulerAngles().y, 180, 1e-3) << "turned round to face the viewer";
  EXPECT_EQ(preview.m_DragUI->m_Model.Get(), model);

  // The picture's texture has the picture's size at this screen, and the camera draws into it.
  engine::Camera& camera = *preview.m_MonsterPreviewCam;
  ASSERT_TRUE(preview.RenderTexture());
  // The size is cut to whole pixels. Camera and picture have to share the same texture object, or
  // the picture would show something the camera never draws.
  const engine::Vec2 picture = preview.m_RawImage->Object().GetComponent<engine::RectTransform>()->Size();
  EXPECT_EQ(preview.RenderTexture()->Width(), static_cast<int>(picture.x));
  EXPECT_EQ(preview.RenderTexture()->Height(), static_cast<int>(picture.y));
  EXPECT_TRUE(preview.RenderTexture()->HasDepth());
  EXPECT_EQ(camera.TargetTexture(), preview.RenderTexture());
  EXPECT_EQ(preview.m_RawImage->GetTexture(), preview.RenderTexture());
  EXPECT_TRUE(camera.Object().ActiveInHierarchy());
  EXPECT_EQ(camera.CullingMask(), engine::LayerMask(layer));

  // Level with the look-at point, off the model by the offset, looking straight at the point.
  ASSERT_TRUE(preview.LookAtCube);
  // The horizontal place comes from the model plus the offset, the height from the look-at point
  // alone, so the view is level. The dot product of two unit vectors is 1 only when they point the
  // same way.
  const engine::Vec3 look = preview.LookAtCube->Position();
  const engine::Vec3 at = camera.Object().Position();
  EXPECT_NEAR(at.x, model->Position().x + preview.m_MonsterPreviewCamOffset.x, 1e-4);
  EXPECT_NEAR(at.z, model->Position().z + preview.m_MonsterPreviewCamOffset.z, 1e-4);
  EXPECT_NEAR(at.y, look.y, 1e-4);
  const engine::Vec3 toward = (look - at).Normalized();
  EXPECT_NEAR(engine::Dot(camera.Object().Forward(), toward), 1, 1e-4);

  // A second monster replaces the first model; the texture stays.
  const std::shared_ptr<engine::RenderTexture> texture = preview.RenderTexture();
  // Read before the swap, as the agent goes away with the first model.
  const int32_t oldBrain = model->GetComponent<SovoAILibOstraAgent>()->IdForAILib();
  preview.SetMonsterSelected(Mine(2));
  EXPECT_FALSE(BrainAlive(oldBrain));
  ASSERT_NE(preview.PreviewObj(), nullptr);
  EXPECT_EQ(preview.PreviewObj()->GetComponent<SovoAILibOstraAgent>()->IdWithinAIType(), 2);
  EXPECT_EQ(preview.RenderTexture(), texture);
}

TEST_F(MonsterPreview, ClearingClosingAndDestroyingAPreviewEachTakeItsModelAway) {
  MonsterGridPreviewController& preview = Preview();
  Frames(12);
  preview.SetMonsterSelected(Mine(1));
  ASSERT_NE(preview.PreviewObj(), nullptr);
  int32_t brain = preview.PreviewObj()->GetComponent<SovoAILibOstraAgent>()->IdForAILib();

  preview.SetMonsterSelected(nullptr);
  EXPECT_EQ(preview.PreviewObj(), nullptr);
  EXPECT_FALSE(BrainAlive(brain));
  EXPECT_EQ(Name(preview), "Empty");
  EXPECT_EQ(preview.MonsterSelected(), nullptr);
  Frames(12);
  EXPECT_EQ(preview.PreviewObj(), nullptr) << "nothing chosen, nothing loads";

  // The panel's closing unloads; its next opening loads the chosen monster again.
  preview.SetMonsterSelected(Mine(2));
  ASSERT_NE(preview.PreviewObj(), nullptr);
  brain = preview.PreviewObj()->GetComponent<SovoAILibOstraAgent>()->IdForAILib();
  // Hiding drops the model at once, before a frame runs, but keeps the choice: monster 2 comes
  // back on reopening without being set again.
  preview.m_Revealer->HidePanel();
  EXPECT_EQ(preview.PreviewObj(), nullptr);
  EXPECT_FALSE(BrainAlive(brain));
  EXPECT_TRUE(preview.m_RawImageRevealer->IsHidden());
  Frames(12);
  EXPECT_EQ(preview.PreviewObj(), nullptr);
  preview.m_Revealer->ShowPanel();
  Frames(12);
  ASSERT_NE(preview.PreviewObj(), nullptr);
  EXPECT_EQ(Name(preview), Mine(2)->Nickname());

  brain = preview.PreviewObj()->GetComponent<SovoAILibOstraAgent>()->IdForAILib();
  // The preview reference is dead after this; only the saved id may be used. A brain left behind
  // would go on living in the shared context.
  engine::DestroyImmediate(preview.Object());
  EXPECT_FALSE(BrainAlive(brain));
}

TEST_F(MonsterPreview, ThePreviewRaisesItsTapsDropsHoversAndInfoAndItsBorderPulsesWhileSelected) {
  MonsterGridPreviewController& preview = Preview();
  Frames(12);
  int clicked = 0, dropped = 0, over = 0, off = 0, info = 0;
  preview.OnPreviewClicked.Add(this, [&](MonsterGridPreviewController&) { ++clicked; });
  preview.OnMonsterDroppedIntoPreview.Add(this, [&](MonsterGridPreviewController&) { ++dropped; });
  preview.OnMonsterHoveredOverPreview.Add(this, [&](MonsterGridPreviewController&) { ++over; });
  preview.OnMonsterHoveredOffPreview.Add(this, [&](MonsterGridPreviewController&) { ++off; });
  preview.OnInfoClicked.Add(this, [&](MonsterPreviewController&) { ++info; });
  preview.Init();  // set-up again binds nothing twice

  m_Player.Tap("MonsterGridPreview/Info");
  EXPECT_EQ(info, 1);
  EXPECT_EQ(clicked, 0);
  // The model turns under the finger; its name plate chooses the position.
  m_Player.Tap("MonsterGridPreview/Turn");
  EXPECT_EQ(clicked, 0);
  m_Player.Tap("MonsterGridPreview/Plate");
  EXPECT_EQ(clicked, 1);
  over = off = 0;  // the finger passed over it on the way
  engine::PointerEventData data;
  preview.OnDrop(data);
  preview.OnPointerEnter(data);
  preview.OnPointerExit(data);
  EXPECT_EQ(dropped, 1);
  EXPECT_EQ(over, 1);
  EXPECT_EQ(off, 1);

  EXPECT_FALSE(preview.IsSelected());
  preview.Select();
  float lowest = 1, highest = 0;
  for (int i = 0; i < 30; ++i) {
    Frames(1);
    const float alpha = preview.m_SelectedBorderImage->GetColor().a;
    lowest = std::min(lowest, alpha);
    highest = std::max(highest, alpha);
    // The sine runs from -1 to 1, so the alpha runs from 0 to 1: a sine of 0 gives 0.5. One pulse
    // takes 2 * pi / 8, about 0.79 seconds on this clock, and the 30 frames have to come near both
    // ends.
    EXPECT_NEAR(alpha, (std::sin(m_Scene.GetTime().Now() * 8) + 1) * 0.5f, 1e-4);
  }
  EXPECT_LT(lowest, 0.1f);
  EXPECT_GT(highest, 0.9f);
  preview.Deselect();
  EXPECT_FALSE(preview.IsSelected());

  preview.OnClickClose();
  EXPECT_TRUE(preview.m_Revealer->IsHidden());
}

TEST_F(MonsterPreview, AFingerOnTheModelTurnsItAndATapOnItPlaysAMove) {
  MonsterGridPreviewController& preview = Preview();
  Frames(12);
  preview.SetMonsterSelected(Mine(1));
  engine::SceneObject* model = preview.PreviewObj();
  ASSERT_NE(model, nullptr);
  const engine::Vec2 middle = m_Player.Reachable("MonsterGridPreview/Turn").point.value();
  m_Player.DragBetween(middle, middle + engine::Vec2{60, 0}, 6);
  // Lets the spin die out, so the angle read next is final.
  Frames(20);
  // Turned to the left of facing the viewer (180 degrees), by half the pixels and the spin after.
  const float yaw = model->LocalEulerAngles().y;
  // 60 pixels at half a degree each take it from 180 to 150. The spin left after release carries
  // it on, but by less than another 30.
  EXPECT_LT(yaw, 180 - 30);
  EXPECT_GT(yaw, 180 - 60);
  EXPECT_EQ(preview.m_DragUI->m_RotationSpeed, 0);
  Frames(20);
  m_Player.TapAt(middle);
  EXPECT_GT(preview.m_DragUI->lastClickTime, 0);
  EXPECT_NE(preview.m_DragUI->lastState, AILib::eSovoAIState::None);
}

TEST_F(MonsterPreview, ATeamButtonIconShowsAMonsterOrAFaintEmptySquare) {
  engine::SceneObject& holder = m_Scene.Create("Icon", m_Canvas);
  holder.AddComponent<engine::RectTransform>();
  auto& icon = holder.AddComponent<MonsterPreviewForMonsterTeamBtn>();
  icon.m_MonsterImage = &m_Scene.Create("Image", &holder).AddComponent<engine::UIImage>();
  icon.m_LevelText = &m_Scene.Create("Level", &holder).AddComponent<engine::Label>();
  engine::SceneObject& stars = Make("MonsterSlot").GetComponent<engine::RectTransform>()->Object();
  icon.m_StarQualityController = stars.GetComponentInChildren<StarQualityController>();
  ASSERT_TRUE(icon.m_StarQualityController);

  icon.Show(Mine(2).get());
  EXPECT_EQ(icon.m_MonsterImage->GetSprite(), Mine(2)->Sprite());
  EXPECT_EQ(icon.m_MonsterImage->GetColor(), engine::Color::White());
  EXPECT_EQ(icon.m_LevelText->Text(), "7");
  // A null monster is a valid call for an empty place, and the colour has to be set again, since
  // the white from the monster before would otherwise stay.
  icon.Show(nullptr);
  EXPECT_EQ(icon.m_MonsterImage->GetSprite(), nullptr);
  EXPECT_EQ(icon.m_MonsterImage->GetColor(), engine::Color(0, 0, 0, 0.2f));
  EXPECT_EQ(icon.m_LevelText->Text(), "");
}

}  // namespace
