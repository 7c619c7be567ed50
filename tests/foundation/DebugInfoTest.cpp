/*
 * Exercises the debugging component that changes the look of a whole scene at once: it hides and
 * shows groups of objects and replaces shadows, textures, shaders and outline widths. Each test
 * first builds a small scene, with objects that should change and often some that should not, and
 * then calls DebugInfo on it. The names and components given to the objects matter, since they are
 * all that the component has to find them by. Results are read back from the renderers' materials,
 * with shaders and textures compared by identity.
 */
#include <gtest/gtest.h>

#include "battle/agents/SovoAILibOstraAgent_ATBMonster.h"
#include "battle/agents/SovoAILibOstraAgent_BuildingTurret.h"
#include "engine/graphics/Renderer.h"
#include "engine/graphics/Shader.h"
#include "engine/graphics/Texture.h"
#include "engine/graphics/WorldRenderers.h"
#include "engine/scene/Scene.h"
#include "foundation/DebugInfo.h"
#include "render/BatchRenderer.h"

namespace {

TEST(DebugInfoTest, TogglesHideAndRestoreWhatTheyFound) {
  engine::Scene scene;
  auto& world = scene.Create("world");
  // The toggles are given no objects, so the names and the nesting here are part of what is
  // tested.
  auto& weather = scene.Create("weather", &world);
  auto& terrain = scene.Create("terrain");
  auto& ground = scene.Create("Ground_base", &terrain);
  auto& fx = scene.Create("fx");
  auto& sparks = scene.Create("sparks", &fx);
  auto& system = sparks.AddComponent<engine::ParticleSystem>();
  auto& info = scene.Create("debug").AddComponent<DebugInfo>();

  info.ShowWeather(false);
  info.ShowTerrain(false);
  info.ShowParticle(false);
  EXPECT_FALSE(weather.ActiveSelf());
  EXPECT_FALSE(ground.ActiveSelf());
  EXPECT_FALSE(fx.ActiveSelf()) << "the particle system's parent is hidden";
  info.ShowWeather(true);
  info.ShowTerrain(true);
  // Hiding fx also made the sparks below it inactive, so a search limited to active objects would
  // find nothing to show again.
  info.ShowParticle(true);
  EXPECT_TRUE(weather.ActiveSelf());
  EXPECT_TRUE(ground.ActiveSelf());
  EXPECT_TRUE(fx.ActiveSelf()) << "found again although it was hidden";

  // The particle system counts as a renderer here. Switching shadows off stops it both from
  // casting and from receiving them.
  info.EnableShadow(false);
  EXPECT_EQ(system.ShadowCastingMode(), engine::ShadowCasting::eOff);
  EXPECT_FALSE(system.ReceiveShadows());
  info.EnableShadow(true);
  EXPECT_EQ(system.ShadowCastingMode(), engine::ShadowCasting::eOn);
}

}  // namespace

namespace {

TEST(DebugInfoTest, TheSolidTextureCoversEverythingButTheUi) {
  engine::Scene scene;
  auto& house = scene.Create("house").AddComponent<engine::MeshRenderer>();
  house.SetSharedMaterial(engine::DefaultMaterial());
  // Lies below an object called "All UI", which is what exempts it from the new texture and from
  // losing its shadow.
  auto& menu = scene.Create("item", &scene.Create("All UI")).AddComponent<engine::MeshRenderer>();
  menu.SetSharedMaterial(engine::DefaultMaterial());
  // A renderer without any material: replacing textures has to get past it.
  auto& bare = scene.Create("bare").AddComponent<engine::MeshRenderer>();
  bare.SetSharedMaterials({});
  auto& info = scene.Create("debug").AddComponent<DebugInfo>();

  info.ReplaceTexture();
  auto texture = house.GetMaterial()->MainTexture();
  // Stops here on null, as the lines below read through the pointer.
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->Name(), "DebugUtils_m_tex_solid");
  EXPECT_EQ(texture->Pixels().Pixel(0, 0), (engine::Color32{199, 237, 204, 255}));
  EXPECT_EQ(house.ShadowCastingMode(), engine::ShadowCasting::eOff);
  EXPECT_NE(menu.SharedMaterial()->MainTexture(), texture) << "the UI keeps its look";
  EXPECT_EQ(menu.ShadowCastingMode(), engine::ShadowCasting::eOn);
  // The second call must lead to the same texture object, not to an equal new one.
  info.ReplaceTexture();
  EXPECT_EQ(house.GetMaterial()->MainTexture(), texture) << "made once";
}

