/*
 * Links a monster's battle data to the model that shows it. FindModelParts collects the model's
 * parts once they exist, and OnFrame retries it until then. RegisterMonsterInfo brings in the
 * battle side and subscribes to its events, which lead to effects on the model root. The look-at
 * methods offer points and directions taken from the mesh and the monster, with fallbacks while
 * either is absent.
 */
#include "battle/agents/ModelStateController.h"

#include <random>

#include "battle/agents/SovoAILibOstraAgent.h"
#include "battle/agents/SovoAILibOstraAgentModelRoot.h"
#include "battle/control/ATBMonsterInfo.h"
#include "collection/model/MonBuff.h"
#include "engine/graphics/Color.h"
#include "engine/graphics/Renderer.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace {

constexpr float kSeedRange = 10.0f;
constexpr float kSmoothPanHeight = 1.0f;
const char* const kCenterName = "centerTransform";
const engine::Color kAllyOutline{0, 1, 0, 1};
const engine::Color kEnemyOutline{1, 0, 0, 1};

}  // namespace

void ModelStateController::OnCreate() {
  std::uniform_real_distribution<float> draw(0.0f, kSeedRange);
  // A draw from the scene's own generator, from 0 up to 10, used by SeededTime.
  rSeed = draw(GetScene().Random());
  FindModelParts();
}

// Returns whether the model root has been found, and does its work only once. Callers may call it
// freely.
bool ModelStateController::FindModelParts() {
  if (m_PartsFound) return true;
  m_SovoAILibOstraAgentModelRoot = Object().GetComponentInChildren<SovoAILibOstraAgentModelRoot>(true);
  // No model yet: the monster's script puts it on in a later step.
  if (!m_SovoAILibOstraAgentModelRoot) return false;
  // Set before the other parts are looked up: a missing mesh or collider is logged once and not
  // searched for again.
  m_PartsFound = true;
  m_MeshRenderer = Object().GetComponentInChildren<engine::MeshRenderer>(true);
  m_SphereCollider = Object().GetComponentInChildren<engine::SphereCollider>(true);
  if (engine::MeshRenderer* mesh = m_MeshRenderer.Get()) {
    m_InitialBounds = mesh->WorldBounds();
    // A centre object already under the mesh is reused, and only a new one is placed here; OnFrame
    // moves either kind.
    engine::SceneObject* center = mesh->Object().Find(kCenterName);
    if (!center) {
      center = &GetScene().Create(kCenterName, &mesh->Object());
      center->SetPosition(engine::Vec3(m_InitialBounds.center));
    }
    m_LookAtTransform = center;
  } else {
    engine::LogError("m_MeshRenderer is missing. Please fix in editor.");
  }
  if (!m_SphereCollider) engine::LogError("m_SphereColloider is missing. Please fix in editor.");
  return true;
}

void ModelStateController::OnFrame() {
  if (!FindModelParts()) return;
  engine::SceneObject* center = m_LookAtTransform.Get();
  engine::MeshRenderer* mesh = m_MeshRenderer.Get();
  // The bounds follow the mesh as it moves, so the look-at object is put back at their centre each
  // frame.
  if (center && mesh) center->SetPosition(engine::Vec3(mesh->WorldBounds().center));
}

// Needs no model yet. The agent and its object are read once here, so an agent given to the
// monster later shows up only after registering again.
void ModelStateController::RegisterMonsterInfo(ATBMonsterInfo& monInfo) {
  m_MonsterInfo = &monInfo;
  // Removing before adding keeps one subscription when the same monster is registered twice;
  // otherwise each event would arrive twice.
  monInfo.OnStateChanged.Remove(this, &ModelStateController::OnMonsterInfoStateChanged);
  monInfo.OnBuffAdded.Remove(this, &ModelStateController::OnBuffAdded);
  monInfo.OnStateChanged.Add(this, &ModelStateController::OnMonsterInfoStateChanged);
  monInfo.OnBuffAdded.Add(this, &ModelStateController::OnBuffAdded);
  m_SovoAgent = monInfo.SovoAgent();
  m_Model = m_SovoAgent ? &m_SovoAgent->Object() : nullptr;
}

float ModelStateController::Scale() const {
  // Only x is read, so the answer stands for the whole model only while its scale is uniform.
  return Object().LocalScale().x;
}

engine::Vec3 ModelStateController::LookAtPosition() const {
  if (engine::MeshRenderer* mesh = m_MeshRenderer.Get()) return engine::Vec3(mesh->WorldBounds().center);
  return Object().Position();
}

engine::Vec3 ModelStateController::SmoothPanLookAtPosition() const {
  // Uses the mesh object's position, not the centre of its bounds, and a fixed height of 1, so
  // changes in the model's height do not move the point up or down.
  const engine::Vec3 at = m_MeshRenderer ? m_MeshRenderer->Object().Position() : Object().Position();
  return {at.x, kSmoothPanHeight, at.z};
}

engine::Vec3 ModelStateController::Direction() const {
  ATBMonsterInfo* info = m_MonsterInfo.Get();
  // Without a monster the direction is the zero vector, which callers must not normalise.
  if (!info) return {};
  const AILib::SovoVector2 facing = info->MonParam().m_Info.m_Direction;
  return {facing.x.floatValue(), 0, facing.z.floatValue()};
}

float ModelStateController::SeededTime() const {
  // The offset keeps models from running in step: at time 20 a seed of 3.5 gives 23.5.
  return GetTime().Now() + rSeed;
}

void ModelStateController::ShowTargetdEffect() {
  SovoAILibOstraAgentModelRoot* root = m_SovoAILibOstraAgentModelRoot.Get();
  ATBMonsterInfo* info = m_MonsterInfo.Get();
  if (!root) return;
  // With no monster registered the outline is the enemy one.
  root->ShowTargetedEffect(true, info && info->IsAlly() ? kAllyOutline : kEnemyOutline);
}

void ModelStateController::StopTargetedEffect() {
  if (SovoAILibOstraAgentModelRoot* root = m_SovoAILibOstraAgentModelRoot.Get()) root->StopTargetedEffect();
}

void ModelStateController::OnBuffAdded(ATBMonsterInfo&, MonBuff& buff) {
  // Only a buff that raises the damage taken shows the effect: 1.5 does, 1.0 and below do not.
  if (buff.DamageTakenScale() <= 1.0f) return;
  // A buff can arrive before OnFrame has found the model, so the parts are looked for here as
  // well; with still no model the effect is skipped.
  FindModelParts();
  if (SovoAILibOstraAgentModelRoot* root = m_SovoAILibOstraAgentModelRoot.Get())
    root->ShowStaminaBreakEffect(true);
}

void ModelStateController::OnMonsterInfoStateChanged(ATBMonsterInfo&, ATBMonsterInfo::eState,
                                                     ATBMonsterInfo::eState) {}

// The agent's object, not this component's own; null before registering or when the monster had no
// agent.
engine::SceneObject* ModelStateController::Model() const {
  return m_Model.Get();
}

engine::MeshRenderer* ModelStateController::MeshRenderer() const {
  return m_MeshRenderer.Get();
}

ATBMonsterInfo* ModelStateController::MonsterInfo() const {
  return m_MonsterInfo.Get();
}

engine::SphereCollider* ModelStateController::Collider() const {
  return m_SphereCollider.Get();
}

engine::SceneObject* ModelStateController::LookAtTransform() const {
  return m_LookAtTransform.Get();
}

TORV_COMPONENT(ModelStateController);
