#include "render/BatchRenderer.h"

#include "app/modes/Bootstrap.h"
#include "app/scenes/LevelManager.h"
#include "engine/graphics/Renderer.h"
#include "engine/scene/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/templates/Fields.h"
#include "render/BatchRendererManager.h"

namespace {

// Nothing under the UI root is batched.
constexpr std::string_view kUiRootName = "All UI";

}  // namespace

void BatchRenderer::PlantBatchRenderer(engine::SceneObject& root, int stableTickCount,
                                       int batchStableTickCount, bool oneTime) {
  BatchRendererManager::CreateInstance();
  for (engine::MeshRenderer* renderer : root.GetComponentsInChildren<engine::MeshRenderer>(false)) {
    engine::SceneObject& object = renderer->Object();
    if (!renderer->Enabled() || object.GetComponent<BatchRenderer>()) continue;
    if (renderer->SharedMaterials().size() > 1) engine::LogError("More than one material: {}", object.Name());
    if (!renderer->SharedMaterial()) continue;
    auto* filter = object.GetComponent<engine::MeshFilter>();
    if (!filter || !filter->SharedMesh()) continue;
    if (filter->SharedMesh()->SubMeshCount() > 1)
      engine::LogError("More than one subMesh: {}", object.Name());
    // The counts are in place before the watcher's first update, which is the next frame.
    auto& watcher = object.AddComponent<BatchRenderer>();
    watcher.m_StableTickCount = stableTickCount;
    watcher.m_BatchStableTickCount = batchStableTickCount;
    watcher.m_OneTime = oneTime;
  }
}

engine::MeshRenderer* BatchRenderer::Renderer() const {
  return m_MeshRenderer.Get();
}

engine::MeshFilter* BatchRenderer::Filter() const {
  return m_MeshFilter.Get();
}

void BatchRenderer::ResetBatch() {
  if (BatchRendererManager* manager = BatchRendererManager::Instance()) manager->RemoveRenderer(*this);
  m_StableCount = 0;
  Wake();
}

void BatchRenderer::RemoveThis() {
  removed = true;
  ResetBatch();
}

void BatchRenderer::OnRefreshBatchRenderer() {
  removed = false;
  if (!m_Transform) m_Transform = &Object();
  if (Object().Root().Name() == kUiRootName || m_MeshRenderer) return;
  m_MeshRenderer = GetComponent<engine::MeshRenderer>();
  if (!m_MeshRenderer) return;
  if (m_MeshRenderer->SharedMaterials().size() > 1)
    engine::LogError("More than one material: {}", Object().Name());
  if (m_MeshRenderer->SharedMaterial()) m_MeshFilter = GetComponent<engine::MeshFilter>();
}

void BatchRenderer::OnEnable() {
  OnRefreshBatchRenderer();
  Wake();
}

void BatchRenderer::Rest(BatchRendererManager& manager) {
  WatchObject(true);
  Sleep();
  manager.AddSleeper(*this);
}

void BatchRenderer::OnObjectChanged() {
  WatchObject(false);
  Wake();
}

void BatchRenderer::OnFrame() {
  if (removed) return;
  if (Bootstrap::sCurrentMode == eGameMode::Battle && Stable()) return;  // joined members rest in battles
  BatchRendererManager* manager = BatchRendererManager::Instance();
  engine::SceneObject* managerObject = manager ? manager->MyTransform() : nullptr;
  if (!managerObject) return;
  const int layer = Object().Layer();
  const uint64_t version = Object().TransformVersion();
  const uint64_t managerVersion = managerObject->TransformVersion();
  // A joined member that has not moved has nothing to do: it is told so from its own object and the
  // manager's alone, without reaching for its renderer and mesh, which hundreds of still members would
  // otherwise read every frame.
  // Nothing can change for it now but its object's place or layer and the manager's, and each of those
  // wakes it: it sleeps until then, so that hundreds of still members cost nothing a frame.
  if (Stable() && version == m_SeenVersion && managerVersion == m_SeenManagerVersion && layer == m_Layer) {
    Rest(*manager);
    return;
  }
  engine::MeshFilter* filter = m_MeshFilter.Get();
  if (!m_MeshRenderer || !filter || !filter->SharedMesh()) return;

  if (version != m_SeenVersion || managerVersion != m_SeenManagerVersion || layer != m_Layer) {
    engine::Vec3 position = Object().Position() - manager->MyTransform()->Position();
    engine::Quat rotation = Object().Rotation();
    if (!(position == m_Position) || !(rotation == m_Rotation) || layer != m_Layer) {
      if (Stable()) manager->RemoveRenderer(*this);
      m_StableCount = 0;
    }
    m_Position = position;
    m_Rotation = rotation;
    m_Layer = layer;
    m_SeenVersion = version;
    m_SeenManagerVersion = managerVersion;
  }

  if (m_StableCount > m_StableTickCount) return;
  if (m_StableCount == m_StableTickCount) {
    manager->AddRenderer(*this, m_BatchStableTickCount);
    if (m_OneTime) SetEnabled(false);
  }
  ++m_StableCount;
}

void BatchRenderer::OnDisable() {
  // A one-time watcher switches itself off once it has joined, and stays in its batch.
  if (!m_OneTime && !IsDestroying()) ResetBatch();
}

void BatchRenderer::OnDestroy() {
  // While a scene is torn down the batches go with the manager's Clear, not member by member.
  if (LevelManager::Instance().GetCurLevel() == Level::Transition) return;
  Bootstrap* root = Bootstrap::Instance();
  if (!root || !root->Loaded()) return;
  ResetBatch();
}

void BatchRenderer::Describe(engine::Fields& fields) {
  Component::Describe(fields);
  fields.Add("m_StableTickCount", m_StableTickCount)
      .Add("m_BatchStableTickCount", m_BatchStableTickCount)
      .Add("m_OneTime", m_OneTime);
}

TORV_COMPONENT(BatchRenderer);
