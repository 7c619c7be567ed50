/*
 * Checks how neighbouring draw items are folded into fewer draws, by PartJoiner for placed meshes
 * and by CanvasRunJoiner for canvas quads. A frame is a Begin followed by a Join, which shrinks
 * the given list in place, so the outcome is read from the list itself. A joined part item carries
 * a new mesh and one matrix a part, while an item left alone has an empty parts list. Several
 * tests run further frames on the same joiner, because the meshes it keeps between frames are part
 * of what is checked.
 */
#include "engine/graphics/DrawBatching.h"

#include <gtest/gtest.h>

#include "engine/graphics/Material.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/MeshBuilder.h"

namespace engine {
namespace {

// Canvas, clip and shadowsOnly stay at their defaults, so two parts can differ only in mesh,
// material and matrix.
DrawItem Part(std::shared_ptr<const Mesh> mesh, std::shared_ptr<const Material> material, glm::mat4 model) {
  DrawItem item;
  item.mesh = std::move(mesh);
  item.material = std::move(material);
  item.model = model;
  return item;
}

// A canvas batch: a quad already in place, with a material and maybe a clip.
DrawItem CanvasQuad(std::shared_ptr<const Material> material, float x, std::optional<PixelRect> clip = {}) {
  auto mesh = std::make_shared<Mesh>("quad");
  // Each quad is ten wide with its left edge at x, and has four vertices, so the second quad of a
  // joined run starts at vertex 4.
  mesh->SetVertices({{x, 0, 0}, {x + 10, 0, 0}, {x + 10, 10, 0}, {x, 10, 0}});
  mesh->SetIndices({0, 1, 2, 0, 2, 3});
  DrawItem item;
  item.mesh = mesh;
  item.material = std::move(material);
  item.canvas = true;
  item.clip = clip;
  return item;
}

TEST(PartJoiner, JoinsNeighboursThatDrawAlikeAndKeepsEachPartsMatrixInOrder) {
  auto lit = Material::Create(Shader::kLit, "Body");
  auto copy = std::make_shared<Material>(*lit);  // a renderer's own copy, not changed: draws alike
  auto tinted = std::make_shared<Material>(*lit);
  tinted->SetMainColor(Color(1, 0, 0, 1));
  auto box = MakeBox({1, 1, 1});
  auto head = MakeBox({0.5f, 0.5f, 0.5f});
  // A negative scale flips the winding of the triangles, so mirrored parts may share a draw with
  // each other but not with unmirrored ones.
  glm::mat4 mirrored = Scale({-1, 1, 1});

  std::vector<DrawItem> items{Part(box, lit, Translate({0, 1, 0})), Part(head, copy, Translate({0, 2, 0})),
                              Part(box, lit, Translate({1, 0, 0})), Part(box, tinted, Translate({2, 0, 0})),
                              Part(box, tinted, mirrored),          Part(box, tinted, mirrored)};
  PartJoiner joiner;
  joiner.Begin();
  joiner.Join(items);
  ASSERT_EQ(items.size(), 3u) << "the three alike, the tinted one, the two mirrored ones";
  ASSERT_EQ(items[0].parts.size(), 3u);
  EXPECT_EQ(items[0].parts[1], Translate({0, 2, 0}));
  // The placements now sit in parts, so the item's own matrix is the identity and adds nothing to
  // them.
  EXPECT_EQ(items[0].model, glm::mat4(1));
  const Mesh& joined = *items[0].mesh;
  ASSERT_EQ(joined.VertexCount(), 2 * box->VertexCount() + head->VertexCount());
  // Every vertex carries the index of its part: the first box's vertices have 0, the one right
  // after them is the head's first and has 1, and the last belongs to the third part, 2.
  EXPECT_EQ(joined.Parts()[static_cast<size_t>(box->VertexCount())], 1);
  EXPECT_EQ(joined.Parts().back(), 2);
  EXPECT_EQ(joined.Indices().size(), 2 * box->Indices().size() + head->Indices().size());
  // A part's indices move up by the vertices before it. The head is a box too, so its first index
  // is the box's own first index plus one box's worth of vertices.
  EXPECT_EQ(joined.Indices()[box->Indices().size()],
            box->Indices()[0] + static_cast<uint32_t>(box->VertexCount()));
  // The joined bounds hold every part where it stands.
  EXPECT_TRUE(items[0].WorldBounds().Contains({1.4f, 0, 0}));
  // The head is 0.5 tall and centred at height 2, so it reaches 2.25; the box at x = 1 reaches
  // 1.5, which takes in the 1.4 above.
  EXPECT_TRUE(items[0].WorldBounds().Contains({0, 2.2f, 0}));
  EXPECT_TRUE(items[1].parts.empty());
  EXPECT_EQ(items[1].material, tinted);
  EXPECT_EQ(items[2].parts.size(), 2u);
}

TEST(PartJoiner, KeepsAJoinedMeshWhileThePartsLastAndLeavesWhatChangesEveryFrameAlone) {
  auto lit = Material::Create(Shader::kLit);
  auto a = MakeBox({1, 1, 1}), b = MakeBox({1, 2, 1});
  PartJoiner joiner;
  // The item list is new on every call while meshes, material and joiner live on, so a repeated
  // joined mesh can only come from what the joiner kept.
  auto frame = [&] {
    std::vector<DrawItem> items{Part(a, lit, glm::mat4(1)), Part(b, lit, glm::mat4(1))};
    joiner.Begin();
    joiner.Join(items);
    return items;
  };
  std::shared_ptr<const Mesh> first = frame().at(0).mesh;
  EXPECT_EQ(frame().at(0).mesh, first) << "the same parts reuse their joined mesh";
  // The mesh is changed in place and its pointer stays the same, so the joiner has to notice new
  // content and not just a new mesh. As b is the second part, its colours end the joined mesh.
  b->SetColors(std::vector<Color32>(static_cast<size_t>(b->VertexCount()), Color32{1, 2, 3, 255}));
  std::shared_ptr<const Mesh> changed = frame().at(0).mesh;
  EXPECT_NE(changed, first) << "a part that changed is joined again";
  EXPECT_EQ(changed->Colors().back(), (Color32{1, 2, 3, 255}));
  // Frames that join nothing let the kept meshes age; three in a row must be enough to drop them
  // all.
  joiner.Begin();
  joiner.Begin();
  joiner.Begin();
  EXPECT_EQ(joiner.KeptMeshes(), 0u) << "parts no longer drawn let their joined mesh go";

  auto line = MakeBox({1, 1, 1});
  // A dynamic mesh would have to be joined again at each change, so these two stay apart although
  // they share mesh and material.
  line->SetDynamic(true);
  std::vector<DrawItem> items{Part(line, lit, glm::mat4(1)), Part(line, lit, glm::mat4(1))};
  joiner.Join(items);
  EXPECT_EQ(items.size(), 2u);
  // The first kMaxParts copies fill one draw and the three left over make a second.
  std::vector<DrawItem> many(PartJoiner::kMaxParts + 3, Part(a, lit, glm::mat4(1)));
  joiner.Join(many);
  ASSERT_EQ(many.size(), 2u);
  EXPECT_EQ(many[0].parts.size(), PartJoiner::kMaxParts);
}

TEST(PartJoiner, CopiesOfOneMeshJoinAmongThemselvesSoACrowdComingAndGoingReusesItsJoinedMeshes) {
  auto lit = Material::Create(Shader::kLit);
  auto car = MakeBox({1, 1, 2}), walker = MakeBox({0.2f, 1, 0.2f}), house = MakeBox({2, 2, 2});
  PartJoiner joiner;
  // As the sorted list has them: a mesh's copies side by side, other meshes around them.
  auto frame = [&](int cars, int walkers) {
    std::vector<DrawItem> items{Part(house, lit, glm::mat4(1))};
    for (int i = 0; i < cars; ++i)
      items.push_back(Part(car, lit, Translate({static_cast<float>(i), 0, 0})));
    for (int i = 0; i < walkers; ++i)
      items.push_back(Part(walker, lit, Translate({0, 0, static_cast<float>(i)})));
    items.push_back(Part(house, lit, Translate({0, 5, 0})));
    joiner.Begin();
    joiner.Join(items);
    return items;
  };
  std::vector<DrawItem> first = frame(20, 3);
  std::vector<size_t> sizes;
  // A lone item has no parts and counts as one, so the sizes add up to the items put in: 1 + 16 +
  // 4 + 3 + 1 = 25.
  for (const DrawItem& item : first)
    sizes.push_back(item.parts.empty() ? 1 : item.parts.size());
  EXPECT_EQ(sizes, (std::vector<size_t>{1, 16, 4, 3, 1})) << "no run mixes copies with other meshes";
  // Cars stand at x equal to their index, so the second run of cars begins with car 16.
  EXPECT_EQ(first[2].parts[0], Translate({16, 0, 0}));
  const size_t kept = joiner.KeptMeshes();
  // A car leaves the view: the full runs are the ones kept, only the short run is joined anew.
  std::vector<DrawItem> next = frame(19, 3);
  ASSERT_EQ(next.size(), 5u);
  EXPECT_EQ(next[1].mesh, first[1].mesh);
  EXPECT_EQ(next[3].mesh, first[3].mesh);
  EXPECT_EQ(next[2].parts.size(), 3u);
  // Nineteen cars make runs of 16 and 3. The run of 3 is new, while the run of 4 from the frame
  // before is still kept, so the count grows by one and that run can be used again below.
  EXPECT_EQ(joiner.KeptMeshes(), kept + 1);
  EXPECT_EQ(frame(20, 3)[2].mesh, first[2].mesh) << "and back again";
}

TEST(PartJoiner, CastersOutOfSightSortAfterTheDrawnOnesSoEachKindJoins) {
  // Each renderer with its own copy of the material, as the town's buildings have.
  auto lit = Material::Create(Shader::kLit);
  std::vector<std::shared_ptr<Mesh>> meshes;
  DrawPass pass;
  for (int i = 0; i < 6; ++i) {
    meshes.push_back(MakeBox({1, 1, 1}));
    pass.opaque.push_back(
        Part(meshes.back(), std::make_shared<Material>(*lit), Translate({static_cast<float>(i), 0, 0})));
    // Drawn items and pure casters alternate, so no two neighbours could join before the sort.
    pass.opaque.back().shadowsOnly = i % 2 == 1;
  }
  // The sort has to come before Join, which merges only neighbours: it turns six alternating items
  // into a run of three drawn ones and a run of three casters.
  SortPass(pass);
  ASSERT_EQ(pass.opaque.size(), 6u);
  for (size_t i = 0; i < 6; ++i)
    EXPECT_EQ(pass.opaque[i].shadowsOnly, i >= 3) << i;
  PartJoiner joiner;
  joiner.Begin();
  joiner.Join(pass.opaque);
  ASSERT_EQ(pass.opaque.size(), 2u);
  EXPECT_FALSE(pass.opaque[0].shadowsOnly);
  EXPECT_TRUE(pass.opaque[1].shadowsOnly);
}

TEST(CanvasRunJoiner, JoinsOnlyNeighboursWithOneMaterialAndOneClipSoOrderAndClippingHold) {
  auto ui = Material::Create(Shader::kUI, "UI");
  auto icons = Material::Create(Shader::kUI, "Icons");
  PixelRect window{0, 0, 25, 10};
  // Two quads over the screen, two in a clipped window, one of another texture between, and one more after.
  std::vector<DrawItem> items{CanvasQuad(ui, 0),          CanvasQuad(ui, 10),   CanvasQuad(ui, 20, window),
                              CanvasQuad(ui, 30, window), CanvasQuad(icons, 5), CanvasQuad(ui, 40)};
  CanvasRunJoiner joiner;
  joiner.Begin();
  joiner.Join(items);
  // The quad at 40 has the material and clip of the first two, but joining it to them would draw
  // it before the icon, so it stays a draw of its own.
  ASSERT_EQ(items.size(), 4u);
  EXPECT_EQ(items[0].mesh->VertexCount(), 8);
  EXPECT_FALSE(items[0].clip);
  EXPECT_EQ(items[1].clip, window);
  EXPECT_EQ(items[1].mesh->Vertices()[4].x, 30) << "the second quad's vertices follow the first's";
  // Index 6 is the first of the second quad: its 0 moved up by the first quad's four vertices.
  EXPECT_EQ(items[1].mesh->Indices()[6], 4u);
  EXPECT_EQ(items[2].material, icons) << "the other texture still draws between";
  EXPECT_EQ(items[3].mesh->Vertices()[0].x, 40) << "the last quad stays after it";

  // Next frame the meshes are written again rather than made anew.
  std::shared_ptr<const Mesh> kept = items[0].mesh;
  // The kept mesh is the same object with new vertices, so whoever holds it from an earlier frame
  // sees it change.
  std::vector<DrawItem> again{CanvasQuad(ui, 0), CanvasQuad(ui, 50)};
  joiner.Begin();
  joiner.Join(again);
  ASSERT_EQ(again.size(), 1u);
  EXPECT_EQ(again[0].mesh, kept);
  EXPECT_EQ(again[0].mesh->Vertices()[4].x, 50);
}

}  // namespace
}  // namespace engine
