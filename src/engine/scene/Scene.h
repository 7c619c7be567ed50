#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "base/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Task.h"
#include "engine/scene/Time.h"

namespace engine {

class TemplateLibrary;
class TweenRunner;

// Where in a frame a registered step runs (see Scene::AddFrameStep).
enum class FramePhase {
  eBeforeFrame,  // before the components' OnFrame
  eAfterFrame,   // after OnFrame and the tasks' frame step: tweens and clips run here
  eAfterLate,    // after OnLateFrame: cameras and drawing
  eEndOfFrame,   // after the end-of-frame tasks, before destruction
};

// A scene that is loading in the background: see Scene::LoadSceneAsync.
struct SceneLoad {
  std::string name;
  float progress = 0;  // 0 .. 1
  bool done = false;
  bool failed = false;
};

// The live scene: the tree of objects, the frame loop, the clock, the tasks and scene loading. Objects are
// made here; destruction waits for the frame's end or happens at once, and in both cases the memory stays
// until the frame has ended, so code may destroy its own object and carry on.
//
// A frame: time advances; OnFirstFrame for components that have not had one; OnFrame; the tasks' frame step;
// OnLateFrame; end-of-frame tasks; queued destruction; a queued scene load; then the memory of destroyed
// things is freed.
class Scene {
 public:
  Scene();
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  // The scene that the game runs: the most recently made one that still lives.
  static Scene& Current();
  static bool HasCurrent();

  // --- objects ---
  SceneObject& Create(std::string name, SceneObject* parent = nullptr);
  std::span<SceneObject* const> Roots() const { return m_RootList; }
  // An object by name anywhere in the active scene (first in tree order), or by path from a root ("UI/Main").
  SceneObject* Find(std::string_view nameOrPath) const;
  // The first live component of a type in the whole scene, active objects only unless asked.
  template <class T>
  T* FindComponent(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> FindComponents(bool includeInactive = false) const;

  // Queues destruction for the end of the frame (a later Destroy of the same thing does nothing).
  void Destroy(SceneObject& object);
  void Destroy(Component& component);
  // Runs OnDisable and OnDestroy now and makes every Ref absent; the memory stays until the frame ends.
  void DestroyImmediate(SceneObject& object);
  void DestroyImmediate(Component& component);

  // Makes a template's objects under `parent` (null: as a root) through the scene's template library.
  SceneObject& Instantiate(std::string_view templateName, SceneObject* parent = nullptr,
                           const std::map<std::string, std::string, std::less<>>& params = {});

  // --- the frame ---
  // Runs one frame that took this many seconds of real time.
  void Frame(float unscaledSeconds);
  // Registers a step for every frame at a phase; returns an id for RemoveFrameStep.
  int AddFrameStep(FramePhase phase, std::function<void()> step);
  void RemoveFrameStep(int id);
  bool InFrame() const { return m_InFrame; }

  Time& GetTime() { return m_Time; }
  const Time& GetTime() const { return m_Time; }
  TaskScheduler& Tasks() { return m_Tasks; }
  // The scene's tweens, run after the components' OnFrame.
  TweenRunner& Tweens();
  std::mt19937& Random() { return m_Random; }
  void SeedRandom(uint32_t seed) { m_Random.seed(seed); }

  // --- the application ---
  // Raises OnFocusChanged with the new state when the window gains or loses focus.
  void SetFocus(bool focused);
  bool HasFocus() const { return m_Focused; }
  base::Event<bool> OnFocusChanged;
  void RequestQuit() { m_QuitRequested = true; }
  bool QuitRequested() const { return m_QuitRequested; }

  // --- scenes ---
  // Where scene templates come from (content/scenes/<name>.xml through the template library).
  void SetTemplates(TemplateLibrary* library) { m_Templates = library; }
  TemplateLibrary* Templates() const { return m_Templates; }
  // At the end of this frame: destroys every root that is not persistent and instantiates the named scene.
  void LoadScene(std::string name);
  // Builds the named scene over several frames next to the current one, then replaces it.
  std::shared_ptr<const SceneLoad> LoadSceneAsync(std::string name);
  const std::string& ActiveSceneName() const { return m_ActiveSceneName; }
  // Raised with the scene's name once a loaded scene has replaced the last one.
  base::Event<const std::string&> OnSceneLoaded;

  // Counts, for tests and the benchmark.
  int ObjectCount() const { return m_ObjectCount; }
  // Components in the per-frame lists.
  int ScheduledCount() const;

  // While a template is built, components wait for their hooks until every field is bound.
  void BeginBuilding();
  void EndBuilding();
  // Drops what a failed build made, without running any hook of it.
  void AbandonBuilding(SceneObject& partial);

 private:
  friend class SceneObject;
  friend class Component;
  struct Impl;

  void Awaken(Component& component);
  void CreateComponent(Component& component);
  void EnableComponent(Component& component);
  void DisableComponent(Component& component);
  void Schedule(Component& component);
  // Schedules a component that woke; one whose turn in the walk under way is still to come runs at it.
  void ScheduleWoken(Component& component);
  void Unschedule(Component& component);
  void RefuseDead(const SceneObject& object, std::string_view what) const;
  void DestroyNow(SceneObject& object);
  void DestroyNow(Component& component);
  void RunFirstFrames();
  void RunFrameHooks(bool late);
  void RunSteps(FramePhase phase);
  void RunQueuedDestruction();
  void RunQueuedSceneLoad();
  void StepAsyncLoads();
  void ReplaceScene(const std::string& name, SceneObject* built);
  void CompactSchedules();
  void FreeGraveyard();

  Time m_Time;
  TaskScheduler m_Tasks{m_Time};
  std::mt19937 m_Random{5489u};
  std::unique_ptr<Impl> m_Impl;
  std::vector<SceneObject*> m_RootList;  // owned, in order
  TemplateLibrary* m_Templates = nullptr;
  std::string m_ActiveSceneName;
  int m_ObjectCount = 0;
  uint64_t m_NextSerial = 1;
  bool m_InFrame = false;
  bool m_Focused = true;
  bool m_QuitRequested = false;
};

template <class T>
T* Scene::FindComponent(bool includeInactive) const {
  for (SceneObject* root : m_RootList) {
    if (T* found = root->GetComponentInChildren<T>(includeInactive)) return found;
  }
  return nullptr;
}

template <class T>
std::vector<T*> Scene::FindComponents(bool includeInactive) const {
  std::vector<T*> found;
  for (SceneObject* root : m_RootList) {
    std::vector<T*> more = root->GetComponentsInChildren<T>(includeInactive);
    found.insert(found.end(), more.begin(), more.end());
  }
  return found;
}

// One-line forms for the common calls, on the target's own scene.
inline void Destroy(SceneObject& object) {
  object.GetScene().Destroy(object);
}
inline void Destroy(Component& component) {
  component.GetScene().Destroy(component);
}
inline void DestroyImmediate(SceneObject& object) {
  object.GetScene().DestroyImmediate(object);
}
inline void DestroyImmediate(Component& component) {
  component.GetScene().DestroyImmediate(component);
}

}  // namespace engine
