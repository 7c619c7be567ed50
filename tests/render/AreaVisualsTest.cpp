/*
 * Steps small scenes by hand with Scene::Frame and compares scales, alphas and angles with the
 * values the animations should reach at those times. Time moves only through these calls, so the
 * results do not depend on the speed of the machine. The outline test runs no frames: it asks
 * AoeOutLine for its list of steps and checks how their sources and targets link up.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/graphics/Camera.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/MeshBuilder.h"
#include "engine/graphics/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "render/AOEsphereAnimator.h"
#include "render/AoeOutLine.h"
#include "render/RenderShaders.h"
#include "render/SovoCircleScale.h"

namespace {

void Ring(engine::Scene& scene, const char* name, engine::SceneObject& parent) {
  engine::SceneObject& circle = scene.Create(name, &parent);
  circle.AddComponent<engine::MeshFilter>().SetSharedMesh(
      engine::MakeCylinder(1, 0.05f, 24, engine::Color::White()));
  circle.AddComponent<engine::MeshRenderer>().SetSharedMaterial(
      engine::Material::Create(RenderShaders::kRangeCircle));
}

// Builds a range with two rings. Scale is read from one ring and Alpha from the other, so each
// pair of checks touches both.
struct CircleFixture : ::testing::Test {
  CircleFixture() {
    engine::SceneObject& range = scene.Create("Range");
    Ring(scene, "circle1", range);
    Ring(scene, "circle2", range);
    circles = &range.AddComponent<SovoCircleScale>();
    object = &range;
  }
  float Scale() const { return object->Find("circle1")->LocalScale().x; }
  float Alpha() const {
    return object->Find("circle2")
        ->GetComponent<engine::MeshRenderer>()
        ->SharedMaterial()
        ->GetColor("_TintColor")
        .a;
  }
  engine::Scene scene;
  // Both pointers refer to things owned by the scene. After a finished fade-out they must not be
  // used, and neither may Scale and Alpha.
  engine::SceneObject* object = nullptr;
  SovoCircleScale* circles = nullptr;
};

TEST_F(CircleFixture, AFadeInOvershootsToOnePointTwoAndSettlesOnTheRange) {
  circles->FadeIn({1, 0, 2}, 4);
  EXPECT_EQ(object->LocalPosition(), (engine::Vec3{1, 0, 2}));
  // The fade starts at 0.8 of the range, 0.8 * 4 = 3.2, before any frame has run.
  EXPECT_FLOAT_EQ(Scale(), 3.2f);
  struct Step {
    float seconds, scale, alpha;
  };
  // The peak is 1.2 * 4 = 4.8 after a quarter second, and the second quarter brings it back to 4.
  // Alpha rises evenly over both.
  for (Step s : {Step{0.25f, 4.8f, 0.5f}, Step{0.25f, 4.0f, 1.0f}}) {
    for (int i = 0; i < 5; ++i)
      scene.Frame(s.seconds / 5);
    EXPECT_NEAR(Scale(), s.scale, 1e-4f);
    EXPECT_NEAR(Alpha(), s.alpha, 1e-4f);
  }
  EXPECT_FALSE(circles->mFadeIn);
  // 0.2 radians a second for 0.5 seconds is 0.1 radians, or 5.7296 degrees. The other ring turns
  // by -11.4592, which reads as 348.5408.
  float turn1 = object->Find("circle1")->LocalEulerAngles().y;
  float turn2 = object->Find("circle2")->LocalEulerAngles().y;
  EXPECT_NEAR(turn1, 5.7296f, 1e-3f) << "0.2 radians a second, for half a second";
  EXPECT_NEAR(turn2, 360 - 2 * 5.7296f, 1e-3f) << "twice as fast the other way";
}

TEST_F(CircleFixture, AFadeOutHalvesTheScaleInAQuarterSecondAndRemovesTheObject) {
  circles->FadeIn({}, 4);
  // Half a second completes the fade-in, so the fade-out starts from scale 4 and full alpha.
  for (int i = 0; i < 15; ++i)
    scene.Frame(1.0f / 30);
  circles->FadeOut();
  // Taken while the object still exists; it turns false once the object is removed, which a plain
  // pointer could not show.
  engine::Ref<engine::SceneObject> ref(*object);
  scene.Frame(0.125f);
  // Halfway in time, the squared ease has covered 0.5 * 0.5 = 0.25 of the drop from 4 to 2,
  // leaving 3.5. Alpha falls evenly and is at 0.5.
  EXPECT_NEAR(Scale(), 4 - 0.25f * 2, 1e-4f) << "an ease-in towards half";
  EXPECT_NEAR(Alpha(), 0.5f, 1e-4f);
  scene.Frame(0.125f);
  EXPECT_FALSE(ref) << "gone in the frame it reached half";
}

TEST(AOEsphereAnimatorTest, TheSphereGrowsSlowerAsItGrowsFadesAndStartsAgain) {
  engine::Scene scene;
  engine::SceneObject& area = scene.Create("Area");
  engine::SceneObject& inner = scene.Create("Inner", &area);
  inner.AddComponent<engine::MeshFilter>().SetSharedMesh(
      engine::MakeSphere(1, 12, 8, engine::Color::White()));
  auto& renderer = inner.AddComponent<engine::MeshRenderer>();
  auto shared = engine::Material::Create(engine::Shader::kUnlitTransparent, "Dome");
  shared->SetMainColor(engine::Color(1, 0.4f, 0.2f, 0.8f));
  renderer.SetSharedMaterial(shared);
  auto& sphere = area.AddComponent<AOEsphereAnimator>();
  sphere.m_InnerSphere = &inner;
  // Called by hand after the inner sphere has been assigned.
  sphere.OnCreate();

  for (int i = 0; i < 15; ++i)
    scene.Frame(1.0f / 30);
  EXPECT_NEAR(sphere.Size(), 0.42f, 0.01f);
  EXPECT_NEAR(inner.LocalScale().x, sphere.Size(), 1e-6f);
  // The fade scales the material's own alpha: at size 0.42 it is 0.58 * 0.8 = 0.464.
  EXPECT_NEAR(renderer.SharedMaterial()->MainColor().a, (1 - sphere.Size()) * 0.8f, 1e-5f);
  EXPECT_EQ(shared->MainColor().a, 0.8f) << "the shared material is left alone";
  float largest = 0;
  int restart = 0;
  // Runs until the size first drops, which marks the restart, and keeps the largest size seen
  // before it. If no drop comes, restart stays 0 and the check below fails.
  for (int i = 16; i <= 60 && !restart; ++i) {
    float before = sphere.Size();
    scene.Frame(1.0f / 30);
    largest = std::max(largest, before);
    if (sphere.Size() < before) restart = i;
  }
  EXPECT_NEAR(restart / 30.0f, 1.85f, 0.05f);
  EXPECT_GT(largest, 0.97f);
}

TEST(AoeOutLineTest, TheChainClampsItsPassesAndCutsTheSolidShapesOutOfTheLastBlur) {
  engine::Scene scene;
  engine::SceneObject& eye = scene.Create("Camera");
  eye.AddComponent<engine::Camera>();
  auto& glow = eye.AddComponent<AoeOutLine>();
  struct Case {
    int iterations;
    float spread;
    int blurs;
    float lastOffset;
  };
  // 20 passes are cut to 15 and a spread of 0.2 is raised to 0.5, so the last offset is 14 * 0.5 +
  // 0.5 = 7.5. The second case is within the limits and gives 1.9. The third has no blur at all.
  for (Case c : {Case{20, 0.2f, 15, 14 * 0.5f + 0.5f}, Case{3, 0.7f, 3, 2 * 0.7f + 0.5f}, Case{0, 9, 0, 0}}) {
    SCOPED_TRACE(c.iterations);
    glow.Iterations = c.iterations;
    glow.Spread = c.spread;
    std::vector<engine::PostStep> steps = glow.BuildSteps();
    EXPECT_EQ(glow.Iterations, c.blurs);
    // Four steps surround the blurs: the first copy, the scene copy, the cutoff and the composite.
    // 15 blurs make 19 steps.
    ASSERT_EQ(steps.size(), static_cast<size_t>(c.blurs) + 4);
    EXPECT_EQ(steps.front().source, glow.OutlineTexture()) << "the outline picture is copied first";
    const engine::PostStep& copy = steps[static_cast<size_t>(c.blurs) + 1];
    EXPECT_FALSE(copy.material || copy.source || copy.target) << "then the scene, unchanged";
    const engine::PostStep& cutoff = steps[steps.size() - 2];
    const engine::PostStep& composite = steps.back();
    EXPECT_EQ(cutoff.material->GetShader()->Name(), RenderShaders::kAreaCutoff);
    EXPECT_EQ(cutoff.source, glow.OutlineTexture());
    // The blurs alternate between two targets, so the last picture lies in the first copy's target
    // after an even number, 0 included, and in the first blur's target after an odd one.
    EXPECT_EQ(cutoff.target, c.blurs % 2 == 0 ? steps.front().target : steps[1].target);
    EXPECT_EQ(composite.source, cutoff.target);
    EXPECT_EQ(composite.target, nullptr);
    // Without blurs this index would be 0, which is the copy and not a blur.
    if (c.blurs > 0) {
      EXPECT_FLOAT_EQ(steps[static_cast<size_t>(c.blurs)].material->GetFloat("_Offset"), c.lastOffset);
    }
  }
  // Left by the last case, whose spread of 9 is cut to the maximum.
  EXPECT_EQ(glow.Spread, AoeOutLine::kMaxSpread);
}

}  // namespace
