/*
 * Checks the line drawn along a path of points: the flat band mesh, the dots at its ends and the
 * dot that runs along it. The tests instantiate the shipped template, give it a material, colour
 * and points, and then enable it, which is when the band is built. Geometry is compared with
 * hand-worked corners, and the running dot is followed by stepping scene frames. Lines made within
 * one test share a single material.
 */
#include <gtest/gtest.h>

#include "city/buildings/BuildingAoeEffect.h"
#include "city/buildings/BuildingPathEffect.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/templates/TemplateLibrary.h"
#include "support/battle/ContentBattle.h"

namespace {

class PathEffect : public ::testing::Test {
 protected:
  // The content folder must be in the library, and the library attached to the scene, before Make
  // can instantiate the effect by name.
  PathEffect() {
    m_Library.AddContentFolders(battletest::PackedContent::Folder());
    m_Scene.SetTemplates(&m_Library);
  }
  // Enabling comes last because it builds the band from the points set before it.
  BuildingPathEffect& Make(std::vector<engine::Vec3> points) {
    auto& line = *m_Scene.Instantiate("BuildingPathEffect").GetComponent<BuildingPathEffect>();
    line.Object().SetPosition({0, 0, 0});  // where the effect loader puts it
    line.PathMaterial = m_Material;
    line.SetColor({1, 0.85f, 0, 1});
    line.SetPoints(std::move(points));
    line.SetEnable(true);
    return line;
  }
  // Use this for paths of at least two points: a single point leaves the mesh null, and this
  // dereferences it.
  const engine::Mesh& Band(BuildingPathEffect& line) {
    return *line.Object().GetComponent<engine::MeshFilter>()->SharedMesh();
  }
  // Declared before the scene, which holds a pointer to it, so that it is destroyed after the
  // scene.
  engine::TemplateLibrary m_Library;
  engine::Scene m_Scene;
  std::shared_ptr<engine::Material> m_Material =
      std::make_shared<engine::Material>(*engine::DefaultMaterial());
};

TEST_F(PathEffect, ASegmentIsABandReachingATenthPastEachEnd) {
  BuildingPathEffect& line = Make({{2, 0, 2}, {2, 0, 6}});
  const engine::Mesh& band = Band(line);
  ASSERT_EQ(band.VertexCount(), 4);
  // The segment runs along z at x 2. A tenth to each side gives x 1.9 and 2.1, and a tenth past
  // each end gives z 1.9 and 6.1.
  const glm::vec3 expected[] = {{2.1f, 0, 1.9f}, {1.9f, 0, 1.9f}, {1.9f, 0, 6.1f}, {2.1f, 0, 6.1f}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(band.Vertices()[i].x, expected[i].x, 1e-5f) << i;
    EXPECT_NEAR(band.Vertices()[i].z, expected[i].z, 1e-5f) << i;
  }
  // Two triangles share the diagonal between vertices 0 and 2.
  EXPECT_EQ(band.Indices(), (std::vector<uint32_t>{0, 1, 2, 2, 3, 0}));
  EXPECT_NEAR(line.Object().Position().y, BuildingAoeEffect::kCityFloor + BuildingPathEffect::kLift, 1e-5f);
  // The end dots lie in the band's plane on the first and last point.
  EXPECT_NEAR(line.StartDot()->Position().z, 2, 1e-5f);
  EXPECT_NEAR(line.EndDot()->Position().z, 6, 1e-5f);
  EXPECT_NEAR(line.EndDot()->Position().y, BuildingAoeEffect::kCityFloor + BuildingPathEffect::kLift, 1e-5f);
}

TEST_F(PathEffect, ATurnOverlapsItsTwoBandsAndTooFewPointsDrawNothing) {
  BuildingPathEffect& turn = Make({{0, 0, 0}, {4, 0, 0}, {4, 0, 3}});
  const engine::Mesh& band = Band(turn);
  // Three points make two segments with four vertices each. Vertex 2 is at the far end of the
  // first band, 4 + 0.1, and vertex 4 at the near end of the second, 0 - 0.1.
  ASSERT_EQ(band.VertexCount(), 8);
  EXPECT_NEAR(band.Vertices()[2].x, 4.1f, 1e-5f) << "the first band runs past the corner";
  EXPECT_NEAR(band.Vertices()[4].z, -0.1f, 1e-5f) << "the second starts before it";

  BuildingPathEffect& single = Make({{1, 0, 1}});
  EXPECT_EQ(single.Object().GetComponent<engine::MeshFilter>()->SharedMesh(), nullptr);
  EXPECT_EQ(single.StartDot(), nullptr);
}

TEST_F(PathEffect, TheBandIsBuiltOnlyForNewPoints) {
  BuildingPathEffect& line = Make({{0, 0, 0}, {3, 0, 0}});
  line.SetEnable(false);
  line.SetEnable(true);
  // The one build is from Make. Switching the line off and on with the same points reuses the
  // mesh.
  EXPECT_EQ(line.BandBuilds(), 1);
  line.SetPoints({{0, 0, 0}, {0, 0, 3}});
  line.SetEnable(true);
  EXPECT_EQ(line.BandBuilds(), 2);
}

TEST_F(PathEffect, TheRunningDotVisitsEachPointOnceAndWaitsForAReset) {
  BuildingPathEffect& line = Make({{0, 0, 0}, {2, 0, 0}, {2, 0, 2}, {4, 0, 2}, {4, 0, 4}});
  ASSERT_NE(line.MoveDot(), nullptr) << "the shipped line has a running dot";
  std::vector<int32_t> heading;
  // The limit of 200 frames, under seven seconds of scene time, makes a dot that never arrives
  // fail the test instead of hanging it. The index is noted when it changes, so a point visited
  // twice would show up in the list.
  for (int frame = 0; frame < 200 && !line.PointMoveEnd; ++frame) {
    if (heading.empty() || heading.back() != line.MoveIdx()) heading.push_back(line.MoveIdx());
    m_Scene.Frame(1 / 30.0f);
  }
  EXPECT_EQ(heading, (std::vector<int32_t>{1, 2, 3, 4}));
  EXPECT_TRUE(line.PointMoveEnd);
  EXPECT_FALSE(line.MoveDot()->ActiveSelf());
  const engine::Vec3 parked = line.MoveDot()->Position();
  m_Scene.Frame(1 / 30.0f);
  EXPECT_EQ(line.MoveDot()->Position(), parked);

  // Puts the dot back on the first point, shows it and heads it for point 1 again.
  line.ResetMovePoint();
  EXPECT_FALSE(line.PointMoveEnd);
  EXPECT_TRUE(line.MoveDot()->ActiveSelf());
  EXPECT_EQ(line.MoveIdx(), 1);
  EXPECT_NEAR(line.MoveDot()->Position().x, 0, 1e-5f);
}

TEST_F(PathEffect, LinesSharingAMaterialShareTheirColour) {
  BuildingPathEffect& a = Make({{0, 0, 0}, {3, 0, 0}});
  BuildingPathEffect& b = Make({{0, 0, 1}, {3, 0, 1}});
  // The colour is written to the common material, so setting it on the second line recolours the
  // first.
  b.SetColor({0.16f, 0.86f, 1, 1});
  EXPECT_EQ(a.Object().GetComponent<engine::Renderer>()->SharedMaterial()->MainColor(),
            engine::Color(0.16f, 0.86f, 1, 1));
}

}  // namespace
