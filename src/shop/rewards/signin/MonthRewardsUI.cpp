/*
 * Runs the month calendar from filling through claiming to closing. RefreshUI starts a task that
 * lays out the days over several frames and sets TotalDay, which the accumulative steps compare
 * against, so a fill has to come before PickMonthReward. Claims are only sent from here; their
 * outcome comes back through MonthRewardPicked and GetAccumulativeReward, which update the slot,
 * the claimed line or the popup. canClose links these steps: it gates the close button and stays
 * false while the accumulative check waits or its claim is unanswered.
 */
#include "shop/rewards/signin/MonthRewardsUI.h"

#include <ctime>

#include "app/AnalyticsManager.h"
#include "app/archives/SovoAssetBundleType.h"
#include "base/Format.h"
#include "campaign/logs/DefenseReportUI.h"
#include "datatables/ConfigLibInterface.h"
#include "datatables/texts/TextManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/services/WallClock.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIImage.h"
#include "foundation/ClientUtils.h"
#include "foundation/UIUtility.h"
#include "net/facade/NetworkGame.h"
#include "protocol/economy/SignInCommands.h"
#include "shop/rewards/SignInManager.h"
#include "shop/rewards/signin/AwardsPopControl.h"
#include "shop/rewards/signin/MonthRewardSlot.h"
#include "shop/rewards/signin/SignInRecords.h"
#include "ui/MenuManager.h"
#include "ui/Shown.h"
#include "ui/UIText.h"
#include "ui/lists/UpdateGridContent.h"

TORV_COMPONENT(MonthRewardsUI);
TORV_SCREEN(MonthRewardsUI, "MonthRewardsUI");

using namespace TorvProtocol;

namespace {

// The text that names an accumulative award by its day.
constexpr int32_t kAccumulativeDayText = 952;
constexpr float kCloseDelay = 0.35f;
constexpr int32_t kDiamond = 61;
constexpr int32_t kGold = 62;
constexpr int32_t kFaith = 63;
constexpr const char* kAnalyticsType = "Daily_Reward";

const TextManager& Texts() {
  return TextManager::GetInstance();
}

// The month of the device's own calendar, 1 to 12.
int DeviceMonth() {
  const std::time_t now = static_cast<std::time_t>(engine::WallClock::NowSeconds());
  std::tm local{};
  localtime_r(&now, &local);
  // tm_mon counts from 0, so January gives 1 and the title's text key ends in "01".
  return local.tm_mon + 1;
}

std::string ClaimedLine(int picked, int totalDay) {
  return base::Format(Texts().GetText("Awards_DESC_1"), picked, totalDay);
}

}  // namespace

void MonthRewardsUI::Describe(engine::Fields& fields) {
  ScreenHandlerUI5::Describe(fields);
  fields.Add("m_MonthRewardSlot", m_MonthRewardSlot).Add("m_GridLayoutGroup", m_GridLayoutGroup);
  fields.Add("m_AwardsPopControl", m_AwardsPopControl).Add("m_UpdateGridContent", m_UpdateGridContent);
  fields.Add("m_TextDes", m_TextDes).Add("m_MonthTitle", m_MonthTitle).Add("waitTime", waitTime);
  fields.Add("CountLimit", CountLimit).Add("SpecialDayEffect", SpecialDayEffect);
  // RewardTooltip is a plain struct without a Describe of its own, so the screen registers its
  // parts one by one under their bare names.
  fields.Add("ToolTip", m_Tooltip.ToolTip).Add("TooltipButton", m_Tooltip.TooltipButton);
  fields.Add("TooltipName", m_Tooltip.TooltipName).Add("TooltipDes", m_Tooltip.TooltipDes);
  fields.Add("BtnAccumulative", BtnAccumulative).Add("AccumulativeIcon", AccumulativeIcon);
  fields.Add("AccumulativeDay", AccumulativeDay).Add("AccumulativeCount", AccumulativeCount);
  fields.Add("AccumulativePicked", AccumulativePicked).Add("AccumulativeUI", AccumulativeUI);
  fields.Add("AccumulativeUI_Mask", AccumulativeUI_Mask).Add("AccumulativeUI_Title", AccumulativeUI_Title);
  fields.Add("AccumulativeUI_Icon", AccumulativeUI_Icon).Add("AccumulativeUI_Num", AccumulativeUI_Num);
  fields.Action("OnClickClose", this, &MonthRewardsUI::OnClickClose);
  fields.Action("OnClickAchievment", this, &MonthRewardsUI::OnClickAchievment);
  fields.Action("OnClickAccumulative", this, &MonthRewardsUI::OnClickAccumulative);
  fields.Action("CloseTooltip", this, &MonthRewardsUI::CloseTooltip);
  fields.Action("CloseAccumulativeUI", this, &MonthRewardsUI::CloseAccumulativeUI);
}