TEST(DebugInfoTest, TreesTakeAKnownShaderAndAnOutlineWidth) {
  engine::Scene scene;
  // The renderer sits on a child of "tree" and not on the tree itself.
  auto& leaf = scene.Create("leaf", &scene.Create("tree")).AddComponent<engine::MeshRenderer>();
  leaf.SetSharedMaterial(engine::DefaultMaterial());
  auto& info = scene.Create("debug").AddComponent<DebugInfo>();
  // Kept from before the first call, so that the unknown name can be shown to leave the shader as
  // it was.
  auto before = leaf.SharedMaterial()->GetShader();
  info.ChangeShaderForTree("No/Such Shader");  // not a shader this game has: nothing changes
  EXPECT_EQ(leaf.SharedMaterial()->GetShader(), before);
  info.ToonTreeShader();
  EXPECT_EQ(leaf.GetMaterial()->GetShader()->Name(), "Toon/Lit");
  info.ChangeShaderForTree(engine::Shader::kUnlit);
  EXPECT_EQ(leaf.GetMaterial()->GetShader(), engine::Shader::Find(engine::Shader::kUnlit));
  // The width ends up in the material's "_Outline" value, the same one that the buildings use
  // below.
  info.TreeOutlineLength(0.25f);
  EXPECT_FLOAT_EQ(leaf.GetMaterial()->GetFloat("_Outline"), 0.25f);
}

TEST(DebugInfoTest, BuildingsTakeAShaderAndAnOutlineWidthOnTheirBatchedParts) {
  engine::Scene scene;
  auto& building = scene.Create("bld_house_1");
  // The agent component sits on the parent, while the renderer and the BatchRenderer sit on the
  // part below it.
  building.AddComponent<SovoAILibOstraAgent_BuildingTurret>();
  auto& part = scene.Create("roof", &building);
  auto& roof = part.AddComponent<engine::MeshRenderer>();
  roof.SetSharedMaterial(engine::DefaultMaterial());
  part.AddComponent<BatchRenderer>();
  auto& loose = scene.Create("loose").AddComponent<engine::MeshRenderer>();  // no building above it
  loose.SetSharedMaterial(engine::DefaultMaterial());
  auto& info = scene.Create("debug").AddComponent<DebugInfo>();
  info.ChangeShaderForBuildings(engine::Shader::kUnlit);
  EXPECT_EQ(roof.GetMaterial()->GetShader(), engine::Shader::Find(engine::Shader::kUnlit));
  // The loose renderer started from the same default material, so this also shows that the change
  // did not spread through it.
  EXPECT_NE(loose.SharedMaterial()->GetShader(), engine::Shader::Find(engine::Shader::kUnlit));
  info.BuildingOutLineLength(0.5f);
  EXPECT_FLOAT_EQ(roof.GetMaterial()->GetFloat("_Outline"), 0.5f);
}

TEST(DebugInfoTest, BattleMonstersTakeAShaderOnEveryRendererBelowThem) {
  engine::Scene scene;
  auto& monster = scene.Create("ATBMonster1");
  monster.AddComponent<SovoAILibOstraAgent_ATBMonster>();
  // Two levels below the monster, so looking at direct children alone would miss it.
  auto& body =
      scene.Create("body", &scene.Create("mon_pyrewyrm", &monster)).AddComponent<engine::MeshRenderer>();
  body.SetSharedMaterial(engine::DefaultMaterial());
  auto& hidden = scene.Create("horn", &monster);
  auto& horn = hidden.AddComponent<engine::MeshRenderer>();
  horn.SetSharedMaterial(engine::DefaultMaterial());
  // Switched off before the change, to show that the search does not skip inactive objects.
  hidden.SetActive(false);
  auto& building = scene.Create("bld_house_1");
  building.AddComponent<SovoAILibOstraAgent_BuildingTurret>();
  // The counterpart: it has the same material as the monster's parts but stands below another kind
  // of agent.
  auto& roof = scene.Create("roof", &building).AddComponent<engine::MeshRenderer>();
  roof.SetSharedMaterial(engine::DefaultMaterial());
  auto& info = scene.Create("debug").AddComponent<DebugInfo>();
  const auto unlit = engine::Shader::Find(engine::Shader::kUnlit);
  info.ChangeShaderForMonster("No/Such Shader");
  // Besides showing that an unknown name changes nothing, this proves that the default shader is
  // not the unlit one, so the matches below cannot hold by accident.
  EXPECT_NE(body.SharedMaterial()->GetShader(), unlit);
  info.ChangeShaderForMonster(engine::Shader::kUnlit);
  EXPECT_EQ(body.GetMaterial()->GetShader(), unlit);
  EXPECT_EQ(horn.GetMaterial()->GetShader(), unlit) << "an inactive part too";
  EXPECT_NE(roof.SharedMaterial()->GetShader(), unlit) << "buildings keep theirs";
}

}  // namespace
