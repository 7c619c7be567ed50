/*
 * Checks the state that draws depend on: material properties and their fallback to the shader,
 * shaders found by name, the order SortPass gives a pass, and how a texture reports its changes. A
 * material takes its shader by name, so the shader must be registered before the material is
 * created. Registered shaders and global values are static and outlast the test that set them. For
 * textures, a caller remembers the version it copied and later hands it to ChangedSince to learn
 * what to send.
 */
#include <gtest/gtest.h>

#include "engine/graphics/DrawList.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/MeshBuilder.h"
#include "engine/graphics/Shader.h"
#include "engine/graphics/Texture.h"

namespace engine {
namespace {

TEST(Material, PropertiesFallBackToTheShaderAndCopiesAreIndependent) {
  ShaderDesc desc;
  desc.properties.Set("_Outline", 0.002f);
  Shader::Register("Test/Outlined", desc);
  auto material = Material::Create("Test/Outlined", "Hero");
  EXPECT_TRUE(material->HasProperty("_Outline"));
  EXPECT_FALSE(material->HasProperty("_Silhouette"));
  EXPECT_FLOAT_EQ(material->GetFloat("_Outline"), 0.002f);
  EXPECT_FLOAT_EQ(material->GetFloat("_Silhouette"), 0);  // absent reads as zero

  // From here the material has a value of its own over the shader's 0.002; the copy starts from it
  // and then sets another without touching the original.
  material->SetFloat("_Outline", 0.005f);
  Material copy(*material);
  copy.SetFloat("_Outline", 0.01f);
  EXPECT_FLOAT_EQ(material->GetFloat("_Outline"), 0.005f);
  EXPECT_NE(copy.Id(), material->Id());
  // A value keeps its type: reading a float as a colour throws, whereas a missing name quietly
  // reads as zero.
  EXPECT_THROW(material->GetColor("_Outline"), std::bad_variant_access);
}

TEST(Shader, FindsBuiltInsAndRegisteredNamesAndKeepsGlobals) {
  EXPECT_TRUE(Shader::Find(Shader::kLit));
  EXPECT_TRUE(Shader::Find(Shader::kUI)->Transparent());
  // An unknown name gives null from Find but an exception from Create.
  EXPECT_EQ(Shader::Find("Toon/Nothing"), nullptr);
  EXPECT_THROW(Material::Create("Toon/Nothing"), std::invalid_argument);
  Shader::SetGlobalFloat("_ToonLitAmbientScale", 0.7f);
  Shader::SetGlobalFloat("_ToonLitAmbientScale", 0.8f);
  ASSERT_TRUE(Shader::Global("_ToonLitAmbientScale"));
  EXPECT_FLOAT_EQ(std::get<float>(*Shader::Global("_ToonLitAmbientScale")), 0.8f);
}

TEST(DrawList, OpaqueGroupsByMaterialAndTransparentGoesBackToFront) {
  auto mesh = std::shared_ptr<const Mesh>(MakeBox({1, 1, 1}));
  auto a = Material::Create(Shader::kLit, "A");
  auto b = Material::Create(Shader::kLit, "B");
  auto glass = Material::Create(Shader::kLitTransparent, "Glass");
  DrawPass pass;
  auto item = [&](std::shared_ptr<Material> material, float depth) {
    DrawItem made;
    made.mesh = mesh;
    made.material = std::move(material);
    made.viewDepth = depth;
    return made;
  };
  // The materials are interleaved and share one mesh, so equal pairs come out only if the sort
  // groups by material. Which material goes first is left open.
  for (auto& m : {a, b, a, b})
    pass.opaque.push_back(item(m, 0));
  for (float depth : {2.0f, 9.0f, 5.0f, 9.0f})
    pass.transparent.push_back(item(glass, depth));
  pass.transparent[3].sortOrder = -1;  // the canvas's order wins over depth
  SortPass(pass);
  EXPECT_EQ(pass.opaque[0].material, pass.opaque[1].material);
  EXPECT_EQ(pass.opaque[2].material, pass.opaque[3].material);
  std::vector<float> depths;
  for (const DrawItem& item : pass.transparent)
    depths.push_back(item.viewDepth);
  // Two items have depth 9, so the depths alone cannot tell which of them came first; the sort
  // order can.
  EXPECT_EQ(pass.transparent[0].sortOrder, -1);
  EXPECT_EQ(depths, (std::vector<float>{9, 9, 5, 2}));
}

TEST(Texture, RefusesPixelsOfTheWrongSizeAndClipsRegions) {
  Texture texture("Atlas");
  // Two by two pixels at four bytes each need 16 bytes, so 15 are refused.
  EXPECT_THROW(texture.SetPixels({2, 2, std::vector<uint8_t>(15)}), std::invalid_argument);
  texture.SetPixels({2, 2, std::vector<uint8_t>(16, 0)});
  Image dot{2, 2, std::vector<uint8_t>(16, 200)};
  texture.SetRegion(1, 1, dot);  // hangs over the edge: only one pixel lands
  EXPECT_EQ(texture.Pixels().Pixel(1, 1).r, 200);
  EXPECT_EQ(texture.Pixels().Pixel(0, 0).r, 0);
  EXPECT_EQ(texture.Pixels().Pixel(0, 1).r, 0);
}

// A device copy made at some version learns what to send: the rectangle around every region changed
// since, or the whole picture after anything else changed.
TEST(Texture, ChangedSinceHoldsEveryRegionSetSinceAndNothingOlder) {
  using Region = Texture::Region;
  Texture page("Page");
  page.SetPixels({64, 64, std::vector<uint8_t>(64 * 64 * 4, 0)});
  const uint64_t fresh = page.Version();
  EXPECT_EQ(page.ChangedSince(0), std::nullopt) << "a copy never made needs the whole picture";
  // An empty region means there is nothing to send, while nullopt means send everything; a caller
  // that mixed them up would keep a stale copy.
  EXPECT_EQ(page.ChangedSince(fresh), Region{}) << "nothing changed";

  page.SetRegion(4, 6, {8, 2, std::vector<uint8_t>(8 * 2 * 4, 255)});
  const uint64_t first = page.Version();
  page.SetRegion(30, 40, {4, 4, std::vector<uint8_t>(4 * 4 * 4, 255)});
  page.SetRegion(60, 62, {8, 8, std::vector<uint8_t>(8 * 8 * 4, 255)});  // clipped to 4 x 2
  page.SetRegion(70, 70, {4, 4, std::vector<uint8_t>(4 * 4 * 4, 255)});  // off the page: no change
  // The rectangle runs from (4, 6) to the page's corner at (64, 64), which the clipped region
  // reaches: 60 wide and 58 high.
  EXPECT_EQ(page.ChangedSince(fresh), (Region{4, 6, 60, 58}));
  EXPECT_EQ(page.ChangedSince(first), (Region{30, 40, 34, 24}));
  EXPECT_EQ(page.ChangedSince(page.Version()), Region{});
  EXPECT_EQ(page.ChangedSince(page.Version() + 1), std::nullopt) << "a version it never had";

  // Far more regions than it remembers: an old copy still learns all of them.
  for (int i = 0; i < 100; ++i)
    page.SetRegion(i % 60, 1, {1, 1, std::vector<uint8_t>(4, 255)});
  // The small regions lie on row 1 from x = 0 to 59, so with the earlier ones the rectangle spans
  // (0, 1) to (64, 64).
  EXPECT_EQ(page.ChangedSince(fresh), (Region{0, 1, 64, 63}));
  const uint64_t late = page.Version();
  page.SetRegion(10, 12, {2, 2, std::vector<uint8_t>(16, 255)});
  EXPECT_EQ(page.ChangedSince(late), (Region{10, 12, 2, 2}));

  Texture copy;
  copy = page;
  EXPECT_EQ(copy.ChangedSince(late), std::nullopt) << "an assigned picture is new as a whole";
  // The plus turns each lambda into a plain function pointer; without it the three would have
  // different types and could not share one braced list.
  for (auto change : {+[](Texture& t) { t.SetFilter(TextureFilter::ePoint); },
                      +[](Texture& t) { t.SetWrap(TextureWrap::eRepeat); },
                      +[](Texture& t) {
                        t.SetPixels({64, 64, std::vector<uint8_t>(64 * 64 * 4, 0)});
                      }}) {
    // The version is read anew before each change, so every one of the three must call for the
    // whole picture by itself.
    const uint64_t before = page.Version();
    change(page);
    EXPECT_EQ(page.ChangedSince(before), std::nullopt);
  }
}

}  // namespace
}  // namespace engine
