/*
 * Checks the effects that change how a unit is drawn for a while: flashes and outlines on its
 * renderer, the dimming of the scene's lights, the outline that narrows with distance, and the
 * record that puts a renderer's look back. The common rule is that the former look returns
 * exactly, so most checks compare material pointers and stored values for equality. An effect
 * usually swaps in a copy of the material, but some write to the model's own and must undo each
 * value. The dimmer is one instance for the process, so its tests bring it to a known state
 * themselves.
 */
#include <gtest/gtest.h>

#include <memory>
#include <tuple>
#include <utility>

#include "engine/graphics/Camera.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/MeshBuilder.h"
#include "engine/graphics/RenderPipeline.h"
#include "engine/graphics/RenderSettings.h"
#include "engine/graphics/Renderer.h"
#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "render/MonsterGraphicsControl.h"
#include "render/RenderShaders.h"
#include "render/RendererInfo.h"
#include "render/SharedMaterialDimmer.h"
#include "render/SovoEffectOnRenderer.h"

namespace {

using State = SovoEffectOnRenderer::eEffectState;

// The frame length of the effect tests: 20 frames make a second, and the frame counts below are
// worked out from it.
constexpr float kEffectStep = 0.05f;
// Unlike the colours the effects paint, so that a colour left behind is noticed.
const engine::Color kTint(1, 0.5f, 0.25f);

struct EffectFixture : ::testing::Test {
  // The camera stays at the origin and the monster stands 20 units away, which the targeted
  // outline measures. GetMaterial is called before the effect is added, so the renderer already
  // has its own copy and that copy is what an effect has to give back.
  EffectFixture() {
    engine::SceneObject& eye = scene.Create("Camera");
    eye.AddComponent<engine::Camera>().SetMain(true);
    engine::SceneObject& monster = scene.Create("Monster");
    monster.SetPosition({0, 0, 20});
    monster.AddComponent<engine::MeshFilter>().SetSharedMesh(
        engine::MakeBox({1, 1, 1}, engine::Color::White()));
    renderer = &monster.AddComponent<engine::MeshRenderer>();
    renderer->SetSharedMaterial(engine::Material::Create(RenderShaders::kToonLit, "Monster"));
    original = renderer->GetMaterial();
    original->SetMainColor(kTint);
    effect = &monster.AddComponent<SovoEffectOnRenderer>();
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i)
      scene.Frame(kEffectStep);
  }

  std::string ShaderName() const { return renderer->SharedMaterial()->GetShader()->Name(); }

  // The renderer draws with its own material again, unchanged.
  void ExpectRestored() const {
    EXPECT_EQ(effect->EffectState(), State::None);
    EXPECT_EQ(renderer->SharedMaterial(), original);
    EXPECT_EQ(original->GetShader()->Name(), RenderShaders::kToonLit);
    EXPECT_EQ(original->MainColor(), kTint);
    // A recorded material left here would mean that the effect still counts itself as running.
    EXPECT_EQ(effect->OriginalMaterial(), nullptr);
  }

  // The scene owns the renderer and the effect, so the plain pointers below are good for as long
  // as it lives.
  engine::Scene scene;
  engine::MeshRenderer* renderer = nullptr;
  std::shared_ptr<engine::Material> original;
  SovoEffectOnRenderer* effect = nullptr;
};

TEST_F(EffectFixture, AnInjuryFlashesWhiteForAThirdOfASecondAfterTheLastRequestAndPutsTheMaterialBack) {
  effect->ShowInjuryEffect(true);
  EXPECT_EQ(ShaderName(), RenderShaders::kSelfIlluminationColor);
  EXPECT_NE(renderer->SharedMaterial(), original) << "a copy, not the model's material";
  Frames(1);
  engine::Color glow = renderer->SharedMaterial()->MainColor();
  EXPECT_NEAR(glow.r, 1 - kEffectStep * SovoEffectOnRenderer::kInjuryRate, 1e-4f) << "white fading to black";

  Frames(4);  // 0.25 s in, a second hit restarts the flash from white
  std::shared_ptr<engine::Material> flash = renderer->SharedMaterial();
  effect->ShowInjuryEffect(true);
  EXPECT_EQ(renderer->SharedMaterial(), flash) << "the same copy goes on";
  // This is 0.55 s after the first hit, so the flash would be long over had the second hit not
  // restarted it.
  Frames(6);
  EXPECT_EQ(effect->EffectState(), State::Injury) << "0.3 s after the last hit";
  Frames(2);
  ExpectRestored();
}

