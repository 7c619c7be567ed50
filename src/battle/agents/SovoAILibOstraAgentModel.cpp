// The agent's model: taken from the stage's cache or a loader, hung under the agent with a model root,
// given back when it changes or the agent goes; the named parts that effects, hits and projectiles use; the
// agent's sounds; and the death effect and drops of a battle monster.

#include <cctype>
#include <utility>

#include "app/caches/SovoPrefabLoader.h"
#include "app/caches/SovoStage.h"
#include "app/modes/Bootstrap.h"
#include "app/sound/SovoSound.h"
#include "base/Strings.h"
#include "battle/agents/SovoAILibOstraAgent.h"
#include "battle/agents/SovoAILibOstraAgentModelRoot.h"
#include "battle/agents/SovoAgentEffects.h"
#include "battle/interludes/SovoATBInterludeCinematicsManager.h"
#include "battle/screens/floating/ScreenHandler_DropItem.h"
#include "city/scene/CityManager.h"
#include "datatables/ConfigLibInterface.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Shortcuts.h"
#include "foundation/ClientUtils.h"
#include "foundation/SovoLayerManager.h"
#include "render/BatchRenderer.h"
#include "render/CityGraphicsManager.h"

using AILib::eSovoModelType;

namespace {

// Battle monsters stand a little smaller than their models are made.
constexpr float kMonsterModelScale = 0.84f;
constexpr float kDeathEffectSeconds = 3.0f;
constexpr int32_t kDeathEffectLimit = 6;
// Drops land on a circle of this radius around the dying monster, this high, in a jump of this height.
constexpr float kDropRadius = 5.0f;
constexpr float kDropHeight = 0.5f;
constexpr float kDropJumpHeight = 2.0f;
constexpr float kDropJumpSeconds = 1.0f;
constexpr float kDropIconSeconds = 2.5f;
// An item drop with an id up to this is a resource, shown as a floating icon.
constexpr int32_t kResourceIdLast = 99;
constexpr int32_t kDropTypeItem = 1;
constexpr int32_t kDropTypeTrainerCard = 2;
// A building's still meshes join a batch once they have kept their place this many updates.
constexpr int kBatchStableTicks = 10;
// Models wait for the city scene's first frame, looking again this often.
constexpr float kCityWaitSeconds = 0.5f;

bool EqualsIgnoringCase(const std::string& a, const char* b) {
  size_t i = 0;
  for (; i < a.size() && b[i]; ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  }
  return i == a.size() && !b[i];
}

// Frames the city scene has run since it finished loading; none while there is no city scene.
int64_t CityFramesAfterLoading() {
  const CityManager* city = CityManager::Instance();
  return city ? city->FrameCountAfterLoading() : 0;
}

}  // namespace

// --- the model ---

void SovoAILibOstraAgent::UsePrefab(const std::string& modelName, eSovoModelType modelType,
                                    const Param& param) {
  if (modelName.empty()) {
    if (param.m_Info.m_HP <= SovoFloat::ZERO &&
        param.m_Info.m_InputParam.m_AIType == AILib::eSovoAIType::ATBMonster &&
        Bootstrap::sCurrentMode != eGameMode::Building) {
      ShowDeathEffectAndDrops();
    }
    m_ModelName.clear();
    m_ModelType = modelType;
    DoThingsToDestroyModel(false);
    return;
  }
  if (modelName == m_ModelName && modelType == m_ModelType) return;
  if (!m_ModelName.empty()) DoThingsToDestroyModel(false);
  m_ModelName = modelName;
  m_ModelType = modelType;
  engine::SceneObject* model = GetModel(modelName, modelType);
  if (!model) return;

  m_Rotation_At_First = model->Rotation();
  m_Position_At_First = model->Position();
  model->SetName(modelName);
  model->SetParent(&Object(), false);
  model->SetLocalPosition(m_Position_At_First);
  model->SetLocalRotation(m_Rotation_At_First);
  m_ModelTransform = model;

  SovoAILibOstraAgentModelRoot* root = model->GetComponent<SovoAILibOstraAgentModelRoot>();
  if (!root) root = &model->AddComponent<SovoAILibOstraAgentModelRoot>();
  m_ModelRoot = root;
  root->Init(*this, param);

  if (modelType == eSovoModelType::Ammo) {
    const AILib::SovoVector2 direction = param.m_Info.m_Direction;
    const engine::Vec3 forward{direction.x.floatValue(), 0.0f, direction.z.floatValue()};
    if (forward.SqrMagnitude() > 0) model->SetRotation(engine::Quat::LookRotation(forward));
  } else if (modelType == eSovoModelType::Monster) {
    Object().SetLocalScale(engine::Vec3::One() * kMonsterModelScale);
  }
  SetHurtPositionAgain();
  // A model put on while its unit takes part in an interlude joins the highlight at once.
  if (m_SpawningInfo.m_TypeAI == AILib::eSovoAIType::ATBMonster) {
    SovoATBInterludeCinematics* cinematics =
        SovoATBInterludeCinematicsManager::Instance().CurrentCinematics();
    if (cinematics && cinematics->IsAgentHighlight(this))
      SovoATBInterludeCinematics::MoveModelToLayer(*this,
                                                   SovoLayerManager::Instance().HighLightedUnitLayer());
  }
}

