/*
 * Puts selector rings on targets and takes them away again, with one map per colour keyed by the
 * target's address. Both add methods go through Add and the disable methods end in
 * DisableReticlesFromList, so the maps decide which targets count as ringed.
 */
#include "battle/screens/SelectorController.h"

#include <algorithm>

#include "app/caches/SovoPrefabLoader.h"
#include "app/tutorial/TutorialManager.h"
#include "battle/control/indicators/SelectorAnimator.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

TORV_COMPONENT(SelectorController);
TORV_COMPONENT(ReticleController);

namespace {

constexpr const char* kRedRing = "Prefabs/SelectorRed";
constexpr const char* kGreenRing = "Prefabs/Selector";
constexpr int kTutorialLootSubStep = 608;
constexpr int kTutorialSkillSubStep = 610;

}  // namespace

void SelectorController::Add(RingMap& rings, const char* templatePath, engine::SceneObject& target) {
  if (rings.contains(&target)) return;
  engine::SceneObject* ring =
      SovoPrefabLoader::GetPrefab(templatePath, {}, engine::Quat::Identity(), &Object());
  // Nothing is recorded when no ring was made, so a later call for the same target tries again.
  if (!ring) return;
  auto* animator = ring->GetComponent<SelectorAnimator>();
  if (!animator) animator = &ring->AddComponent<SelectorAnimator>();
  animator->SetTarget(&target);
  rings.insert_or_assign(&target, engine::Ref<SelectorAnimator>(animator));
}

void SelectorController::AddRedTarget(engine::SceneObject& target) {
  if (const TutorialManager* tutorial = TutorialManager::Instance()) {
    // Red rings are withheld during these tutorial sub-steps; green ones have no such check.
    if (tutorial->CurSubStep() == kTutorialLootSubStep || tutorial->IsInSubStep(kTutorialSkillSubStep))
      return;
  }
  Add(m_RedSelectors, kRedRing, target);
}

void SelectorController::AddGreenTarget(engine::SceneObject& target) {
  Add(m_GreenSelectors, kGreenRing, target);
}

void SelectorController::DisableReticlesFromList(RingMap& rings,
                                                 const std::vector<engine::SceneObject*>* keep) {
  // Keys are gathered first and erased after the loop, so the map doesn't change while it is being
  // walked. With rings on A, B and C and B kept, gone holds A and C.
  std::vector<engine::SceneObject*> gone;
  for (auto& [target, ring] : rings) {
    if (keep && std::find(keep->begin(), keep->end(), target) != keep->end()) continue;
    // A ring that is already null skips the teardown, but its entry is still erased, which lets
    // Add ring that target again.
    if (ring) {
      ring->SetTarget(nullptr);
      engine::Destroy(ring->Object());
    }
    gone.push_back(target);
  }
  for (engine::SceneObject* target : gone)
    rings.erase(target);
}

void SelectorController::DisableRedReticles(const std::vector<engine::SceneObject*>* keep) {
  DisableReticlesFromList(m_RedSelectors, keep);
}

void SelectorController::DisableGreenReticles(const std::vector<engine::SceneObject*>* keep) {
  DisableReticlesFromList(m_GreenSelectors, keep);
}

void SelectorController::DisableAllReticles(const std::vector<engine::SceneObject*>* keep) {
  DisableRedReticles(keep);
  DisableGreenReticles(keep);
}
