#pragma once

// The scene's inner state, shared by the files that implement Scene; nothing outside them includes this.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Event.h"
#include "engine/scene/ExceptionText.h"
#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenRunner.h"

namespace engine {

namespace detail {

// A component in a per-frame list. The entry is stale once the component leaves the list or enters it again.
struct ScheduleEntry {
  Component* component;
  uint32_t generation;
};

// Raises a scene event; an exception out of a handler is logged and the rest still run.
template <class... Args>
void RaiseGuarded(base::Event<Args...>& event, Args... args) {
  try {
    event.Raise(args...);
  } catch (const std::exception& error) {
    LogError("Exception in a scene event handler: {}", ExceptionText(error));
  } catch (...) {
    LogError("Exception in a scene event handler");
  }
}

}  // namespace detail

struct Scene::Impl {
  std::vector<detail::ScheduleEntry> firstFrame;
  std::vector<detail::ScheduleEntry> frame;
  std::vector<detail::ScheduleEntry> late;
  std::vector<detail::ScheduleEntry> pendingFrame;
  std::vector<detail::ScheduleEntry> pendingLate;
  bool frameDirty = false;  // the frame and late lists hold entries unscheduled since they were swept
  // The walk of the frame or late list under way (null between walks): the entry being run, and the
  // entries it runs.
  std::vector<detail::ScheduleEntry>* walking = nullptr;
  size_t walkAt = 0;
  size_t walkCount = 0;
  bool unscheduled = false;  // some list does, since the frame's end swept them all

  std::vector<Component*> awaiting;  // made during a build, in creation order
  int building = 0;
  int destroying = 0;  // destruction hooks are running; what they add to the dying tree dies with it

  std::vector<Ref<SceneObject>> destroyObjects;
  std::vector<Ref<Component>> destroyComponents;
  std::vector<std::unique_ptr<SceneObject>> deadObjects;
  std::vector<std::unique_ptr<Component>> deadComponents;
  bool sceneReplaced = false;  // the frame's end hands the old scene's freed memory back to the system

  struct Step {
    int id;
    FramePhase phase;
    std::function<void()> run;
  };
  std::vector<Step> steps;
  int nextStepId = 1;

  TweenRunner tweens;

  std::optional<std::string> queuedLoad;
  struct AsyncLoad {
    std::shared_ptr<SceneLoad> state;
    Ref<SceneObject> holder;
    int built = 0;
    int total = 0;
  };
  // Shared: a hook run by one load's step may start another, and the list grows under the walk.
  std::vector<std::shared_ptr<AsyncLoad>> asyncLoads;

  static bool Valid(const detail::ScheduleEntry& entry) {
    return entry.component->m_Scheduled && entry.component->m_ScheduleGeneration == entry.generation;
  }
};

}  // namespace engine
