/*
 * Shows the seven-day sign-in screen, a single instance that getInstance creates on demand and
 * UnLoad removes. RefreshUI pairs each record with the slot at the same index, and a claim reply
 * starts a delayed task that turns that day's slot to its claimed look. The close button unloads
 * the screen and then lets SignInManager::AutoGetSignInReward carry on, while the device's back
 * key only unloads. Slots reach the screen through their parents to show a tooltip.
 */
#include "shop/rewards/signin/SevenDayRewardUI.h"

#include "base/Format.h"
#include "engine/animation/Animator.h"
#include "engine/scene/SceneObject.h"
#include "engine/templates/Fields.h"
#include "engine/ui/Label.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIImage.h"
#include "foundation/DebugUtils.h"
#include "protocol/economy/SignInCommands.h"
#include "shop/rewards/SignInManager.h"
#include "shop/rewards/signin/MonthRewardSlot.h"
#include "shop/rewards/signin/SignInRecords.h"
#include "ui/MenuManager.h"
#include "ui/Shown.h"
#include "ui/UIText.h"

TORV_COMPONENT(SevenRewardSlot);
TORV_COMPONENT(SevenDayRewardUI);
TORV_SCREEN(SevenDayRewardUI, "SevenDayRewardUI");

using namespace TorvProtocol;

void SevenRewardSlot::Describe(engine::Fields& fields) {
  ItemSlotBase::Describe(fields);
  fields.Add("m_slotDay", m_slotDay).Add("m_txtDay", m_txtDay).Add("m_PickedRoot", m_PickedRoot);
  fields.Add("m_CanPickRoot", m_CanPickRoot).Add("m_Animator", m_Animator).Add("BtnClick", BtnClick);
}

void SevenRewardSlot::OnCreate() {
  ItemSlotBase::OnCreate();
  // The animator and the button sit on the slot itself, where a template cannot bind them.
  if (!m_Animator) m_Animator = GetComponent<engine::Animator>();
  if (!BtnClick) BtnClick = GetComponent<engine::Button>();
}

void SevenRewardSlot::OnPointerClick(engine::PointerEventData&) {
  if (!curCardData) return;
  if (auto* panel = Object().GetComponentInParent<SevenDayRewardUI>())
    panel->ShowTooltip(&*curCardData, m_Icon ? &m_Icon->Object() : &Object());
}

void SevenRewardSlot::Refresh(int day, int state) {
  const auto* rewards = SignInManager::getInst()->GetSevenAwardConfigByDay(day);
  // Without a configured reward the slot is left exactly as it was, neither hidden nor given the
  // new day.
  if (!rewards || rewards->empty()) {
    DebugUtils::Log("GeneralCardDataList = null");
    return;
  }
  m_slotDay = day;
  curCardData = rewards->front();
  SetBaseData(*curCardData);
  // Kept off until SetPicked, so a day claimed earlier shows its mark without the animation.
  if (m_Animator) m_Animator->SetEnabled(false);
  ShowText(m_txtDay.Get(), MonthRewardSlot::DayText(day));
  SetShown(m_CanPickRoot, state == SignInManager::CAN_PICK);
  SetShown(m_PickedRoot, state == SignInManager::PICKED);
}

void SevenRewardSlot::SetPicked() {
  SetShown(m_CanPickRoot, false);
  SetShown(m_PickedRoot, true);
  if (m_Animator) {
    m_Animator->SetEnabled(true);
    m_Animator->Play(MonthRewardSlot::kPickedState);
  }
}

SevenDayRewardUI* SevenDayRewardUI::getInstance() {
  if (s_Instance) return s_Instance.Get();
  SevenDayRewardUI* made = MenuManagerTorv::Instance()->CreateMenu<SevenDayRewardUI>(true);
  // Stored only when creation succeeded, so after a failure the next call tries again.
  if (made) s_Instance = engine::Ref<SevenDayRewardUI>(made);
  return made;
}

bool SevenDayRewardUI::IsLoaded() {
  return static_cast<bool>(s_Instance);
}

void SevenDayRewardUI::UnLoad() {
  // Without a live instance there is no menu to remove, so a repeated call does nothing.
  if (s_Instance) MenuManagerTorv::Instance()->RemoveMenu<SevenDayRewardUI>();
  s_Instance = {};
}

void SevenDayRewardUI::Describe(engine::Fields& fields) {
  ScreenHandlerUI5::Describe(fields);
  fields.Add("RewardSlotList", RewardSlotList).Add("waitTime", waitTime);
  fields.Add("ToolTip", m_Tooltip.ToolTip).Add("TooltipButton", m_Tooltip.TooltipButton);
  fields.Add("TooltipName", m_Tooltip.TooltipName).Add("TooltipDes", m_Tooltip.TooltipDes);
  fields.Action("OnClickClose", this, &SevenDayRewardUI::OnClickClose);
  fields.Action("CloseTooltip", this, &SevenDayRewardUI::CloseTooltip);
}

void SevenDayRewardUI::OnDestroy() {
  // Compared with this so that a screen destroyed late does not clear the reference to a newer
  // one.
  if (s_Instance.Get() == this) s_Instance = {};
  ScreenHandlerUI5::OnDestroy();
}

bool SevenDayRewardUI::HandleDeviceBack() {
  UnLoad();
  return true;
}

void SevenDayRewardUI::RefreshUI(const R_GetCarnivalRecords* records) {
  // The size check is what allows the loop below to index RewardSlotList by record. Eight records
  // for seven slots close the screen, whereas five records fill the first five and leave the other
  // two untouched.
  if (!records || !records->sReardLogs || RewardSlotList.size() < records->sReardLogs->size()) {
    OnClickClose();
    return;
  }
  if (!IsVisible()) SetVisible(true);
  const auto& logs = *records->sReardLogs;
  for (size_t i = 0; i < logs.size(); ++i) {
    const int state = signinrecords::DayState(logs[i]);
    if (RewardSlotList[i]) RewardSlotList[i]->Refresh(static_cast<int>(i + 1), state);
  }
}

void SevenDayRewardUI::ResponseGetCarnivalReward(const R_GetCarnivalReward& reply) {
  StartTask(PlayPicked(reply.cDay));
}

engine::Task SevenDayRewardUI::PlayPicked(int day) {
  co_await engine::Seconds(waitTime);
  // Checked before the cast: day 0 would otherwise become a huge unsigned index. With seven slots,
  // days 1 to 7 pass and map to elements 0 to 6.
  if (day < 1 || static_cast<size_t>(day) > RewardSlotList.size()) co_return;
  if (SevenRewardSlot* slot = RewardSlotList[static_cast<size_t>(day - 1)].Get()) slot->SetPicked();
}

void SevenDayRewardUI::OnClickClose() {
  // The screen may be gone after this call, so what follows uses the manager and no member of this
  // object.
  UnLoad();
  SignInManager::getInst()->AutoGetSignInReward();
}

void SevenDayRewardUI::ShowTooltip(const GeneralCardData* card, engine::SceneObject* icon) {
  m_Tooltip.Show(card, icon);
}

void SevenDayRewardUI::CloseTooltip() {
  m_Tooltip.Close();
}
