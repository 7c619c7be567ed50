/*
 * Collects still meshes into batches by a key of material, shader, shadow settings and layer, and
 * draws each quiet batch as one combined mesh. AddRenderer places a member in a batch with room;
 * the late-frame pass then updates each batch, which combines once its membership has been quiet
 * long enough and the frame's vertex budget allows. A join or a removal starts that wait again.
 * The manager also keeps the list of resting watchers, which it wakes when its own object changes,
 * since they measure their place from it.
 */
#include "render/BatchRendererManager.h"

#include <algorithm>

#include "app/modes/Bootstrap.h"
#include "base/Enum.h"
#include "city/scene/CityManager.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/Renderer.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "render/BatchRenderer.h"

namespace {

constexpr std::string_view kManagerObjectName = "BatchRenderer";

int MeshVertices(const BatchRenderer& unit) {
  engine::MeshFilter* filter = unit.Filter();
  return filter && filter->SharedMesh() ? filter->SharedMesh()->VertexCount() : 0;
}

// "eTwoSided" reads "TwoSided" in a key.
std::string ShadowModeName(engine::ShadowCasting mode) {
  std::string_view name = base::EnumName(mode);
  if (!name.empty() && name.front() == 'e') name.remove_prefix(1);
  return std::string(name);
}

}  // namespace

// --- a batch ---------------------------------------------------------------------------------------------

BatchRendererManager::_Batch::_Batch(BatchRendererManager* manager, int stableTickCount)
    : m_Manager(manager),
      m_StableTickCount(stableTickCount),
      m_UnstableState(std::make_shared<_State_Unstable>(this)),
      m_StableState(std::make_shared<_State_Stable>(this)) {
  m_sm.AddState(Status::Unstable, m_UnstableState);
  m_sm.AddState(Status::Stable, m_StableState);
  m_sm.ChangeState(Status::Unstable);
}

// Counts updates since the last membership change. The budget is asked only once the wait is over,
// so batches still waiting use none of it; a refused batch keeps its count and asks again at its
// next update.
void BatchRendererManager::_Batch::_State_Unstable::UpdateState() {
  ++m_Count;
  if (m_Count >= m_Batch->m_StableTickCount && m_Batch->m_Manager->TakeCombineTurn(m_Batch->m_VertexCount))
    m_Fsm->ChangeState(Status::Stable);
}

BatchRendererManager::_Batch::Status BatchRendererManager::_Batch::State() const {
  return m_sm.CurState() == m_StableState.get() ? Status::Stable : Status::Unstable;
}

bool BatchRendererManager::_Batch::Contains(const BatchRenderer* unit) const {
  return std::any_of(m_Units.begin(), m_Units.end(),
                     [unit](const Member& member) { return member.unit.Get() == unit; });
}

void BatchRendererManager::_Batch::MembershipChanged() {
  if (State() == Status::Stable) {
    m_sm.Update();  // a change must follow an update of the current state
    m_sm.ChangeState(Status::Unstable);
  } else {
    // The wait starts over: with a tick count of 10, a member that joins at count 9 puts it back
    // to 0, so a run of joins ends in one combine instead of many.
    m_UnstableState->m_Count = 0;
  }
}

void BatchRendererManager::_Batch::AddUnit(BatchRenderer* unit) {
  if (!unit || Contains(unit)) return;
  // The vertex count is stored as it is now, for RemoveUnit to subtract the same number later.
  m_Units.push_back({unit, MeshVertices(*unit)});
  m_VertexCount += m_Units.back().vertices;
  if (m_Hidden) {
    if (engine::MeshRenderer* renderer = unit->Renderer()) renderer->SetEnabled(false);
  }
  MembershipChanged();
}

bool BatchRendererManager::_Batch::RemoveUnit(BatchRenderer* unit) {
  auto found = std::find_if(m_Units.begin(), m_Units.end(),
                            [unit](const Member& member) { return member.unit.Get() == unit; });
  if (found == m_Units.end()) return false;
  // A mesh rebuilt in place since it joined gives back what it brought, so the cap stays true.
  m_VertexCount -= found->vertices;
  m_Units.erase(found);
  // Combining or hiding may have switched the member's own renderer off; outside the batch it must
  // draw itself again.
  if (engine::MeshRenderer* renderer = unit->Renderer()) renderer->SetEnabled(true);
  MembershipChanged();
  return true;
}

