/*
 * Builds simple meshes out of separate quads: single quads, lines, rectangles on the ground plane
 * and tile grids. Points and rectangles are collected in static buffers, which createLines and
 * createQuads consume and empty. Between BeginMesh and EndMesh the builders write into the one
 * mesh handed in, each replacing the shape before it; otherwise each result is a new mesh. The
 * state is shared by all callers, so one shape must be finished before the next is begun.
 */
#include "render/MeshCreator.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/graphics/Mesh.h"

namespace {

constexpr glm::vec2 kQuadUVs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
// Two triangles that share the diagonal from corner 0 to corner 2 and run round the quad in the
// same direction.
constexpr uint32_t kQuadTriangles[6] = {0, 1, 2, 2, 3, 0};

// Puts quad q's coordinates and triangles in place; its four vertices are the caller's.
void FillQuad(size_t q, std::vector<glm::vec2>& uvs, std::vector<uint32_t>& indices) {
  for (size_t k = 0; k < 4; ++k)
    uvs[q * 4 + k] = kQuadUVs[k];
  for (size_t k = 0; k < 6; ++k)
    indices[q * 6 + k] = static_cast<uint32_t>(q * 4) + kQuadTriangles[k];
}

void Fill(engine::Mesh& mesh, std::vector<glm::vec3> vertices, std::vector<glm::vec2> uvs,
          std::vector<uint32_t> indices, const char* name) {
  mesh.SetIndices({});  // the old triangles may point past the new vertices
  mesh.SetVertices(std::move(vertices));
  mesh.SetUVs(std::move(uvs));
  mesh.SetIndices(std::move(indices));
  // Needs the new vertices and triangles in place, so it follows both.
  mesh.RecalculateNormals();
  mesh.RecalculateBounds();
  mesh.SetName(name);
}

// Turns a negative count into 0; cast directly, it would become a huge size.
size_t Count(int32_t n) {
  return n > 0 ? static_cast<size_t>(n) : 0;
}

}  // namespace

// With a buffer set, the caller gets that same mesh back, so a later build changes what an earlier
// one returned.
std::shared_ptr<engine::Mesh> MeshCreator::Target() {
  return s_MeshBuff ? s_MeshBuff : std::make_shared<engine::Mesh>();
}

// Drops pending quads but not pending line points, which BeginLine or ClearLineBuff empties.
void MeshCreator::BeginMesh(std::shared_ptr<engine::Mesh> buff) {
  s_MeshBuff = std::move(buff);
  ClearQuadBuff();
}

void MeshCreator::EndMesh() {
  s_MeshBuff.reset();
  ClearQuadBuff();
}

void MeshCreator::ClearQuadBuff() {
  s_LineRects.clear();
  s_LineColors.clear();
}

void MeshCreator::BeginLine() {
  s_LineVectors.clear();
}

void MeshCreator::ClearLineBuff() {
  s_LineVectors.clear();
}

void MeshCreator::AddLinePoint(engine::Vec3 point) {
  s_LineVectors.push_back(point);
}

// Corners go round the edge in order, as the triangles join 0-1-2 and 2-3-0.
std::shared_ptr<engine::Mesh> MeshCreator::createQuad(engine::Vec3 corner1, engine::Vec3 corner2,
                                                      engine::Vec3 corner3, engine::Vec3 corner4) {
  std::shared_ptr<engine::Mesh> mesh = Target();
  std::vector<glm::vec2> uvs(4);
  std::vector<uint32_t> indices(6);
  FillQuad(0, uvs, indices);
  Fill(*mesh, {corner1.Glm(), corner2.Glm(), corner3.Glm(), corner4.Glm()}, std::move(uvs),
       std::move(indices), "Quad");
  return mesh;
}

