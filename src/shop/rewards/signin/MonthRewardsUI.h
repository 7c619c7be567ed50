#pragma once

#include <memory>
#include <optional>

#include "base/OrderedMap.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Task.h"
#include "engine/templates/Fields.h"
#include "protocol/records/ProgressRecords.h"
#include "shop/rewards/signin/RewardTooltip.h"
#include "ui/ScreenHandlerUIBase.h"

namespace engine {
class GridLayout;
class Label;
class SceneObject;
class UIImage;
}  // namespace engine
namespace ConfigLib {
struct TableConsumablesData;
}
namespace TorvProtocol {
struct R_SignawardGetDays;
struct R_SignawardGetReward;
}  // namespace TorvProtocol
class AwardsPopControl;
class MonthRewardSlot;
class UpdateGridContent;

// The month's sign-in calendar: a slot a day with its reward and whether it is claimed, the claimed-days
// line and the box of the next accumulative award. Opened by itself after login it claims every due day
// and then the accumulative award the total has just reached, and cannot be closed until that is done;
// opened from the main screen it only shows. The accumulative list and the award popup are inside it.
class MonthRewardsUI : public ScreenHandlerUI5 {
 public:
  static constexpr int kDefaultCountLimit = 10;
  static constexpr float kClaimGap = 0.1f;
  static constexpr float kAccumulativeWait = 0.5f;

  void Describe(engine::Fields& fields) override;
  void OnCreate() override;
  void CancelPendingTasks() override;

  // Fills the calendar from the records over a few frames; canClose and checkDefense say whether the close
  // button works yet and whether the defence notice follows the close.
  void RefreshUI(std::shared_ptr<TorvProtocol::R_SignawardGetDays> records, bool canClose, bool checkDefense);
  // The claim routine: every "0" day in order, then the accumulative award now due.
  void PickMonthReward();
  // A day's claim came back accepted: its slot plays the claimed animation after waitTime.
  void MonthRewardPicked(int day);
  // An accumulative claim came back: the calendar may close, and an accepted claim of the total's own day
  // shows the popup.
  void GetAccumulativeReward(const TorvProtocol::R_SignawardGetReward& reply);
  void OnClickClose();
  void OnClickAchievment();
  void RefreshAwardsPopControl(const TorvProtocol::R_SignawardGetDays& records);
  void ShowTooltip(const TorvProtocol::GeneralCardData* card, engine::SceneObject* icon);
  void CloseTooltip();
  void ShowAccumulativeUI();
  void CloseAccumulativeUI();

  bool CanClose() const { return canClose; }
  bool CheckDefense() const { return checkDefense; }
  // True while a fill started by RefreshUI is still adding days.
  bool Filling() const { return m_Filling; }
  MonthRewardSlot* SlotOfDay(int day) const;

  engine::Ref<engine::SceneObject> m_MonthRewardSlot;
  engine::Ref<engine::GridLayout> m_GridLayoutGroup;
  engine::Ref<AwardsPopControl> m_AwardsPopControl;
  engine::Ref<UpdateGridContent> m_UpdateGridContent;
  engine::Ref<engine::Label> m_TextDes;
  base::OrderedMap<int, engine::Ref<MonthRewardSlot>> m_MonthRewardSlotDic;
  engine::Ref<engine::Label> m_MonthTitle;
  int TotalDay = 0;
  float waitTime = 0.5f;
  int CountLimit = kDefaultCountLimit;
  engine::TemplateRef SpecialDayEffect;
  RewardTooltip m_Tooltip;
  engine::Ref<engine::Button> BtnAccumulative;
  engine::Ref<engine::UIImage> AccumulativeIcon;
  engine::Ref<engine::Label> AccumulativeDay;
  engine::Ref<engine::Label> AccumulativeCount;
  engine::Ref<engine::SceneObject> AccumulativePicked;
  std::optional<TorvProtocol::CarnivalAwardsDataList> nextTotalAwardsDataList;
  const ConfigLib::TableConsumablesData* accumulativeData = nullptr;
  bool canClose = true;
  bool checkDefense = false;
  engine::Ref<engine::SceneObject> AccumulativeUI;
  engine::Ref<engine::SceneObject> AccumulativeUI_Mask;
  engine::Ref<engine::Label> AccumulativeUI_Title;
  engine::Ref<engine::UIImage> AccumulativeUI_Icon;
  engine::Ref<engine::Label> AccumulativeUI_Num;

 private:
  engine::Task Fill(std::shared_ptr<TorvProtocol::R_SignawardGetDays> records);
  // The claims of the days due, then the accumulative check.
  engine::Task PickMonthRewardProcess();
  engine::Task CheckAccumulativeReward();
  engine::Task PlayPicked(int day);
  void ShowNextAccumulative();
  void OnClickAccumulative();

  engine::TaskId m_FillTask;
  engine::TaskId m_PickTask;
  bool m_Filling = false;
};