void MonthRewardsUI::OnCreate() {
  ScreenHandlerUI5::OnCreate();
  // The window's own title bar carries the month; the grid resizes itself.
  FindPart(m_MonthTitle, Object(), "Window/TitleBar/Title");
  if (!m_UpdateGridContent && m_GridLayoutGroup)
    m_UpdateGridContent = m_GridLayoutGroup->Object().GetComponent<UpdateGridContent>();
}

void MonthRewardsUI::CancelPendingTasks() {
  ScreenHandlerUI5::CancelPendingTasks();
  StopTask(m_FillTask);
  StopTask(m_PickTask);
  // A stopped Fill never reaches its last line, so the flag has to be lowered here or Filling
  // would go on returning true.
  m_Filling = false;
}

// Null for a day the current fill has not reached yet, as well as for one it will never show.
MonthRewardSlot* MonthRewardsUI::SlotOfDay(int day) const {
  auto found = m_MonthRewardSlotDic.find(day);
  return found == m_MonthRewardSlotDic.end() ? nullptr : found->second.Get();
}

void MonthRewardsUI::RefreshUI(std::shared_ptr<R_SignawardGetDays> records, bool close, bool defense) {
  canClose = close;
  checkDefense = defense;
  if (!IsVisible()) SetVisible(true);
  ShowText(m_MonthTitle.Get(),
           Texts().GetText("Rewards_Label_MonthRewards_" + base::Format("{0:00}", DeviceMonth())));
  // Two fills running at once would both write to the same grid, map and claimed line, so the
  // earlier one is stopped first.
  StopTask(m_FillTask);
  m_FillTask = StartTask(Fill(std::move(records)));
}

// The records are taken by value: the coroutine then shares ownership and can keep reading them
// after each wait, even if the caller has let go of its pointer.
engine::Task MonthRewardsUI::Fill(std::shared_ptr<R_SignawardGetDays> records) {
  m_Filling = true;
  engine::SceneObject* grid = m_GridLayoutGroup ? &m_GridLayoutGroup->Object() : nullptr;
  if (grid)
    for (engine::SceneObject* child : grid->Children())
      child->SetActive(false);
  m_MonthRewardSlotDic.clear();
  TotalDay = records ? records->sTotalDay : 0;
  SignInManager* signIn = SignInManager::getInst();
  int picked = 0;
  int added = 0;
  // Missing records or a missing month list count as no days. The loop is skipped, the grid stays
  // hidden, and the accumulative box is still brought up to date below.
  const size_t count = records && records->sMonthAwards ? records->sMonthAwards->size() : 0;
  for (size_t i = 0; i < count; ++i) {
    // Records are indexed from 0 and days from 1: element 0 is day 1.
    const int day = static_cast<int>(i + 1);
    const int state = signinrecords::DayState(records->sMonthAwards->at(i));
    const auto* rewards = signIn->GetMonthAwardConfigByDay(day);
    // The fill ends at the first day without a configured reward. With 31 records but rewards for
    // 30 days, day 31 gets no slot.
    if (!rewards) break;
    if (state == SignInManager::PICKED) ++picked;
    const std::string* style = signIn->GetMonthAwardStyleByDay(day);
    auto* slot = ClientUtils::GetSlot<MonthRewardSlot>(grid, m_MonthRewardSlot.Get(), static_cast<int>(i));
    if (slot) {
      slot->Object().SetName("Day" + base::Format("{0:00}", day));
      slot->Refresh(rewards, day, style, state, SpecialDayEffect);
      m_MonthRewardSlotDic.insert_or_assign(day, engine::Ref<MonthRewardSlot>(slot));
    }
    // Redrawn for each day because the fill can pause between frames; the line counts up with the
    // slots shown so far.
    ShowText(m_TextDes.Get(), ClaimedLine(picked, TotalDay));
    // The count is raised before it is compared, so a limit of 10 lets 11 days through per frame:
    // a month of 31 pauses after day 11 and day 22 and adds the last 9 in a third frame.
    if (++added > CountLimit) {
      added = 0;
      co_await engine::NextFrame();
    }
  }
  ShowNextAccumulative();
  if (m_UpdateGridContent) m_UpdateGridContent->ResetPosition();
  m_Filling = false;
}