engine::SceneObject* SovoAILibOstraAgent::GetModel(const std::string& modelName, eSovoModelType modelType) {
  if (SovoStage* stage = SovoStage::Instance()) {
    if (engine::SceneObject* parked = stage->GetModelFromCache(modelName, modelType)) return parked;
  }
  switch (modelType) {
    case eSovoModelType::Monster: {
      engine::SceneObject* model = SovoPrefabLoader::GetMonsterModel(modelName);
      if (model) CityGraphicsManager::InitializeMonsterRenderer(*model);
      return model;
    }
    case eSovoModelType::Building: {
      engine::SceneObject* model = SovoPrefabLoader::GetBuildingModel(modelName);
      if (model) CityGraphicsManager::InitializeBuildingRenderer(*model);
      if (model) BatchRenderer::PlantBatchRenderer(*model, kBatchStableTicks, kBatchStableTicks, false);
      return model;
    }
    case eSovoModelType::Ammo:
      return SovoPrefabLoader::GetAmmoModel(modelName);
    case eSovoModelType::Wall:
      return SovoPrefabLoader::GetWallModel(modelName);
    default:
      return nullptr;
  }
}

void SovoAILibOstraAgent::UsePrefabDelayed(const std::string& modelName, eSovoModelType modelType,
                                           const Param& param, float delay) {
  StartTask(DoUsePrefabDelayed(modelName, modelType, param, delay));
}

engine::Task SovoAILibOstraAgent::DoUsePrefabDelayed(std::string modelName, eSovoModelType modelType,
                                                     Param param, float delay) {
  while (CityFramesAfterLoading() < 1)
    co_await engine::Seconds(kCityWaitSeconds);
  co_await engine::Seconds(delay);
  UsePrefab(modelName, modelType, param);
}

void SovoAILibOstraAgent::DoThingsToDestroyModel(bool destroyAgent) {
  ReleaseEffects(destroyAgent);
  if (engine::SceneObject* model = m_ModelTransform.Get()) {
    // A building's model stays with its agent's object and goes with it.
    if (m_SpawningInfo.m_TypeAI != AILib::eSovoAIType::Building && !model->IsDestroying()) {
      model->SetPosition(m_Position_At_First);
      model->SetRotation(m_Rotation_At_First);
      if (SovoStage* stage = SovoStage::Instance()) {
        stage->AddModelToCache(model, model->Name(), m_ModelType);
      } else {
        engine::Destroy(*model);
      }
    }
  }
  m_ModelTransform.Reset();
  m_TransformTable.clear();
  m_Animators.clear();
  m_ModelRoot.Reset();
}

// --- parts ---

