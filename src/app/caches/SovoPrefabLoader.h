#pragma once

#include <string>
#include <string_view>

#include "app/archives/SovoAssetBundleType.h"
#include "engine/scene/Math.h"

namespace engine {
class SceneObject;
}

// Makes scene content by name: models from the asset archives, effects and sound sources from the client's
// packaged templates, and effects taken back from the stage's parked instances. Every operation returns
// the new object, or null with a log line naming what was missing; none throws.
class SovoPrefabLoader {
 public:
  // A new instance of the model in the archive of `type`, at the template's own pose, at the scene root.
  static engine::SceneObject* GetPrefabFromAssetBundle(std::string_view name, SovoAssetBundleType type);

  static engine::SceneObject* GetBuildingModel(std::string_view name);
  static engine::SceneObject* GetWallModel(std::string_view name);
  static engine::SceneObject* GetMonsterModel(std::string_view name);
  static engine::SceneObject* GetAmmoModel(std::string_view name);
  static engine::SceneObject* GetVehicleModel(std::string_view name);
  static engine::SceneObject* GetPedestrianModel(std::string_view name);
  static engine::SceneObject* LoadMiscGameObject(std::string_view name);

  // Fixed objects of the Misc archive.
  static engine::SceneObject* GetHPObject();
  static engine::SceneObject* GetMonsterSelectCircle();
  static engine::SceneObject* GetMoveDestinationArrow();
  static engine::SceneObject* GetScaleCircle();
  static engine::SceneObject* GetWinConditionBuildingEffect();
  static engine::SceneObject* GetRunningInfoEffect();
  static engine::SceneObject* GetMonsterDeploymentArrow();
  static engine::SceneObject* GetTargetSpotObject();
  // "Scaffold_" and the two sizes' digits, for sizes 1 to 4 each; null for any other size.
  static engine::SceneObject* GetScaffold(int sizeX, int sizeZ);
  static engine::SceneObject* GetVeil(int sizeX, int sizeZ);
  static engine::SceneObject* GetTrees(int idx);
  // The model name the sized getters ask for; empty outside sizes 1 to 4.
  static std::string SizedName(std::string_view prefix, int sizeX, int sizeZ);

  // A new instance of the packaged template at `path` ("effects/MoveEffect": the template MoveEffect),
  // placed at the world position and rotation under `parent` (null: the scene root).
  static engine::SceneObject* GetPrefab(std::string_view path, engine::Vec3 position, engine::Quat rotation,
                                        engine::SceneObject* parent);
  static engine::SceneObject* LoadEffectGameObject(std::string_view name, engine::Vec3 position,
                                                   engine::Quat rotation, engine::SceneObject* parent);
  static engine::SceneObject* GetSelectedEffect();
  static engine::SceneObject* GetMoveEffect(engine::Vec3 position, engine::Quat rotation,
                                            engine::SceneObject* parent);
  static engine::SceneObject* GetBuildingAoeEffect(engine::Vec3 position);
  static engine::SceneObject* GetBuildingPathEffect();

  // An idle effect from the stage, unchanged where it was parked (the caller places it), or a new one.
  static engine::SceneObject* GetEffect(std::string_view name, engine::Vec3 position, engine::Quat rotation,
                                        engine::SceneObject* parent);
  // The same, also saying whether the effect is new (true) or came back from the stage (false).
  static engine::SceneObject* GetEffect(std::string_view name, engine::Vec3 position, engine::Quat rotation,
                                        engine::SceneObject* parent, bool& isNew);

  // Starts the world-space particle systems of `object` again from where it now stands: those already
  // playing threw their first particles out where it stood when they started (where the template was
  // made, or where a parked effect waited in the cache).
  static void RestartWorldSpaceParticles(engine::SceneObject& object);

  static engine::SceneObject* LoadAgentSoundGameObject();
  static engine::SceneObject* LoadUISoundGameObject();
  static engine::SceneObject* LoadCitySoundGameObject();
  static engine::SceneObject* LoadMusicSoundGameObject();
};