void MonthRewardsUI::ShowNextAccumulative() {
  const CarnivalAwardsDataList* next = SignInManager::getInst()->GetNextAccumulative(TotalDay);
  // An award whose reward list is missing or empty hides the box, and this is also what makes the
  // front() call below valid.
  const bool shown = next && next->DayList && !next->DayList->empty();
  if (BtnAccumulative) BtnAccumulative->Object().SetActive(shown);
  if (!shown) return;
  // A copy is kept for OnClickAccumulative, which runs long after this pointer was obtained.
  nextTotalAwardsDataList = *next;
  const GeneralCardData& first = next->DayList->front();
  const std::string& dayText = Texts().GetText(kAccumulativeDayText);
  ShowText(AccumulativeDay.Get(), base::Format(dayText, next->m_Day));
  accumulativeData = ConfigLib::ConfigLibInterface::Instance().GetTableConsumablesData(first.Id);
  // Without an item row the sprite is null, and both the box and the popup are given that null
  // picture.
  auto icon = accumulativeData ? UIUtility::Sprite(accumulativeData->m_IconSubpath,
                                                   int(SovoAssetBundleType::SpriteConsumable))
                               : nullptr;
  if (AccumulativeIcon) AccumulativeIcon->SetSprite(icon);
  ShowText(AccumulativeCount.Get(), base::Format("{0}", first.Num));
  SetShown(AccumulativePicked, false);
  if (AccumulativeUI_Icon) AccumulativeUI_Icon->SetSprite(icon);
  ShowText(AccumulativeUI_Num.Get(), base::Format("{0}", first.Num));
  // The popup's title takes TotalDay where the box takes the award's own day. The popup opens only
  // for an accepted claim of exactly TotalDay.
  ShowText(AccumulativeUI_Title.Get(), base::Format(dayText, TotalDay));
  if (next->m_Day == TotalDay) SetShown(AccumulativePicked, true);
}

void MonthRewardsUI::OnClickAccumulative() {
  // The copy is empty until a fill has found a next award, so an earlier press does nothing.
  if (!nextTotalAwardsDataList || !nextTotalAwardsDataList->DayList ||
      nextTotalAwardsDataList->DayList->empty())
    return;
  ShowTooltip(&nextTotalAwardsDataList->DayList->front(),
              BtnAccumulative ? &BtnAccumulative->Object() : nullptr);
}

void MonthRewardsUI::PickMonthReward() {
  // Replaces a routine that is still running, so only one at a time works through the due days.
  StopTask(m_PickTask);
  m_PickTask = StartTask(PickMonthRewardProcess());
}

engine::Task MonthRewardsUI::PickMonthRewardProcess() {
  auto records = SignInManager::getInst()->m_R_SignawardGetDays;
  if (!records) co_return;
  // The days due when the routine starts; their replies mark them claimed meanwhile.
  for (const int32_t day : signinrecords::DueDays(records->sMonthAwards.value_or(signinrecords::Records{}))) {
    NetworkGame::RequestSignawardGetReward(SignInManager::DAILY, day);
    // Requests are spaced out without waiting for their replies: five due days take about half a
    // second before the accumulative check begins.
    co_await engine::Seconds(kClaimGap);
  }
  co_await CheckAccumulativeReward();
}

engine::Task MonthRewardsUI::CheckAccumulativeReward() {
  // With no signed-in days no award can have been reached, so the calendar is released at once.
  if (TotalDay <= 0) {
    canClose = true;
    co_return;
  }
  // Lowered before the wait, so a press on the close button during that half second is already
  // refused.
  canClose = false;
  co_await engine::Seconds(kAccumulativeWait);
  const CarnivalAwardsDataList* next = SignInManager::getInst()->GetNextAccumulative(TotalDay);
  // Only an exact hit is claimed. At a total of 7 a next award on day 7 is requested; one on day
  // 10, or none at all, makes the calendar closable again.
  if (next && next->m_Day == TotalDay) {
    // The calendar stays shut until the reply hands the award over.
    NetworkGame::RequestSignawardGetReward(SignInManager::ACCUMULATIVE, TotalDay);
  } else {
    canClose = true;
  }
}

