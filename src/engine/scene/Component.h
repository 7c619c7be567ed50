#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "engine/scene/Ref.h"
#include "engine/scene/Task.h"

namespace engine {

class Component;
class Fields;
class Scene;
class SceneObject;
class Time;

// What the scene knows of a component class: its name, how to make one, and which per-frame hooks it
// overrides (only those cost anything per frame). A class is the game's or the engine's.
struct ComponentType {
  enum Hook : uint8_t { eFirstFrame = 1, eFrame = 2, eLateFrame = 4 };

  std::string name;
  Component* (*create)() = nullptr;  // null for abstract classes
  uint8_t hooks = 0;
  bool isGame = true;
};

// Part of a scene object that does something: a screen, a widget, a building, a renderer.
//
// Hooks, in order: OnCreate (inside the add or instantiate call, after fields are bound; postponed while the
// object is inactive), OnEnable, OnFirstFrame (before its first OnFrame), OnFrame, OnLateFrame (after every
// OnFrame), OnDisable, OnDestroy. Among components they run in creation order. An exception out of a hook is
// logged and the frame goes on.
class Component : public Trackable {
 public:
  Component() = default;
  ~Component() override;

  SceneObject& Object() const { return *m_Object; }
  Scene& GetScene() const;
  const Time& GetTime() const;
  const std::string& Name() const;
  const ComponentType& Type() const { return *m_Type; }

  bool Enabled() const { return m_Enabled; }
  void SetEnabled(bool enabled);
  // Enabled, and its object active in the hierarchy.
  bool IsActiveAndEnabled() const;
  // Destroyed, or waiting to be destroyed at the end of the frame.
  bool IsDestroying() const { return m_Destroying; }

  template <class T>
  T* GetComponent() const;

  // Takes the component off the scene's frame lists until Wake: OnFrame and OnLateFrame stop running,
  // whatever happens to it meanwhile (disabled and enabled again, it still sleeps). For a component whose
  // per-frame hooks have nothing to do most of the time: asleep it costs nothing a frame. One that sleeps
  // before its first frame has OnFirstFrame when it wakes, before its first OnFrame. Among the components
  // that run, the order stays the order of creation.
  void Sleep();
  void Wake();
  bool Asleep() const { return m_Asleep; }

  // While the component watches its object, OnObjectChanged tells it when the object's world placement may
  // have changed (its own, an ancestor's, or a new parent), when the object's layer changed, and when the
  // component itself was queued for destruction. A placement change is told when the object's world
  // placement had been read since the last one (one read, of anything's, clears it): a second move before
  // anybody reads the placement again is not told again. The hook is called inside the setter: it notes the
  // change for later and does nothing to the scene.
  void WatchObject(bool watch);
  bool WatchesObject() const { return m_Watching; }

  // Runs the task's first step now; see Task.
  TaskId StartTask(Task task);
  void StopTask(TaskId id);
  void StopAllTasks();
  bool IsRunning(TaskId id) const;

  // Names the fields and actions that templates bind, clones copy and callers reach by name. Overrides call
  // their base class's Describe first.
  virtual void Describe(Fields& fields);

  virtual void OnCreate() {}
  virtual void OnEnable() {}
  virtual void OnFirstFrame() {}
  virtual void OnFrame() {}
  virtual void OnLateFrame() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnObjectChanged() {}

 private:
  friend class Scene;
  friend class SceneObject;
  friend class TaskScheduler;

  SceneObject* m_Object = nullptr;
  const ComponentType* m_Type = nullptr;
  uint64_t m_Serial = 0;  // creation order
  int m_TaskCount = 0;
  bool m_Enabled = true;
  bool m_Created = false;     // OnCreate has run
  bool m_Live = false;        // OnEnable has run without a matching OnDisable
  bool m_Started = false;     // OnFirstFrame has run
  bool m_Destroying = false;  // destruction is under way or queued
  bool m_Dead = false;        // destroyed
  bool m_Awaiting = false;    // made while a template is being built: hooks wait until its fields are bound
  bool m_Scheduled = false;   // in the scene's per-frame lists
  bool m_Asleep = false;      // kept off the per-frame lists by Sleep
  bool m_Watching = false;    // counted in its object's watchers
  uint32_t m_ScheduleGeneration = 0;
};

namespace detail {

// Whether T overrides a hook. A hook that T redeclares with less access is not visible here, and counts as
// overridden.
template <class T>
constexpr uint8_t HooksOf() {
  uint8_t hooks = 0;
  if constexpr (!requires { &T::OnFirstFrame; }) {
    hooks |= ComponentType::eFirstFrame;
  } else if constexpr (!std::is_same_v<decltype(&T::OnFirstFrame), void (Component::*)()>) {
    hooks |= ComponentType::eFirstFrame;
  }
  if constexpr (!requires { &T::OnFrame; }) {
    hooks |= ComponentType::eFrame;
  } else if constexpr (!std::is_same_v<decltype(&T::OnFrame), void (Component::*)()>) {
    hooks |= ComponentType::eFrame;
  }
  if constexpr (!requires { &T::OnLateFrame; }) {
    hooks |= ComponentType::eLateFrame;
  } else if constexpr (!std::is_same_v<decltype(&T::OnLateFrame), void (Component::*)()>) {
    hooks |= ComponentType::eLateFrame;
  }
  return hooks;
}

std::string TypeNameOf(const std::type_info& info);
void RegisterComponentType(ComponentType& type);

}  // namespace detail

// The type record of a component class; complete once the class is registered with TORV_COMPONENT.
template <class T>
ComponentType& TypeOf() {
  static_assert(std::is_base_of_v<Component, T>);
  static ComponentType type = [] {
    ComponentType made;
    made.name = detail::TypeNameOf(typeid(T));
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
      made.create = []() -> Component* { return new T(); };
    }
    made.hooks = detail::HooksOf<T>();
    return made;
  }();
  return type;
}

template <class T>
bool RegisterComponent(bool isGame) {
  ComponentType& type = TypeOf<T>();
  type.isGame = isGame;
  detail::RegisterComponentType(type);
  return true;
}

// The registered class of that name, or null.
const ComponentType* FindComponentType(std::string_view name);

}  // namespace engine

#define TORV_CONCAT_INNER(a, b) a##b
#define TORV_CONCAT(a, b) TORV_CONCAT_INNER(a, b)
// Registers a game component class by name, for templates and clones: `TORV_COMPONENT(HarbourPanel);`
#define TORV_COMPONENT(T)                                                        \
  [[maybe_unused]] static const bool TORV_CONCAT(torv_component_, __COUNTER__) = \
      ::engine::RegisterComponent<T>(true)
// The same for the engine's own component classes.
#define TORV_ENGINE_COMPONENT(T)                                                 \
  [[maybe_unused]] static const bool TORV_CONCAT(torv_component_, __COUNTER__) = \
      ::engine::RegisterComponent<T>(false)
