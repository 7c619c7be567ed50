// Copying a live subtree with every described field, references inside it remapped to the copies.

#include <stdexcept>
#include <unordered_map>

#include "engine/scene/Scene.h"
#include "engine/templates/Fields.h"
#include "engine/templates/TemplateLibrary.h"

namespace engine {

namespace {

// Pairs each original object and component with its copy. Anything not in the map is returned
// unchanged, so a reference that leaves the subtree still points at the same target.
class SubtreeMap : public CloneMap {
 public:
  void Add(Trackable* original, Trackable* copy) { m_Copies[original] = copy; }
  Trackable* Map(Trackable* original) const override {
    auto it = m_Copies.find(original);
    return it == m_Copies.end() ? original : it->second;
  }
  using CloneMap::Map;

 private:
  std::unordered_map<Trackable*, Trackable*> m_Copies;
};

struct ComponentPair {
  Component* original;
  Component* copy;
};

// Builds the objects and bare components, parents before children, and only records the component
// pairs; their described fields are left to Clone.
SceneObject& CopyObjects(Scene& scene, SceneObject& original, SceneObject* parent, SubtreeMap& map,
                         std::vector<ComponentPair>& components, SceneObject*& top) {
  // Taken first: the copy may be going under the original itself.
  std::vector<SceneObject*> children(original.Children().begin(), original.Children().end());
  SceneObject& copy = scene.Create(original.Name(), parent);
  // Set at the first object, before any recursion, so that Clone can abandon a half-built copy if
  // a later step throws.
  if (!top) top = &copy;
  map.Add(&original, &copy);
  copy.SetLayer(original.Layer());
  copy.SetLocalPosition(original.LocalPosition());
  copy.SetLocalRotation(original.LocalRotation());
  copy.SetLocalScale(original.LocalScale());
  copy.SetActive(original.ActiveSelf());
  for (Component* component : original.Components()) {
    Component& made = copy.AddComponent(component->Type());
    made.SetEnabled(component->Enabled());
    map.Add(component, &made);
    components.push_back({component, &made});
  }
  for (SceneObject* child : children)
    CopyObjects(scene, *child, &copy, map, components, top);
  return copy;
}

}  // namespace

SceneObject& Clone(SceneObject& original, SceneObject* parent) {
  Scene& scene = original.GetScene();
  SubtreeMap map;
  std::vector<ComponentPair> components;
  scene.BeginBuilding();
  SceneObject* copy = nullptr;
  try {
    // Without a parent the copy stands where the original stands in the world.
    CopyObjects(scene, original, parent, map, components, copy);
    // An original at local x 2 under a plain parent at x 10 gives a copy at x 12; with a parent
    // given, the local values stay.
    if (!parent) {
      copy->SetLocalPosition(original.Position());
      copy->SetLocalRotation(original.Rotation());
      copy->SetLocalScale(original.LossyScale());
    }
    copy->SetName(original.Name() + "(Clone)");
    // Runs once the whole tree is mapped, so a component can refer to one that was copied after
    // it.
    for (const ComponentPair& pair : components) {
      Fields to = Describe(*pair.copy);
      Fields from = Describe(*pair.original);
      detail::CopyDescribed(to, from, map);
    }
  } catch (...) {
    // Still null if creating the first object threw. Building is ended on this path too, to match
    // BeginBuilding.
    if (copy) scene.AbandonBuilding(*copy);
    scene.EndBuilding();
    throw;
  }
  scene.EndBuilding();
  return *copy;
}

}  // namespace engine
