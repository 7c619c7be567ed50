#pragma once

#include <cstdint>

#include "engine/scene/Component.h"
#include "engine/scene/Math.h"
#include "engine/scene/Ref.h"

namespace engine {
class MeshFilter;
class MeshRenderer;
class SceneObject;
}  // namespace engine

class BatchRendererManager;

// Watches one still mesh of the city. Once its object has kept its place, turn and layer for a number of
// updates it hands itself to the batch manager, which draws it as part of one combined mesh; when it moves
// again it leaves its batch, which splits until it has been quiet long enough to combine anew.
class BatchRenderer : public engine::Component {
 public:
  static constexpr int kDefaultStableTicks = 10;

  // Puts a watcher on every enabled renderer of a mesh at or below the root (active objects only) that has
  // none yet, making the batch manager when there is none.
  static void PlantBatchRenderer(engine::SceneObject& root, int stableTickCount, int batchStableTickCount,
                                 bool oneTime);

  // Leaves every batch and counts again from 0, to rejoin under the renderer's then key: for callers that
  // changed the member's material or shadow settings.
  void ResetBatch();
  // Leaves every batch and stops watching until enabled again (a building whose destruction begins).
  void RemoveThis();
  // Caches the renderer and mesh holder; runs when the watcher is enabled.
  void OnRefreshBatchRenderer();

  // Joined a batch, and nothing has changed since.
  bool Stable() const { return m_StableCount > m_StableTickCount; }
  bool OneTime() const { return m_OneTime; }
  engine::SceneObject* MyTransform() const { return m_Transform.Get(); }
  engine::MeshRenderer* Renderer() const;
  engine::MeshFilter* Filter() const;
  int StableCount() const { return m_StableCount; }
  int StableTickCount() const { return m_StableTickCount; }
  int BatchStableTickCount() const { return m_BatchStableTickCount; }
  bool Removed() const { return removed; }

  void Describe(engine::Fields& fields) override;
  void OnEnable() override;
  void OnFrame() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnObjectChanged() override;

 private:
  friend class BatchRendererManager;

  // Joined, and nothing changed: its frame hook sleeps until its object or the manager changes.
  void Rest(BatchRendererManager& manager);

  engine::Ref<engine::MeshRenderer> m_MeshRenderer;
  engine::Ref<engine::MeshFilter> m_MeshFilter;
  engine::Vec3 m_Position;
  // All zeros, so the first look always counts as a change.
  engine::Quat m_Rotation{0, 0, 0, 0};
  int32_t m_Layer = 0;
  // The placements last compared, its own and the manager's: while neither moved there is nothing to compare.
  uint64_t m_SeenVersion = 0;
  uint64_t m_SeenManagerVersion = 0;
  int32_t m_StableCount = 0;
  int32_t m_StableTickCount = kDefaultStableTicks;
  int32_t m_BatchStableTickCount = kDefaultStableTicks;
  engine::Ref<engine::SceneObject> m_Transform;
  bool m_OneTime = false;
  bool removed = false;
  bool m_Listed = false;  // among the manager's sleepers
};
