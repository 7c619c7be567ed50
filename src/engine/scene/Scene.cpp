#include "engine/scene/Scene.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <optional>
#include <stdexcept>

#include "engine/scene/ExceptionText.h"
#include "engine/scene/Log.h"
#include "engine/scene/SceneImpl.h"
#include "engine/services/Services.h"
#include "engine/templates/TemplateLibrary.h"

namespace engine {

namespace {

// Scenes alive, oldest first; the last is the current one.
std::vector<Scene*>& LiveScenes() {
  static std::vector<Scene*> scenes;
  return scenes;
}

// Runs one hook of a component; an exception is logged with the hook and the object, and the frame goes on.
template <class F>
void Guard(Component& component, const char* hook, F&& call) {
  try {
    call();
  } catch (const std::exception& error) {
    LogError("Exception in {}.{} on {}: {}", component.Type().name, hook, component.Object().Path(),
             ExceptionText(error));
  } catch (...) {
    LogError("Exception in {}.{} on {}", component.Type().name, hook, component.Object().Path());
  }
}

}  // namespace

Scene::Scene() : m_Impl(std::make_unique<Impl>()) {
  LiveScenes().push_back(this);
}

Scene::~Scene() {
  m_Impl->asyncLoads.clear();
  // Destruction hooks may make new objects; after a few rounds what is left goes without hooks.
  constexpr int kRounds = 4;
  for (int round = 0; round < kRounds && !m_RootList.empty(); ++round) {
    std::vector<SceneObject*> roots = m_RootList;
    for (SceneObject* root : roots)
      DestroyNow(*root);
  }
  m_Tasks.Clear();
  for (std::vector<detail::ScheduleEntry>* list :
       {&m_Impl->firstFrame, &m_Impl->frame, &m_Impl->late, &m_Impl->pendingFrame, &m_Impl->pendingLate}) {
    list->clear();
  }
  for (SceneObject* root : m_RootList)
    delete root;
  m_RootList.clear();
  FreeGraveyard();
  std::erase(LiveScenes(), this);
}

Scene& Scene::Current() {
  if (LiveScenes().empty()) throw std::logic_error("No scene is running");
  return *LiveScenes().back();
}

bool Scene::HasCurrent() {
  return !LiveScenes().empty();
}

SceneObject& Scene::Instantiate(std::string_view templateName, SceneObject* parent,
                                const std::map<std::string, std::string, std::less<>>& params) {
  if (!m_Templates) {
    throw std::logic_error("The scene has no template library to make " + std::string(templateName));
  }
  return m_Templates->Instantiate(*this, templateName, parent, params);
}

SceneObject& Scene::Create(std::string name, SceneObject* parent) {
  if (parent && &parent->GetScene() != this)
    throw std::invalid_argument("The parent belongs to another scene");
  if (parent) RefuseDead(*parent, name);
  auto* object = new SceneObject(*this, std::move(name));
  object->m_Parent = parent;
  if (parent) {
    parent->m_ChildList.push_back(object);
    parent->MarkHierarchyChanged();
    object->m_ActiveInHierarchy = parent->m_ActiveInHierarchy;
    object->m_Destroying = parent->m_Destroying;
  } else {
    m_RootList.push_back(object);
  }
  ++m_ObjectCount;
  return *object;
}

SceneObject* Scene::Find(std::string_view nameOrPath) const {
  if (nameOrPath.find('/') != std::string_view::npos) {
    size_t slash = nameOrPath.find('/');
    std::string_view rootName = nameOrPath.substr(0, slash);
    for (SceneObject* root : m_RootList) {
      if (root->Name() != rootName || !root->ActiveInHierarchy()) continue;
      SceneObject* found = root->Find(nameOrPath.substr(slash + 1));
      if (found && found->ActiveInHierarchy()) return found;
    }
    return nullptr;
  }
  std::vector<SceneObject*> stack(m_RootList.rbegin(), m_RootList.rend());
  while (!stack.empty()) {
    SceneObject* object = stack.back();
    stack.pop_back();
    if (!object->ActiveInHierarchy()) continue;
    if (object->Name() == nameOrPath) return object;
    auto children = object->Children();
    stack.insert(stack.end(), children.rbegin(), children.rend());
  }
  return nullptr;
}

// Outside the destruction hooks a destroyed object takes nothing new: it would never be counted out or woken.
void Scene::RefuseDead(const SceneObject& object, std::string_view what) const {
  if (object.m_Dead && m_Impl->destroying == 0)
    throw std::invalid_argument("Cannot add " + std::string(what) + " to the destroyed " + object.Path());
}

// --- lifecycle ---

void Scene::Awaken(Component& component) {
  if (m_Impl->building > 0) {
    component.m_Awaiting = true;
    m_Impl->awaiting.push_back(&component);
    return;
  }
  if (component.m_Destroying || !component.Object().ActiveInHierarchy()) return;
  CreateComponent(component);
  if (component.m_Enabled && component.Object().ActiveInHierarchy()) EnableComponent(component);
}

void Scene::CreateComponent(Component& component) {
  if (component.m_Created || component.m_Destroying) return;
  component.m_Created = true;
  Guard(component, "OnCreate", [&] { component.OnCreate(); });
}

void Scene::EnableComponent(Component& component) {
  if (component.m_Live || component.m_Destroying || !component.m_Created) return;
  component.m_Live = true;
  // After the fields are bound: what a subtree's gatherers found before may read them differently now.
  component.Object().MarkHierarchyChanged();
  Guard(component, "OnEnable", [&] { component.OnEnable(); });
  if (component.m_Live) Schedule(component);
}

void Scene::DisableComponent(Component& component) {
  if (!component.m_Live) return;
  component.m_Live = false;
  component.Object().MarkHierarchyChanged();
  Unschedule(component);
  Guard(component, "OnDisable", [&] { component.OnDisable(); });
}

void Scene::Schedule(Component& component) {
  uint8_t hooks = component.Type().hooks;
  if (hooks == 0 || component.m_Scheduled || component.m_Asleep) return;
  component.m_Scheduled = true;
  detail::ScheduleEntry entry{&component, ++component.m_ScheduleGeneration};
  if (!component.m_Started) m_Impl->firstFrame.push_back(entry);
  if (hooks & ComponentType::eFrame) m_Impl->pendingFrame.push_back(entry);
  if (hooks & ComponentType::eLateFrame) m_Impl->pendingLate.push_back(entry);
}

void Scene::ScheduleWoken(Component& component) {
  uint8_t hooks = component.Type().hooks;
  if (hooks == 0 || component.m_Scheduled || component.m_Asleep) return;
  component.m_Scheduled = true;
  detail::ScheduleEntry entry{&component, ++component.m_ScheduleGeneration};
  if (!component.m_Started) m_Impl->firstFrame.push_back(entry);
  // The lists are in creation order: one woken while its list is walked, ahead of its turn, goes in at its
  // place and runs this frame, as it would have had it never slept.
  auto join = [&](std::vector<detail::ScheduleEntry>& list) {
    if (m_Impl->walking != &list || !component.m_Started) return false;
    if (list[m_Impl->walkAt].component->m_Serial >= component.m_Serial) return false;
    auto end = list.begin() + static_cast<std::ptrdiff_t>(m_Impl->walkCount);
    auto at = std::upper_bound(
        list.begin() + static_cast<std::ptrdiff_t>(m_Impl->walkAt) + 1, end, component.m_Serial,
        [](uint64_t serial, const detail::ScheduleEntry& e) { return serial < e.component->m_Serial; });
    list.insert(at, entry);
    ++m_Impl->walkCount;
    return true;
  };
  if ((hooks & ComponentType::eFrame) && !join(m_Impl->frame)) m_Impl->pendingFrame.push_back(entry);
  if ((hooks & ComponentType::eLateFrame) && !join(m_Impl->late)) m_Impl->pendingLate.push_back(entry);
}

void Scene::Unschedule(Component& component) {
  if (!component.m_Scheduled) return;
  component.m_Scheduled = false;
  m_Impl->frameDirty = true;
  m_Impl->unscheduled = true;
}

int Scene::ScheduledCount() const {
  auto count = [](const std::vector<detail::ScheduleEntry>& list) {
    return static_cast<int>(std::count_if(list.begin(), list.end(), Impl::Valid));
  };
  return count(m_Impl->frame) + count(m_Impl->late) + count(m_Impl->pendingFrame) +
         count(m_Impl->pendingLate);
}

void Scene::BeginBuilding() {
  ++m_Impl->building;
}

void Scene::EndBuilding() {
  if (--m_Impl->building > 0) return;
  std::vector<Component*> awaiting;
  std::swap(awaiting, m_Impl->awaiting);
  for (Component* component : awaiting)
    component->m_Awaiting = false;
  // OnCreate for all first, in creation order, so that each sees its neighbours' bound fields; then OnEnable.
  for (Component* component : awaiting) {
    if (!component->m_Destroying && component->Object().ActiveInHierarchy()) CreateComponent(*component);
  }
  for (Component* component : awaiting) {
    if (component->m_Created && component->m_Enabled && component->Object().ActiveInHierarchy()) {
      EnableComponent(*component);
    }
  }
}

void Scene::AbandonBuilding(SceneObject& partial) {
  std::vector<SceneObject*> subtree;
  partial.CollectSubtree(subtree);
  for (SceneObject* object : subtree) {
    for (Component* component : object->m_ComponentList) {
      component->m_Destroying = true;
      component->m_Awaiting = false;
    }
  }
  std::erase_if(m_Impl->awaiting, [](Component* component) { return component->m_Destroying; });
  DestroyNow(partial);
}

// --- destruction ---

void Scene::Destroy(SceneObject& object) {
  if (object.m_Destroying) return;
  object.m_Destroying = true;
  m_Impl->destroyObjects.emplace_back(&object);
}

void Scene::Destroy(Component& component) {
  if (component.m_Destroying) return;
  component.m_Destroying = true;
  m_Impl->destroyComponents.emplace_back(&component);
  if (component.m_Watching) component.OnObjectChanged();
}

void Scene::DestroyImmediate(SceneObject& object) {
  DestroyNow(object);
}

void Scene::DestroyImmediate(Component& component) {
  DestroyNow(component);
}

void Scene::DestroyNow(SceneObject& object) {
  if (object.m_Dead) return;
  std::vector<SceneObject*> subtree;
  object.CollectSubtree(subtree);
  for (SceneObject* member : subtree) {
    member->m_Destroying = true;
    member->m_Dead = true;
    for (Component* component : member->m_ComponentList)
      component->m_Destroying = true;
  }
  ++m_Impl->destroying;
  for (SceneObject* member : subtree) {
    for (size_t i = 0; i < member->m_ComponentList.size(); ++i)
      DisableComponent(*member->m_ComponentList[i]);
  }
  for (SceneObject* member : subtree) {
    for (size_t i = 0; i < member->m_ComponentList.size(); ++i) {
      Component& component = *member->m_ComponentList[i];
      component.StopAllTasks();
      if (component.m_Created && !component.m_Dead) {
        component.m_Dead = true;
        Guard(component, "OnDestroy", [&] { component.OnDestroy(); });
      }
    }
  }
  --m_Impl->destroying;
  object.Detach();
  m_Impl->deadObjects.emplace_back(&object);
  // Walk again: the hooks may have added children or components to the dying tree.
  subtree.clear();
  object.CollectSubtree(subtree);
  for (SceneObject* member : subtree) {
    member->m_Dead = true;
    member->m_ActiveInHierarchy = false;
    for (Component* component : member->m_ComponentList) {
      component->m_Destroying = true;
      component->m_Dead = true;
      component->m_Live = false;
      Unschedule(*component);
      component->StopAllTasks();
      component->MarkGone();
    }
    member->MarkGone();
    --m_ObjectCount;
  }
}

void Scene::DestroyNow(Component& component) {
  if (component.m_Dead || component.Object().m_Dead) return;
  component.m_Destroying = true;
  DisableComponent(component);
  component.StopAllTasks();
  component.m_Dead = true;
  if (component.m_Created) Guard(component, "OnDestroy", [&] { component.OnDestroy(); });
  auto& list = component.Object().m_ComponentList;
  list.erase(std::find(list.begin(), list.end(), &component));
  component.WatchObject(false);
  component.Object().MarkHierarchyChanged();
  Unschedule(component);
  component.StopAllTasks();
  component.MarkGone();
  m_Impl->deadComponents.emplace_back(&component);
}

void Scene::RunQueuedDestruction() {
  // Destruction hooks may queue more; walk by index.
  for (size_t i = 0; i < m_Impl->destroyComponents.size(); ++i) {
    if (Component* component = m_Impl->destroyComponents[i].Get()) DestroyNow(*component);
  }
  for (size_t i = 0; i < m_Impl->destroyObjects.size(); ++i) {
    if (SceneObject* object = m_Impl->destroyObjects[i].Get()) DestroyNow(*object);
  }
  m_Impl->destroyComponents.clear();
  m_Impl->destroyObjects.clear();
}

void Scene::CompactSchedules() {
  // Only an unschedule leaves an entry behind: a frame without one has nothing to drop.
  if (!m_Impl->unscheduled) return;
  m_Impl->unscheduled = false;
  auto drop = [](std::vector<detail::ScheduleEntry>& list) {
    std::erase_if(list, [](const detail::ScheduleEntry& e) { return !Impl::Valid(e); });
  };
  drop(m_Impl->firstFrame);
  drop(m_Impl->frame);
  drop(m_Impl->late);
  drop(m_Impl->pendingFrame);
  drop(m_Impl->pendingLate);
  m_Impl->frameDirty = false;
}

void Scene::FreeGraveyard() {
  // Freeing may run destructors that destroy more; repeat until nothing is left.
  while (!m_Impl->deadObjects.empty() || !m_Impl->deadComponents.empty()) {
    auto objects = std::move(m_Impl->deadObjects);
    auto components = std::move(m_Impl->deadComponents);
    m_Impl->deadObjects.clear();
    m_Impl->deadComponents.clear();
  }
}

// --- the frame ---

TweenRunner& Scene::Tweens() {
  return m_Impl->tweens;
}

void Scene::Frame(float unscaledSeconds) {
  m_InFrame = true;
  m_Time.BeginFrame(unscaledSeconds);
  // Web replies and the platform services' callbacks arrive before any component of the frame runs.
  Services::Update();
  RunSteps(FramePhase::eBeforeFrame);
  RunFirstFrames();
  RunFrameHooks(false);
  m_Tasks.ResumeFrameWaits();
  m_Impl->tweens.Update(m_Time);
  RunSteps(FramePhase::eAfterFrame);
  RunFrameHooks(true);
  RunSteps(FramePhase::eAfterLate);
  m_Tasks.ResumeEndOfFrameWaits();
  RunSteps(FramePhase::eEndOfFrame);
  RunQueuedDestruction();
  StepAsyncLoads();
  RunQueuedSceneLoad();
  RunQueuedDestruction();
  CompactSchedules();
  m_InFrame = false;
  FreeGraveyard();
  if (m_Impl->sceneReplaced) {
    m_Impl->sceneReplaced = false;
#ifdef __GLIBC__
    // The allocator keeps what a free gives back for the next allocations; the scene just freed is mostly
    // what the next one will not take, so it goes back to the system rather than staying resident.
    malloc_trim(0);
#endif
  }
}

void Scene::RunFirstFrames() {
  std::vector<detail::ScheduleEntry> queue;
  std::swap(queue, m_Impl->firstFrame);
  for (const detail::ScheduleEntry& entry : queue) {
    Component& component = *entry.component;
    if (!Impl::Valid(entry) || component.m_Started) continue;
    component.m_Started = true;
    if (component.Type().hooks & ComponentType::eFirstFrame) {
      Guard(component, "OnFirstFrame", [&] { component.OnFirstFrame(); });
    }
  }
}

namespace {
constexpr size_t kHooksAhead = 4;
constexpr size_t kCacheLine = 64;
}  // namespace

void Scene::RunFrameHooks(bool late) {
  std::vector<detail::ScheduleEntry>& list = late ? m_Impl->late : m_Impl->frame;
  std::vector<detail::ScheduleEntry>& pending = late ? m_Impl->pendingLate : m_Impl->pendingFrame;
  if (m_Impl->frameDirty) {
    std::erase_if(m_Impl->frame, [](const detail::ScheduleEntry& e) { return !Impl::Valid(e); });
    std::erase_if(m_Impl->late, [](const detail::ScheduleEntry& e) { return !Impl::Valid(e); });
    m_Impl->frameDirty = false;
  }
  if (!pending.empty()) {
    std::vector<detail::ScheduleEntry> incoming;
    std::swap(incoming, pending);
    std::erase_if(incoming, [](const detail::ScheduleEntry& e) { return !Impl::Valid(e); });
    auto bySerial = [](const detail::ScheduleEntry& a, const detail::ScheduleEntry& b) {
      return a.component->m_Serial < b.component->m_Serial;
    };
    std::stable_sort(incoming.begin(), incoming.end(), bySerial);
    size_t middle = list.size();
    list.insert(list.end(), incoming.begin(), incoming.end());
    std::inplace_merge(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(middle), list.end(),
                       bySerial);
  }
  // Hooks may schedule more (into the pending list) or unschedule (marks only): the list keeps its shape,
  // but for a woken component that joins the walk ahead of its turn.
  m_Impl->walking = &list;
  m_Impl->walkCount = list.size();
  for (size_t i = 0; i < m_Impl->walkCount; ++i) {
    m_Impl->walkAt = i;
    // The components lie apart in memory and are mostly cold by now: the next ones are asked for early, so
    // that their reads overlap this one's hook.
    if (i + kHooksAhead < m_Impl->walkCount) {
      const char* later = reinterpret_cast<const char*>(list[i + kHooksAhead].component);
      __builtin_prefetch(later);
      __builtin_prefetch(later + kCacheLine);  // where a derived component's own fields begin
    }
    // Its object too, once the component that names it has come in (a component queued for destruction
    // is still whole until the frame's end).
    if (i + kHooksAhead / 2 < m_Impl->walkCount) {
      const Component* next = list[i + kHooksAhead / 2].component;
      if (next->m_Scheduled) __builtin_prefetch(next->m_Object);
    }
    detail::ScheduleEntry entry = list[i];
    Component& component = *entry.component;
    if (!Impl::Valid(entry) || !component.m_Started) continue;
    if (late) {
      Guard(component, "OnLateFrame", [&] { component.OnLateFrame(); });
    } else {
      Guard(component, "OnFrame", [&] { component.OnFrame(); });
    }
  }
  m_Impl->walking = nullptr;
}

int Scene::AddFrameStep(FramePhase phase, std::function<void()> step) {
  int id = m_Impl->nextStepId++;
  m_Impl->steps.push_back({id, phase, std::move(step)});
  return id;
}

void Scene::RemoveFrameStep(int id) {
  for (auto& step : m_Impl->steps) {
    if (step.id == id) step.run = nullptr;  // erased after the walk
  }
}

void Scene::RunSteps(FramePhase phase) {
  auto& steps = m_Impl->steps;
  for (size_t i = 0; i < steps.size(); ++i) {
    if (steps[i].phase != phase || !steps[i].run) continue;
    std::function<void()> run = steps[i].run;
    try {
      run();
    } catch (const std::exception& error) {
      LogError("Exception in a frame step: {}", ExceptionText(error));
    } catch (...) {
      LogError("Exception in a frame step");
    }
  }
  std::erase_if(steps, [](const Impl::Step& step) { return !step.run; });
}

// --- the application ---

void Scene::SetFocus(bool focused) {
  if (m_Focused == focused) return;
  m_Focused = focused;
  detail::RaiseGuarded<bool>(OnFocusChanged, focused);
}

}  // namespace engine
