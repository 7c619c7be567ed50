#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "base/OrderedMap.h"
#include "engine/scene/Math.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Task.h"
#include "ui/ScreenHandlerUIBase.h"

namespace engine {
class Button;
class Camera;
class RenderTexture;
class SceneObject;
class ScrollRect;
class UIImage;
struct PointerEventData;
}  // namespace engine
class MonsterSlotBase;
class UI_Event;

// The guard post's defence team editor: up to three of the player's monsters, none above the level the
// post allows, defend the city against raids. The chosen ones stand as live models on a pad that a camera
// of the screen's own draws into a picture; the list below shows every monster, dark when chosen or above
// the cap. A list tap adds a monster, a tap on its model takes it off again, and confirm saves the team.
class ScreenHandler_DefendingGuardians : public ScreenHandlerUI5 {
 public:
  static constexpr int32_t MAX_MONSTER_NUM = 3;
  // While the tutorial's defence lesson runs, its arrows point at the list and then at confirm.
  static constexpr int32_t kDefenceLessonSubStep = 552;
  static constexpr const char* kCameraName = "CamDefendingMonster";
  static constexpr const char* kPadEffectName = "fx_PVEUI_01";

  void Describe(engine::Fields& fields) override;
  void OnScreenInit() override;
  void OnScreenClose(bool destroy) override;
  void OnUpdate() override;
  // The back key asks as the close button does.
  bool HandleDeviceBack() override;

  void initCameraAndBg();
  void refreshEquippedMonsters();
  void refreshMonsterList();
  engine::Task doSpawnMonsters(std::vector<int32_t> ids);
  static void SetLayer(engine::SceneObject& transform, int layer);

  void onClickMonsterListSlot(MonsterSlotBase& slot);
  void onClickModelPad(engine::PointerEventData& eventData, UI_Event& event);
  void onClickEquippedMonsterSlot(MonsterSlotBase& slot);
  void OnClickMoreHiddenSlot();
  void onClickSort();
  void onSortChanged();
  void onSortClosed();
  void onClickClose();
  void onConfirmClose();
  void onCancelClose();
  void onClickConfirm();

  // Where the model at pad position `index` stands: in front of the camera, spaced along its row, a little
  // below the line of sight.
  engine::Vec3 PadPosition(size_t index) const;
  // The equipped monster whose model a ray from the display camera through the pad's point (u, v), each
  // 0..1 from the bottom left, hits first; absent when it hits none.
  std::optional<int32_t> ModelUnder(float u, float v) const;

  engine::Ref<engine::Button> m_btnClose, m_btnSort, m_btnConfirm;
  engine::Ref<engine::Button> m_btnModelPad;
  engine::Ref<engine::UIImage> m_monster3DPanel;
  engine::Ref<MonsterSlotBase> m_monsterSlotTemplate;
  engine::Ref<engine::SceneObject> m_monsterListRoot;
  engine::Ref<engine::ScrollRect> m_monstersScrollRect;
  engine::Ref<engine::SceneObject> m_TutorialArrowConfirm, m_TutorialArrowMonster;
  float m_ModelDistanceFromCamera = 8;
  float m_ModelSpaceing = 5;
  float m_ModelVerticalOffset = 2;
  float m_CamFov = 45;

  std::vector<int32_t> m_listEquippedMonsterID;
  base::OrderedMap<int32_t, engine::Ref<engine::SceneObject>> m_dicSpawnedMonsters;
  int32_t m_iMaxSupportMonsterLv = 0;
  engine::Ref<engine::Camera> m_DisplayCam;
  std::shared_ptr<engine::RenderTexture> m_RenderTex;

 private:
  void UpdateConfirmState();
  void RemoveEquipped(int32_t id);
  static void DestroyModel(engine::SceneObject& model);
};
