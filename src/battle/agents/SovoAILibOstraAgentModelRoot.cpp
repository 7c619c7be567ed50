#include "battle/agents/SovoAILibOstraAgentModelRoot.h"

#include <cctype>
#include <cmath>
#include <map>
#include <string>
#include <utility>

#include "app/caches/SovoPrefabLoader.h"
#include "battle/agents/SovoAILibOstraAgent.h"
#include "battle/agents/SovoAILibOstraAgent_BuildingTurret.h"
#include "battle/agents/SovoBuildingDestruction.h"
#include "battle/agents/SovoDirectionShieldController.h"
#include "battle/agents/SovoHpControl.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/RenderSettings.h"
#include "engine/graphics/Renderer.h"
#include "engine/graphics/WorldRenderers.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "foundation/SovoLayerManager.h"
#include "render/BatchRenderer.h"
#include "render/GameRenderSetting.h"
#include "render/GlobalObjs.h"
#include "render/SovoCircleScale.h"
#include "render/SovoEffectOnRenderer.h"

using AILib::eSovoAIType;

namespace {

constexpr float kNotComputed = -10000.0f;
constexpr float kTurretSinkShare = 0.7f;
constexpr float kDefaultSink = 1.0f;
constexpr float kGroundLift = 0.01f;
constexpr float kUnitGroupColliderHeight = 0.1f;
constexpr float kUnexploredInset = 0.5f;
// The simulation's targeted notification always outlines in red.
constexpr engine::Color kTargetedRed{1, 0, 0, 1};

bool IsLowPolygon(const std::string& name) {
  static constexpr std::string_view kLow = "lowpolygon";
  if (name.size() != kLow.size()) return false;
  for (size_t i = 0; i < name.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(name[i])) != kLow[i]) return false;
  }
  return true;
}

// A renderer that takes the unit's shader and renderer effects: none of particles or of "f_fx" parts.
bool IsEligible(const engine::Renderer& renderer) {
  if (dynamic_cast<const engine::ParticleSystem*>(&renderer)) return false;
  if (renderer.Object().GetComponent<engine::ParticleSystem>()) return false;
  return renderer.Object().Name().rfind("f_fx", 0) != 0;
}

// The mesh filter of a renderer that counts for colliders and bounds.
engine::MeshFilter* SolidMesh(const engine::Renderer& renderer) {
  engine::MeshFilter* filter = renderer.Object().GetComponent<engine::MeshFilter>();
  if (!filter || !filter->SharedMesh() || IsLowPolygon(filter->Object().Name())) return nullptr;
  return filter;
}

bool IsWhite(engine::Color c) {
  return c.r == 1 && c.g == 1 && c.b == 1 && c.a == 1;
}

// The material under the unit's shader, in white. Models that drew with one material share one replacement,
// so that the city's batches stay whole.
std::shared_ptr<engine::Material> Replaced(const std::shared_ptr<engine::Material>& source,
                                           const std::shared_ptr<engine::Shader>& shader) {
  static std::map<std::pair<uint32_t, const engine::Shader*>, std::weak_ptr<engine::Material>> s_Replaced;
  auto key = std::make_pair(source->Id(), shader.get());
  if (std::shared_ptr<engine::Material> known = s_Replaced[key].lock()) return known;
  auto made = std::make_shared<engine::Material>(*source);
  made->SetName(source->Name() + " (Instance)");
  made->SetShader(shader);
  made->SetMainColor(engine::Color::White());
  s_Replaced[key] = made;
  return made;
}

}  // namespace

// --- set-up ---

void SovoAILibOstraAgentModelRoot::Init(SovoAILibOstraAgent& ostraAgent, const AILib::Param& param) {
  m_OstraAgent = &ostraAgent;
  m_Param = param;
  Wake();
  m_HpControl.Reset();
  if (!m_ShadersRecorded) ReplaceShaders(param);
  if (!m_EffectsMade) {
    m_EffectsMade = true;
    for (const engine::Ref<engine::Renderer>& renderer : Renderers()) {
      if (!renderer || !IsEligible(*renderer)) continue;
      auto& effect = renderer->Object().AddComponent<SovoEffectOnRenderer>();
      effect.SetRenderer(renderer.Get());
      m_EffectsOnRenderer.emplace_back(&effect);
    }
  }
  if (param.m_Info.m_HP <= SovoFloat::ZERO) return;
  m_Transform = &Object();
  HangHpBars();
  AddCollidersAndLayers();
}

