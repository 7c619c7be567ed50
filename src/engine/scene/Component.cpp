/*
 * Keeps one table of component classes by short name, and carries out a component's own state
 * changes. The registration macros fill the table from static initialisers, and lookups by name
 * read it later. Enabling, sleeping and waking set the component's flag first, then call the scene
 * only if its other flags allow; tasks go to the scene's scheduler.
 */
#include "engine/scene/Component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <map>
#include <memory>

#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/templates/Fields.h"

namespace engine {

namespace {

// A function-local static is built on first use, so registrations from other source files' static
// initialisers find it ready. The transparent comparator lets a string_view be looked up without
// making a string.
std::map<std::string, ComponentType*, std::less<>>& Registry() {
  static std::map<std::string, ComponentType*, std::less<>> registry;
  return registry;
}

}  // namespace

namespace detail {

std::string TypeNameOf(const std::type_info& info) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> demangled(
      abi::__cxa_demangle(info.name(), nullptr, nullptr, &status), std::free);
  std::string name = status == 0 && demangled ? demangled.get() : info.name();
  // Class names are unique without their namespaces; templates and scripts use the short form.
  if (name.find('<') == std::string::npos) {
    // "engine::Scroll" becomes "Scroll". Template names stay whole, because the last "::" may lie
    // inside an argument: "Box<game::Item>" would be cut to "Item>".
    if (size_t colon = name.rfind("::"); colon != std::string::npos) name.erase(0, colon + 2);
  }
  return name;
}

void RegisterComponentType(ComponentType& type) {
  // Registering the same record again is harmless; a different class with a taken name is logged
  // and the first one stays.
  auto [it, added] = Registry().try_emplace(type.name, &type);
  if (!added && it->second != &type) LogError("Two component classes are registered as {}", type.name);
}

}  // namespace detail

const ComponentType* FindComponentType(std::string_view name) {
  auto& registry = Registry();
  auto it = registry.find(name);
  return it == registry.end() ? nullptr : it->second;
}

Component::~Component() = default;

Scene& Component::GetScene() const {
  return m_Object->GetScene();
}

const Time& Component::GetTime() const {
  return m_Object->GetScene().GetTime();
}

const std::string& Component::Name() const {
  return m_Object->Name();
}

bool Component::IsActiveAndEnabled() const {
  return m_Enabled && m_Object->ActiveInHierarchy() && !m_Destroying;
}

void Component::SetEnabled(bool enabled) {
  if (m_Enabled == enabled) return;
  m_Enabled = enabled;
  m_Object->MarkHierarchyChanged();
  // Here only the flag changes; no enable or disable reaches the scene.
  if (m_Destroying || !m_Created || !m_Object->ActiveInHierarchy()) return;
  if (enabled) {
    GetScene().EnableComponent(*this);
  } else {
    GetScene().DisableComponent(*this);
  }
}

void Component::Sleep() {
  if (m_Asleep) return;
  m_Asleep = true;
  if (m_Scheduled) GetScene().Unschedule(*this);
}

void Component::Wake() {
  if (!m_Asleep) return;
  m_Asleep = false;
  // A component woken while disabled only loses its sleep flag.
  if (m_Live && !m_Destroying) GetScene().ScheduleWoken(*this);
}

void Component::WatchObject(bool watch) {
  // Repeated calls must not count twice, since the object holds a plain count of watchers.
  if (m_Watching == watch) return;
  m_Watching = watch;
  if (watch) {
    ++m_Object->m_Watchers;
  } else {
    --m_Object->m_Watchers;
  }
}

TaskId Component::StartTask(Task task) {
  // The component's own enabled flag is not checked, so a disabled one can still start tasks.
  if (m_Destroying || !m_Object->ActiveInHierarchy()) {
    LogWarning("A task of {} on {} was not started: its object is inactive or destroyed", Type().name,
               m_Object->Path());
    return {};
  }
  return GetScene().Tasks().Start(*this, std::move(task));
}

void Component::StopTask(TaskId id) {
  GetScene().Tasks().Stop(id);
}

void Component::StopAllTasks() {
  GetScene().Tasks().StopAll(*this);
}

bool Component::IsRunning(TaskId id) const {
  return GetScene().Tasks().IsRunning(id);
}

void Component::Describe(Fields&) {}

}  // namespace engine