void MonthRewardsUI::MonthRewardPicked(int day) {
  // Each reply gets a task of its own that is not kept in m_PickTask, so the animations of several
  // days can overlap without stopping one another.
  StartTask(PlayPicked(day));
}

engine::Task MonthRewardsUI::PlayPicked(int day) {
  co_await engine::Seconds(waitTime);
  // Looked up after the wait, because a new fill may have cleared or rebuilt the map in the
  // meantime.
  MonthRewardSlot* slot = SlotOfDay(day);
  if (!slot) co_return;
  // The item itself came with the claim's reply; the slot only shows it taken.
  slot->SetPicked();
  // Recounted from the manager's records instead of adding one, so overlapping tasks cannot count
  // a day twice. Only days with a slot count, and the size check keeps day - 1 inside a list that
  // may be shorter than the one shown.
  int picked = 0;
  if (auto records = SignInManager::getInst()->m_R_SignawardGetDays; records && records->sMonthAwards)
    for (const auto& [shownDay, shown] : m_MonthRewardSlotDic)
      if (static_cast<size_t>(shownDay) <= records->sMonthAwards->size() &&
          signinrecords::DayState(records->sMonthAwards->at(static_cast<size_t>(shownDay - 1))) ==
              SignInManager::PICKED)
        ++picked;
  ShowText(m_TextDes.Get(), ClaimedLine(picked, TotalDay));
  if (!slot->CardData()) co_return;
  const GeneralCardData card = *slot->CardData();
  AnalyticsManager& analytics = AnalyticsManager::Instance();
  analytics.SetEvent("Get_Daily_Reward", "Day", day, "Item_ID", card.Id, "Item_Count", card.Num);
  const std::string detail = "Day: " + std::to_string(day);
  // These three ids get a gain event in addition to the general one; other rewards are reported
  // only by Get_Daily_Reward.
  if (card.Id == kFaith) analytics.Faith_Gain(card.Num, kAnalyticsType, detail);
  if (card.Id == kGold) analytics.Gold_Gain(card.Num, kAnalyticsType, detail);
  if (card.Id == kDiamond) analytics.Diamond_Gain(card.Num, kAnalyticsType, detail);
}

void MonthRewardsUI::GetAccumulativeReward(const R_SignawardGetReward& reply) {
  // Set before the reply is examined, so a claim that was refused or was for another day also
  // releases the calendar.
  canClose = true;
  // A refused claim frees the calendar and shows nothing.
  if (reply.sStatus == 1 && reply.cDay == TotalDay) ShowAccumulativeUI();
}

void MonthRewardsUI::OnClickClose() {
  // A press made too early is dropped, not remembered, so the player has to press again once
  // canClose is true.
  if (!canClose) return;
  if (checkDefense) DefenseReportUI::GetDefenseNotice();
  SetVisible(false);
  MenuManagerTorv::Instance()->CloseMenu<MonthRewardsUI>(kCloseDelay);
}

void MonthRewardsUI::OnClickAchievment() {
  // The list opens from the records already held and requests nothing; without records the press
  // has no effect.
  if (auto records = SignInManager::getInst()->m_R_SignawardGetDays) RefreshAwardsPopControl(*records);
}

void MonthRewardsUI::RefreshAwardsPopControl(const R_SignawardGetDays& records) {
  if (m_AwardsPopControl) m_AwardsPopControl->Refresh(records);
}

void MonthRewardsUI::ShowTooltip(const GeneralCardData* card, engine::SceneObject* icon) {
  m_Tooltip.Show(card, icon);
}

void MonthRewardsUI::CloseTooltip() {
  m_Tooltip.Close();
}

void MonthRewardsUI::ShowAccumulativeUI() {
  SetShown(AccumulativeUI, true);
  SetShown(AccumulativeUI_Mask, true);
}

void MonthRewardsUI::CloseAccumulativeUI() {
  SetShown(AccumulativeUI, false);
  SetShown(AccumulativeUI_Mask, false);
  // Closing the popup is what marks the box as claimed; the next fill works the mark out afresh.
  SetShown(AccumulativePicked, true);
}