std::shared_ptr<engine::Mesh> MeshCreator::createLine(engine::Vec3 start, engine::Vec3 end, engine::Vec3 up,
                                                      float lineWidth) {
  // The offset is at right angles to both up and the line, half the width each way, so the line is
  // centred on its two points.
  engine::Vec3 side = engine::Cross(up, end - start).Normalized() * (lineWidth / 2);
  std::shared_ptr<engine::Mesh> mesh = createQuad(start + side, start - side, end - side, end + side);
  mesh->SetName("Line");
  return mesh;
}

// Makes one quad per segment, up to lineNumber of them. With points A, B, separator, C, D and a
// lineNumber of 2, it makes A-B, skips from B past the separator, and makes C-D. The collected
// points are cleared even when nothing is built.
std::shared_ptr<engine::Mesh> MeshCreator::createLines(engine::Vec3 up, float lineWidth, int32_t lineNumber) {
  std::shared_ptr<engine::Mesh> mesh = Target();
  size_t count = s_LineVectors.size();
  size_t quads = Count(lineNumber);
  // n joined segments need n + 1 points; with fewer, the target mesh is returned unchanged.
  if (count >= 2 && count > quads) {
    // Sized for lineNumber quads. If separators leave fewer segments, the unused places stay zero,
    // and their triangles have all three corners on vertex 0 and cover no area.
    std::vector<glm::vec3> vertices(quads * 4);
    std::vector<glm::vec2> uvs(quads * 4);
    std::vector<uint32_t> indices(quads * 6);
    size_t q = 0;
    for (size_t i = 0; q < quads && i + 1 < count;) {
      engine::Vec3 p0 = s_LineVectors[i], p1 = s_LineVectors[i + 1];
      if (p1 == kLineSeparator) {
        i += 2;  // the next polyline starts after the separator
        continue;
      }
      // The full width goes to one side of the points, unlike createLine, which centres it. The
      // first texture coordinate runs across the width, the second along the segment.
      engine::Vec3 side = engine::Cross(up, p1 - p0).Normalized() * lineWidth;
      vertices[q * 4 + 0] = (p0 + side).Glm();
      vertices[q * 4 + 1] = p0.Glm();
      vertices[q * 4 + 2] = p1.Glm();
      vertices[q * 4 + 3] = (p1 + side).Glm();
      FillQuad(q, uvs, indices);
      ++i;
      ++q;
    }
    mesh->Clear();
    Fill(*mesh, std::move(vertices), std::move(uvs), std::move(indices), "Lines");
  }
  s_LineVectors.clear();
  return mesh;
}

std::shared_ptr<engine::Mesh> MeshCreator::createQuadLine(engine::Vec3 corner1, engine::Vec3 corner2,
                                                          engine::Vec3 corner3, engine::Vec3 corner4,
                                                          engine::Vec3 up, float lineWidth) {
  ClearLineBuff();
  // The first corner is repeated to close the outline: five points give the four segments asked
  // for below.
  for (engine::Vec3 corner : {corner1, corner2, corner3, corner4, corner1})
    AddLinePoint(corner);
  std::shared_ptr<engine::Mesh> mesh = createLines(up, lineWidth, 4);
  mesh->SetName("QuadLine");
  return mesh;
}

void MeshCreator::BeginMultiQuads() {
  ClearQuadBuff();
}

void MeshCreator::AddQuad(Rect rect) {
  s_LineRects.push_back(rect);
}

// Adds four colours, one per corner; the plain overload adds none.
void MeshCreator::AddQuad(Rect rect, engine::Color color) {
  AddQuad(rect, color, color, color, color);
}

void MeshCreator::AddQuad(Rect rect, engine::Color color1, engine::Color color2, engine::Color color3,
                          engine::Color color4) {
  s_LineRects.push_back(rect);
  s_LineColors.insert(s_LineColors.end(), {color1, color2, color3, color4});
}