engine::MeshRenderer* BatchRendererManager::_Batch::MshRenderer() const {
  return m_MshRenderer.Get();
}

// The combined object is made at the first combine and reused by later ones. Layer and shadow
// settings can come from any one member, because they are part of the key that all members had on
// joining.
void BatchRendererManager::_Batch::Construct(engine::Renderer& rendererFromUnit) {
  if (!m_Go) {
    engine::SceneObject& go =
        engine::Scene::Current().Create(GetKeywordFromRenderer(rendererFromUnit), m_Manager->MyTransform());
    go.SetLayer(rendererFromUnit.Object().Layer());
    // No offset from the manager is allowed here, as Group gives the vertices in the manager's
    // space.
    go.SetLocalPosition({});
    go.SetLocalRotation(engine::Quat::Identity());
    m_Go = &go;
    m_MshFilter = &go.AddComponent<engine::MeshFilter>();
    m_MshRenderer = &go.AddComponent<engine::MeshRenderer>();
    m_MshRenderer->SetShadowCastingMode(rendererFromUnit.ShadowCastingMode());
    m_MshRenderer->SetReceiveShadows(rendererFromUnit.ReceiveShadows());
  }
  if (m_MshRenderer) m_MshRenderer->SetSharedMaterial(rendererFromUnit.GetMaterial());
}

void BatchRendererManager::_Batch::SetHidden(bool hidden) {
  if (hidden == m_Hidden) return;
  m_Hidden = hidden;
  // While combined, the members' own renderers are already off, so only the combined one is
  // switched.
  if (m_Grouped && m_MshRenderer) {
    m_MshRenderer->SetEnabled(!hidden);
    return;
  }
  for (const Member& member : m_Units) {
    if (BatchRenderer* unit = member.unit.Get()) {
      if (engine::MeshRenderer* renderer = unit->Renderer()) renderer->SetEnabled(!hidden);
    }
  }
}

void BatchRendererManager::_Batch::Group() {
  if (m_Units.size() < 2) return;  // a lone member keeps drawing itself (or stays hidden)
  engine::SceneObject* origin = m_Manager->MyTransform();
  glm::mat4 worldToManager = origin ? origin->WorldToLocal() : glm::mat4(1);
  std::vector<engine::CombineInstance> parts;
  for (const Member& member : m_Units) {
    BatchRenderer* unit = member.unit.Get();
    engine::MeshRenderer* renderer = unit ? unit->Renderer() : nullptr;
    engine::MeshFilter* filter = unit ? unit->Filter() : nullptr;
    if (!renderer || !filter) continue;
    if (parts.empty()) Construct(*renderer);
    // Takes each mesh from its own space through the world into the manager's. With an unrotated,
    // unscaled manager at (2, 0, 0), a member at (5, 0, 0) lands at (3, 0, 0).
    parts.push_back({filter->SharedMesh(), worldToManager * unit->Object().LocalToWorld(), 0});
    renderer->SetEnabled(false);
  }
  if (!m_MshRenderer || !m_MshFilter) return;
  m_Grouped = true;
  m_MshRenderer->SetEnabled(!m_Hidden);
  std::shared_ptr<engine::Mesh> combined = m_Combiner.Combine(parts);
  combined->SetName(m_Go->Name());
  m_MshFilter->SetSharedMesh(std::move(combined));
}

// Gives drawing back to the members, unless the batch is hidden. The combined object is only
// switched off, ready for the next combine.
void BatchRendererManager::_Batch::Ungroup() {
  m_Grouped = false;
  for (const Member& member : m_Units) {
    if (BatchRenderer* unit = member.unit.Get()) {
      if (engine::MeshRenderer* renderer = unit->Renderer()) renderer->SetEnabled(!m_Hidden);
    }
  }
  if (m_MshRenderer) m_MshRenderer->SetEnabled(false);
}

// Does not touch the members' own renderers; when RemoveRenderer calls this, RemoveUnit has
// already switched the last one on.
void BatchRendererManager::_Batch::Destroy() {
  m_Combiner.Clear();
  if (m_MshFilter && m_MshFilter->SharedMesh()) m_MshFilter->SetSharedMesh(nullptr);
  if (m_Go && m_Go->ActiveSelf()) engine::Destroy(*m_Go);
}

