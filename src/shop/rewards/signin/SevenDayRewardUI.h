#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "collection/ui/ItemSlotBase.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Task.h"
#include "protocol/records/ProgressRecords.h"
#include "shop/rewards/signin/RewardTooltip.h"
#include "ui/ScreenHandlerUIBase.h"

namespace engine {
class Animator;
class Label;
class SceneObject;
}  // namespace engine
namespace TorvProtocol {
struct R_GetCarnivalRecords;
struct R_GetCarnivalReward;
}  // namespace TorvProtocol

// One day of a new player's first week: the day's first reward and marks for a claimable and a claimed day.
// A press shows the reward's tooltip.
class SevenRewardSlot : public ItemSlotBase {
 public:
  void Describe(engine::Fields& fields) override;
  void OnCreate() override;
  void OnPointerClick(engine::PointerEventData& data) override;

  // Shows day's first reward in state (0 claimable, 1 claimed); a day without rewards keeps what it showed.
  void Refresh(int day, int state);
  void SetPicked();

  int m_slotDay = 0;
  engine::Ref<engine::Label> m_txtDay;
  engine::Ref<engine::SceneObject> m_PickedRoot;
  engine::Ref<engine::SceneObject> m_CanPickRoot;
  engine::Ref<engine::Animator> m_Animator;
  engine::Ref<engine::Button> BtnClick;
  std::optional<TorvProtocol::GeneralCardData> curCardData;
};

// The panel of a new player's first seven sign-in days. At most one lives; closing it moves on to the month
// calendar's automatic claim.
class SevenDayRewardUI : public ScreenHandlerUI5 {
 public:
  static SevenDayRewardUI* getInstance();
  static bool IsLoaded();
  static void UnLoad();

  void Describe(engine::Fields& fields) override;
  void OnDestroy() override;
  bool HandleDeviceBack() override;

  void RefreshUI(const TorvProtocol::R_GetCarnivalRecords* records);
  void ResponseGetCarnivalReward(const TorvProtocol::R_GetCarnivalReward& reply);
  void OnClickClose();
  void ShowTooltip(const TorvProtocol::GeneralCardData* card, engine::SceneObject* icon);
  void CloseTooltip();

  std::vector<engine::Ref<SevenRewardSlot>> RewardSlotList;
  float waitTime = 0.5f;
  RewardTooltip m_Tooltip;

 private:
  engine::Task PlayPicked(int day);

  static inline engine::Ref<SevenDayRewardUI> s_Instance;
};