TEST_F(EffectFixture, AnInjuryDuringAStaminaBreakEndsTheYellowAtOnce) {
  effect->ShowStaminaBreakEffect(true);
  // 0.3 s into a break of 0.75 s, so what ends it below is the injury and not its own time.
  Frames(6);
  EXPECT_EQ(effect->EffectState(), State::StaminaBreak);
  EXPECT_GT(renderer->SharedMaterial()->MainColor().g, renderer->SharedMaterial()->MainColor().b)
      << "yellow fading";
  // The injury does not start a flash of its own here: it ends the break, and the state goes
  // straight to None.
  effect->ShowInjuryEffect(true);
  ExpectRestored();
}

TEST_F(EffectFixture, AStaminaBreakRunsThreeQuartersOfASecond) {
  effect->ShowStaminaBreakEffect(true);
  // Fifteen steps are 0.75 s and the yellow still stands; the sixteenth step ends it.
  Frames(15);
  EXPECT_EQ(effect->EffectState(), State::StaminaBreak);
  Frames(1);
  ExpectRestored();
}

TEST_F(EffectFixture, ABlinkDrawsOnTheModelsOwnMaterialAndGivesItsColourBackWhenStopped) {
  effect->BlinkColor(engine::Color(0, 0, 1));
  EXPECT_EQ(renderer->SharedMaterial(), original) << "no copy for a blink";
  // With no copy to throw away, the colour of the model's own material is overwritten, and
  // stopping has to write the old one back.
  Frames(20);
  EXPECT_NE(original->MainColor(), kTint);
  effect->StopEffects();
  ExpectRestored();
}

TEST_F(EffectFixture, ASelectedPulseGrowsSixfoldInAFifthOfASecondWhileItsOrangeFades) {
  effect->ShowSelectedEffect();
  std::shared_ptr<engine::Material> pulse = renderer->SharedMaterial();
  EXPECT_EQ(ShaderName(), RenderShaders::kToonLitOutlineSilhouettedLookThrough);
  float start = pulse->GetFloat("_Silhouette");
  ASSERT_GT(start, 0);
  Frames(2);
  // 0.1 s is half of the pulse: five extra widths times 0.5, plus the first, make 3.5 times the
  // start, while the alpha has fallen to a half.
  EXPECT_NEAR(pulse->GetFloat("_Silhouette"), start * (1 + 5 * 0.5f), 1e-5f);
  EXPECT_NEAR(pulse->GetColor("_SilhouetteColor").a, 0.5f, 1e-4f);
  // The alpha carries the fade, so it is set back to 1 to compare the hue alone.
  EXPECT_EQ(pulse->GetColor("_SilhouetteColor").WithAlpha(1), SovoEffectOnRenderer::kOrange);
  Frames(2);
  EXPECT_EQ(effect->EffectState(), State::Selected) << "grown by exactly five widths: not past it yet";
  Frames(1);
  ExpectRestored();
}

TEST_F(EffectFixture, ASelectedPulseOnAMaterialWithoutASilhouetteEndsInsteadOfLastingForever) {
  // An empty description leaves the shader without a silhouette width. A pulse that ends by
  // outgrowing its start would wait forever on a width that cannot grow, so it has to end on the
  // first frame.
  engine::Shader::Register(std::string(RenderShaders::kToonLitOutlineSilhouettedLookThrough),
                           engine::ShaderDesc{});
  effect->ShowSelectedEffect();
  Frames(1);
  ExpectRestored();
  // The registry is shared by the process, so the full shader has to be put back for the tests
  // that follow.
  RenderShaders::Register();
}