void BatchRendererManager::_Batch::DumpInfo() const {
  for (const Member& member : m_Units) {
    if (BatchRenderer* unit = member.unit.Get()) {
      if (engine::MeshRenderer* renderer = unit->Renderer()) engine::LogInfo("{}", renderer->Object().Name());
    }
  }
}

// --- the manager -----------------------------------------------------------------------------------------

BatchRendererManager& BatchRendererManager::CreateInstance() {
  if (BatchRendererManager* live = Instance()) return *live;
  engine::SceneObject& object = engine::Scene::Current().Create(std::string(kManagerObjectName));
  object.SetPersistent();
  return object.AddComponent<BatchRendererManager>();
}

// Joins the parts without separators: material "Stone", shader "Lit", two-sided shadows,
// receiving, layer "Default" give "StoneLitTwoSidedTrueDefault". A difference in any part normally
// means another batch. SetHidden and GetMeshRenderer match any piece of this text, so its make-up
// matters to their callers.
std::string BatchRendererManager::GetKeywordFromRenderer(engine::Renderer& renderer) {
  std::string key;
  if (std::shared_ptr<engine::Material> material = renderer.GetMaterial()) {
    key += material->Name();
    key += material->GetShader()->Name();
  }
  key += ShadowModeName(renderer.ShadowCastingMode());
  key += renderer.ReceiveShadows() ? "True" : "False";
  key += engine::LayerName(renderer.Object().Layer());
  return key;
}

void BatchRendererManager::OnCreate() {
  MonoSingleton::OnCreate();
  Object().SetPosition({});
  Object().SetRotation(engine::Quat::Identity());
  m_Transform = &Object();
  WatchObject(true);
}

void BatchRendererManager::OnDestroy() {
  // Sleepers are woken while the list still exists. One left behind would keep its listed mark,
  // and AddSleeper of a later manager would pass over it.
  WakeSleepers();
  Clear();
  MonoSingleton::OnDestroy();
}

void BatchRendererManager::AddSleeper(BatchRenderer& sleeper) {
  // A watcher woken by its own object's change stays listed, so it must not be entered twice when
  // it rests again.
  if (sleeper.m_Listed) return;
  sleeper.m_Listed = true;
  // Watchers destroyed while listed leave absent references: dropped whenever the list has doubled.
  if (m_Sleepers.size() >= m_SleepersKept * 2 + kSleepersSlack) {
    std::erase_if(m_Sleepers, [](const engine::Ref<BatchRenderer>& listed) { return !listed; });
    // The number left sets the next sweep: after 100 are kept, it comes at 200 plus the slack,
    // which keeps the cost per added sleeper low.
    m_SleepersKept = m_Sleepers.size();
  }
  m_Sleepers.emplace_back(&sleeper);
}

void BatchRendererManager::OnObjectChanged() {
  WakeSleepers();
}

void BatchRendererManager::WakeSleepers() {
  std::vector<engine::Ref<BatchRenderer>> sleepers;
  // The list is taken over before the walk, so a watcher that rests again goes into the fresh list
  // and cannot disturb this one.
  std::swap(sleepers, m_Sleepers);
  m_SleepersKept = 0;
  for (engine::Ref<BatchRenderer>& sleeper : sleepers) {
    if (BatchRenderer* watcher = sleeper.Get()) {
      watcher->m_Listed = false;
      watcher->Wake();
    }
  }
}

void BatchRendererManager::AddRenderer(BatchRenderer& batchRenderer, int stableTickCount) {
  engine::MeshRenderer* renderer = batchRenderer.Renderer();
  if (!renderer) return;
  std::string key = GetKeywordFromRenderer(*renderer);
  int vertices = MeshVertices(batchRenderer);
  BatchList& list = m_MaterialTable[key];
  // Tries the newest batch first. If the cap were 1000, a batch of 950 would turn away a mesh of
  // 80 and the next older one would be tried. A mesh above the cap on its own still gets a new
  // batch.
  for (auto it = list.rbegin(); it != list.rend(); ++it) {
    if ((*it)->VertexCount() + vertices <= kMaxVertices) {
      (*it)->AddUnit(&batchRenderer);
      return;
    }
  }
  list.push_back(std::make_unique<_Batch>(this, stableTickCount));
  // Set before the first member joins, so that AddUnit switches its renderer off at once under a
  // hidden key.
  list.back()->SetHidden(IsHidden(key));
  list.back()->AddUnit(&batchRenderer);
}

