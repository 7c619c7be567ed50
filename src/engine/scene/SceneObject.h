#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <glm/mat4x4.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Math.h"
#include "engine/scene/Ref.h"

namespace engine {

class Scene;

// A named node of the scene tree, with a transform, a layer, an active flag and components. It is made by
// the scene (Scene::Create, or by instantiating a template) and kept by Ref; it owns its children and its
// components.
class SceneObject final : public Trackable {
 public:
  ~SceneObject() override;

  const std::string& Name() const { return m_Name; }
  void SetName(std::string name) { m_Name = std::move(name); }
  // The names from the root down, joined by '/'.
  std::string Path() const;
  Scene& GetScene() const { return *m_Scene; }

  // --- hierarchy ---
  SceneObject* Parent() const { return m_Parent; }
  SceneObject& Root();
  std::span<SceneObject* const> Children() const { return m_ChildList; }
  int ChildCount() const { return static_cast<int>(m_ChildList.size()); }
  // Throws std::out_of_range outside 0 .. ChildCount() - 1.
  SceneObject& Child(int index) const;
  // A descendant by path of names, "Window/Title"; null when there is none.
  SceneObject* Find(std::string_view path) const;
  bool IsChildOf(const SceneObject& ancestor) const;
  // Moves this object under `parent` (null: to the scene's roots) as its last child. With keepWorldPose it
  // stays where it is in the world; otherwise its local pose is kept.
  void SetParent(SceneObject* parent, bool keepWorldPose = true);
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();

  // A number that grows whenever the tree under this object (itself included) changes shape: an object
  // added, removed, moved or re-ordered, switched on or off, a component added, removed, enabled or
  // disabled. Whoever keeps something gathered from a subtree (a canvas's ray targets) compares it to know
  // when to gather again. Moving or scaling an object does not count.
  uint64_t HierarchyVersion() const { return m_HierarchyVersion; }
  // Counts as a change of shape here and above, for a component whose setting changes what such a
  // gatherer would find (a graphic that stops taking pointers).
  void MarkHierarchyChanged();
  // The latest version handed out to any object: it grows with every change of shape anywhere.
  static uint64_t LatestHierarchyVersion();

  // --- activity ---
  bool ActiveSelf() const { return m_ActiveSelf; }
  bool ActiveInHierarchy() const { return m_ActiveInHierarchy; }
  void SetActive(bool active);
  // Destroyed, or waiting to be destroyed at the end of the frame.
  bool IsDestroying() const { return m_Destroying; }
  // Survives scene loads (roots only; a child goes with its root).
  bool IsPersistent() const { return m_Persistent; }
  void SetPersistent(bool persistent = true);

  int Layer() const { return m_Layer; }
  void SetLayer(int layer);
  void SetLayerRecursively(int layer);
  // A number that grows whenever any object's layer changes: whoever keeps objects sorted by layer (the
  // rays' lists) compares it to know when to sort again.
  static uint64_t LayerChanges();

  // --- components ---
  template <class T, class... Args>
  T& AddComponent(Args&&... args);
  // By registered class name; throws std::invalid_argument for an unknown or abstract class.
  Component& AddComponent(std::string_view typeName);
  // Of a class known by its type record; throws std::invalid_argument for an abstract class.
  Component& AddComponent(const ComponentType& type);
  std::span<Component* const> Components() const { return m_ComponentList; }

  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  // This object first, then its descendants depth first; inactive ones only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  // This object first, then its ancestors.
  template <class T>
  T* GetComponentInParent() const;

  // --- transform ---
  Vec3 LocalPosition() const { return m_LocalPosition; }
  Quat LocalRotation() const { return m_LocalRotation; }
  Vec3 LocalScale() const { return m_LocalScale; }
  Vec3 LocalEulerAngles() const { return m_LocalRotation.EulerAngles(); }
  void SetLocalPosition(Vec3 position);
  void SetLocalRotation(Quat rotation);
  void SetLocalScale(Vec3 scale);
  void SetLocalEulerAngles(Vec3 degrees) { SetLocalRotation(Quat::Euler(degrees)); }

