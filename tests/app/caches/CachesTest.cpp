/*
 * Tests the stage's cache of parked scene objects, the prefab loader built on it, and the caches
 * of sprites, materials and templates. StageTest works on templates given as text, so it needs no
 * archives; ArchiveCachesTest serves archives from a sandbox and must run the download job before
 * their content can be found. The tests mostly pin down what happens on a second request: which
 * instance comes back, under which key, and whether an earlier failure is tried again. Misses are
 * checked through the captured log as well as the null result.
 */
#include <gtest/gtest.h>

#include "app/archives/ArchiveFixture.h"
#include "app/caches/AssetCaches.h"
#include "app/caches/SovoPrefabLoader.h"
#include "app/caches/SovoStage.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Shader.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/WorldRenderers.h"
#include "engine/play/Player.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/templates/TemplateLibrary.h"
#include "platform/ImageCodec.h"

namespace {

using archive_test::ArchiveFixture;
using State = SovoAssetBundleDownload::eDownloadState;
using Type = SovoAssetBundleType;
using AILib::eSovoModelType;

// A scene whose packaged templates are given as text, with the stage on an object of its own.
class StageTest : public ::testing::Test {
 protected:
  StageTest() {
    m_Scene.SetTemplates(&m_Library);
    m_Library.AddSource("MoveEffect", "<Object/>");
    m_Library.AddSource("Spark", "<Object/>");
    // One burst of four with no rate, speed or radius leaves the particles where they were
    // emitted, so their bounds show the emission point.
    m_Library.AddSource("Puff", R"(<Object with="ParticleSystem" burst="4" emissionRate="0" startSpeed="0"
                                     shapeRadius="0" looping="false"/>)");
    m_Stage = &m_Scene.Create("Stage").AddComponent<SovoStage>();
  }
  engine::SceneObject& Make(const std::string& name) { return m_Scene.Create(name); }