std::shared_ptr<engine::Mesh> MeshCreator::createQuads(engine::Vec3 up) {
  (void)up;
  std::shared_ptr<engine::Mesh> mesh = Target();
  size_t n = s_LineRects.size();
  if (n > 0) {
    std::vector<glm::vec3> vertices(n * 4);
    std::vector<glm::vec2> uvs(n * 4);
    std::vector<uint32_t> indices(n * 6);
    for (size_t k = 0; k < n; ++k) {
      const Rect& r = s_LineRects[k];
      // The rectangle's y and height run along z, at height 0. Corner 1 lies along z from corner
      // 0, so the first texture coordinate follows z and the second x.
      vertices[k * 4 + 0] = {r.x, 0, r.y};
      vertices[k * 4 + 1] = {r.x, 0, r.y + r.height};
      vertices[k * 4 + 2] = {r.x + r.width, 0, r.y + r.height};
      vertices[k * 4 + 3] = {r.x + r.width, 0, r.y};
      FillQuad(k, uvs, indices);
    }
    mesh->Clear();
    Fill(*mesh, std::move(vertices), std::move(uvs), std::move(indices), "Quads");
    // Colours apply only when every quad brought its four. If coloured and plain quads are mixed,
    // the counts differ and the mesh gets none.
    if (s_LineColors.size() == n * 4) {
      std::vector<engine::Color32> colors;
      colors.reserve(n * 4);
      for (const engine::Color& c : s_LineColors)
        colors.push_back(engine::Color32::From(c));
      mesh->SetColors(std::move(colors));
    }
  }
  ClearQuadBuff();
  return mesh;
}

// Every tile has four vertices of its own, so neighbours can differ in colour. A count of zero or
// less gives an empty mesh.
std::shared_ptr<engine::Mesh> MeshCreator::createTileArea(float startx, float startz, float tilex,
                                                          float tilez, int32_t xCount, int32_t zCount) {
  std::shared_ptr<engine::Mesh> mesh = Target();
  size_t columns = Count(xCount), rows = Count(zCount);
  std::vector<glm::vec3> vertices(columns * rows * 4);
  std::vector<glm::vec2> uvs(columns * rows * 4);
  std::vector<uint32_t> indices(columns * rows * 6);
  float x0 = startx;
  // A tile's far edge and the next tile's near edge come from the same addition, so rounding opens
  // no gap between them.
  for (size_t c = 0; c < columns; ++c, x0 += tilex) {
    float z0 = startz;
    for (size_t r = 0; r < rows; ++r, z0 += tilez) {
      // Tiles are numbered column by column along z: with 3 rows, column 2, row 1 is tile 7 and
      // owns vertices 28 to 31.
      size_t t = c * rows + r;
      vertices[t * 4 + 0] = {x0, 0, z0};
      vertices[t * 4 + 1] = {x0, 0, z0 + tilez};
      vertices[t * 4 + 2] = {x0 + tilex, 0, z0 + tilez};
      vertices[t * 4 + 3] = {x0 + tilex, 0, z0};
      FillQuad(t, uvs, indices);
    }
  }
  Fill(*mesh, std::move(vertices), std::move(uvs), std::move(indices), "TileMesh");
  return mesh;
}

void MeshCreator::setVerticesColorForTileMesh(const std::vector<engine::Color>& colors,
                                              const std::vector<uint8_t>& colorIndices) {
  // Works only on the mesh given to BeginMesh, before EndMesh, and needs exactly one index per
  // tile, in the order createTileArea numbers them. Otherwise nothing changes.
  if (!s_MeshBuff || colorIndices.size() * 4 != static_cast<size_t>(s_MeshBuff->VertexCount())) return;
  std::vector<engine::Color32> perVertex;
  perVertex.reserve(colorIndices.size() * 4);
  for (uint8_t index : colorIndices) {
    // An index past the palette would read outside it: such a tile is left white.
    engine::Color32 color =
        index < colors.size() ? engine::Color32::From(colors[index]) : engine::Color32{255, 255, 255, 255};
    perVertex.insert(perVertex.end(), 4, color);
  }
  s_MeshBuff->SetColors(std::move(perVertex));
}
