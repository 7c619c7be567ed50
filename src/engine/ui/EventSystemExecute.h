/*
 * Delivers one UI event to the components of an object that implement a given handler type, found
 * by dynamic_cast. GetEventHandler climbs the parents to the first object that would take the
 * event, Execute calls the handler there, and ExecuteHierarchy does the two in turn. The climb
 * ends at that object whatever its handlers do with the event.
 */
#pragma once

#include <exception>

#include "engine/scene/Component.h"
#include "engine/scene/ExceptionText.h"
#include "engine/scene/Log.h"
#include "engine/scene/SceneObject.h"

namespace engine::events {

namespace detail {
// A handler that throws is logged; the event goes on to the other handlers and the pointer's next events.
template <class F>
void Guarded(Component& component, F&& call) {
  try {
    call();
  } catch (const std::exception& error) {
    LogError("Exception in {} handling a UI event on {}: {}", component.Type().name,
             component.Object().Path(), ExceptionText(error));
  } catch (...) {
    LogError("Exception in {} handling a UI event on {}", component.Type().name, component.Object().Path());
  }
}

template <class Handler>
bool HasLiveHandler(const SceneObject& object) {
  // These tests match Execute's, so an object chosen here is one Execute will deliver to. An
  // inactive child is passed over and the climb goes on to its parent.
  if (!object.ActiveInHierarchy()) return false;
  for (Component* component : object.Components()) {
    if (component->Enabled() && !component->IsDestroying() && dynamic_cast<Handler*>(component)) return true;
  }
  return false;
}
}  // namespace detail

template <class Handler, class Data>
bool Execute(SceneObject* object, Data& data, void (Handler::*method)(Data&)) {
  if (!object || !object->ActiveInHierarchy()) return false;
  // A handler may add or remove components: walk a copy, and skip those that went away.
  std::vector<Ref<Component>> components(object->Components().begin(), object->Components().end());
  bool any = false;
  for (const Ref<Component>& ref : components) {
    Component* component = ref.Get();
    if (!component || !component->Enabled() || component->IsDestroying()) continue;
    // A handler that deactivates the object ends the delivery for the components after it.
    if (!component->Object().ActiveInHierarchy()) break;
    if (auto* handler = dynamic_cast<Handler*>(component)) {
      detail::Guarded(*component, [&] { (handler->*method)(data); });
      // Set even when the handler threw, since Guarded swallows the exception: the event counts as
      // delivered.
      any = true;
    }
  }
  return any;
}

template <class Handler>
SceneObject* GetEventHandler(SceneObject* object) {
  for (SceneObject* at = object; at; at = at->Parent()) {
    if (detail::HasLiveHandler<Handler>(*at)) return at;
  }
  return nullptr;
}

template <class Handler, class Data>
SceneObject* ExecuteHierarchy(SceneObject* object, Data& data, void (Handler::*method)(Data&)) {
  SceneObject* target = GetEventHandler<Handler>(object);
  if (target) Execute(target, data, method);
  return target;
}

}  // namespace engine::events
