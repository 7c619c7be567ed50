#pragma once

#include <string>

#include "engine/scene/Ref.h"
#include "engine/scene/Task.h"
#include "shop/currency/CurrencyManager.h"
#include "ui/world/FloatUI.h"

namespace engine {
class UIImage;
}

// A resource icon floating over something dropped in battle: after its time (battle time, so speed and pause
// count) the trail of the loot flies from where it is seen to the player's info block, and the icon goes.
class ScreenHandler_DropItem : public FloatUIHandlerBase {
 public:
  static constexpr const char* kTemplate = "Prefabs/DropItemFloatingUI";

  // The city sprite of a dropped resource; empty for a type without one.
  static std::string IconName(eResourceType type);
  // A resource icon made at a world position, registered with the battle manager, floating over itself and
  // collected after `fTime`; null when its template is missing.
  static engine::SceneObject* SpawnResourceIcon(eResourceType type, engine::Vec3 at, float fTime);

  void Describe(engine::Fields& fields) override;
  void OnCreate() override;
  void OnFirstFrame() override;
  void OnLateFrame() override;

  void SetResInfo(eResourceType type, float fTime);

  engine::Ref<engine::UIImage> m_ImgResIcon;

 private:
  engine::Task Collect(float fTime);
};

// Plays the loot trail of a drop seen at a world position, when the battle screen is open.
void SpawnBattleLootEffect(engine::Vec3 worldPosition);