  Vec3 Position() const;
  Quat Rotation() const;
  Vec3 EulerAngles() const { return Rotation().EulerAngles(); }
  // The world scale, ignoring any skew from rotated, unevenly scaled parents.
  Vec3 LossyScale() const;
  void SetPosition(Vec3 position);
  void SetRotation(Quat rotation);
  void SetEulerAngles(Vec3 degrees) { SetRotation(Quat::Euler(degrees)); }

  Vec3 Forward() const { return Rotation() * Vec3::Forward(); }
  Vec3 Right() const { return Rotation() * Vec3::Right(); }
  Vec3 Up() const { return Rotation() * Vec3::Up(); }
  void Translate(Vec3 offset, bool inWorld = false);
  void Rotate(Vec3 degrees, bool inWorld = false);
  // Turns the object so that its forward axis points at the target.
  void LookAt(Vec3 target, Vec3 up = Vec3::Up());

  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;
  Vec3 TransformDirection(Vec3 local) const { return Rotation() * local; }
  Vec3 InverseTransformDirection(Vec3 world) const { return Rotation().Inverse() * world; }
  const glm::mat4& LocalToWorld() const;
  glm::mat4 WorldToLocal() const;
  // A number that changes whenever the world placement (position, rotation or scale, its own or an
  // ancestor's, or the parent) may have changed, and only then: what is worked out from the world matrix can
  // be kept while it stays. Numbers are never reused, even across objects.
  uint64_t TransformVersion() const;

 private:
  friend class Scene;
  friend class Component;
  SceneObject(Scene& scene, std::string name);

  Component& Attach(Component* component, const ComponentType& type);
  void MarkWorldDirty();
  // Tells the components that watch this object (Component::WatchObject) of a change.
  void TellWatchers();
  void UpdateActiveInHierarchy(bool parentActive);
  std::vector<SceneObject*>& SiblingList();
  void Detach();
  void CollectSubtree(std::vector<SceneObject*>& out);

  Scene* m_Scene;
  std::string m_Name;
  SceneObject* m_Parent = nullptr;
  std::vector<SceneObject*> m_ChildList;    // owned, in sibling order
  std::vector<Component*> m_ComponentList;  // owned, in creation order

  Vec3 m_LocalPosition;
  Quat m_LocalRotation;
  Vec3 m_LocalScale = Vec3::One();
  mutable glm::mat4 m_World{1.0f};
  mutable bool m_WorldDirty = true;
  uint64_t m_TransformVersion;

  int m_Layer = kDefaultLayer;
  bool m_ActiveSelf = true;
  bool m_ActiveInHierarchy = true;
  bool m_Destroying = false;  // queued or done
  bool m_Dead = false;        // done
  bool m_Persistent = false;
  uint16_t m_Watchers = 0;  // components here that watch the object
  uint64_t m_HierarchyVersion = 0;
};

template <class T, class... Args>
T& SceneObject::AddComponent(Args&&... args) {
  return static_cast<T&>(Attach(new T(std::forward<Args>(args)...), TypeOf<T>()));
}

template <class T>
T* SceneObject::GetComponent() const {
  for (Component* component : m_ComponentList) {
    if (auto* found = dynamic_cast<T*>(component)) return found;
  }
  return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponents() const {
  std::vector<T*> found;
  for (Component* component : m_ComponentList) {
    if (auto* match = dynamic_cast<T*>(component)) found.push_back(match);
  }
  return found;
}

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !m_ActiveInHierarchy) return nullptr;
  if (T* own = GetComponent<T>()) return own;
  for (SceneObject* child : m_ChildList) {
    if (T* found = child->GetComponentInChildren<T>(includeInactive)) return found;
  }
  return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> found;
  if (!includeInactive && !m_ActiveInHierarchy) return found;
  found = GetComponents<T>();
  for (SceneObject* child : m_ChildList) {
    std::vector<T*> more = child->GetComponentsInChildren<T>(includeInactive);
    found.insert(found.end(), more.begin(), more.end());
  }
  return found;
}

template <class T>
T* SceneObject::GetComponentInParent() const {
  for (const SceneObject* object = this; object; object = object->m_Parent) {
    if (T* found = object->GetComponent<T>()) return found;
  }
  return nullptr;
}

template <class T>
T* Component::GetComponent() const {
  return m_Object->GetComponent<T>();
}

}  // namespace engine
