#pragma once

#include <vector>

#include "base/OrderedMap.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class SceneObject;
}
class SelectorAnimator;

// The selector rings over the monsters that may be chosen as a target: green over allies, red over enemies,
// at most one of each colour on a target.
class SelectorController : public engine::Component {
 public:
  using RingMap = base::OrderedMap<engine::SceneObject*, engine::Ref<SelectorAnimator>>;

  void AddRedTarget(engine::SceneObject& target);
  void AddGreenTarget(engine::SceneObject& target);
  // Remove the rings of one or both colours, except those on the kept targets.
  void DisableRedReticles(const std::vector<engine::SceneObject*>* keep);
  void DisableGreenReticles(const std::vector<engine::SceneObject*>* keep);
  void DisableAllReticles(const std::vector<engine::SceneObject*>* keep);
  static void DisableReticlesFromList(RingMap& rings, const std::vector<engine::SceneObject*>* keep);

  const RingMap& RedSelectors() const { return m_RedSelectors; }
  const RingMap& GreenSelectors() const { return m_GreenSelectors; }

 private:
  void Add(RingMap& rings, const char* templatePath, engine::SceneObject& target);

  RingMap m_RedSelectors;
  RingMap m_GreenSelectors;
};

// The reticle layer of the battle screen. It keeps its place in the layout, but the selector rings do its
// work: its operations change nothing.
class ReticleController : public engine::Component {
 public:
  void AddRedTarget(engine::SceneObject& target) { (void)target; }
  void AddGreenTarget(engine::SceneObject& target) { (void)target; }
  void DisableTarget(engine::SceneObject& target) { (void)target; }
  void DisableRedReticles(const std::vector<engine::SceneObject*>* keep) { (void)keep; }
  void DisableGreenReticles(const std::vector<engine::SceneObject*>* keep) { (void)keep; }
  void DisableAllReticles(const std::vector<engine::SceneObject*>* keep) { (void)keep; }
};
