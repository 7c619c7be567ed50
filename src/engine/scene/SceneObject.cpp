/*
 * Implements a node of the scene tree: its own pose, active flag and layer are stored, while the
 * world matrix and effective activity are derived through the parent chain. Pose changes go
 * through MarkWorldDirty, which flags the subtree, and LocalToWorld rebuilds a matrix only when it
 * is read. Activity runs down through UpdateActiveInHierarchy, while changes of shape are stamped
 * upwards by MarkHierarchyChanged. Three counters shared by all objects supply the version numbers
 * that callers compare.
 */
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <stdexcept>

#include <glm/gtc/matrix_inverse.hpp>

#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {
uint64_t s_HierarchyChanges = 0;
uint64_t s_TransformChanges = 0;
uint64_t s_LayerChanges = 0;
}  // namespace

SceneObject::SceneObject(Scene& scene, std::string name)
    : m_Scene(&scene), m_Name(std::move(name)), m_TransformVersion(++s_TransformChanges) {}

SceneObject::~SceneObject() {
  for (SceneObject* child : m_ChildList)
    delete child;
  for (Component* component : m_ComponentList)
    delete component;
}

std::string SceneObject::Path() const {
  std::string path = m_Name;
  for (const SceneObject* up = m_Parent; up; up = up->m_Parent)
    path = up->m_Name + "/" + path;
  return path;
}

SceneObject& SceneObject::Root() {
  SceneObject* object = this;
  while (object->m_Parent)
    object = object->m_Parent;
  return *object;
}

SceneObject& SceneObject::Child(int index) const {
  if (index < 0 || index >= ChildCount()) {
    throw std::out_of_range("Child " + std::to_string(index) + " of " + Path() + ", which has " +
                            std::to_string(ChildCount()));
  }
  return *m_ChildList[static_cast<size_t>(index)];
}

// Goes down one name at a time and takes the first match without going back: if two children are
// called Window and only the second holds Title, "Window/Title" gives null. An empty path gives
// this object.
SceneObject* SceneObject::Find(std::string_view path) const {
  const SceneObject* object = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view name = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    // Empty names are skipped, so "/A//B/" finds the same object as "A/B".
    if (name.empty()) continue;
    const SceneObject* next = nullptr;
    for (const SceneObject* child : object->m_ChildList) {
      if (child->m_Name == name) {
        next = child;
        break;
      }
    }
    if (!next) return nullptr;
    object = next;
  }
  return const_cast<SceneObject*>(object);
}

bool SceneObject::IsChildOf(const SceneObject& ancestor) const {
  for (const SceneObject* up = m_Parent; up; up = up->m_Parent) {
    if (up == &ancestor) return true;
  }
  return false;
}

std::vector<SceneObject*>& SceneObject::SiblingList() {
  return m_Parent ? m_Parent->m_ChildList : m_Scene->m_RootList;
}

// Writes one new number to this object and its ancestors: with the counter at 41, a change at
// A/B/C sets C, B and A to 42 and leaves C's siblings as they were.
void SceneObject::MarkHierarchyChanged() {
  uint64_t version = ++s_HierarchyChanges;
  for (SceneObject* at = this; at; at = at->m_Parent)
    at->m_HierarchyVersion = version;
}

uint64_t SceneObject::LatestHierarchyVersion() {
  return s_HierarchyChanges;
}

// Leaves the object in no list, so the caller has to place it again or dispose of it. SiblingList
// depends on m_Parent, which is therefore cleared last.
void SceneObject::Detach() {
  if (m_Parent) m_Parent->MarkHierarchyChanged();
  auto& siblings = SiblingList();
  auto it = std::find(siblings.begin(), siblings.end(), this);
  if (it != siblings.end()) siblings.erase(it);
  m_Parent = nullptr;
}

void SceneObject::SetParent(SceneObject* parent, bool keepWorldPose) {
  // A destroyed object is out of the tree already; its memory only waits for the frame's end.
  if (m_Dead || parent == m_Parent) return;
  if (parent && parent->m_Dead)
    throw std::invalid_argument("Cannot move " + Path() + " under the destroyed " + parent->Path());
  // IsChildOf does not count the object itself, hence the separate test. Either case would close a
  // loop that the walks along m_Parent never leave.
  if (parent && (parent == this || parent->IsChildOf(*this))) {
    throw std::invalid_argument("Cannot move " + Path() + " under itself (" + parent->Path() + ")");
  }
  if (parent && parent->m_Scene != m_Scene)
    throw std::invalid_argument("Cannot move " + Path() + " to another scene");
  // The world pose has to be read while the old parent is still in place. Position also brings the
  // matrix up to date, so that MarkWorldDirty below does not return early and keep the old version
  // number.
  Vec3 position = Position();
  Quat rotation = Rotation();
  Vec3 scale = LossyScale();
  Detach();
  m_Parent = parent;
  SiblingList().push_back(this);
  MarkHierarchyChanged();
  if (keepWorldPose) {
    Vec3 parentScale = parent ? parent->LossyScale() : Vec3::One();
    // World scale 6 under a parent scale of 2 gives local 3. Under a parent flattened to 0 no
    // local scale can restore the old one, so 0 is stored instead of an infinity.
    auto divide = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
    m_LocalScale = {divide(scale.x, parentScale.x), divide(scale.y, parentScale.y),
                    divide(scale.z, parentScale.z)};
    m_LocalRotation = parent ? (parent->Rotation().Inverse() * rotation).Normalized() : rotation;
    MarkWorldDirty();
    // This goes through the parent's full matrix, so the position takes skew into account, which
    // the scale and rotation above leave out.
    m_LocalPosition = parent ? parent->InverseTransformPoint(position) : position;
  }
  MarkWorldDirty();
  UpdateActiveInHierarchy(parent ? parent->m_ActiveInHierarchy : true);
}

