/*
 * Makes a resource icon that floats where something dropped and, when its time is up, hands over
 * to the loot trail of the battle screen. Spawning creates the icon from its template, shows it,
 * sets its sprite and starts the timer, whose end plays the trail and destroys the icon. The trail
 * function stands apart from the class because tappable drops use it too.
 */
#include "battle/screens/floating/ScreenHandler_DropItem.h"

#include "app/archives/SovoAssetBundleType.h"
#include "app/caches/SovoPrefabLoader.h"
#include "battle/control/ATBattleManager.h"
#include "battle/screens/MonsterController.h"
#include "battle/screens/ScreenHandler_ATBattleUI.h"
#include "city/scene/CityManager.h"
#include "engine/graphics/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/templates/Fields.h"
#include "engine/templates/TemplateLibrary.h"
#include "engine/ui/UIImage.h"
#include "foundation/UIUtility.h"
#include "ui/MenuManager.h"

TORV_COMPONENT(ScreenHandler_DropItem);

void SpawnBattleLootEffect(engine::Vec3 worldPosition) {
  MenuManagerTorv* menus = MenuManagerTorv::Instance();
  auto* hud = menus ? menus->FindMenu<ScreenHandler_ATBattleUI>() : nullptr;
  engine::Camera* camera = engine::Camera::Main();
  // A trail is optional: if the battle screen, the camera or the ally controller is missing, the
  // function returns quietly and the caller still removes its drop.
  if (!hud || !camera || !hud->m_AllyMonsterController) return;
  auto* ally = dynamic_cast<AllyMonsterController*>(hud->m_AllyMonsterController.Get());
  if (!ally) return;
  // The trail starts from a place on the screen, so only x and y of the viewport point are passed
  // on.
  const engine::Vec3 viewport = camera->WorldToViewportPoint(worldPosition);
  ally->SpawnLootEffect({viewport.x, viewport.y});
}

std::string ScreenHandler_DropItem::IconName(eResourceType type) {
  switch (type) {
    case eResourceType::Gold:
      return "gold";
    case eResourceType::Faith:
      return "Icon_Faith";
    case eResourceType::Supplies:
      return "Icon_Supl";
    default:
      // An empty name tells SetResInfo to keep the sprite the template came with.
      return {};
  }
}

engine::SceneObject* ScreenHandler_DropItem::SpawnResourceIcon(eResourceType type, engine::Vec3 at,
                                                               float fTime) {
  engine::SceneObject* made = SovoPrefabLoader::GetPrefab(kTemplate, at, engine::Quat::Identity(), nullptr);
  if (!made) return nullptr;
  // Registered at once, without waiting for the first frame; OnFirstFrame passes the same object
  // again, which also covers icons not made here.
  if (ATBattleManager* manager = ATBattleManager::instance()) manager->RegisterDropEffect(*made);
  if (auto* icon = made->GetComponent<ScreenHandler_DropItem>()) {
    // The icon is its own target, so it stays over the place where it was made.
    icon->SetTargetTransform(made, true);
    icon->ShowScreen();
    icon->SetResInfo(type, fTime);
  }
  return made;
}

void ScreenHandler_DropItem::Describe(engine::Fields& fields) {
  FloatUIHandlerBase::Describe(fields);
  fields.Add("m_ImgResIcon", m_ImgResIcon);
}

void ScreenHandler_DropItem::OnCreate() {
  FloatUIHandlerBase::OnCreate();
  // This follows the base's OnCreate, so a camera set there cannot replace the city's scene
  // camera.
  if (CityManager* city = CityManager::Instance(); city && city->SceneCam) m_Camera = city->SceneCam;
}

void ScreenHandler_DropItem::OnFirstFrame() {
  if (ATBattleManager* manager = ATBattleManager::instance()) manager->RegisterDropEffect(Object());
}

void ScreenHandler_DropItem::OnLateFrame() {
  FloatUIHandlerBase::OnLateFrame();
}

void ScreenHandler_DropItem::SetResInfo(eResourceType type, float fTime) {
  const std::string name = IconName(type);
  if (!name.empty() && m_ImgResIcon) {
    if (auto sprite = UIUtility::Sprite(name, static_cast<int>(SovoAssetBundleType::SpriteCity)))
      m_ImgResIcon->SetSprite(sprite);
  }
  // The timer starts even when no sprite was found, so the icon still goes.
  StartTask(Collect(fTime));
}

engine::Task ScreenHandler_DropItem::Collect(float fTime) {
  co_await engine::Seconds(fTime);
  SpawnBattleLootEffect(Object().Position());
  engine::Destroy(Object());
}
