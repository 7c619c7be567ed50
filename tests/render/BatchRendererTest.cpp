/*
 * Checks how still meshes that share a key are merged into one draw and split apart again, by
 * stepping a scene frame by frame and counting what the render pipeline would draw. The fixture
 * supplies a camera, two materials and a city driver; the tests add pieces, plant watchers on them
 * and run frames. A watcher counts quiet updates and then joins a batch in the manager's table,
 * and the batch has a quiet count of its own before it combines. Expected frame numbers follow
 * from those two counts, so an extra frame in a test shifts them. No window is opened, as draw
 * lists are built but not rendered.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/modes/Bootstrap.h"
#include "city/scene/CityManager.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/MeshBuilder.h"
#include "engine/graphics/RenderPipeline.h"
#include "engine/graphics/Renderer.h"
#include "engine/play/Player.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "render/BatchRenderer.h"
#include "render/BatchRendererManager.h"

namespace {

// The mode set in the constructor is a static that outlives the test, so the destructor puts
// Building back for whatever runs next. The scene is new for each test.
struct BatchFixture : ::testing::Test {
  BatchFixture() {
    engine::SceneObject& eye = scene.Create("Camera");
    eye.SetPosition({0, 20, -20});
    eye.LookAt({0, 0, 0});
    eye.AddComponent<engine::Camera>();
    wall = engine::Material::Create(engine::Shader::kLit, "Wall");
    roof = engine::Material::Create(engine::Shader::kLit, "Roof");
    // Batches combine only in a city scene, and in the own city only after its warm-up: the driver of a
    // visited city, kept still, has none.
    Bootstrap::sCurrentMode = eGameMode::Visit;
    scene.Create("City").AddComponent<CityManager>().SetEnabled(false);
  }
  ~BatchFixture() override { Bootstrap::sCurrentMode = eGameMode::Building; }

  // A null mesh gives the piece a new unit box of its own, so a test that needs a filter without a
  // mesh has to clear it afterwards. A null material is passed on as it is.
  engine::SceneObject& Piece(const char* name, engine::Vec3 at, std::shared_ptr<engine::Material> material,
                             std::shared_ptr<engine::Mesh> mesh = nullptr,
                             engine::SceneObject* parent = nullptr) {
    engine::SceneObject& object = scene.Create(name, parent);
    object.SetPosition(at);
    object.AddComponent<engine::MeshFilter>().SetSharedMesh(
        mesh ? mesh : engine::MakeBox({1, 1, 1}, engine::Color::White()));
    object.AddComponent<engine::MeshRenderer>().SetSharedMaterial(std::move(material));
    return object;
  }

  // A mesh of so many vertices and no triangles: enough for the vertex cap.
  static std::shared_ptr<engine::Mesh> Vertices(int count) {
    auto mesh = std::make_shared<engine::Mesh>("Points");
    mesh->SetVertices(std::vector<glm::vec3>(static_cast<size_t>(count)));
    return mesh;
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i)
      scene.Frame(engine::Player::kFrameSeconds);
  }

  // Builds the draw list for the current state without stepping time, so it can be called between
  // frames without disturbing the quiet counts. An object that lands in two passes counts twice.
  static size_t Draws() {
    engine::DrawList list = engine::RenderPipeline::Build();
    size_t items = 0;
    for (const engine::DrawPass& pass : list.passes)
      items += pass.opaque.size() + pass.transparent.size();
    return items;
  }

  // Dereferences the instance unchecked: a watcher must have been planted, or CreateInstance
  // called, before this is used.
  static BatchRendererManager& Manager() { return *BatchRendererManager::Instance(); }

  // The key is worked out from the member's present material, shadow setting and layer, so after a
  // change of these it looks under another key. An unknown key makes at() throw. The result refers
  // to the manager's own list and shows later joins, but it must not be used once the key has left
  // the table.
  static const BatchRendererManager::BatchList& Batches(const engine::SceneObject& member) {
    std::string key =
        BatchRendererManager::GetKeywordFromRenderer(*member.GetComponent<engine::MeshRenderer>());
    return Manager().MaterialTable().at(key);
  }

  engine::Scene scene;
  std::shared_ptr<engine::Material> wall, roof;
};

TEST_F(BatchFixture, StillMeshesOfOneKeyBecomeOneDrawAndMovingOneSplitsTheBatch) {
  engine::SceneObject& town = scene.Create("Town");
  engine::SceneObject& a = Piece("A", {-3, 0, 0}, wall, nullptr, &town);
  Piece("B", {0, 0, 0}, wall, nullptr, &town);
  Piece("C", {3, 0, 0}, wall, nullptr, &town);
  Piece("Chimney", {0, 2, 0}, roof, nullptr, &town);
  // The two numbers are the quiet updates a watcher needs before it joins and the quiet passes a
  // batch needs before it combines; the flag makes the watcher one-time. Planting on the parent
  // reaches the four children.
  BatchRenderer::PlantBatchRenderer(town, 10, 10, false);
  EXPECT_EQ(Draws(), 4u);

  // The first update sees a change, ten quiet ones join (frame 11), the tenth batch pass combines (frame 20).
  Frames(19);
  EXPECT_EQ(Draws(), 4u) << "not yet combined";
  Frames(1);
  EXPECT_EQ(Draws(), 2u) << "the three walls are one draw; the chimney, alone under its key, draws itself";
  ASSERT_EQ(Batches(a).size(), 1u);
  engine::MeshRenderer* combined = Batches(a).front()->MshRenderer();
  ASSERT_NE(combined, nullptr);
  EXPECT_TRUE(combined->Enabled());
  EXPECT_EQ(combined->Object().Parent(), Manager().MyTransform());
  EXPECT_FALSE(a.GetComponent<engine::MeshRenderer>()->Enabled());
  // A box has 24 vertices, four for each of its six faces, so three walls give 72.
  EXPECT_EQ(combined->Object().GetComponent<engine::MeshFilter>()->SharedMesh()->VertexCount(), 3 * 24);
  // The walls stand at x -3, 0 and 3, so the merged bounds centre on 0 only if each member's place
  // went into the combined mesh.
  EXPECT_NEAR(combined->WorldBounds().center.x, 0.0f, 1e-5f);

  // Moving one member takes it out at once: the batch splits and every wall draws itself again.
  a.SetPosition({-4, 0, 0});
  Frames(1);
  EXPECT_EQ(Draws(), 4u);
  // The pointer taken before the split is still good here: splitting switches the combined
  // renderer off and keeps it for the next time.
  EXPECT_FALSE(combined->Enabled());
  EXPECT_TRUE(a.GetComponent<engine::MeshRenderer>()->Enabled());
  EXPECT_EQ(Batches(a).front()->UnitCount(), 2);

  // Once it is quiet again it rejoins, and the batch combines after its own quiet count.
  Frames(30);
  EXPECT_EQ(Draws(), 2u);
  EXPECT_EQ(Batches(a).front()->UnitCount(), 3);
}

// A joined member rests while its place, its layer and the manager's place stay; a change of any one of them
// alone takes it out of its batch.
TEST_F(BatchFixture, AJoinedMemberLeavesOnALayerChangeOrAManagerMoveAlone) {
  // Round 0 changes nothing and is the control; rounds 1 to 3 change the layer, the manager's
  // place and the piece's own place, one at a time.
  for (int change = 0; change < 4; ++change) {
    SCOPED_TRACE(change);
    engine::SceneObject& piece = Piece("Piece", {}, wall);
    // One quiet update is enough to join, so the piece is in its batch from frame 2 and the five
    // frames below leave it resting there.
    BatchRenderer::PlantBatchRenderer(piece, 1, 10, false);
    auto* watcher = piece.GetComponent<BatchRenderer>();
    Frames(5);
    ASSERT_TRUE(watcher->Stable());
    EXPECT_TRUE(watcher->Asleep()) << "joined and unchanged, it costs nothing a frame";
    if (change == 1) piece.SetLayer(engine::kUiLayer);
    // Combined renderers hang under the manager's object, so moving that object would carry the
    // merged mesh away from where its members stand.
    if (change == 2) Manager().MyTransform()->SetPosition({0, 1, 0});
    if (change == 3) piece.SetPosition({0, 0, 1});
    Frames(1);
    EXPECT_EQ(watcher->Stable(), change == 0);
    // The update that sees a change counts as 1, and a watcher joins when its count passes its
    // setting. With a setting of 1 the piece joined at 2, and the untouched one stays at 2 because
    // it sleeps.
    EXPECT_EQ(watcher->StableCount(), change == 0 ? 2 : 1) << "counting again from the change";
    EXPECT_EQ(watcher->Asleep(), change == 0);
    engine::DestroyImmediate(piece);
    // The manager outlives the round, so its place and its table are reset here; otherwise the
    // next round would start from a moved manager.
    Manager().MyTransform()->SetPosition({});
    Manager().Clear();
  }
}

TEST_F(BatchFixture, NothingCombinesWithoutACitySceneDriverNorInTheOwnCityBeforeItsWarmUp) {
  for (engine::Vec3 at : {engine::Vec3{-1, 0, 0}, engine::Vec3{1, 0, 0}})
    BatchRenderer::PlantBatchRenderer(Piece("Piece", at, wall), 1, 1, false);
  Bootstrap::sCurrentMode = eGameMode::Building;
  Frames(5);
  EXPECT_EQ(Draws(), 2u) << "the driver's count of frames since loading is still below 150";
  // With the driver gone, the mode alone is put back to Visit, which shows that the mode does not
  // stand in for a driver.
  engine::DestroyImmediate(*scene.Find("City"));
  Bootstrap::sCurrentMode = eGameMode::Visit;
  Frames(5);
  EXPECT_EQ(Draws(), 2u);
  // Joining does not ask for a driver, combining does. Both pieces share one key, so the first
  // table entry is the right one.
  EXPECT_EQ(Manager().MaterialTable().begin()->second.front()->UnitCount(), 2) << "joined all the same";
}

TEST_F(BatchFixture, AWatcherJoinsOnItsCountedQuietUpdateAndAMoveRestartsTheCount) {
  struct Case {
    int ticks;
    int moveOnFrame;  // 0: never
    int joinsOnFrame;
  };
  // The first update always sees a change (the stored turn starts as all zeros); a move on the ninth quiet
  // update of ten starts the count again.
  for (Case c : {Case{1, 0, 2}, Case{10, 0, 11}, Case{10, 10, 20}}) {
    SCOPED_TRACE(c.ticks);
    engine::SceneObject& piece = Piece("Piece", {}, wall);
    BatchRenderer::PlantBatchRenderer(piece, c.ticks, 10, false);
    auto* watcher = piece.GetComponent<BatchRenderer>();
    int joined = 0;
    // The limit of 40 ends the search if the watcher fails to join; joined then stays 0 and the
    // comparison below fails instead of the loop running on.
    for (int frame = 1; frame <= 40 && !joined; ++frame) {
      // The move comes before the frame is run, so the update of that same frame already sees it.
      if (frame == c.moveOnFrame) piece.SetPosition({0, 0, 1});
      scene.Frame(engine::Player::kFrameSeconds);
      if (watcher->Stable()) joined = frame;
    }
    EXPECT_EQ(joined, c.joinsOnFrame);
    engine::DestroyImmediate(piece);
    Manager().Clear();
  }
}

TEST_F(BatchFixture, ABatchTakesMembersOnlyWithinTheVertexCap) {
  // Nothing is planted in this test, so the manager has to be created by hand before the first
  // join.
  BatchRendererManager::CreateInstance();
  // Joins directly through the manager, without any quiet count. No frame is run in this test, so
  // batches fill up in exactly the order of these calls.
  auto join = [&](const char* name, int vertices) -> BatchRenderer& {
    engine::SceneObject& piece = Piece(name, {}, wall, Vertices(vertices));
    auto& watcher = piece.AddComponent<BatchRenderer>();
    Manager().AddRenderer(watcher, 10);
    return watcher;
  };
  engine::SceneObject& first = join("First", 30000).Object();
  join("Second", 40000);
  const BatchRendererManager::BatchList& batches = Batches(first);
  ASSERT_EQ(batches.size(), 2u) << "70,000 would not fit";
  // 40,000 and 20,000 make 60,000, which still fits. The reference is kept because this member is
  // taken out again at the end.
  BatchRenderer& third = join("Third", 20000);
  EXPECT_EQ(batches[1]->VertexCount(), 60000) << "the last batch is tried first";
  // The second batch would reach 80,000, so the search goes back to the first, where 30,000 and
  // 20,000 make 50,000.
  join("Fourth", 20000);
  EXPECT_EQ(batches[0]->VertexCount(), 50000) << "the second would pass the cap, the first has room";
  EXPECT_EQ(batches[1]->VertexCount(), 60000);
  join("Huge", 70000);
  ASSERT_EQ(batches.size(), 3u) << "a mesh over the cap still gets a batch of its own";
  EXPECT_EQ(batches[2]->UnitCount(), 1);

  // The mesh grows from 20,000 to 50,000 vertices after joining. Removal has to subtract the
  // 20,000 recorded at the join, 60,000 to 40,000; subtracting the present size would leave 10,000
  // and spoil later cap checks.
  third.Object().GetComponent<engine::MeshFilter>()->SetSharedMesh(Vertices(50000));
  Manager().RemoveRenderer(third);
  EXPECT_EQ(batches[1]->VertexCount(), 40000) << "a mesh rebuilt since it joined gives back what it brought";
}

TEST_F(BatchFixture, BatchesThatSettleTogetherCombineOverSeveralFrames) {
  // Three batches of about 40,000 vertices each (one material, two shadow settings, a layer): joining more
  // than one of them would make one long frame.
  engine::SceneObject& town = scene.Create("Town");
  for (int batch = 0; batch < 3; ++batch) {
    for (int i = 0; i < 2; ++i) {
      engine::SceneObject& piece =
          Piece("Piece", {static_cast<float>(i), 0, static_cast<float>(batch)}, wall, Vertices(20000), &town);
      if (batch == 1) piece.GetComponent<engine::MeshRenderer>()->SetReceiveShadows(false);
      if (batch == 2) piece.SetLayer(engine::LayerIndex("roadLayer"));
    }
  }
  BatchRenderer::PlantBatchRenderer(town, 1, 1, false);
  // Counts the batches that are in the Stable state over the whole table, whatever their key.
  const auto combined = [&] {
    int count = 0;
    for (const auto& [key, list] : Manager().MaterialTable())
      for (const auto& batch : list)
        count += batch->State() == BatchRendererManager::_Batch::Status::Stable;
    return count;
  };
  Frames(1);
  EXPECT_EQ(combined(), 0);
  // With both settings at 1, the six pieces join in frame 2 and their three batches are due in
  // that same frame. The work is spread out, one batch a frame, until frame 4.
  Frames(1);
  ASSERT_EQ(Manager().MaterialTable().size(), 3u);
  EXPECT_EQ(combined(), 1) << "all three settled in this frame; one joins";
  Frames(1);
  EXPECT_EQ(combined(), 2);
  Frames(1);
  EXPECT_EQ(combined(), 3);
  EXPECT_EQ(Draws(), 3u);
}

TEST_F(BatchFixture, KeysSeparateShadowsAndLayersAndALoneMemberNeverCombines) {
  engine::SceneObject& plain = Piece("Plain", {-2, 0, 0}, wall);
  engine::SceneObject& dull = Piece("Dull", {0, 0, 0}, wall);
  dull.GetComponent<engine::MeshRenderer>()->SetReceiveShadows(false);
  engine::SceneObject& road = Piece("Road", {2, 0, 0}, wall);
  road.SetLayer(engine::LayerIndex("roadLayer"));
  std::string key = BatchRendererManager::GetKeywordFromRenderer(*plain.GetComponent<engine::MeshRenderer>());
  // The key is the material name, the shader name, the shadow settings and the layer name run
  // together. The True turns to False with receive shadows off, and the last part follows the
  // layer.
  EXPECT_EQ(key, "Wall (Instance)Engine/LitOnTrueDefault");
  EXPECT_EQ(BatchRendererManager::GetKeywordFromRenderer(*dull.GetComponent<engine::MeshRenderer>()),
            "Wall (Instance)Engine/LitOnFalseDefault");
  EXPECT_EQ(BatchRendererManager::GetKeywordFromRenderer(*road.GetComponent<engine::MeshRenderer>()),
            "Wall (Instance)Engine/LitOnTrueroadLayer");

  for (engine::SceneObject* piece : {&plain, &dull, &road})
    BatchRenderer::PlantBatchRenderer(*piece, 1, 1, true);
  // Joining takes two frames at these settings, so ten leave no doubt that a lone member is being
  // left alone and not merely waiting.
  Frames(10);
  EXPECT_EQ(Manager().MaterialTable().size(), 3u);
  EXPECT_EQ(Draws(), 3u) << "each alone in its batch, each draws itself";
  EXPECT_EQ(Manager().GetMeshRenderer("Wall"), nullptr) << "a batch of one never combined";
}

TEST_F(BatchFixture, TheCombinedRendererIsFoundByMaterialNameOnceItCombinedAndStaysWhileSplit) {
  engine::SceneObject& a = Piece("A", {-1, 0, 0}, roof);
  engine::SceneObject& b = Piece("B", {1, 0, 0}, roof);
  BatchRenderer::PlantBatchRenderer(a, 1, 1, false);
  BatchRenderer::PlantBatchRenderer(b, 1, 1, false);
  Frames(1);
  EXPECT_EQ(Manager().GetMeshRenderer("Roof"), nullptr) << "not joined yet";
  Frames(1);
  engine::MeshRenderer* combined = Manager().GetMeshRenderer("Roof");
  ASSERT_NE(combined, nullptr);
  EXPECT_EQ(Manager().GetMeshRenderer("Lamp"), nullptr);
  // Called between frames, and the split shows at once, without waiting for the next update.
  b.GetComponent<BatchRenderer>()->ResetBatch();
  EXPECT_FALSE(combined->Enabled()) << "split";
  EXPECT_EQ(Manager().GetMeshRenderer("Roof"), combined);
}

TEST_F(BatchFixture, SwitchingOffLeavesTheBatchUnlessTheWatcherIsOneTimeAndTheLastToLeaveTakesTheKey) {
  engine::SceneObject& kept = Piece("Kept", {-1, 0, 0}, wall);
  engine::SceneObject& watched = Piece("Watched", {1, 0, 0}, wall);
  BatchRenderer::PlantBatchRenderer(kept, 1, 1, true);
  BatchRenderer::PlantBatchRenderer(watched, 1, 1, false);
  // Both join in frame 2. The one-time watcher then switches itself off but its piece stays a
  // member, which is why the batch still counts two.
  Frames(3);
  ASSERT_EQ(Batches(kept).front()->UnitCount(), 2);
  EXPECT_FALSE(kept.GetComponent<BatchRenderer>()->Enabled()) << "a one-time watcher stops once it joined";

  // For a watcher that is not one-time, switching off means leaving: the piece must get its own
  // renderer back, or it would vanish from the picture.
  watched.GetComponent<BatchRenderer>()->SetEnabled(false);
  EXPECT_EQ(Batches(kept).front()->UnitCount(), 1);
  EXPECT_TRUE(watched.GetComponent<engine::MeshRenderer>()->Enabled());

  engine::SceneObject* batchObject = Batches(kept).front()->Go();
  ASSERT_NE(batchObject, nullptr);
  // The handle turns false once its object is destroyed, so it can be asked later, when the plain
  // pointer would dangle. It is taken before the removal because afterwards the key is no longer
  // in the table.
  engine::Ref<engine::SceneObject> batchRef(batchObject);
  kept.GetComponent<BatchRenderer>()->RemoveThis();
  EXPECT_TRUE(Manager().MaterialTable().empty());
  Frames(1);
  EXPECT_FALSE(batchRef) << "the emptied batch's object is gone";
  EXPECT_TRUE(kept.GetComponent<BatchRenderer>()->Removed());
}

TEST_F(BatchFixture, PlantingSkipsWhatCannotBatchAndNamesMeshesOfSeveralParts) {
  // Must exist before the planting, so that the error logged there is caught.
  engine::LogCapture log;
  engine::SceneObject& root = scene.Create("Model");
  Piece("Plain", {}, wall, nullptr, &root);
  engine::SceneObject& bare = Piece("Bare", {}, nullptr, nullptr, &root);
  (void)bare;
  engine::SceneObject& empty = Piece("Empty", {}, wall, nullptr, &root);
  // Cleared here because Piece would have replaced a null mesh with a box.
  empty.GetComponent<engine::MeshFilter>()->SetSharedMesh(nullptr);
  engine::SceneObject& off = Piece("Off", {}, wall, nullptr, &root);
  off.SetActive(false);
  auto parts = engine::MakeBox({1, 1, 1}, engine::Color::White());
  parts->SetSubMeshCount(2);
  Piece("Parts", {}, wall, parts, &root);
  BatchRenderer::PlantBatchRenderer(root, 5, 5, true);

  std::vector<std::string> planted;
  // The true includes inactive objects; without it, a watcher wrongly planted on the switched-off
  // piece would go unnoticed.
  for (BatchRenderer* watcher : root.GetComponentsInChildren<BatchRenderer>(true))
    planted.push_back(watcher->Object().Name());
  EXPECT_EQ(planted, (std::vector<std::string>{"Plain", "Parts"}));
  // A mesh of several parts is reported by name but still gets its watcher, as the list above
  // shows.
  EXPECT_EQ(log.Count(engine::LogLevel::eError, "More than one subMesh: Parts"), 1);
  auto* watcher = root.Find("Plain")->GetComponent<BatchRenderer>();
  EXPECT_EQ(watcher->StableTickCount(), 5);
  EXPECT_EQ(watcher->BatchStableTickCount(), 5);
  EXPECT_TRUE(watcher->OneTime());
  // No line of this test creates the manager, so it has come into being through the planting.
  ASSERT_NE(BatchRendererManager::Instance(), nullptr);
  EXPECT_EQ(Manager().Object().Name(), "BatchRenderer");
}

}  // namespace
