/*
 * Drives area effects in a bare scene from hand-written tile flags and checks what they leave
 * there: outline lines, tile mesh, height, materials and fade. A case makes an effect, sets its
 * colours, material or position, hands over the flags and then calls Show, because the results are
 * read after that call. Flags count as new once: a Show after fresh flags builds the mesh and the
 * outline, a later one does not. Time passes only through the frames a case gives the scene.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "city/buildings/BuildingAoeEffect.h"
#include "city/scene/AoeBuffManager.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/Renderer.h"
#include "engine/graphics/WorldRenderers.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/templates/TemplateLibrary.h"
#include "foundation/SovoLayerManager.h"
#include "support/battle/ContentBattle.h"

namespace {

using Flags = BuildingAoeEffect::TileFlags;

// Cells lie x-major, so with side 6 the tile {3, 2} sets index 3 * 6 + 2 = 20. Coordinates must
// stay within 0 to side - 1: nothing checks them here, and a z equal to side would mark the first
// cell of the next x. Naming a tile twice changes nothing.
Flags Grid(int32_t side, std::initializer_list<std::pair<int32_t, int32_t>> tiles) {
  Flags flags{side, side, std::vector<uint8_t>(static_cast<size_t>(side * side), 0)};
  for (auto [x, z] : tiles)
    flags.cells[static_cast<size_t>(x * side + z)] = 1;
  return flags;
}

class AoeEffect : public ::testing::Test {
 protected:
  AoeEffect() {
    m_Library.AddContentFolders(battletest::PackedContent::Folder());
    m_Scene.SetTemplates(&m_Library);
  }
  // The layer chooses between the outlined and the plain look, so it is set before the caller's
  // first Show. The object belongs to m_Scene, and the returned reference is good only while the
  // scene keeps it.
  BuildingAoeEffect& Make(bool outlined) {
    auto& effect = *m_Scene.Instantiate("BuildingAoeEffect").GetComponent<BuildingAoeEffect>();
    if (outlined) effect.Object().SetLayer(SovoLayerManager::Instance().AoeOutlineLayer());
    return effect;
  }
  // Declared before the scene, which holds a pointer to it, so that it is destroyed after the
  // scene.
  engine::TemplateLibrary m_Library;
  engine::Scene m_Scene;
};

// The expected count is four sides per tile less two for each side that neighbours share: two
// tiles give 8 - 2 = 6, the L gives 12 - 4 = 8. The corner tile makes sure that sides on the
// grid's border are still drawn.
TEST_F(AoeEffect, TheOutlineRunsRoundTheAreaAndNeverAlongADiagonal) {
  const struct {
    const char* what;
    Flags flags;
    size_t lines;
  } cases[] = {
      {"one tile", Grid(6, {{2, 2}}), 4},
      {"two along x", Grid(6, {{2, 2}, {3, 2}}), 6},
      {"an L of three", Grid(6, {{1, 1}, {2, 1}, {1, 2}}), 8},
      {"a tile at the grid's far corner", Grid(6, {{5, 5}}), 4},
  };
  for (const auto& c : cases) {
    BuildingAoeEffect& effect = Make(true);
    effect.SetFlags(c.flags);
    effect.Show(true, false);
    ASSERT_EQ(effect.DrawnLines().size(), c.lines) << c.what;
    for (const auto& member : effect.DrawnLines()) {
      const auto& points = member->GetComponent<engine::LineRenderer>()->Positions();
      ASSERT_EQ(points.size(), 2u);
      const engine::Vec3 d = points[1] - points[0];
      // A diagonal of a unit tile would measure about 1.414, far outside the tolerance.
      EXPECT_NEAR(d.Magnitude(), 1, 1e-4f) << c.what << ": a unit side, not a diagonal";
    }
    EXPECT_NEAR(effect.Object().Position().y,
                BuildingAoeEffect::kCityFloor + BuildingAoeEffect::NORMAL_AOE_SHIFT, 1e-5f);
  }
}

TEST_F(AoeEffect, APreviewAtTheGridOffsetDrawsItsLinesOnTheCityCells) {
  BuildingAoeEffect& effect = Make(true);
  // With the negated offset as its position, the effect must bring tile (10, 10) of the 20 by 20
  // grid to the square from 0 to 1 on both axes.
  effect.SetPosition(AoeBuffManager::AoeCoordOffset * -1.0f);
  effect.SetFlags(Grid(20, {{10, 10}}));
  effect.Show(true, false);
  ASSERT_EQ(effect.DrawnLines().size(), 4u);
  // The seeds lie outside the expected square on the wrong side, so the first point read replaces
  // them.
  float minX = 9, maxX = -9, minZ = 9, maxZ = -9;
  for (const auto& member : effect.DrawnLines()) {
    // Points are compared as they stand, with no object transform applied, so they must already
    // include the effect's position.
    for (const engine::Vec3& p : member->GetComponent<engine::LineRenderer>()->Positions()) {
      minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
      minZ = std::min(minZ, p.z), maxZ = std::max(maxZ, p.z);
    }
  }
  EXPECT_FLOAT_EQ(minX, 0);
  EXPECT_FLOAT_EQ(maxX, 1);
  EXPECT_FLOAT_EQ(minZ, 0);
  EXPECT_FLOAT_EQ(maxZ, 1);
  // The picture under the lines lies on the tile too.
  const engine::Vec3 centre = effect.CurrentOutline()->Position();
  EXPECT_NEAR(centre.x, 0.5f, 1e-4f);
  EXPECT_NEAR(centre.z, 0.5f, 1e-4f);
}

TEST_F(AoeEffect, AWeldedTileMeshSharesTheCommonSideAndRepeatsItsTexturePerCell) {
  BuildingAoeEffect& effect = Make(true);
  effect.SetFlags(Grid(6, {{2, 2}, {3, 2}}));
  effect.Show(true, false);
  const engine::Mesh& mesh = *effect.Object().GetComponent<engine::MeshFilter>()->SharedMesh();
  // Separate quads would have eight vertices; the two corners on the common side are counted once.
  EXPECT_EQ(mesh.VertexCount(), 6) << "two quads share two corners";
  EXPECT_EQ(mesh.TriangleCount(), 4);
  // Texture coordinates equal the vertex's x and z, so they advance by one per cell and the
  // picture starts again on the next tile. This is also what lets neighbours share a vertex: both
  // need the same coordinates there.
  for (int i = 0; i < mesh.VertexCount(); ++i) {
    EXPECT_FLOAT_EQ(mesh.UVs()[i].x, mesh.Vertices()[i].x);
    EXPECT_FLOAT_EQ(mesh.UVs()[i].y, mesh.Vertices()[i].z);
  }
}

TEST_F(AoeEffect, ACityWideAreaHasTilesButNoOutlineAndLiesHigher) {
  BuildingAoeEffect& effect = Make(false);
  effect.SetFlags(Grid(6, {{1, 1}, {1, 2}}));
  effect.Show(true, false);
  EXPECT_TRUE(effect.DrawnLines().empty());
  EXPECT_EQ(effect.CurrentOutline(), nullptr);
  // These two tiles touch, yet each keeps its own four corners: 2 * 4 = 8, where the outlined
  // effect above welds a pair to 6.
  EXPECT_EQ(effect.Object().GetComponent<engine::MeshFilter>()->SharedMesh()->VertexCount(), 8);
  EXPECT_NEAR(effect.Object().Position().y,
              BuildingAoeEffect::kCityFloor + BuildingAoeEffect::COMPINED_AOE_SHIFT, 1e-5f);
}

TEST_F(AoeEffect, MeshesAreBuiltOnlyForNewFlagsAndHidingDropsTheLines) {
  BuildingAoeEffect& effect = Make(true);
  effect.SetFlags(Grid(6, {{2, 2}}));
  effect.Show(true, false);
  // The second Show brings no new flags, so the build count must stay at one.
  effect.Show(true, false);
  EXPECT_EQ(effect.MeshBuilds(), 1);
  effect.Show(false, false);
  EXPECT_FALSE(effect.Object().ActiveSelf());
  EXPECT_TRUE(effect.DrawnLines().empty());
  // The mesh outlives hiding and is reused, but the lines were dropped with it and come back only
  // after another SetFlags.
  effect.Show(true, false);
  EXPECT_EQ(effect.MeshBuilds(), 1);
  EXPECT_TRUE(effect.DrawnLines().empty()) << "shown again without new flags: tiles, no outline";
  EXPECT_NE(effect.Object().GetComponent<engine::MeshFilter>()->SharedMesh(), nullptr);
}

TEST_F(AoeEffect, ABlackEdgeColourTakesTwiceTheTileColour) {
  BuildingAoeEffect& effect = Make(true);
  // A copy of its own, so that tinting it cannot reach the engine's default material.
  effect.outlineMaterial = std::make_shared<engine::Material>(*engine::DefaultMaterial());
  effect.AoeColor = {1, 1, 1, 0.5f};
  effect.EdgeColor = {0, 0, 0, 0};
  effect.SetFlags(Grid(6, {{2, 2}}));
  effect.Show(true, false);
  // Twice (1, 1, 1, 0.5) is (2, 2, 2, 1): alpha is doubled as well, and the channels are not
  // clamped to 1.
  EXPECT_EQ(effect.outlineMaterial->MainColor(), engine::Color(2, 2, 2, 1));
  // One zero channel does not make the edge black, so this colour is used as given.
  effect.EdgeColor = {0, 1, 1, 1};
  // The same tiles are handed over again because Show draws an outline only for fresh flags.
  effect.SetFlags(Grid(6, {{2, 2}}));
  effect.Show(true, false);
  EXPECT_EQ(effect.outlineMaterial->MainColor(), engine::Color(0, 1, 1, 1));
}

TEST_F(AoeEffect, TwoEffectsShownTogetherKeepTheirOwnEdgeColours) {
  // The spot a lesson marks in cyan while a shrine's white range shows beside it.
  BuildingAoeEffect& spot = Make(true);
  BuildingAoeEffect& range = Make(true);
  // Both given the one rim material, as the material cache gives it to every effect.
  const auto shared = std::make_shared<engine::Material>(*engine::DefaultMaterial());
  spot.outlineMaterial = shared;
  range.outlineMaterial = shared;
  spot.EdgeColor = {0, 1, 1, 1};
  spot.SetFlags(Grid(6, {{1, 1}}));
  spot.Show(true, false);
  range.EdgeColor = {1, 1, 1, 1};
  range.SetFlags(Grid(6, {{4, 4}}));
  range.Show(true, false);
  const struct {
    const char* what;
    BuildingAoeEffect& effect;
    engine::Color edge;
  } cases[] = {{"the spot", spot, {0, 1, 1, 1}}, {"the range", range, {1, 1, 1, 1}}};
  // Both effects are read after the second Show. Had that call tinted a material common to both,
  // the first effect's lines would now be white instead of cyan.
  for (const auto& c : cases) {
    // Checked first, since with no lines the loop below would pass without comparing anything.
    ASSERT_EQ(c.effect.DrawnLines().size(), 4u) << c.what;
    for (const auto& member : c.effect.DrawnLines())
      EXPECT_EQ(member->GetComponent<engine::LineRenderer>()->SharedMaterial()->MainColor(), c.edge)
          << c.what;
  }
  EXPECT_EQ(shared->MainColor(), engine::DefaultMaterial()->MainColor()) << "the cache's own stays as it was";
}

TEST_F(AoeEffect, AnAutomaticFadeHoldsThenFadesTheTilesAndHidesTheEffect) {
  BuildingAoeEffect& effect = Make(true);
  effect.AoeMaterial = engine::DefaultMaterial();
  effect.Object().GetComponent<engine::Renderer>()->SetSharedMaterial(effect.AoeMaterial);
  effect.FadeOutTime = 0.5f, effect.StayTime = 1;
  effect.AoeColor = {1, 1, 1, 0.5f};
  effect.SetFlags(Grid(6, {{2, 2}}));
  // This frame passes before Show, so the seconds noted below count from the Show call.
  m_Scene.Frame(0.1f);
  effect.Show(true, true);
  // Looks the material up again on every call, so it also follows one that is swapped on the
  // renderer during the fade.
  const auto tileAlpha = [&] {
    return effect.Object().GetComponent<engine::Renderer>()->SharedMaterial()->MainColor().a;
  };
  for (int i = 0; i < 9; ++i)
    m_Scene.Frame(0.1f);  // 0.9 s
  EXPECT_NEAR(tileAlpha(), 0.5f, 1e-4f);
  for (int i = 0; i < 3; ++i)
    m_Scene.Frame(0.1f);  // 1.2 s: 0.2 of the 0.5 s fade
  // After the hold of 1 s, 0.2 s of the 0.5 s fade have passed: 0.5 * (1 - 0.2 / 0.5) = 0.3. One
  // frame changes alpha by 0.1, so the tolerance does not hide a fade that is a frame early or
  // late.
  EXPECT_NEAR(tileAlpha(), 0.3f, 0.02f);
  EXPECT_EQ(effect.DrawnLines().size(), 4u) << "the lines do not fade";
  for (int i = 0; i < 4; ++i)
    m_Scene.Frame(0.1f);  // 1.6 s
  // Hold and fade end at 1.5 s, so by now the component has switched itself off and hidden its
  // object.
  EXPECT_FALSE(effect.enable());
  EXPECT_FALSE(effect.Object().ActiveSelf());
  EXPECT_TRUE(effect.DrawnLines().empty());
}

TEST_F(AoeEffect, TheEdgeListPairsSharedSidesAndSkipsBadIndices) {
  // Two triangles of one quad: five edges, the diagonal shared.
  const std::vector<BuildingAoeEffect::Edge> edges = BuildingAoeEffect::CalculateEdges(4, {0, 1, 2, 2, 3, 0});
  ASSERT_EQ(edges.size(), 5u);
  int shared = 0;
  for (const auto& e : edges) {
    // An edge with a single triangle carries the same face in both slots; different faces mark a
    // shared side.
    if (e.faceIndex[0] != e.faceIndex[1]) {
      ++shared;
      // Compared by smaller and larger index because the edge may be stored in either direction.
      EXPECT_EQ(std::min(e.vertexIndex[0], e.vertexIndex[1]), 0);
      EXPECT_EQ(std::max(e.vertexIndex[0], e.vertexIndex[1]), 2);
    }
  }
  EXPECT_EQ(shared, 1);
  // Index 7 lies past the two vertices. The returned list is not looked at; the call only has to
  // come back.
  EXPECT_NO_FATAL_FAILURE(BuildingAoeEffect::CalculateEdges(2, {0, 1, 7}));
}

}  // namespace