int SceneObject::SiblingIndex() const {
  auto& siblings = const_cast<SceneObject*>(this)->SiblingList();
  return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void SceneObject::SetSiblingIndex(int index) {
  if (m_Dead) return;
  auto& siblings = SiblingList();
  int last = static_cast<int>(siblings.size()) - 1;
  index = std::clamp(index, 0, last);
  auto from = std::find(siblings.begin(), siblings.end(), this);
  auto to = siblings.begin() + index;
  // Rotating shifts only the objects in between and keeps their order: in A B C D, moving A to 2
  // gives B C A D, and moving D to 1 gives A D B C.
  if (from < to) {
    std::rotate(from, from + 1, to + 1);
  } else if (to < from) {
    std::rotate(to, from, from + 1);
  } else {
    return;
  }
  if (m_Parent) m_Parent->MarkHierarchyChanged();
}

void SceneObject::SetAsLastSibling() {
  SetSiblingIndex(static_cast<int>(SiblingList().size()) - 1);
}

void SceneObject::SetActive(bool active) {
  if (m_ActiveSelf == active) return;
  m_ActiveSelf = active;
  MarkHierarchyChanged();
  UpdateActiveInHierarchy(m_Parent ? m_Parent->m_ActiveInHierarchy : true);
}

// An unchanged result ends the walk here, since the children depend on this object only through
// m_ActiveInHierarchy.
void SceneObject::UpdateActiveInHierarchy(bool parentActive) {
  bool active = parentActive && m_ActiveSelf && !m_Dead;
  if (active == m_ActiveInHierarchy) return;
  m_ActiveInHierarchy = active;
  // Hooks may add components, deactivate this object again or move children, so walk by index and re-check.
  for (size_t i = 0; i < m_ComponentList.size(); ++i) {
    Component& component = *m_ComponentList[i];
    if (active) {
      if (!m_ActiveInHierarchy) break;
      if (component.m_Awaiting) continue;
      if (!component.m_Created) m_Scene->CreateComponent(component);
      if (component.m_Enabled && m_ActiveInHierarchy) m_Scene->EnableComponent(component);
    } else {
      if (m_ActiveInHierarchy) break;
      m_Scene->DisableComponent(component);
      // Tasks go on while a component is merely disabled, so switching the object off has to end
      // them separately.
      component.StopAllTasks();
    }
  }
  // A hook that moves a child would upset a walk over the list itself, so a copy is walked and
  // children that have left are passed over. They get the current flag, which a hook may have
  // flipped since.
  std::vector<SceneObject*> children = m_ChildList;
  for (SceneObject* child : children) {
    if (child->m_Parent == this) child->UpdateActiveInHierarchy(m_ActiveInHierarchy);
  }
}

void SceneObject::SetPersistent(bool persistent) {
  if (persistent && m_Parent) {
    LogWarning("Only a root object can outlive a scene load, not {}", Path());
    return;
  }
  m_Persistent = persistent;
}

void SceneObject::SetLayer(int layer) {
  if (m_Layer == layer) return;
  m_Layer = layer;
  ++s_LayerChanges;
  TellWatchers();
}

void SceneObject::SetLayerRecursively(int layer) {
  SetLayer(layer);
  for (SceneObject* child : m_ChildList)
    child->SetLayerRecursively(layer);
}

uint64_t SceneObject::LayerChanges() {
  return s_LayerChanges;
}

void SceneObject::TellWatchers() {
  if (m_Watchers == 0) return;
  // Walked by index: a hook only notes the change, but the list is the object's own.
  for (size_t i = 0; i < m_ComponentList.size(); ++i) {
    Component* component = m_ComponentList[i];
    if (component->m_Watching) component->OnObjectChanged();
  }
}

Component& SceneObject::AddComponent(std::string_view typeName) {
  const ComponentType* type = FindComponentType(typeName);
  if (!type) throw std::invalid_argument("No component class is called " + std::string(typeName));
  return AddComponent(*type);
}

Component& SceneObject::AddComponent(const ComponentType& type) {
  if (!type.create) throw std::invalid_argument("The component class " + type.name + " is abstract");
  return Attach(type.create(), type);
}

Component& SceneObject::Attach(Component* component, const ComponentType& type) {
  if (m_Dead) {
    // Attach owns the component from the moment it is passed in, so a refused one is freed on the
    // way out of this block. RefuseDead must not return: the lines below would go on with a freed
    // component.
    std::unique_ptr<Component> refused(component);
    m_Scene->RefuseDead(*this, "a " + type.name);
  }
  component->m_Object = this;
  component->m_Type = &type;
  component->m_Serial = m_Scene->m_NextSerial++;
  m_ComponentList.push_back(component);
  MarkHierarchyChanged();
  if (m_Destroying) component->m_Destroying = true;
  m_Scene->Awaken(*component);
  return *component;
}

void SceneObject::CollectSubtree(std::vector<SceneObject*>& out) {
  out.push_back(this);
  for (SceneObject* child : m_ChildList)
    child->CollectSubtree(out);
}

// --- transform ---

void SceneObject::MarkWorldDirty() {
  if (m_WorldDirty) return;  // a clean object has clean ancestors, so a dirty one has dirty descendants
  m_WorldDirty = true;
  m_TransformVersion = ++s_TransformChanges;
  TellWatchers();
  for (SceneObject* child : m_ChildList)
    child->MarkWorldDirty();
}

void SceneObject::SetLocalPosition(Vec3 position) {
  m_LocalPosition = position;
  MarkWorldDirty();
}

void SceneObject::SetLocalRotation(Quat rotation) {
  m_LocalRotation = rotation.Normalized();
  MarkWorldDirty();
}

void SceneObject::SetLocalScale(Vec3 scale) {
  m_LocalScale = scale;
  MarkWorldDirty();
}

const glm::mat4& SceneObject::LocalToWorld() const {
  if (m_WorldDirty) {
    glm::mat4 local = TrsMatrix(m_LocalPosition, m_LocalRotation, m_LocalScale);
    // The recursion cleans the parent first, which upholds the rule that a clean object has clean
    // ancestors. Without rotation, a parent at x 10 with scale 2 and a local x of 3 give a world x
    // of 10 + 2 * 3 = 16.
    m_World = m_Parent ? m_Parent->LocalToWorld() * local : local;
    m_WorldDirty = false;
  }
  return m_World;
}

uint64_t SceneObject::TransformVersion() const {
  // A change marks the object dirty only when it was clean: the matrix is brought up to date here so that
  // the next change, whatever it is, gives a new number.
  LocalToWorld();
  return m_TransformVersion;
}

glm::mat4 SceneObject::WorldToLocal() const {
  return glm::inverse(LocalToWorld());
}

Vec3 SceneObject::Position() const {
  const glm::mat4& world = LocalToWorld();
  return {world[3].x, world[3].y, world[3].z};
}

// Built from the stored quaternions rather than from the matrix, where scale and skew are mixed
// into the axes.
Quat SceneObject::Rotation() const {
  return m_Parent ? (m_Parent->Rotation() * m_LocalRotation).Normalized() : m_LocalRotation;
}

Vec3 SceneObject::LossyScale() const {
  return m_Parent ? Scale(m_Parent->LossyScale(), m_LocalScale) : m_LocalScale;
}

void SceneObject::SetPosition(Vec3 position) {
  SetLocalPosition(m_Parent ? m_Parent->InverseTransformPoint(position) : position);
}

void SceneObject::SetRotation(Quat rotation) {
  SetLocalRotation(m_Parent ? m_Parent->Rotation().Inverse() * rotation : rotation);
}

// A local offset is turned by the object's rotation but not scaled: an offset of length 1 moves it
// 1 world unit even at scale 2.
void SceneObject::Translate(Vec3 offset, bool inWorld) {
  SetPosition(Position() + (inWorld ? offset : TransformDirection(offset)));
}

void SceneObject::Rotate(Vec3 degrees, bool inWorld) {
  Quat turn = Quat::Euler(degrees);
  // Multiplied on the left, the turn is about the world's axes; on the right, about the object's
  // own.
  if (inWorld) {
    SetRotation(turn * Rotation());
  } else {
    SetLocalRotation(m_LocalRotation * turn);
  }
}

void SceneObject::LookAt(Vec3 target, Vec3 up) {
  Vec3 direction = target - Position();
  // A target at the object's own position gives no direction, so the rotation is kept.
  if (direction.SqrMagnitude() == 0) return;
  SetRotation(Quat::LookRotation(direction, up));
}

Vec3 SceneObject::TransformPoint(Vec3 local) const {
  glm::vec4 world = LocalToWorld() * glm::vec4(local.x, local.y, local.z, 1.0f);
  return {world.x, world.y, world.z};
}

Vec3 SceneObject::InverseTransformPoint(Vec3 world) const {
  glm::vec4 local = WorldToLocal() * glm::vec4(world.x, world.y, world.z, 1.0f);
  return {local.x, local.y, local.z};
}

}  // namespace engine