// Searches all keys instead of working out the member's key, since its material or shadow settings
// may have changed after it joined.
void BatchRendererManager::RemoveRenderer(BatchRenderer& batchRenderer) {
  std::vector<std::string> emptied;
  for (auto& [key, list] : m_MaterialTable) {
    // Walks backwards so that erasing a batch does not shift those still to be visited.
    for (size_t i = list.size(); i-- > 0;) {
      _Batch& batch = *list[i];
      if (batch.RemoveUnit(&batchRenderer) && batch.UnitCount() == 0) {
        batch.Destroy();
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
      }
    }
    if (list.empty()) emptied.push_back(key);
  }
  // Empty keys are erased after the walk, because erasing the current entry would break the loop
  // over the table.
  for (const std::string& key : emptied)
    m_MaterialTable.erase(key);
}

// Answers for the first key that contains the name, with its first batch only. The result is null
// when no key matches or that batch has never combined.
engine::MeshRenderer* BatchRendererManager::GetMeshRenderer(const std::string& materialKeyName) const {
  for (const auto& [key, list] : m_MaterialTable) {
    if (key.find(materialKeyName) == std::string::npos) continue;
    return list.empty() ? nullptr : list.front()->MshRenderer();
  }
  return nullptr;
}

// The name is remembered even when no key matches yet, so batches opened later under a matching
// key start hidden.
void BatchRendererManager::SetHidden(const std::string& materialKeyName, bool hidden) {
  auto named = std::find(m_HiddenNames.begin(), m_HiddenNames.end(), materialKeyName);
  if (hidden && named == m_HiddenNames.end()) m_HiddenNames.push_back(materialKeyName);
  if (!hidden && named != m_HiddenNames.end()) m_HiddenNames.erase(named);
  for (auto& [key, list] : m_MaterialTable) {
    if (key.find(materialKeyName) == std::string::npos) continue;
    // Asked afresh per key, because another name may still hide it: with "Stone" and "Lit" both
    // hidden, showing "Stone" leaves "StoneLit..." hidden.
    const bool keyHidden = IsHidden(key);
    for (std::unique_ptr<_Batch>& batch : list)
      batch->SetHidden(keyHidden);
  }
}

bool BatchRendererManager::IsHidden(const std::string& key) const {
  return std::any_of(m_HiddenNames.begin(), m_HiddenNames.end(),
                     [&key](const std::string& name) { return key.find(name) != std::string::npos; });
}

void BatchRendererManager::Clear() {
  m_HiddenNames.clear();
  for (auto& [key, list] : m_MaterialTable) {
    for (std::unique_ptr<_Batch>& batch : list)
      batch->Destroy();
  }
  m_MaterialTable.clear();
}

// Holds all batches back while there is no city and, in building mode only, until enough frames
// have passed since loading.
bool BatchRendererManager::PassAllowed() const {
  CityManager* city = CityManager::Instance();
  if (!city) return false;
  return Bootstrap::sCurrentMode != eGameMode::Building ||
         city->FrameCountAfterLoading() >= kBuildingModeWarmUpFrames;
}

bool BatchRendererManager::TakeCombineTurn(int vertices) {
  // The first batch of a frame passes whatever its size, or one larger than the budget would never
  // combine. With a budget of 1000, after 700 a batch of 400 waits while one of 300 still fits.
  if (m_VerticesCombinedThisFrame > 0 && m_VerticesCombinedThisFrame + vertices > kMaxVerticesCombinedAFrame)
    return false;
  m_VerticesCombinedThisFrame += vertices;
  return true;
}

void BatchRendererManager::OnLateFrame() {
  // The budget starts anew each frame; left standing, it would soon refuse every batch.
  m_VerticesCombinedThisFrame = 0;
  if (!PassAllowed()) return;
  for (auto& [key, list] : m_MaterialTable) {
    // A batch that combines may create its object, never a batch: walking by index stays valid.
    for (size_t i = 0; i < list.size(); ++i)
      list[i]->Update();
  }
}

TORV_COMPONENT(BatchRendererManager);
