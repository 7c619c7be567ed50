#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "ui/SovoGradient.h"

namespace {

engine::UIQuad Quad(engine::Vec2 min, engine::Vec2 max) {
  engine::UIQuad quad;
  quad.corners = {engine::Vec2{min.x, min.y}, engine::Vec2{max.x, min.y}, engine::Vec2{max.x, max.y},
                  engine::Vec2{min.x, max.y}};
  return quad;
}

TEST(SovoGradientTest, ColoursRunOverAllQuadsTopToBottomOrLeftToRight) {
  engine::Scene scene;
  auto& gradient = scene.Create("Title").AddComponent<SovoGradient>();
  gradient.color1 = {1, 0, 0, 1};
  gradient.color2 = {0, 0, 1, 1};
  std::vector<engine::UIQuad> quads = {Quad({0, 0}, {10, 10}), Quad({10, 10}, {20, 20})};

  gradient.ModifyQuads(quads);
  EXPECT_EQ(quads[0].colors[0], (engine::Color{0, 0, 1, 1})) << "the bottom is color2";
  EXPECT_EQ(quads[1].colors[2], (engine::Color{1, 0, 0, 1})) << "the top is color1";
  EXPECT_EQ(quads[0].colors[3], (engine::Color{0.5f, 0, 0.5f, 1})) << "half way over both quads";

  gradient.horizontal = true;
  gradient.ModifyQuads(quads);
  EXPECT_EQ(quads[0].colors[0], (engine::Color{1, 0, 0, 1})) << "the left is color1";
  EXPECT_EQ(quads[1].colors[1], (engine::Color{0, 0, 1, 1}));

  std::vector<engine::UIQuad> flat = {Quad({0, 5}, {10, 5})};
  gradient.horizontal = false;
  gradient.ModifyQuads(flat);
  EXPECT_EQ(flat[0].colors[0], (engine::Color{1, 0, 0, 1})) << "no height: all color1";
  // Graphics run the effects beside them each time their quads are built; a switched-off one is skipped.
  std::vector<engine::UIQuad> built = {Quad({0, 0}, {10, 10})};
  engine::ApplyMeshEffects(gradient.Object(), built);
  EXPECT_EQ(built[0].colors[0], (engine::Color{0, 0, 1, 1}));
  built = {Quad({0, 0}, {10, 10})};
  gradient.SetEnabled(false);
  engine::ApplyMeshEffects(gradient.Object(), built);
  EXPECT_EQ(built[0].colors[0], engine::Color::White());
  std::vector<engine::UIQuad> none;
  gradient.ModifyQuads(none);
  EXPECT_TRUE(none.empty());
}

}  // namespace
