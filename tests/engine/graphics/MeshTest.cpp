#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/graphics/Mesh.h"
#include "engine/graphics/MeshBuilder.h"

namespace engine {
namespace {

// Every triangle of a closed convex shape must face away from its centre, or it vanishes under back-face
// culling and darkens under lighting.
void ExpectOutwardFaces(const Mesh& mesh, const glm::vec3& centre) {
  const auto& v = mesh.Vertices();
  const auto& n = mesh.Normals();
  const auto& idx = mesh.Indices();
  ASSERT_EQ(idx.size() % 3, 0u);
  for (size_t i = 0; i < idx.size(); i += 3) {
    glm::vec3 a = v[idx[i]], b = v[idx[i + 1]], c = v[idx[i + 2]];
    glm::vec3 face = glm::cross(b - a, c - a);
    glm::vec3 mid = (a + b + c) / 3.0f;
    EXPECT_GT(glm::dot(face, mid - centre), 0) << mesh.Name() << " triangle " << i / 3;
    EXPECT_GT(glm::dot(n[idx[i]], face), 0) << mesh.Name() << " normal of triangle " << i / 3;
  }
}

TEST(MeshBuilder, PrimitivesAreClosedOutwardAndSized) {
  struct Case {
    std::shared_ptr<Mesh> mesh;
    glm::vec3 inside;
    glm::vec3 size;
    int triangles;
  };
  Case cases[] = {
      {MakeBox({2, 1, 3}), {0, 0, 0}, {2, 1, 3}, 12},
      {MakeWedge({2, 1, 3}), {0, -0.2f, 0.4f}, {2, 1, 3}, 8},
      {MakeCylinder(0.5f, 2, 8), {0, 0, 0}, {1, 2, 1}, 8 * 2 + 6 * 2},
      {MakeCone(0.5f, 2, 8), {0, -0.5f, 0}, {1, 2, 1}, 8 + 6},
      {MakeSphere(1, 8, 6), {0, 0, 0}, {2, 2, 2}, 8 * 2 + 8 * 4 * 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mesh->Name());
    ExpectOutwardFaces(*c.mesh, c.inside);
    EXPECT_EQ(c.mesh->TriangleCount(), c.triangles);
    glm::vec3 size = c.mesh->LocalBounds().Size();
    EXPECT_NEAR(size.x, c.size.x, 0.02f);
    EXPECT_NEAR(size.y, c.size.y, 0.02f);
    EXPECT_NEAR(size.z, c.size.z, 0.02f);
  }
}

TEST(MeshBuilder, PlacedPartsAndVertexColours) {
  Color roof = Color::Hex(0xD9653B);
  MeshBuilder house("House");
  house.Box({2, 1, 2}, Color::White(), Translate({0, 0.5f, 0}));
  house.Wedge({2, 1, 2}, roof, Translate({0, 1.5f, 0}) * RotateEuler({0, 90, 0}));
  std::shared_ptr<Mesh> mesh = house.Build();
  EXPECT_NEAR(mesh->LocalBounds().Min().y, 0, 1e-5f);
  EXPECT_NEAR(mesh->LocalBounds().Max().y, 2, 1e-5f);
  EXPECT_EQ(mesh->Colors().front(), Color32::From(Color::White()));
  EXPECT_EQ(mesh->Colors().back(), Color32::From(roof));
}

TEST(MeshBuilder, YawNinetyTurnsXToMinusZ) {
  glm::vec4 turned = RotateEuler({0, 90, 0}) * glm::vec4(1, 0, 0, 0);
  EXPECT_NEAR(turned.x, 0, 1e-6f);
  EXPECT_NEAR(turned.z, -1, 1e-6f);
}

TEST(Mesh, CombineKeepsFacesOutwardUnderMirroringAndOffsetsIndices) {
  auto box = MakeBox({1, 1, 1}, Color::Hex(0x4CB944));
  std::shared_ptr<Mesh> combined = CombineMeshes({{box, Translate({3, 0, 0})}, {box, Scale({-1, 1, 1})}});
  ASSERT_EQ(combined->VertexCount(), box->VertexCount() * 2);
  ASSERT_EQ(combined->TriangleCount(), 24);
  // The mirrored copy stays a closed box facing outwards around the origin.
  Mesh second;
  std::vector<glm::vec3> v(combined->Vertices().begin() + box->VertexCount(), combined->Vertices().end());
  std::vector<glm::vec3> n(combined->Normals().begin() + box->VertexCount(), combined->Normals().end());
  std::vector<uint32_t> idx;
  for (size_t i = box->Indices().size(); i < combined->Indices().size(); ++i) {
    idx.push_back(combined->Indices()[i] - static_cast<uint32_t>(box->VertexCount()));
  }
  second.SetVertices(v);
  second.SetNormals(n);
  second.SetIndices(idx);
  ExpectOutwardFaces(second, {0, 0, 0});
  EXPECT_NEAR(combined->LocalBounds().Max().x, 3.5f, 1e-5f);

  std::shared_ptr<Mesh> separate = CombineMeshes({{box}, {box}}, false);
  EXPECT_EQ(separate->SubMeshCount(), 2);
  EXPECT_EQ(separate->Indices(1).front(), static_cast<uint32_t>(box->VertexCount()));
}

// What a combiner gives must be exactly what combining from scratch gives, whichever parts it copied.
void ExpectSameMesh(const Mesh& got, const Mesh& want) {
  EXPECT_EQ(got.Vertices(), want.Vertices());
  EXPECT_EQ(got.Normals(), want.Normals());
  EXPECT_EQ(got.Colors(), want.Colors());
  EXPECT_EQ(got.UVs(), want.UVs());
  ASSERT_EQ(got.SubMeshCount(), 1);
  EXPECT_EQ(got.Indices(), want.Indices());
  EXPECT_EQ(got.LocalBounds().center, want.LocalBounds().center);
  EXPECT_EQ(got.LocalBounds().extents, want.LocalBounds().extents);
}

TEST(MeshCombiner, JoinsAgainAsCombiningAfreshWouldAndHandsTheSameMeshBackForTheSameParts) {
  auto box = MakeBox({1, 1, 1}, Color::Hex(0x4CB944));
  auto wedge = MakeWedge({1, 2, 1}, Color::Hex(0x3366CC));
  auto tower = MakeCylinder(0.5f, 3, 12, Color::White());
  const glm::mat4 left = Translate({-3, 0, 0}), mirrored = Scale({-1, 1, 1}), up = Translate({0, 4, 0});

  MeshCombiner combiner;
  std::vector<CombineInstance> parts{{box, left}, {wedge, mirrored}, {tower, up}, {box, up}};
  std::shared_ptr<Mesh> first = combiner.Combine(parts);
  ExpectSameMesh(*first, *CombineMeshes(parts));
  EXPECT_EQ(combiner.Combine(parts), first) << "nothing changed: nothing to join or upload again";

  // A part gone, one moved, one new, the rest in another order: the parts that stayed are copied out of
  // the last mesh to where they land now.
  std::vector<CombineInstance> changed{
      {tower, up}, {box, Translate({5, 0, 0})}, {wedge, mirrored}, {box, left}, {tower, left}};
  std::shared_ptr<Mesh> second = combiner.Combine(changed);
  EXPECT_NE(second, first);
  ExpectSameMesh(*second, *CombineMeshes(changed));

  // A part's mesh rebuilt in place is placed anew, and so is everything once the result itself changed.
  wedge->SetColors(std::vector<Color32>(static_cast<size_t>(wedge->VertexCount()), Color32{9, 9, 9, 255}));
  ExpectSameMesh(*combiner.Combine(changed), *CombineMeshes(changed));
  std::shared_ptr<Mesh> third = combiner.Combine(changed);
  third->SetColors(std::vector<Color32>(static_cast<size_t>(third->VertexCount()), Color32{1, 1, 1, 255}));
  std::shared_ptr<Mesh> fourth = combiner.Combine(changed);
  EXPECT_NE(fourth, third);
  ExpectSameMesh(*fourth, *CombineMeshes(changed));
}

TEST(Mesh, RefusesIndicesPastItsVerticesAndCountsChanges) {
  Mesh mesh("Bad");
  mesh.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
  uint64_t before = mesh.Version();
  EXPECT_THROW(mesh.SetIndices({0, 1, 3}), std::out_of_range);
  mesh.SetIndices({0, 1, 2});
  EXPECT_GT(mesh.Version(), before);
  EXPECT_EQ(mesh.Colors().size(), 3u);  // filled in white
}

// A destroyed mesh's id waits for a device to drop its copy, but only while a device is there: without one
// nothing would ever empty the queue, and a run without a device destroys meshes at every scene change.
TEST(GpuResource, ReleasedIdsAreKeptOnlyWhileADeviceIs) {
  GpuResource::KeepReleased(false);
  MakeBox({1, 1, 1}).reset();
  EXPECT_TRUE(GpuResource::TakeReleased().empty());

  GpuResource::KeepReleased(true);
  auto kept = MakeBox({1, 1, 1});
  const uint64_t id = kept->GpuId();
  kept.reset();
  EXPECT_EQ(GpuResource::TakeReleased(), std::vector<uint64_t>{id});
  EXPECT_TRUE(GpuResource::TakeReleased().empty());

  MakeBox({1, 1, 1}).reset();
  GpuResource::KeepReleased(false);
  EXPECT_TRUE(GpuResource::TakeReleased().empty());
}

}  // namespace
}  // namespace engine