  engine::Scene m_Scene;
  engine::TemplateLibrary m_Library;
  // The player is built on m_Scene, so it must be declared after it.
  engine::Player m_Player{m_Scene};
  SovoStage* m_Stage = nullptr;
  engine::LogCapture m_Log;
};

TEST_F(StageTest, ParkedInstancesComeBackLastInFirstOutUnderTheirKey) {
  ASSERT_EQ(SovoStage::Instance(), m_Stage);
  engine::SceneObject* cache = m_Stage->CacheTransform();
  ASSERT_NE(cache, nullptr);
  EXPECT_EQ(cache->Name(), "cache");
  EXPECT_EQ(cache->Parent(), &m_Stage->Object());

  engine::SceneObject& first = Make("mon_puddlepup(Clone)");
  engine::SceneObject& second = Make("mon_puddlepup(Clone)");
  // Both clones carry the same object name; the key they are parked under is the name and type
  // passed here.
  m_Stage->AddModelToCache(&first, "mon_puddlepup", eSovoModelType::Monster);
  m_Stage->AddModelToCache(&second, "mon_puddlepup", eSovoModelType::Monster);
  // Parking switches the object off and moves it under the cache object; taking it out switches it
  // on again.
  EXPECT_FALSE(second.ActiveSelf());
  EXPECT_EQ(second.Parent(), cache);

  // The model type is part of the key, so the right name under another type finds nothing and
  // leaves the parked objects in place.
  EXPECT_EQ(m_Stage->GetModelFromCache("mon_puddlepup", eSovoModelType::Building), nullptr);
  EXPECT_EQ(m_Stage->GetModelFromCache("mon_puddlepup", eSovoModelType::Monster), &second);
  EXPECT_TRUE(second.ActiveSelf());
  EXPECT_EQ(m_Stage->GetModelFromCache("mon_puddlepup", eSovoModelType::Monster), &first);
  EXPECT_EQ(m_Stage->GetModelFromCache("mon_puddlepup", eSovoModelType::Monster), nullptr);
  EXPECT_EQ(m_Stage->GetModelFromCache("never", eSovoModelType::None), nullptr);

  // Effects park under their template's name, whatever clones made of it.
  engine::SceneObject& spark = Make("Spark(Clone)(Clone)");
  // EffectKey strips each "(Clone)" and adds "_effect", so an effect parked under its clone name
  // is found again by the plain template name.
  m_Stage->AddEffectToCache(&spark, spark.Name());
  EXPECT_EQ(SovoStage::EffectKey("Spark(Clone)(Clone)"), "Spark_effect");
  EXPECT_EQ(m_Stage->GetEffectFromCache("Spark"), &spark);

  // An entry destroyed while parked yields nothing.
  engine::SceneObject& gone = Make("gone");
  m_Stage->AddModelToCache(&gone, "gone", eSovoModelType::Wall);
  engine::DestroyImmediate(gone);
  // The cache must notice that the object has died, since handing out the stored entry would give
  // the caller a dead object.
  EXPECT_EQ(m_Stage->GetModelFromCache("gone", eSovoModelType::Wall), nullptr);

  // A null object is refused with one logged error and is not parked.
  m_Stage->AddModelToCache(nullptr, "x", eSovoModelType::Unit);
  EXPECT_EQ(m_Log.Count(engine::LogLevel::eError, "No null object please"), 1);
}

TEST_F(StageTest, CleanCacheDestroysEveryParkedInstance) {
  // These references turn false once their object is destroyed, which a plain pointer could not
  // show.
  engine::Ref<engine::SceneObject> a = &Make("a");
  engine::Ref<engine::SceneObject> b = &Make("b");
  m_Stage->AddModelToCache(a.Get(), "a", eSovoModelType::Ammo);
  m_Stage->AddEffectToCache(b.Get(), "b");
  m_Stage->CleanCache();
  // A frame runs before the check, so the test also holds when destruction waits for the end of
  // the frame.
  m_Player.RunFrames(1);
  EXPECT_FALSE(a);
  EXPECT_FALSE(b);
  EXPECT_EQ(m_Stage->GetEffectFromCache("b"), nullptr);

  // A new mode clears the stage's children, the cache object among them; parking makes it again.
  engine::DestroyImmediate(*m_Stage->CacheTransform());
  // Parking must not rely on a cache object kept from before: with the old one gone, the next call
  // has to build another under the stage.
  engine::SceneObject& c = Make("c");
  m_Stage->AddModelToCache(&c, "c", eSovoModelType::Unit);
  ASSERT_NE(c.Parent(), nullptr);
  EXPECT_EQ(c.Parent()->Name(), "cache");
  EXPECT_EQ(c.Parent()->Parent(), &m_Stage->Object());
}

TEST_F(StageTest, GetEffectReturnsAParkedEffectWhereItWasOrMakesANewOne) {
  engine::SceneObject& parent = Make("parent");
  bool isNew = false;
  engine::SceneObject* made =
      SovoPrefabLoader::GetEffect("MoveEffect", {1, 2, 3}, engine::Quat::Identity(), &parent, isNew);
  ASSERT_NE(made, nullptr);
  EXPECT_TRUE(isNew);
  EXPECT_EQ(made->Parent(), &parent);
  EXPECT_EQ(made->Position(), (engine::Vec3{1, 2, 3}));

  m_Stage->AddEffectToCache(made, made->Name());
  // The parent passed here is not applied to a reused effect, which stays under the cache object.
  // A false isNew tells the caller that placing it is still to be done.
  engine::SceneObject* again =
      SovoPrefabLoader::GetEffect("MoveEffect", {9, 9, 9}, engine::Quat::Identity(), &parent, isNew);
  EXPECT_EQ(again, made);
  EXPECT_FALSE(isNew);
  EXPECT_EQ(again->Parent(), m_Stage->CacheTransform());  // the caller places it

  EXPECT_EQ(SovoPrefabLoader::GetPrefab("effects/None", {}, engine::Quat::Identity(), nullptr), nullptr);
  // Effect names are looked up below effects/, as the logged path shows.
  EXPECT_EQ(SovoPrefabLoader::LoadEffectGameObject("Missing", {}, engine::Quat::Identity(), nullptr),
            nullptr);
  EXPECT_EQ(m_Log.Count(engine::LogLevel::eError, "effects/Missing"), 1);
}

TEST_F(StageTest, AnEffectMadeSomewhereThrowsItsFirstParticlesOutThere) {
  engine::SceneObject* puff =
      SovoPrefabLoader::GetEffect("Puff", {40, 2, -30}, engine::Quat::Identity(), nullptr);
  ASSERT_NE(puff, nullptr);
  auto* system = puff->GetComponent<engine::ParticleSystem>();
  ASSERT_NE(system, nullptr);
  EXPECT_TRUE(system->IsPlaying());
  EXPECT_EQ(system->ParticleCount(), 4);
  // Around the effect itself, not around where the template stood.
  const glm::vec3 centre = system->LocalBounds().center;
  // The bounds are local to the effect. Particles thrown out at the origin before the move to (40,
  // 2, -30) would put the centre about 50 units away.
  EXPECT_LT(glm::length(centre), 0.01f) << centre.x << " " << centre.y << " " << centre.z;
}

TEST(SovoPrefabLoaderTest, SizedModelsExistFromOneToFourCellsASide) {
  struct Case {
    int x, z;
    const char* name;
  };
  // The name is the prefix followed by x and then z, so 1 by 3 gives "Scaffold_13". A side below 1
  // or above 4 gives an empty name.
  for (Case c : {Case{4, 4, "Scaffold_44"}, Case{1, 3, "Scaffold_13"}, Case{5, 1, ""}, Case{0, 2, ""},
                 Case{2, -1, ""}})
    EXPECT_EQ(SovoPrefabLoader::SizedName("Scaffold_", c.x, c.z), c.name);
  // Without a name there is nothing to load, so these return null even though this test sets up no
  // scene.
  EXPECT_EQ(SovoPrefabLoader::GetScaffold(5, 1), nullptr);
  EXPECT_EQ(SovoPrefabLoader::GetVeil(0, 2), nullptr);
}

// Models and sprites from archives fetched from a sandbox.
class ArchiveCachesTest : public ArchiveFixture {
 public:
  ArchiveCachesTest() {
    // The codec has to be in place before a sprite is requested, because the served sprites are
    // images that must be decoded.
    platform::InstallImageCodec();
    m_Scene.SetTemplates(&m_Library);
  }
  engine::Scene m_Scene;
  engine::TemplateLibrary m_Library;
};

// The width serves as a mark: sprites of the same name in different archives are told apart by the
// width of their texture.
std::string Svg(int width) {
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(width) +
         "\" height=\"4\" viewBox=\"0 0 " + std::to_string(width) +
         " 4\"><rect width=\"2\" height=\"2\"/></svg>";
}

TEST_F(ArchiveCachesTest, ModelsComeFromTheirArchiveAndMissesNameIt) {
  // Serve only makes the archive available; its models can be loaded once RunJob has fetched it.
  Serve("Building",
        {{"model/house", "<Object><Object name=\"roof\"/></Object>"}, {"model/Scaffold_22", "<Object/>"}});
  ASSERT_EQ(RunJob(), State::Done);

  engine::SceneObject* house = SovoPrefabLoader::GetBuildingModel("house");
  ASSERT_NE(house, nullptr);
  int parsed = m_Library.ParseCount();
  EXPECT_NE(SovoPrefabLoader::GetBuildingModel("house"), nullptr);
  EXPECT_EQ(m_Library.ParseCount(), parsed);  // read and parsed once
  EXPECT_EQ(house->Name(), "house(Clone)");
  EXPECT_NE(house->Find("roof"), nullptr);
  EXPECT_NE(SovoPrefabLoader::GetPrefabFromAssetBundle("house", Type::Scene),
            nullptr);  // a child of Building
  EXPECT_EQ(SovoPrefabLoader::GetScaffold(2, 2)->Name(), "Scaffold_22(Clone)");

  // The house is in the Building archive, and a search in Monster does not fall back to it. A real
  // miss is logged as an error, while the name "None" only gives a warning.
  EXPECT_EQ(SovoPrefabLoader::GetMonsterModel("house"), nullptr);
  EXPECT_EQ(SovoPrefabLoader::GetBuildingModel("None"), nullptr);
  EXPECT_EQ(m_Log.Count(engine::LogLevel::eError, "No model house in the Monster archive"), 1);
  EXPECT_EQ(m_Log.Count(engine::LogLevel::eWarning, "None in the Building archive"), 1);
}

TEST_F(ArchiveCachesTest, SpritesAreKeptByNameAndArchiveAndAMissIsTriedAgain) {
  // Before the archive is listed the sprite is missing, and kept as missing.
  EXPECT_EQ(SpriteCache::GetSprite("gold", Type::SpriteShop), nullptr);
  // The key is the sprite name with 20 appended for this archive, so "gold" from another archive
  // gets an entry of its own. The entry exists even though the load failed.
  EXPECT_TRUE(SpriteCache::Holds("gold20"));
  EXPECT_EQ(m_Log.Count(engine::LogLevel::eError, "SpriteCache unable to load sprite at gold SpriteShop"), 1);

  Serve("SpriteShop", {{"sprite/gold", Svg(4)}, {"sprite/coins/a", Svg(2)}, {"sprite/coins/b", Svg(2)}});
  Serve("SpriteCity", {{"sprite/gold", Svg(8)}, {"sprite/coins", Svg(6)}});
  ASSERT_EQ(RunJob(), State::Done);

  // The same request failed before the download. It succeeds now because a sprite kept as missing
  // does not count as found.
  auto shop = SpriteCache::GetSprite("gold", Type::SpriteShop);
  ASSERT_TRUE(shop);
  EXPECT_EQ(shop->texture->Width(), 4);
  auto city = SpriteCache::GetSprite("gold", Type::SpriteCity);
  ASSERT_TRUE(city);
  EXPECT_EQ(city->texture->Width(), 8);
  // The city sprite of the same name was loaded in between and did not replace this one.
  EXPECT_EQ(SpriteCache::GetSprite("gold", Type::SpriteShop), shop);

  // Arrays are kept by name alone: the first archive asked wins.
  EXPECT_EQ(SpriteCache::GetSprites("coins", Type::SpriteShop).size(), 2u);
  // SpriteCity holds a single sprite at this path, so a count of 2 shows that the array from
  // SpriteShop was returned.
  EXPECT_EQ(SpriteCache::GetSprites("coins", Type::SpriteCity).size(), 2u);
  // With no archive given the lookup fails and logs, although "gold" is held for two archives.
  EXPECT_EQ(SpriteCache::GetSprite("gold"), nullptr);
  EXPECT_EQ(m_Log.Count(engine::LogLevel::eError, "Error !! GetSprite gold"), 1);
}

TEST_F(ArchiveCachesTest, MaterialsAndTemplatesThatFailedAreNotTriedAgain) {
  EXPECT_EQ(MaterialCache::GetMaterial("materials/tint"), nullptr);
  EXPECT_EQ(m_Log.Count(engine::LogLevel::eError, "MaterialCache unable to load mamterial at materials/tint"),
            1);
  m_Resources.files["materials/tint.json"] = std::string(R"({"shader": ")") +
                                             std::string(engine::Shader::kUI) +
                                             R"(", "colors": {"_Color": [1, 0, 0, 0.5]}})";
  // The file exists by now, but the failed load was remembered, so it is not read again.
  EXPECT_EQ(MaterialCache::GetMaterial("materials/tint"), nullptr);

  // The same text under a fresh name loads, which shows that the null above came from the
  // remembered failure and not from the content.
  m_Resources.files["materials/red.json"] = m_Resources.files["materials/tint.json"];
  auto red = MaterialCache::GetMaterial("materials/red");
  ASSERT_TRUE(red);
  EXPECT_EQ(red->MainColor().a, 0.5f);
  EXPECT_EQ(MaterialCache::GetMaterial("materials/red"), red);
  EXPECT_THROW(MaterialCache::ParseMaterial(R"({"colors": {}})", "x"), std::invalid_argument);

  // The template is registered as "later", without the folder. Registering it after the first
  // request is too late, whereas "now" is registered before its first request and is found.
  EXPECT_EQ(PrefabCache::GetPrefab("models/later"), nullptr);
  m_Library.AddSource("later", "<Object/>");
  EXPECT_EQ(PrefabCache::GetPrefab("models/later"), nullptr);
  m_Library.AddSource("now", "<Object/>");
  EXPECT_NE(PrefabCache::GetPrefab("models/now"), nullptr);
}

}  // namespace
