#pragma once

#include <memory>
#include <string>

#include "collection/ui/ItemSlotBase.h"
#include "engine/scene/Ref.h"
#include "shop/rewards/MissionsManager.h"

namespace engine {
class Label;
class SceneObject;
class Slider;
class UIImage;
struct Sprite;
}  // namespace engine
namespace ConfigLib {
struct MissionData;
}
class ScrollDragItem;
class UISound;

// One row of the missions screen: the mission's icon, its category, its title, how far it has come, the time
// to the daily reset, and the look of a finished mission. It shows the manager's own record, so a read mark
// set here is the manager's too. A tap opens the mission's details.
class MissionSlot : public ItemSlotBase {
 public:
  void Describe(engine::Fields& fields) override;
  void OnCreate() override;
  void OnFrame() override;
  void OnPointerClick(engine::PointerEventData& data) override;

  void Refresh(const MissionsManager::MissionRecord& record, int category);
  // A tap on the row: marks an unread mission read and opens its details.
  void OnClickSlot();

  // The sprite an icon path of the table names: "<folder>/<sprite>", the folder one of "building", "City"
  // and "consumable"; nothing for another folder or a path without one.
  static std::shared_ptr<engine::Sprite> getIconSpriteByPath(const std::string& path);
  // The row's countdown text: "05h 30m", "12m 05s", "09s".
  static std::string RowTimeText(int64_t seconds);

  void SetStep();
  void SetTitle(int category);
  void SetFinish();

  const MissionsManager::MissionRecord& Record() const { return m_MissionsServerData; }
  const ConfigLib::MissionData* Row() const { return mMissionConfigData; }
  int Category() const { return m_CategoryType; }

  engine::Ref<engine::Label> m_MissionType;
  engine::Ref<engine::Label> m_MissionTitle;
  engine::Ref<engine::Label> m_txtStep;
  engine::Ref<engine::Label> m_LeftTime;
  engine::Ref<engine::Slider> m_StepSlider;
  engine::Ref<engine::SceneObject> goFinishRoot;
  engine::Ref<engine::SceneObject> goNotFinishTimeRoot;
  engine::Ref<engine::SceneObject> m_NewAnimaRoot;
  MissionsManager::MissionRecord m_MissionsServerData;
  const ConfigLib::MissionData* mMissionConfigData = nullptr;
  int m_CategoryType = 0;
  engine::Ref<ScrollDragItem> m_ScrollDragItem;
  engine::Ref<engine::UIImage> m_BG;
  std::shared_ptr<engine::Sprite> m_NormalBg;
  std::shared_ptr<engine::Sprite> m_FinishBg;
  std::shared_ptr<engine::Sprite> m_DefaultIcon;
  engine::Ref<engine::SceneObject> HintClick;
  double recentSec = 0;  // the total of seconds last written into m_LeftTime
  engine::Ref<UISound> BtnSound;
};