void SovoAILibOstraAgentModelRoot::ReplaceShaders(const AILib::Param& param) {
  m_ShadersRecorded = true;
  std::shared_ptr<engine::Shader> replacement;
  if (SpawningType() == eSovoAIType::Building && param.m_Info.m_State != AILib::eSovoAIState::Destroyed) {
    replacement = GlobalObjs::BuildingOutline;
  } else if (SpawningType() == eSovoAIType::ATBMonster) {
    replacement = GlobalObjs::ToonLitCustomAmbientWithOutline;
  }
  const auto& renderers = Renderers();
  m_RenderersShader.assign(renderers.size(), nullptr);
  for (size_t i = 0; i < renderers.size(); ++i) {
    engine::Renderer* renderer = renderers[i].Get();
    if (!renderer || !renderer->SharedMaterial()) continue;
    if (renderer->Object().Name().find("Water Tower_B") != std::string::npos) {
      renderer->SetShadowCastingMode(engine::ShadowCasting::eOff);
    } else if (replacement && IsEligible(*renderer)) {
      const std::shared_ptr<engine::Material>& shared = renderer->SharedMaterial();
      if (shared->GetShader() != replacement || !IsWhite(shared->MainColor()))
        renderer->SetSharedMaterial(Replaced(shared, replacement));
    }
    m_RenderersShader[i] = renderer->SharedMaterial()->GetShader();
  }
}

void SovoAILibOstraAgentModelRoot::HangHpBars() {
  for (engine::SceneObject* child : Object().Children()) {
    if (child->Name() != "hp") continue;
    // A model back from the cache still carries the bar of its last use.
    SovoHpControl* control = child->GetComponentInChildren<SovoHpControl>(true);
    if (control) {
      control->Visible(false);
    } else if (engine::SceneObject* bar = SovoPrefabLoader::GetHPObject()) {
      control = bar->GetComponent<SovoHpControl>();
      bar->SetParent(child, false);
      bar->SetLocalPosition(engine::Vec3::Zero());
    }
    if (control) m_HpControl = control;
  }
}

void SovoAILibOstraAgentModelRoot::AddCollidersAndLayers() {
  SovoAILibOstraAgent* agent = m_OstraAgent.Get();
  if (!agent) return;
  engine::SceneObject& agentObj = agent->Object();
  const SovoLayerManager& layers = SovoLayerManager::Instance();
  switch (SimulationType()) {
    case eSovoAIType::UnitGroup: {
      auto& sphere = agentObj.AddComponent<engine::SphereCollider>();
      sphere.SetTrigger(false);
      sphere.SetCenter({0, kUnitGroupColliderHeight, 0});
      sphere.SetRadius(static_cast<float>(m_Param.m_Info.m_InputParam.m_SizeX) * 0.5f);
      m_SphereCollider = &sphere;
      agentObj.SetLayer(layers.UnitLayer());
      break;
    }
    case eSovoAIType::Monster:
    case eSovoAIType::ATBMonster:
    case eSovoAIType::Preview: {
      for (engine::SceneObject* child : agentObj.Children()) {
        if (auto* sphere = child->GetComponentInChildren<engine::SphereCollider>(true)) {
          m_SphereCollider = sphere;
          sphere->Object().SetLayer(layers.UnitLayer());
          break;
        }
      }
      agentObj.SetLayer(layers.UnitLayer());
      for (const engine::Ref<engine::Renderer>& renderer : Renderers()) {
        if (renderer) renderer->Object().SetLayer(layers.UnitLayer());
      }
      break;
    }
    case eSovoAIType::Turret:
    case eSovoAIType::Building:
      AddMeshCollider(agentObj, Renderers(), layers.BuildingLayer());
      break;
    case eSovoAIType::Wall:
      AddMeshCollider(agentObj, Renderers(), layers.WallLayer());
      break;
    default:
      break;
  }
}

// --- reads ---

AILib::eSovoAIType SovoAILibOstraAgentModelRoot::SimulationType() const {
  return m_Param.m_Info.m_InputParam.m_AIType;
}

AILib::eSovoAIType SovoAILibOstraAgentModelRoot::SpawningType() const {
  return m_OstraAgent ? m_OstraAgent->AIType() : eSovoAIType{};
}

const std::vector<engine::Ref<engine::Renderer>>& SovoAILibOstraAgentModelRoot::Renderers() {
  if (!m_RenderersCollected) {
    m_RenderersCollected = true;
    for (engine::Renderer* renderer : Object().GetComponentsInChildren<engine::Renderer>(true))
      m_Renderers.emplace_back(renderer);
  }
  return m_Renderers;
}