TEST_F(EffectFixture, AnEffectOnAMaterialAlreadyUnderItsShaderGivesBackEveryValueItWrote) {
  // The model already draws with the look-through outline, so the targeted and selected effects find no copy
  // to make and animate its own material.
  struct Case {
    const char* name;
    // Lambdas without captures convert to this plain function pointer.
    void (*start)(SovoEffectOnRenderer&);
    bool endsByItself;  // the selected pulse ends after 0.2 s; the outline lasts until stopped
  };
  const Case cases[] = {
      {"targeted", [](SovoEffectOnRenderer& e) { e.ShowTargetedEffect(true, engine::Color(1, 0, 0), true); },
       false},
      {"selected", [](SovoEffectOnRenderer& e) { e.ShowSelectedEffect(); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Set afresh for both cases, with values that differ from what the effects write.
    original->SetShader(engine::Shader::Find(RenderShaders::kToonLitOutlineSilhouettedLookThrough));
    original->SetFloat("_Silhouette", 0.004f);
    original->SetColor("_SilhouetteColor", engine::Color(0, 1, 0));
    original->SetColor("_OutlineColor", engine::Color(0, 0, 1));
    c.start(*effect);
    ASSERT_EQ(renderer->SharedMaterial(), original) << "no copy was made";
    Frames(2);
    EXPECT_NE(original->GetFloat("_Silhouette"), 0.004f) << "the effect animates the model's material";
    if (c.endsByItself) {
      // With the two frames before, 0.3 s have passed, beyond the 0.2 s of the pulse.
      Frames(4);
      EXPECT_EQ(effect->EffectState(), State::None);
    } else {
      effect->StopEffects();
    }
    EXPECT_EQ(renderer->SharedMaterial(), original);
    // Compared exactly: the recorded values have to come back, not values worked out again from
    // the animation.
    EXPECT_EQ(original->GetFloat("_Silhouette"), 0.004f);
    EXPECT_EQ(original->GetColor("_SilhouetteColor"), engine::Color(0, 1, 0));
    EXPECT_EQ(original->GetColor("_OutlineColor"), engine::Color(0, 0, 1));
    EXPECT_EQ(original->MainColor(), kTint);
    EXPECT_EQ(effect->OriginalMaterial(), nullptr);
  }
}

TEST_F(EffectFixture, ATargetedOutlinePulsesThickerNearTheCameraAndFollowsItsDistance) {
  effect->ShowTargetedEffect(true, engine::Color(1, 0, 0), false);
  std::shared_ptr<engine::Material> outline = renderer->SharedMaterial();
  EXPECT_EQ(ShaderName(), RenderShaders::kToonLitOutlineSilhouetted);
  // The red passed in does not go to this colour, which is black.
  EXPECT_EQ(outline->GetColor("_OutlineColor"), engine::Color::Black());
  // Both start outside the range of the pulse, so the first frame replaces them.
  float low = 1, high = 0;
  // One second of samples, enough for the pulse to come near its top.
  for (int i = 0; i < 20; ++i) {
    Frames(1);
    float w = outline->GetFloat("_Silhouette");
    low = std::min(low, w);
    high = std::max(high, w);
  }
  EXPECT_GE(low, 0.005f - 1e-6f) << "20 units away";
  EXPECT_LE(high, 0.01f + 1e-6f);
  EXPECT_GT(high, 0.009f);

  renderer->Object().SetPosition({0, 0, 150});
  Frames(10);  // the distance is measured every 0.5 s, and the factor moves at 1 a second
  // Ten steps at 1 a second give at most 0.5. The expected 0.45 with a tolerance of 0.06 leaves
  // room for one step either way, depending on when the distance was last measured.
  EXPECT_NEAR(effect->TargetedDistPercent(), 0.5f - kEffectStep, 0.06f);
  Frames(20);
  // Another second would carry the factor to about 1.45, but it stops at 1.
  EXPECT_FLOAT_EQ(effect->TargetedDistPercent(), 1);
  high = 0;
  for (int i = 0; i < 20; ++i) {
    Frames(1);
    high = std::max(high, outline->GetFloat("_Silhouette"));
  }
  // At the full factor the pulse stays within 0.003, against 0.01 close by.
  EXPECT_LE(high, 0.003f + 1e-6f);
  effect->ShowTargetedEffect(false, engine::Color::White(), false);
  ExpectRestored();
}

TEST(SharedMaterialDimmerTest, DimsToThirtyPercentAndAReversalHalfWayReturnsExactlyWhatWasRecorded) {
  engine::Scene scene;
  engine::SceneObject& sun = scene.Create("Sun");
  auto& main = sun.AddComponent<engine::Light>();
  main.SetIntensity(0.9f);
  // The two lights share no layer: one lights the first layer and the other the rest. Construct
  // checks this and complains otherwise.
  main.SetCullingMask(1);
  auto& highlight = scene.Create("Highlight").AddComponent<engine::Light>();
  highlight.SetCullingMask(~1u);
  auto& camera = scene.Create("Camera").AddComponent<engine::Camera>();
  auto& highlightCamera = scene.Create("HighlightCamera").AddComponent<engine::Camera>();
  const engine::Color ambient(0.9f, 0.8f, 0.8f, 1);
  engine::RenderSettings::Current().ambientLight = ambient;

  SharedMaterialDimmer& dimmer = SharedMaterialDimmer::instance();
  {
    engine::LogCapture log;
    // Before Construct there are no lights to dim: the call logs one error and changes nothing.
    // The instance is shared by the process, so this holds only while nothing has constructed it
    // yet.
    dimmer.Dim(0.5f);
    EXPECT_EQ(log.Count(engine::LogLevel::eError, "DimmingManager Not Initialized"), 1);
    EXPECT_EQ(main.Intensity(), 0.9f);
  }
  engine::LogCapture log;
  dimmer.Construct(&main, &highlight, &camera, &highlightCamera);
  EXPECT_EQ(log.Count(engine::LogLevel::eError, "Dim Ambient Light Error"), 0);

  dimmer.SetToDimMode();
  dimmer.Update(0.05f);
  // A full dim takes 0.1 s and removes 70 %. Half of that time removes 35 %, which leaves 0.65.
  EXPECT_NEAR(main.Intensity(), 0.9f * 0.65f, 1e-5f);
  dimmer.SetToUnDimMode();  // half way back
  // A quarter of the full time brings back 17.5 %, from 0.65 to 0.825. Starting the way back from
  // the dimmed end instead would make the light jump.
  dimmer.Update(0.025f);
  EXPECT_NEAR(main.Intensity(), 0.9f * 0.825f, 1e-5f) << "from the same brightness";
  dimmer.Update(0.025f);
  EXPECT_EQ(dimmer.Mode(), SharedMaterialDimmer::eMode::Idle);
  // Equal to the last bit, because the recorded value is written back at the end and not the
  // product of the steps.
  EXPECT_EQ(main.Intensity(), 0.9f);
  EXPECT_EQ(engine::RenderSettings::Current().ambientLight, ambient);

  dimmer.SetToDimMode();
  // 0.25 s is well past the 0.1 s of the dim, so the level has to stop at its floor.
  for (int i = 0; i < 5; ++i)
    dimmer.Update(0.05f);
  EXPECT_NEAR(main.Intensity(), 0.9f * SharedMaterialDimmer::DIM_INTENSITY, 1e-5f) << "held at 30 %";
  EXPECT_NEAR(engine::RenderSettings::Current().ambientLight.g, 0.8f * 0.3f, 1e-5f);

  dimmer.Release();  // the battle ended while dimmed: no tick will bring the light back
  EXPECT_EQ(dimmer.Mode(), SharedMaterialDimmer::eMode::Idle);
  EXPECT_EQ(main.Intensity(), 0.9f);
  EXPECT_EQ(engine::RenderSettings::Current().ambientLight, ambient);
  dimmer.SetToDimMode();
  dimmer.Update(0.05f);
  EXPECT_NEAR(main.Intensity(), 0.9f * 0.65f, 1e-5f) << "the next dim starts from the full light";
  // The instance outlives this scene, so it is left idle before the lights go.
  dimmer.Release();
}

TEST(SharedMaterialDimmerTest, LightsThatDoNotSeparateTheHighlightedLayersAreNamed) {
  engine::Scene scene;
  auto& main = scene.Create("Sun").AddComponent<engine::Light>();  // lights every layer
  auto& highlight = scene.Create("Highlight").AddComponent<engine::Light>();
  highlight.SetCullingMask(0);
  auto& camera = scene.Create("Camera").AddComponent<engine::Camera>();
  engine::LogCapture log;
  // The main light still has its default mask, the highlight light reaches no layer, and one
  // camera stands in for both. This set-up brings four complaints.
  SharedMaterialDimmer::instance().Construct(&main, &highlight, &camera, &camera);
  EXPECT_EQ(log.Count(engine::LogLevel::eError, "Dim Ambient Light Error"), 4);
}

// The highlight camera draws the highlighted units over the dimmed scene: they keep the full ambient colour
// while everything the scene camera draws is dimmed, and both draw with the scene's again once it is back.
TEST(SharedMaterialDimmerTest, WhatTheHighlightCameraDrawsKeepsTheFullAmbientColour) {
  engine::Scene scene;
  auto& main = scene.Create("Sun").AddComponent<engine::Light>();
  main.SetCullingMask(1);
  auto& highlight = scene.Create("Highlight").AddComponent<engine::Light>();
  highlight.SetCullingMask(~1u);
  auto& camera = scene.Create("Camera").AddComponent<engine::Camera>();
  auto& highlightCamera = scene.Create("HighlightCamera").AddComponent<engine::Camera>();
  // The higher depth draws this camera after the scene camera, which makes it the second pass in
  // the list read below.
  highlightCamera.SetDepth(1);
  const engine::Color ambient(0.9f, 0.8f, 0.8f, 1);
  engine::RenderSettings::Current().ambientLight = ambient;
  engine::RenderSettings::Current().ambientIntensity = 1;
  SharedMaterialDimmer& dimmer = SharedMaterialDimmer::instance();
  dimmer.SetMode(SharedMaterialDimmer::eMode::Idle);  // the shared instance, whatever an earlier test left
  dimmer.Construct(&main, &highlight, &camera, &highlightCamera);
  // Builds the draw list anew on each call, so it shows the ambient colours of that moment. The at
  // calls throw if a camera produced no pass.
  const auto ambients = [] {
    engine::DrawList list = engine::RenderPipeline::Build();
    return std::pair{list.passes.at(0).ambient, list.passes.at(1).ambient};
  };

  dimmer.SetToDimMode();
  for (int i = 0; i < 3; ++i)
    dimmer.Update(0.05f);
  auto [sceneAmbient, highlighted] = ambients();
  EXPECT_NEAR(sceneAmbient.r, 0.9f * SharedMaterialDimmer::DIM_INTENSITY, 1e-5f);
  EXPECT_EQ(highlighted, ambient);

  dimmer.SetToUnDimMode();
  for (int i = 0; i < 3; ++i)
    dimmer.Update(0.05f);
  ASSERT_EQ(dimmer.Mode(), SharedMaterialDimmer::eMode::Idle);
  // An ambient colour left on the camera would hide the scene's next change from the highlighted
  // units.
  EXPECT_FALSE(highlightCamera.OwnAmbient().has_value());
  engine::RenderSettings::Current().ambientLight = engine::Color(0.5f, 0.5f, 0.5f, 1);
  std::tie(sceneAmbient, highlighted) = ambients();
  EXPECT_EQ(highlighted, sceneAmbient) << "the scene's own ambient again, whatever it became";
  EXPECT_EQ(highlighted, engine::Color(0.5f, 0.5f, 0.5f, 1));
}

TEST(MonsterGraphicsControlTest, TheOutlineNarrowsFromThirtyToFortyUnits) {
  struct Case {
    float distance;
    float width;
  };
  for (Case c :
       {Case{29.9f, 0.0018f}, Case{30, 0.0018f}, Case{35, 0.0014286f}, Case{40, 0.001f}, Case{80, 0.001f}}) {
    SCOPED_TRACE(c.distance);
    EXPECT_NEAR(MonsterGraphicsControl::WidthForSquaredDistance(c.distance * c.distance), c.width, 1e-6f);
  }

  engine::Scene scene;
  scene.Create("Camera").AddComponent<engine::Camera>().SetMain(true);
  engine::SceneObject& monster = scene.Create("Monster");
  monster.SetPosition({0, 0, 35});
  monster.AddComponent<engine::MeshFilter>().SetSharedMesh(
      engine::MakeBox({1, 1, 1}, engine::Color::White()));
  monster.AddComponent<engine::MeshRenderer>().SetSharedMaterial(
      engine::Material::Create(RenderShaders::kToonLitOutline));
  monster.AddComponent<MonsterGraphicsControl>();
  auto* renderer = monster.GetComponent<engine::MeshRenderer>();
  float before = renderer->SharedMaterial()->GetFloat("_Outline");
  // Two frames make 0.08 s, still short of the interval; the third makes 0.12 s and brings the
  // update.
  for (int i = 0; i < 2; ++i)
    scene.Frame(0.04f);
  EXPECT_EQ(renderer->SharedMaterial()->GetFloat("_Outline"), before) << "at most every 0.1 s";
  scene.Frame(0.04f);
  EXPECT_NEAR(renderer->SharedMaterial()->GetFloat("_Outline"), 0.0014286f, 1e-6f)
      << "on the model's own copy";
}

TEST(RendererInfoTest, RestorePutsBackMaterialsAndShadowsAndKeepsTheOwnCopyOwn) {
  engine::Scene scene;
  engine::SceneObject& ground = scene.Create("Ground");
  auto& renderer = ground.AddComponent<engine::MeshRenderer>();
  renderer.SetSharedMaterial(engine::Material::Create(engine::Shader::kLit, "Grass"));
  // The record is taken while the renderer draws with its own copy, so it has to remember that
  // fact as well as the material.
  std::shared_ptr<engine::Material> own = renderer.GetMaterial();
  RendererInfo info(renderer);
  renderer.SetSharedMaterial(engine::Material::Create(engine::Shader::kUnlit, "Flat"));
  renderer.SetShadowCastingMode(engine::ShadowCasting::eOff);
  renderer.SetReceiveShadows(false);
  info.Restore();
  EXPECT_EQ(renderer.SharedMaterial(), own);
  // Had the renderer forgotten that the material is its own, GetMaterial would copy it again, and
  // whoever holds the first copy would no longer change what is drawn.
  EXPECT_EQ(renderer.GetMaterial(), own) << "no second copy";
  EXPECT_EQ(renderer.ShadowCastingMode(), engine::ShadowCasting::eOn);
  EXPECT_TRUE(renderer.ReceiveShadows());
  // The record may outlive its renderer: it notices the destruction and gives null instead of a
  // dangling pointer.
  engine::DestroyImmediate(ground);
  info.Restore();  // the renderer is gone: nothing happens
  EXPECT_EQ(info.RecordedRenderer(), nullptr);
}

}  // namespace
