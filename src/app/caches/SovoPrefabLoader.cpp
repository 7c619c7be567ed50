/*
 * Makes scene objects by name along two paths. Archive models are looked up in their bundle and
 * then instantiated at the scene root; packaged templates are looked up in the scene's library,
 * instantiated under a parent, placed, and have their playing world-space particles restarted. The
 * named getters only fill in a fixed name or archive for one of these paths. Effects take a third
 * way first: GetEffect asks the stage for a parked instance and builds a new one only when there
 * is none.
 */
#include "app/caches/SovoPrefabLoader.h"

#include <exception>

#include "app/archives/SovoAssetBundleManager.h"
#include "app/caches/SovoStage.h"
#include "engine/graphics/WorldRenderers.h"
#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/templates/TemplateLibrary.h"

namespace {

// Stands for "no model" in names and paths; asking for it is logged as a warning, while a name
// that is not found is an error.
constexpr std::string_view kNone = "None";
constexpr std::string_view kEffects = "effects/";

// Packaged templates are named by their file name: "effects/MoveEffect" is the template MoveEffect.
std::string_view PrefabTemplateName(std::string_view path) {
  size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// Turns an exception from Instantiate into a log line and null. The caller must have checked that
// a scene is current. The returned object belongs to the scene, so the pointer is not for the
// caller to delete.
engine::SceneObject* Make(std::string_view templateName, engine::SceneObject* parent, std::string_view what) {
  try {
    return &engine::Scene::Current().Instantiate(templateName, parent);
  } catch (const std::exception& error) {
    engine::LogError("{} cannot be made: {}", what, error.what());
    return nullptr;
  }
}

}  // namespace

engine::SceneObject* SovoPrefabLoader::GetPrefabFromAssetBundle(std::string_view name,
                                                                SovoAssetBundleType type) {
  if (name == kNone) {
    engine::LogWarning("No model named None in the {} archive", base::EnumName(type));
    return nullptr;
  }
  // The bundle is asked only when a scene is current, since there would be nowhere to put the
  // model. The template found here serves as a check that the model exists; the instance is made
  // by name below.
  const engine::Template* model = engine::Scene::HasCurrent()
                                      ? SovoAssetBundleManager::Instance().GetBundle(type).LoadPrefab(name)
                                      : nullptr;
  if (!model) {
    engine::LogError("No model {} in the {} archive", name, base::EnumName(type));
    return nullptr;
  }
  // No position or rotation is set on this path, so the caller places the model itself.
  return Make(name, nullptr, "Model " + std::string(name));
}

engine::SceneObject* SovoPrefabLoader::GetBuildingModel(std::string_view name) {
  return GetPrefabFromAssetBundle(name, SovoAssetBundleType::Building);
}
engine::SceneObject* SovoPrefabLoader::GetWallModel(std::string_view name) {
  return GetPrefabFromAssetBundle(name, SovoAssetBundleType::Wall);
}
engine::SceneObject* SovoPrefabLoader::GetMonsterModel(std::string_view name) {
  return GetPrefabFromAssetBundle(name, SovoAssetBundleType::Monster);
}
engine::SceneObject* SovoPrefabLoader::GetAmmoModel(std::string_view name) {
  return GetPrefabFromAssetBundle(name, SovoAssetBundleType::Ammo);
}
engine::SceneObject* SovoPrefabLoader::GetVehicleModel(std::string_view name) {
  return GetPrefabFromAssetBundle(name, SovoAssetBundleType::Vehicle);
}
engine::SceneObject* SovoPrefabLoader::GetPedestrianModel(std::string_view name) {
  return GetPrefabFromAssetBundle(name, SovoAssetBundleType::Pedestrian);
}
engine::SceneObject* SovoPrefabLoader::LoadMiscGameObject(std::string_view name) {
  return GetPrefabFromAssetBundle(name, SovoAssetBundleType::Misc);
}

engine::SceneObject* SovoPrefabLoader::GetHPObject() {
  return LoadMiscGameObject("hp");
}
engine::SceneObject* SovoPrefabLoader::GetMonsterSelectCircle() {
  return LoadMiscGameObject("monster_selection");
}
engine::SceneObject* SovoPrefabLoader::GetMoveDestinationArrow() {
  return LoadMiscGameObject("fx_Arrow");
}
engine::SceneObject* SovoPrefabLoader::GetScaleCircle() {
  return LoadMiscGameObject("AttackScale");
}
engine::SceneObject* SovoPrefabLoader::GetWinConditionBuildingEffect() {
  return LoadMiscGameObject("WinConditionBuilding");
}
engine::SceneObject* SovoPrefabLoader::GetRunningInfoEffect() {
  return LoadMiscGameObject("Path_Finding_Result");
}
engine::SceneObject* SovoPrefabLoader::GetMonsterDeploymentArrow() {
  return LoadMiscGameObject("MonsterDeployment");
}
engine::SceneObject* SovoPrefabLoader::GetTargetSpotObject() {
  return LoadMiscGameObject("TargetSpotObject");
}

// Builds "Scaffold_32" from "Scaffold_", 3 and 2. Both sizes are a single digit within the allowed
// range, so two different pairs cannot give the same name.
std::string SovoPrefabLoader::SizedName(std::string_view prefix, int sizeX, int sizeZ) {
  constexpr int kLargest = 4;
  if (sizeX < 1 || sizeX > kLargest || sizeZ < 1 || sizeZ > kLargest) return {};
  return std::string(prefix) + std::to_string(sizeX) + std::to_string(sizeZ);
}

// An empty name means a size out of range, and the archive is then not asked at all.
engine::SceneObject* SovoPrefabLoader::GetScaffold(int sizeX, int sizeZ) {
  std::string name = SizedName("Scaffold_", sizeX, sizeZ);
  return name.empty() ? nullptr : LoadMiscGameObject(name);
}
engine::SceneObject* SovoPrefabLoader::GetVeil(int sizeX, int sizeZ) {
  std::string name = SizedName("Veil_", sizeX, sizeZ);
  return name.empty() ? nullptr : LoadMiscGameObject(name);
}
// The index is not limited here: 7 asks for "tree_7", and an index without a model ends in the
// lookup's error line and null.
engine::SceneObject* SovoPrefabLoader::GetTrees(int idx) {
  return LoadMiscGameObject("tree_" + std::to_string(idx));
}

engine::SceneObject* SovoPrefabLoader::GetPrefab(std::string_view path, engine::Vec3 position,
                                                 engine::Quat rotation, engine::SceneObject* parent) {
  // Both forms are caught, the bare "None" and one behind a folder such as "effects/None".
  if (path == kNone || PrefabTemplateName(path) == kNone) {
    engine::LogWarning("No packaged template None at {}", path);
    return nullptr;
  }
  engine::TemplateLibrary* templates =
      engine::Scene::HasCurrent() ? engine::Scene::Current().Templates() : nullptr;
  // Only the last part of the path chooses the template; the folder before it appears in the log
  // lines alone. Two paths that end in the same name therefore give the same template.
  if (!templates || !templates->Has(PrefabTemplateName(path))) {
    engine::LogError("No packaged template at {}", path);
    return nullptr;
  }
  engine::SceneObject* object =
      Make(PrefabTemplateName(path), parent, "The template at " + std::string(path));
  if (!object) return nullptr;
  // The pose is set after the object is under its parent, and the particles are restarted last,
  // because the restart must happen at the final place.
  object->SetPosition(position);
  object->SetRotation(rotation);
  RestartWorldSpaceParticles(*object);
  return object;
}

// Call it after the object has been moved. Local-space systems are left alone because their
// particles follow the object.
void SovoPrefabLoader::RestartWorldSpaceParticles(engine::SceneObject& object) {
  for (engine::ParticleSystem* system : object.GetComponentsInChildren<engine::ParticleSystem>(true)) {
    // A system that is not playing is passed over, so this does not start an effect that was meant
    // to wait.
    if (!system->worldSpace || !system->IsPlaying()) continue;
    system->Stop(true);
    system->Play();
  }
}

// "MoveEffect" becomes "effects/MoveEffect", and GetPrefab finds the template MoveEffect from it.
engine::SceneObject* SovoPrefabLoader::LoadEffectGameObject(std::string_view name, engine::Vec3 position,
                                                            engine::Quat rotation,
                                                            engine::SceneObject* parent) {
  return GetPrefab(std::string(kEffects) + std::string(name), position, rotation, parent);
}

engine::SceneObject* SovoPrefabLoader::GetSelectedEffect() {
  return LoadEffectGameObject("SelectedEffect", {}, engine::Quat::Identity(), nullptr);
}
engine::SceneObject* SovoPrefabLoader::GetMoveEffect(engine::Vec3 position, engine::Quat rotation,
                                                     engine::SceneObject* parent) {
  return LoadEffectGameObject("MoveEffect", position, rotation, parent);
}
engine::SceneObject* SovoPrefabLoader::GetBuildingAoeEffect(engine::Vec3 position) {
  return LoadEffectGameObject("BuildingAoeEffect", position, engine::Quat::Identity(), nullptr);
}
engine::SceneObject* SovoPrefabLoader::GetBuildingPathEffect() {
  return LoadEffectGameObject("BuildingPathEffect", {}, engine::Quat::Identity(), nullptr);
}

// Drops the answer whether the effect is new. A caller that must place a parked effect differently
// from a new one needs the overload with isNew.
engine::SceneObject* SovoPrefabLoader::GetEffect(std::string_view name, engine::Vec3 position,
                                                 engine::Quat rotation, engine::SceneObject* parent) {
  bool isNew = false;
  return GetEffect(name, position, rotation, parent, isNew);
}

// A parked effect comes back active, but position, rotation and parent are not applied to it; they
// are used only for a new one. When isNew is false the caller must set them, and then restart
// world-space particles if the effect has them.
engine::SceneObject* SovoPrefabLoader::GetEffect(std::string_view name, engine::Vec3 position,
                                                 engine::Quat rotation, engine::SceneObject* parent,
                                                 bool& isNew) {
  // Without a stage there is nothing parked, and each request builds a new effect.
  if (SovoStage* stage = SovoStage::Instance()) {
    if (engine::SceneObject* parked = stage->GetEffectFromCache(name)) {
      isNew = false;
      return parked;
    }
  }
  // Set before the load, so isNew is true even when the load fails and null is returned; check the
  // pointer first.
  isNew = true;
  return LoadEffectGameObject(name, position, rotation, parent);
}

// Like the other sound getters, this places the source at the origin of the scene root, with no
// rotation.
engine::SceneObject* SovoPrefabLoader::LoadAgentSoundGameObject() {
  return GetPrefab("Sound/AgentAudioSource", {}, engine::Quat::Identity(), nullptr);
}
engine::SceneObject* SovoPrefabLoader::LoadUISoundGameObject() {
  return GetPrefab("Sound/UIAudioSource", {}, engine::Quat::Identity(), nullptr);
}
engine::SceneObject* SovoPrefabLoader::LoadCitySoundGameObject() {
  return GetPrefab("Sound/CityAudioSource", {}, engine::Quat::Identity(), nullptr);
}
engine::SceneObject* SovoPrefabLoader::LoadMusicSoundGameObject() {
  return GetPrefab("Sound/MusicAudioSource", {}, engine::Quat::Identity(), nullptr);
}