void SovoAILibOstraAgentModelRoot::SetRenderers(std::vector<engine::Ref<engine::Renderer>> renderers) {
  m_Renderers = std::move(renderers);
  m_RenderersCollected = true;
}

void SovoAILibOstraAgentModelRoot::SetRenderersEnable(bool visible) {
  if (visible == m_RenderersVisible) return;
  for (const engine::Ref<engine::Renderer>& renderer : Renderers()) {
    if (renderer) renderer->SetEnabled(visible);
  }
  m_RenderersVisible = visible;
}

engine::SphereCollider* SovoAILibOstraAgentModelRoot::SphereCollider() const {
  return m_SphereCollider.Get();
}
SovoBuildingDestruction* SovoAILibOstraAgentModelRoot::BuildingDestruction() const {
  return m_BuildingDestruction.Get();
}
SovoDirectionShieldController* SovoAILibOstraAgentModelRoot::DirectionShieldController() const {
  return m_DirectionShieldController.Get();
}
SovoHpControl* SovoAILibOstraAgentModelRoot::HpControl() const {
  return m_HpControl.Get();
}

void SovoAILibOstraAgentModelRoot::SetBuildingDestruction(SovoBuildingDestruction* destruction) {
  m_BuildingDestruction = destruction;
}

void SovoAILibOstraAgentModelRoot::SetDirectionShieldController(SovoDirectionShieldController* controller) {
  m_DirectionShieldController = controller;
}

const engine::Bounds& SovoAILibOstraAgentModelRoot::LocalBounds() {
  if (m_LocalBounds.center.x >= kNotComputed) return m_LocalBounds;
  engine::Bounds bounds;
  for (engine::Renderer* renderer : Object().GetComponentsInChildren<engine::Renderer>(false)) {
    if (engine::MeshFilter* filter = SolidMesh(*renderer))
      bounds.Encapsulate(filter->SharedMesh()->LocalBounds());
  }
  m_LocalBounds = bounds.Empty() ? engine::Bounds{glm::vec3(0), glm::vec3(0)} : bounds;
  return m_LocalBounds;
}

// --- colliders and layers ---

void SovoAILibOstraAgentModelRoot::AddMeshCollider(
    engine::SceneObject& agentObj, const std::vector<engine::Ref<engine::Renderer>>& renderers, int layer) {
  if (agentObj.GetComponentInChildren<engine::MeshCollider>(true)) return;
  for (const engine::Ref<engine::Renderer>& renderer : renderers) {
    if (!renderer) continue;
    renderer->Object().SetLayer(layer);
    if (engine::MeshFilter* filter = SolidMesh(*renderer)) {
      filter->Object().AddComponent<engine::MeshCollider>().SetMesh(filter->SharedMesh());
      agentObj.SetLayer(layer);
    }
  }
}

void SovoAILibOstraAgentModelRoot::AddBoxCollider(engine::SceneObject& agentObj,
                                                  const std::vector<engine::Ref<engine::Renderer>>& renderers,
                                                  int layer, bool activate) {
  if (agentObj.GetComponent<engine::BoxCollider>() || renderers.empty()) return;
  engine::Bounds box;
  for (const engine::Ref<engine::Renderer>& renderer : renderers) {
    if (!renderer) continue;
    renderer->Object().SetLayer(layer);
    if (SolidMesh(*renderer)) box.Encapsulate(renderer->WorldBounds());
  }
  if (box.Empty()) return;
  auto& collider = agentObj.AddComponent<engine::BoxCollider>();
  collider.SetTrigger(false);
  collider.SetCenter({0, box.center.y, 0});
  const glm::vec3 size = glm::abs(box.Size());
  collider.SetSize({size.x, size.y, size.z});
  collider.SetEnabled(activate);
  agentObj.SetLayer(layer);
}

void SovoAILibOstraAgentModelRoot::SetLayerRecursively(engine::SceneObject* go, int layer) {
  if (go) go->SetLayerRecursively(layer);
}

// --- notifications ---

void SovoAILibOstraAgentModelRoot::HandleHpChange(SovoFloat hpBefore, SovoFloat hpAfter, SovoFloat maxHp,
                                                  AILib::eDamageDirection damageDir) {
  if (hpBefore != hpAfter) {
    if (m_HpControl) {
      const float fraction = maxHp > SovoFloat::ZERO ? (hpAfter / maxHp).floatValue() : 0.0f;
      m_HpControl->SetHpPercent(0, fraction);
    }
    if (hpAfter > SovoFloat::ZERO) ShowInjuryEffect(true);
  }
  if (m_DirectionShieldController) m_DirectionShieldController->OnHit(damageDir);
}

