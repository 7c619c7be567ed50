#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/OrderedMap.h"
#include "engine/graphics/Mesh.h"
#include "engine/scene/Ref.h"
#include "foundation/Singletons.h"
#include "simulation/core/SovoStateMachine.h"

namespace engine {
class MeshFilter;
class MeshRenderer;
class Renderer;
class SceneObject;
}  // namespace engine

class BatchRenderer;

// Sorts the city's still meshes into batches of one material, shader, shadow setting and layer, and draws
// each batch that has kept its members for a while as one combined mesh. Lives on the persistent object
// "BatchRenderer" at the world origin; its pass runs after every per-frame update.
class BatchRendererManager : public MonoSingleton<BatchRendererManager> {
 public:
  // A batch joins members only while their vertices stay within what 16-bit indices could address.
  static constexpr int kMaxVertices = 65534;
  // In the own city nothing combines before this many frames after the city has loaded.
  static constexpr int kBuildingModeWarmUpFrames = 150;
  // Batches that settle in the same frame combine over several: a frame joins at most this many vertices,
  // or one batch of any size. A full batch takes a few milliseconds to join.
  static constexpr int kMaxVerticesCombinedAFrame = kMaxVertices;

  // Members of one batch key, combined into one mesh once membership has been quiet long enough.
  class _Batch {
   public:
    enum class Status { Unstable = 0, Stable = 1 };

    class _State_Unstable : public AILib::SovoStateMachine<Status>::SovoState {
     public:
      explicit _State_Unstable(_Batch* batch) : m_Batch(batch) {}
      void EnterState() override { m_Count = 0; }
      void UpdateState() override;
      _Batch* m_Batch;
      int32_t m_Count = 0;
    };

    class _State_Stable : public AILib::SovoStateMachine<Status>::SovoState {
     public:
      explicit _State_Stable(_Batch* batch) : m_Batch(batch) {}
      void EnterState() override { m_Batch->Group(); }
      void ExitState() override { m_Batch->Ungroup(); }
      _Batch* m_Batch;
    };

    explicit _Batch(BatchRendererManager* manager, int stableTickCount = 10);
    _Batch(const _Batch&) = delete;
    _Batch& operator=(const _Batch&) = delete;

    void AddUnit(BatchRenderer* unit);
    // True when the unit was a member.
    bool RemoveUnit(BatchRenderer* unit);
    int UnitCount() const { return static_cast<int>(m_Units.size()); }
    bool Contains(const BatchRenderer* unit) const;
    int VertexCount() const { return m_VertexCount; }
    int StableTickCount() const { return m_StableTickCount; }
    void SetStableTickCount(int count) { m_StableTickCount = count; }
    engine::MeshRenderer* MshRenderer() const;
    engine::SceneObject* Go() const { return m_Go.Get(); }
    Status State() const;
    void Update() { m_sm.Update(); }
    void Construct(engine::Renderer& rendererFromUnit);
    // A hidden batch draws nothing: neither its combined mesh nor its members, however it regroups.
    void SetHidden(bool hidden);
    bool Hidden() const { return m_Hidden; }
    void Group();
    void Ungroup();
    void Destroy();
    void DumpInfo() const;

   private:
    // Leaves Stable (which splits the batch) or restarts the quiet count.
    void MembershipChanged();

    BatchRendererManager* m_Manager;
    // A member and the vertices its mesh had when it joined, which is what it gives back when it leaves.
    struct Member {
      engine::Ref<BatchRenderer> unit;
      int32_t vertices = 0;
    };
    // Members in joining order, each once; watchers destroyed since are skipped.
    std::vector<Member> m_Units;
    engine::Ref<engine::SceneObject> m_Go;
    engine::Ref<engine::MeshFilter> m_MshFilter;
    engine::Ref<engine::MeshRenderer> m_MshRenderer;
    int32_t m_StableTickCount;
    std::shared_ptr<_State_Unstable> m_UnstableState;
    std::shared_ptr<_State_Stable> m_StableState;
    int32_t m_VertexCount = 0;
    bool m_Hidden = false;
    // The members are drawn by the combined mesh.
    bool m_Grouped = false;
    // Joins the members, copying those that stayed from the last combined mesh.
    engine::MeshCombiner m_Combiner;
    AILib::SovoStateMachine<Status> m_sm;
  };

  using BatchList = std::vector<std::unique_ptr<_Batch>>;

  // Makes the object "BatchRenderer" with the manager when there is none.
  static BatchRendererManager& CreateInstance();
  // The batch key of a renderer: material, shader, shadow casting, receiving and layer, joined.
  static std::string GetKeywordFromRenderer(engine::Renderer& renderer);

  void AddRenderer(BatchRenderer& batchRenderer, int stableTickCount);
  void RemoveRenderer(BatchRenderer& batchRenderer);
  // The combined renderer of the first batch whose key contains the material name; null before it combined.
  engine::MeshRenderer* GetMeshRenderer(const std::string& materialKeyName) const;
  // Hides or shows every batch whose key contains the material name, combined or not, and those made later
  // while the name stays hidden; until the batches are cleared.
  void SetHidden(const std::string& materialKeyName, bool hidden);
  bool IsHidden(const std::string& key) const;
  // Destroys every batch and forgets what was hidden; members keep their counts and renderers as they are.
  void Clear();
  engine::SceneObject* MyTransform() const { return m_Transform.Get(); }
  const base::OrderedMap<std::string, BatchList>& MaterialTable() const { return m_MaterialTable; }

  // Whether a batch of so many vertices may combine in this frame's pass, counting it in when it may.
  bool TakeCombineTurn(int vertices);

  // A watcher that went to sleep with nothing to watch but its own object and this one: it is woken when the
  // manager moves or goes.
  void AddSleeper(BatchRenderer& sleeper);

  void OnCreate() override;
  void OnLateFrame() override;
  void OnDestroy() override;
  void OnObjectChanged() override;

 private:
  // Whether this frame's batch pass runs.
  bool PassAllowed() const;

  base::OrderedMap<std::string, BatchList> m_MaterialTable;
  std::vector<std::string> m_HiddenNames;
  engine::Ref<engine::SceneObject> m_Transform;
  int m_VerticesCombinedThisFrame = 0;
  static constexpr size_t kSleepersSlack = 64;
  std::vector<engine::Ref<BatchRenderer>> m_Sleepers;  // each once
  size_t m_SleepersKept = 0;                           // live ones at the last drop of the absent

  void WakeSleepers();
};