engine::SceneObject* SovoAILibOstraAgent::FindTransform(const std::string& path) {
  if (auto found = m_TransformTable.find(path); found != m_TransformTable.end() && found->second)
    return found->second.Get();
  engine::SceneObject* result = nullptr;
  if (EqualsIgnoringCase(path, "root")) {
    result = &MyTransform();
  } else if (EqualsIgnoringCase(path, "rootmodel")) {
    result = m_ModelTransform.Get();
  } else if (EqualsIgnoringCase(path, "rootbone")) {
    SovoAILibOstraAgentModelRoot* root = ModelRoot();
    result = root ? root->rootBone() : nullptr;
    if (!result) result = &MyTransform();
  } else if (engine::SceneObject* model = m_ModelTransform.Get()) {
    // The first element stands for the model, whatever it says.
    std::vector<std::string> parts = base::Split(path, '/');
    if (!parts.empty()) parts.front() = model->Name();
    std::string resolved;
    for (size_t i = 0; i < parts.size(); ++i)
      resolved += (i ? "/" : "") + parts[i];
    result = MyTransform().Find(resolved);
  }
  if (result) m_TransformTable[path] = result;
  return result;
}

void SovoAILibOstraAgent::SetAmmoPosition(const std::string& posPath) {
  m_AmmoPos = FindTransform(posPath);
}

void SovoAILibOstraAgent::SetHurtPosition(const std::string& posPath) {
  m_HurtPosPath = posPath;
  m_HurtPos = FindTransform(posPath);
}

void SovoAILibOstraAgent::SetHurtPositionAgain() {
  if (m_HurtPosPath) m_HurtPos = FindTransform(*m_HurtPosPath);
}

void SovoAILibOstraAgent::PlaySound(const std::string& soundName) {
  SovoSound::Instance().PlaySound(soundName, m_AudioSource.Get(), SovoSound::SoundType::Battle, 0);
}

// --- death and drops ---

int SovoAILibOstraAgent::getDropItemQualityLv(const DropItemInfo& dropItem) {
  ConfigLib::ConfigLibInterface& tables = ConfigLib::ConfigLibInterface::Instance();
  if (dropItem.DropItemType == kDropTypeTrainerCard)
    return static_cast<int>(
        ClientUtils::GetDropItemQuality(tables.GetTableServerTrainerCard(dropItem.ItemID)));
  if (dropItem.DropItemType == kDropTypeItem)
    return static_cast<int>(ClientUtils::GetDropItemQuality(tables.GetTableConsumablesData(dropItem.ItemID)));
  return static_cast<int>(DROPITEM_QUALITY::COMMON);
}

void SovoAILibOstraAgent::ShowDeathEffectAndDrops() {
  PlayEffect("fx_monster_death", "root", {}, true, kDeathEffectSeconds, false, false,
             AILib::eSovoAIState::None, kDeathEffectLimit, 0, {}, nullptr);
  if (m_listDroppedItems.empty()) return;
  // The drops start where the model root stands; an agent whose model never came shows none.
  SovoAILibOstraAgentModelRoot* root = ModelRoot();
  if (!root) return;
  const engine::Vec3 start = root->Object().Position();
  const engine::Quat step =
      engine::Quat::Euler(0.0f, 360.0f / static_cast<float>(m_listDroppedItems.size()), 0.0f);
  engine::Vec3 offset{kDropRadius, kDropHeight, 0.0f};
  for (const DropItemInfo& item : m_listDroppedItems) {
    engine::SceneObject* shown = nullptr;
    if (item.DropItemType == kDropTypeItem && item.ItemID <= kResourceIdLast) {
      // A resource drop is a floating icon of the battle screens, collected after kDropIconSeconds.
      shown = ScreenHandler_DropItem::SpawnResourceIcon(static_cast<eResourceType>(item.ItemID), start,
                                                        kDropIconSeconds);
    } else {
      static const char* const kSpoils[] = {"fx_spoils_common", "fx_spoils_common", "fx_spoils_Rare",
                                            "fx_spoils_Epic"};
      const int quality = getDropItemQualityLv(item);
      shown = SovoPrefabLoader::GetEffect(kSpoils[quality >= 1 && quality <= 3 ? quality : 1], start,
                                          engine::Quat::Identity(), nullptr);
    }
    if (shown) engine::JumpTo(*shown, start + offset, kDropJumpHeight, 1, kDropJumpSeconds);
    offset = step * offset;
  }
}