void SovoAILibOstraAgentModelRoot::HandleDeath(SovoAILibOstraAgent* attackerAgent,
                                               const AILib::Param& targetParam) {
  (void)attackerAgent;
  if (m_HpControl) m_HpControl->SetHpPercent(0, 0);
  if (m_MonsterSelectCircle) {
    engine::Destroy(*m_MonsterSelectCircle);
    m_MonsterSelectCircle.Reset();
  }
  if (targetParam.m_Info.m_InputParam.m_AIType == eSovoAIType::Building) {
    SovoAILibOstraAgent* agent = m_OstraAgent.Get();
    float height = kDefaultSink;
    if (auto* turret = dynamic_cast<SovoAILibOstraAgent_BuildingTurret*>(agent))
      height = kTurretSinkShare * turret->LocalBounds().Size().z;
    // A model back from the cache keeps the component of its last collapse.
    SovoBuildingDestruction* destruction = Object().GetComponent<SovoBuildingDestruction>();
    if (!destruction) destruction = &Object().AddComponent<SovoBuildingDestruction>();
    m_BuildingDestruction = destruction;
    destruction->Init(height);
    for (BatchRenderer* batched : Object().GetComponentsInChildren<BatchRenderer>(true))
      batched->RemoveThis();
    destruction->PlayDestructionEfffect(&Object(), Object().Name(),
                                        agent ? agent->ModelType() : AILib::eSovoModelType::Building);
  }
  ShowInjuryEffect(false);
}

// --- circles and outlines ---

engine::SceneObject* SovoAILibOstraAgentModelRoot::ModelParent() const {
  return m_Transform ? m_Transform->Parent() : nullptr;
}

void SovoAILibOstraAgentModelRoot::MakeSelectCircle() {
  if (m_MonsterSelectCircle) return;
  engine::SceneObject* parent = ModelParent();
  if (!parent) return;
  engine::SceneObject* circle = SovoPrefabLoader::GetMonsterSelectCircle();
  if (!circle) return;
  const engine::Quat rotation = circle->Rotation();
  circle->SetParent(parent, false);
  circle->SetLocalRotation(rotation);
  circle->SetLocalPosition({0, kGroundLift, 0});
  const auto& input = m_Param.m_Info.m_InputParam;
  const float scale = static_cast<float>(std::max(input.m_SizeX, input.m_SizeZ));
  circle->SetLocalScale({scale, scale, scale});
  m_MonsterSelectCircle = circle;
}

void SovoAILibOstraAgentModelRoot::OnSelect(bool select) {
  const eSovoAIType type = SimulationType();
  if (type != eSovoAIType::Monster && type != eSovoAIType::ATBMonster) return;
  MakeSelectCircle();
  if (m_MonsterSelectCircle) m_MonsterSelectCircle->SetActive(select);
}

void SovoAILibOstraAgentModelRoot::ShowScaleCircle(SovoFloat range, bool visible) {
  if (!m_ScaleCircle) {
    if (engine::SceneObject* parent = ModelParent()) {
      if (engine::SceneObject* circle = SovoPrefabLoader::GetScaleCircle()) {
        circle->SetParent(parent, false);
        m_ScaleCircle = circle->GetComponent<SovoCircleScale>();
      }
    }
  }
  if (visible && range > SovoFloat::ZERO) {
    if (m_ScaleCircle) m_ScaleCircle->FadeIn({0, kGroundLift, 0}, range.floatValue());
  } else if (m_ScaleCircle) {
    m_ScaleCircle->FadeOut();
  }
}

void SovoAILibOstraAgentModelRoot::ShowTargetedEffect(bool targeted, engine::Color outline) {
  const eSovoAIType type = SimulationType();
  if (type == eSovoAIType::UnitGroup) {
    MakeSelectCircle();
    if (m_MonsterSelectCircle) m_MonsterSelectCircle->SetActive(targeted);
    return;
  }
  if (type != eSovoAIType::Monster && type != eSovoAIType::ATBMonster && type != eSovoAIType::Wall) return;
  const bool monsterStyle = SpawningType() == eSovoAIType::ATBMonster;
  for (const engine::Ref<SovoEffectOnRenderer>& effect : m_EffectsOnRenderer) {
    if (!effect) continue;
    effect->ShowTargetedEffect(targeted, outline, monsterStyle);
    if (type == eSovoAIType::Wall) effect->SetTargetedEffectOutline(0);
  }
}

