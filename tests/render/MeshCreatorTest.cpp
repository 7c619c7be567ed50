/*
 * Checks the static mesh builders for lines, frames, rectangles and tiles by comparing exact
 * vertices, indices and colours. Lines and rectangles are first queued with the Add calls and then
 * used up by a create call, which empties the queue. Between BeginMesh and EndMesh the builders
 * write into the caller's mesh instead of a new one. Queue and buffer are shared by the whole
 * process, so the fixture clears them after a test.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/graphics/Mesh.h"
#include "render/MeshCreator.h"

namespace {

using engine::Vec3;

constexpr Vec3 kUp{0, 1, 0};

std::vector<Vec3> Points(const engine::Mesh& mesh) {
  std::vector<Vec3> points;
  for (const glm::vec3& v : mesh.Vertices())
    points.emplace_back(v);
  return points;
}

struct MeshCreatorTest : ::testing::Test {
  // Runs even after a failed ASSERT has left the test early. A buffer still set would be returned
  // to the next test by its first create call, and leftover points would join its lines.
  ~MeshCreatorTest() override {
    MeshCreator::EndMesh();
    MeshCreator::ClearLineBuff();
  }
};

TEST_F(MeshCreatorTest, ALineIsABandCentredOnItsSegment) {
  auto mesh = MeshCreator::createLine({0, 0, 0}, {0, 0, 2}, kUp, 1);
  EXPECT_EQ(mesh->Name(), "Line");
  // Half the width goes to either side of the segment. The corners go round: start right, start
  // left, end left, end right, so the two triangles share the edge from 0 to 2.
  EXPECT_EQ(Points(*mesh), (std::vector<Vec3>{{0.5f, 0, 0}, {-0.5f, 0, 0}, {-0.5f, 0, 2}, {0.5f, 0, 2}}));
  EXPECT_EQ(mesh->Indices(), (std::vector<uint32_t>{0, 1, 2, 2, 3, 0}));
  EXPECT_EQ(mesh->UVs()[2], glm::vec2(1, 1));
}

TEST_F(MeshCreatorTest, AFrameOfFourBandsLiesInsideItsCorners) {
  auto mesh = MeshCreator::createQuadLine({-1, 0, -1}, {-1, 0, 1}, {1, 0, 1}, {1, 0, -1}, kUp, 0.1f);
  EXPECT_EQ(mesh->Name(), "QuadLine");
  // Four bands of four corners, with six indices to a band.
  ASSERT_EQ(mesh->VertexCount(), 16);
  EXPECT_EQ(mesh->Indices().size(), 24u);
  for (const glm::vec3& v : mesh->Vertices()) {
    EXPECT_LE(std::abs(v.x), 1.0f + 1e-6f);
    EXPECT_LE(std::abs(v.z), 1.0f + 1e-6f);
  }
  // The first band runs from (-1, -1) to (-1, 1) and reaches 0.1 inwards.
  EXPECT_EQ(Points(*mesh)[0], (Vec3{-0.9f, 0, -1}));
  EXPECT_TRUE(MeshCreator::lineVectors().empty());
}

TEST_F(MeshCreatorTest, LinesNeedMorePointsThanBandsAndBreakAtTheSeparator) {
  // A refused request still uses up its points, so the cases below start from an empty queue.
  for (int i = 0; i < 5; ++i)
    MeshCreator::AddLinePoint({static_cast<float>(i), 0, 0});
  EXPECT_EQ(MeshCreator::createLines(kUp, 1, 5)->VertexCount(), 0) << "five points, five bands: nothing";
  EXPECT_TRUE(MeshCreator::lineVectors().empty());

  struct Case {
    int bands;
    size_t filled;
  };
  // Five queued entries, the separator included, are more than either number of bands, but they
  // hold just two segments.
  for (Case c : {Case{2, 2}, Case{3, 2}}) {
    SCOPED_TRACE(c.bands);
    for (Vec3 p : {Vec3{0, 0, 0}, Vec3{0, 0, 1}, MeshCreator::kLineSeparator, Vec3{5, 0, 0}, Vec3{5, 0, 1}})
      MeshCreator::AddLinePoint(p);
    auto mesh = MeshCreator::createLines(kUp, 0.5f, c.bands);
    EXPECT_EQ(mesh->Name(), "Lines");
    std::vector<Vec3> v = Points(*mesh);
    ASSERT_EQ(v.size(), static_cast<size_t>(c.bands) * 4);
    // Unlike createLine, the band lies wholly on one side of its points: the first corner is
    // offset by the full width of 0.5, the second is the point itself.
    EXPECT_EQ(v[0], (Vec3{0.5f, 0, 0}));
    EXPECT_EQ(v[1], (Vec3{0, 0, 0}));
    EXPECT_EQ(v[5], (Vec3{5, 0, 0})) << "the second band starts after the separator";
    for (size_t k = c.filled * 4; k < v.size(); ++k)
      EXPECT_EQ(v[k], (Vec3{0, 0, 0})) << "an unfilled band stays zero";
  }
}

TEST_F(MeshCreatorTest, RectanglesAreColouredOnlyWithFourColoursEach) {
  const engine::Color red(1, 0, 0);
  for (int colouredRects : {2, 3}) {
    SCOPED_TRACE(colouredRects);
    MeshCreator::BeginMultiQuads();
    for (int k = 0; k < 3; ++k) {
      MeshCreator::Rect rect{static_cast<float>(k), 0, 1, 2};
      k < colouredRects ? MeshCreator::AddQuad(rect, red) : MeshCreator::AddQuad(rect);
    }
    auto mesh = MeshCreator::createQuads(kUp);
    EXPECT_EQ(mesh->Name(), "Quads");
    ASSERT_EQ(mesh->VertexCount(), 12);
    // The rectangle's height runs along z. Corner 11 is the last one of the third rectangle: x is
    // 2 + 1 and z is 0.
    EXPECT_EQ(Points(*mesh)[1], (Vec3{0, 0, 2}));
    EXPECT_EQ(Points(*mesh)[11], (Vec3{3, 0, 0}));
    bool coloured = mesh->Colors()[0] == engine::Color32{255, 0, 0, 255};
    EXPECT_EQ(coloured, colouredRects == 3) << "eight colours for three rectangles are ignored";
    // The colours are dropped along with the rectangles even when they were too few to be used;
    // left behind, they would shift onto the next build.
    EXPECT_TRUE(MeshCreator::lineRects().empty());
    EXPECT_TRUE(MeshCreator::lineColors().empty());
  }
}

TEST_F(MeshCreatorTest, BuildersWriteIntoTheBufferAndLeaveItAloneWithNothingQueued) {
  auto buffer = std::make_shared<engine::Mesh>("Overlay");
  MeshCreator::BeginMesh(buffer);
  EXPECT_EQ(MeshCreator::createQuads(kUp), buffer);
  EXPECT_EQ(buffer->VertexCount(), 0);
  EXPECT_EQ(buffer->Name(), "Overlay") << "untouched";
  MeshCreator::AddQuad({0, 0, 1, 1});
  EXPECT_EQ(MeshCreator::createQuads(kUp), buffer);
  EXPECT_EQ(buffer->VertexCount(), 4);
  MeshCreator::EndMesh();
  EXPECT_NE(MeshCreator::createQuads(kUp), buffer);
}

TEST_F(MeshCreatorTest, TilesRunColumnByColumnAndTakeOneColourIndexEach) {
  auto buffer = std::make_shared<engine::Mesh>();
  MeshCreator::BeginMesh(buffer);
  MeshCreator::createTileArea(0, 0, 1, 1, 2, 3);
  EXPECT_EQ(buffer->Name(), "TileMesh");
  std::vector<Vec3> v = Points(*buffer);
  ASSERT_EQ(v.size(), 24u);
  std::vector<Vec3> corners;
  // The first corner of a tile stands for the tile. The row runs fastest, so tile t is column * 3
  // + row: tile 4 is column 1, row 1.
  for (size_t t = 0; t < 6; ++t)
    corners.push_back(v[t * 4]);
  EXPECT_EQ(corners, (std::vector<Vec3>{{0, 0, 0}, {0, 0, 1}, {0, 0, 2}, {1, 0, 0}, {1, 0, 1}, {1, 0, 2}}));

  std::vector<engine::Color> palette{engine::Color(1, 0, 0), engine::Color(0, 0, 1)};
  MeshCreator::setVerticesColorForTileMesh(palette, {0, 1, 0, 1, 0});
  EXPECT_EQ(buffer->Colors()[4], (engine::Color32{255, 255, 255, 255}))
      << "five indices for six tiles: nothing";
  MeshCreator::setVerticesColorForTileMesh(palette, {0, 1, 0, 1, 0, 1});
  // Tile 1 owns the vertices 4 to 7 and takes palette entry 1; vertex 8 already belongs to tile 2.
  EXPECT_EQ(buffer->Colors()[4], (engine::Color32{0, 0, 255, 255}));
  EXPECT_EQ(buffer->Colors()[7], (engine::Color32{0, 0, 255, 255}));
  EXPECT_EQ(buffer->Colors()[8], (engine::Color32{255, 0, 0, 255}));
  // A wrong count refuses the whole call, but a wrong index costs just its own tile: tile 5 turns
  // white while tile 4 keeps its red.
  MeshCreator::setVerticesColorForTileMesh(palette, {0, 1, 0, 1, 0, 9});
  EXPECT_EQ(buffer->Colors()[20], (engine::Color32{255, 255, 255, 255})) << "an index past the palette";
  EXPECT_EQ(buffer->Colors()[16], (engine::Color32{255, 0, 0, 255}));

  // A smaller area rebuilt in the same buffer keeps no triangle of the old one.
  MeshCreator::createTileArea(0, 0, 1, 1, 1, 1);
  EXPECT_EQ(buffer->VertexCount(), 4);
  // Indices left from the six tiles would reach up to 23, past the four vertices there are now.
  EXPECT_EQ(buffer->Indices(), (std::vector<uint32_t>{0, 1, 2, 2, 3, 0}));
}

}  // namespace
