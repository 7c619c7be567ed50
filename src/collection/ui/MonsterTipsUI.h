#pragma once

#include <memory>
#include <vector>

#include "base/Enum.h"
#include "collection/ui/AttributeSlot.h"
#include "engine/graphics/Camera.h"
#include "engine/scene/Math.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Task.h"
#include "ui/ScreenHandlerUIBase.h"

namespace engine {
class Camera;
class CanvasGroup;
class Label;
class SceneObject;
class UIImage;
}  // namespace engine
class MonsterInfo;
class MonsterSlotBase;

// The floating panel a long press on a monster slot opens: the monster's name, race and class, its ten
// stats (raised ones in green) and its two skills, the second locked until the first awakening. It places
// itself above the slot, or below it when there is no room above, keeps its edges on the screen and points
// an arrow at the slot.
class MonsterTipsUI : public ScreenHandlerUI5 {
 public:
  TORV_NESTED_ENUM(UI_SHOW_STATE, int32_t, UP = 0, DOWN = 1);

  void Describe(engine::Fields& fields) override;
  DisableMode GetDisableMode() override { return DisableMode::SetActive; }
  void OnScreenShow() override;
  void OnScreenHide() override;

  void Show(const std::shared_ptr<MonsterInfo>& info, MonsterSlotBase& mMonsterSlotBase);
  // The ten rows in their shown order.
  static std::vector<TipsAttributeData> GetData(const MonsterInfo& info);
  void AutoReSetPos(MonsterSlotBase& mMonsterSlotBase);
  UI_SHOW_STATE CheckUpOrDown(MonsterSlotBase& mMonsterSlotBase);
  engine::Vec3 OffectChange(UI_SHOW_STATE state, engine::Vec3 WorldPos);
  void XChange(engine::Vec3& WorldPos);
  void SetArrowPos(MonsterSlotBase& mMonsterSlotBase, UI_SHOW_STATE state);
  engine::Camera* UICamera();

  engine::Ref<engine::SceneObject> m_AttributeSlotGroup;
  engine::Ref<AttributeSlot> m_AttributeSlot;
  engine::Ref<engine::Label> m_MonsterName;
  engine::Ref<engine::Label> m_SkillNameOne;
  engine::Ref<engine::Label> m_SkillNameTwo;
  engine::Ref<engine::Label> m_type;
  engine::Ref<engine::Label> m_Attr;
  engine::Ref<engine::UIImage> m_LockSkill;
  std::vector<TipsAttributeData> m_TipsAttributeDataList;
  engine::Ref<engine::SceneObject> m_Mask;
  engine::Ref<engine::SceneObject> m_ArrowBottom;
  engine::Ref<engine::SceneObject> m_ArrowTop;
  engine::Ref<engine::SceneObject> m_Left;
  engine::Ref<engine::SceneObject> m_Right;
  engine::Ref<engine::SceneObject> m_Top;
  engine::Ref<engine::SceneObject> m_Bottom;
  engine::Ref<engine::Camera> m_UICamera;
  engine::Ref<engine::CanvasGroup> m_CanvasGroup;
  float Y_Offect = 10;

  static constexpr float kFadeSeconds = 0.5f;

 private:
  engine::Task PlaceAndFade(engine::Ref<MonsterSlotBase> slot);
  // Screen and world points of the panel's canvas.
  engine::Vec3 ScreenToWorld(engine::Vec2 screen) const;
  engine::Vec2 WorldToScreen(engine::Vec3 world) const;
  engine::Vec3 SlotPoint(MonsterSlotBase& slot) const;

  engine::TaskId m_Placing;
};