void SovoAILibOstraAgentModelRoot::StopTargetedEffect() {
  const eSovoAIType type = SimulationType();
  if (type != eSovoAIType::Monster && type != eSovoAIType::ATBMonster && type != eSovoAIType::Wall) return;
  for (const engine::Ref<SovoEffectOnRenderer>& effect : m_EffectsOnRenderer) {
    if (effect) effect->StopTargetedEffect();
  }
}

void SovoAILibOstraAgentModelRoot::ShowSelectedEffect() {
  if (SimulationType() != eSovoAIType::ATBMonster) return;
  for (const engine::Ref<SovoEffectOnRenderer>& effect : m_EffectsOnRenderer) {
    if (effect) effect->ShowSelectedEffect();
  }
}

void SovoAILibOstraAgentModelRoot::ShowInjuryEffect(bool show) {
  for (const engine::Ref<SovoEffectOnRenderer>& effect : m_EffectsOnRenderer) {
    if (effect) effect->ShowInjuryEffect(show);
  }
}

void SovoAILibOstraAgentModelRoot::ShowStaminaBreakEffect(bool show) {
  for (const engine::Ref<SovoEffectOnRenderer>& effect : m_EffectsOnRenderer) {
    if (effect) effect->ShowStaminaBreakEffect(show);
  }
}

void SovoAILibOstraAgentModelRoot::ShowWinConditionBuildingEffect() {
  if (m_WinConditionBuildingEffect) return;
  engine::SceneObject* parent = ModelParent();
  if (!parent) return;
  engine::SceneObject* marker = SovoPrefabLoader::GetWinConditionBuildingEffect();
  if (!marker) return;
  marker->SetParent(parent, false);
  marker->SetLocalPosition({0, kGroundLift, 0});
  m_WinConditionBuildingEffect = marker;
}

void SovoAILibOstraAgentModelRoot::ShowUnexploredCube(bool visible) {
  if (visible == m_UnexploredCubeVisible) return;
  if (!visible) {
    if (m_UnexploredCube) m_UnexploredCube->SetActive(false);
  } else if (m_UnexploredCube) {
    m_UnexploredCube->SetActive(true);
  } else if (engine::SceneObject* parent = ModelParent()) {
    if (engine::SceneObject* cube = SovoPrefabLoader::GetPrefab("UnexploredCube", engine::Vec3::Zero(),
                                                                engine::Quat::Identity(), parent)) {
      const auto& input = m_Param.m_Info.m_InputParam;
      cube->SetLocalScale({static_cast<float>(input.m_SizeX) - kUnexploredInset, input.m_SizeY.floatValue(),
                           static_cast<float>(input.m_SizeZ) - kUnexploredInset});
      cube->SetLocalPosition(engine::Vec3::Zero());
      cube->SetLocalRotation(engine::Quat::Identity());
      m_UnexploredCube = cube;
    }
  }
  m_UnexploredCubeVisible = visible;
}

// --- the frame ---

void SovoAILibOstraAgentModelRoot::HandleTargeted(bool targeted) {
  if (targeted == m_Targeted) return;
  m_Targeted = targeted;
  Wake();
}

void SovoAILibOstraAgentModelRoot::OnFrame() {
  if (m_Targeted != m_TargetedInUpdate) {
    m_TargetedInUpdate = m_Targeted;
    ShowTargetedEffect(m_TargetedInUpdate, kTargetedRed);
  }
  if (SpawningType() == eSovoAIType::ATBMonster) {
    UpdateAmbient();
  } else if (m_OstraAgent) {
    // A building's model has nothing to keep up until it is targeted or let go.
    Sleep();
  }
}

void SovoAILibOstraAgentModelRoot::UpdateAmbient() {
  const SovoLayerManager& layers = SovoLayerManager::Instance();
  for (const engine::Ref<engine::Renderer>& renderer : Renderers()) {
    if (!renderer) continue;
    const std::shared_ptr<engine::Material>& material = renderer->SharedMaterial();
    if (!material || !material->HasProperty("_CustomAmbientColor")) continue;
    const int layer = renderer->Object().Layer();
    if (layer == layers.UnitLayer()) {
      material->SetColor("_CustomAmbientColor", engine::RenderSettings::Current().ambientLight);
    } else if (layer == layers.HighLightedUnitLayer()) {
      material->SetColor("_CustomAmbientColor", GameRenderSetting::InitialAmbient());
    }
  }
}

TORV_COMPONENT(SovoAILibOstraAgentModelRoot);
