/*
 * Shows one mission in detail and passes on the taps on its buttons. Refresh keeps the given list
 * row in m_Slot, joins the row's record with the mission table and fills the texts, bar, rewards
 * and buttons. The per-frame timer and the handlers for doing the task and taking the reward go
 * back to m_Slot, so they follow the row shown last. SetReward leaves the parsed rewards in
 * Rewards, which the reward box uses when a claim is made.
 */
#include "shop/rewards/MissionDetailsRoot.h"

#include "app/archives/SovoAssetBundleType.h"
#include "base/Format.h"
#include "base/Parse.h"
#include "collection/ui/ItemSlotBase.h"
#include "datatables/ConfigLibInterface.h"
#include "datatables/texts/TextManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/templates/Fields.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIImage.h"
#include "foundation/ClientUtils.h"
#include "foundation/DebugUtils.h"
#include "foundation/UIUtility.h"
#include "net/facade/NetworkGame.h"
#include "shop/rewards/MissionCodes.h"
#include "shop/rewards/MissionSlot.h"
#include "shop/rewards/MissionsManager.h"
#include "shop/rewards/MissionsUI.h"
#include "ui/Shown.h"
#include "ui/UIText.h"
#include "ui/boxes/MsgBox.h"

TORV_COMPONENT(MissionDetailsRoot);

namespace {

using mission_codes::kDoing;
using mission_codes::kFinished;
using mission_codes::kGuidedLevel;
using mission_codes::kGuidedMission;
using mission_codes::kNotBegun;
// The reward box's title: what a finished mission brings.
constexpr int32_t kRewardBoxTitle = 624;

void SetShown(engine::Component* part, bool shown) {
  if (part) part->Object().SetActive(shown);
}
const std::string& Words(const std::string& key) {
  return TextManager::GetInstance().GetText(key);
}

// The goal's words with the target in place of "{0}".
std::string GoalOf(const ConfigLib::MissionData& row) {
  const std::string& text = Words(row.Description);
  // Text without both braces has no place for the target and skips the formatting. Otherwise
  // "Collect {0}" with a target of "50" becomes "Collect 50".
  if (text.find('{') == std::string::npos || text.find('}') == std::string::npos) return text;
  try {
    return base::Format(text, row.TargetVariable);
  } catch (const base::FormatError& error) {
    // A malformed pattern in the texts costs only the inserted target: the raw words are shown and
    // the exception does not leave Refresh.
    DebugUtils::Warning(std::string("A mission goal that does not format: ") + error.what());
    return text;
  }
}

}  // namespace

void MissionDetailsRoot::Describe(engine::Fields& fields) {
  Component::Describe(fields);
  fields.Add("m_txtDescription", m_txtDescription).Add("m_txtStep", m_txtStep).Add("m_Slider", m_Slider);
  fields.Add("m_LeftTime", m_LeftTime).Add("recentSec", recentSec).Add("m_Slot", m_Slot);
  fields.Add("m_RewardGridLayoutGroup", m_RewardGridLayoutGroup).Add("m_RewardSlot", m_RewardSlot);
  fields.Add("m_DoItBtn", m_DoItBtn).Add("m_CancelBtn", m_CancelBtn).Add("m_RewardBtn", m_RewardBtn);
  fields.Add("m_GoalText", m_GoalText).Add("m_Image", m_Image).Add("HintGo", HintGo);
  fields.Add("HintCollect", HintCollect);
}

// The handlers are added once here and not in Refresh, which runs for each mission shown and would
// stack them up. They find the current mission through m_Slot.
void MissionDetailsRoot::OnFirstFrame() {
  if (m_DoItBtn) m_DoItBtn->OnClick.Add(this, &MissionDetailsRoot::OnClickDoIt);
  if (m_CancelBtn) m_CancelBtn->OnClick.Add(this, &MissionDetailsRoot::OnClickCancle);
  if (m_RewardBtn) m_RewardBtn->OnClick.Add(this, &MissionDetailsRoot::OnClickGetReward);
}

// Until Refresh has stored a row, the category passed on is 0. The recentSec field is shared with
// the call in Refresh.
void MissionDetailsRoot::OnFrame() {
  if (m_LeftTime) MissionsManager::SetLeftTime(m_Slot ? m_Slot->Category() : 0, *m_LeftTime, recentSec);
}

void MissionDetailsRoot::Refresh(MissionSlot* row) {
  if (!row) return;
  m_Slot = row;
  const MissionsManager::MissionRecord& record = row->Record();
  if (!record) return;
  const ConfigLib::MissionData* data =
      MissionsManager::getInst()->GetMissionDataByIdAndLevel(record->Id, record->Level, row->Category());
  // The record and the table row are both needed, so the texts, bar, rewards and buttons are
  // touched only after this check.
  if (!data) {
    DebugUtils::Error(base::Format("任务{0},level {1} 缺配置", record->Id, record->Level));
    return;
  }
  if (MissionsUI* screen = Object().GetComponentInParent<MissionsUI>())
    screen->SetTitleText(Words(data->Title));
  ShowText(m_txtDescription.Get(), Words(data->CharacterDialog));
  if (m_Image)
    m_Image->SetSprite(UIUtility::Sprite(data->CharacterImage, int(SovoAssetBundleType::SpriteTrainer)));
  ShowText(m_GoalText.Get(), GoalOf(*data));
  if (m_LeftTime) MissionsManager::SetLeftTime(row->Category(), *m_LeftTime, recentSec);

  const int32_t current = record->CurrentValue;
  // This type counts as one step whatever its TargetVariable says: a current value of 1 reads
  // "1/1" and goes to the slider undivided.
  if (MissionsManager::MISSION_TYPE(data->TypeID) == MissionsManager::MISSION_TYPE::REACH_PVE_LEVEL) {
    ShowText(m_txtStep.Get(), base::Format("{0}/{1}", current, 1));
    if (m_Slider) m_Slider->SetValue(static_cast<float>(current));
  } else {
    // TargetVariable is text: it is printed as it stands and parsed only for the bar. A current
    // value of 5 with "20" reads "5/20" and sets the slider to 0.25.
    ShowText(m_txtStep.Get(), base::Format("{0}/{1}", current, data->TargetVariable));
    // A target that is no positive number leaves the bar empty.
    const float target = base::ParseNumberOr<float>(data->TargetVariable, 0.0f);
    if (m_Slider) m_Slider->SetValue(target > 0 ? static_cast<float>(current) / target : 0.0f);
  }

  SetReward(data->Rewards);
  SetBtn(record->Status);
  // Both hints are set on every full refresh, because the same view serves other missions and
  // would otherwise keep a hint from the guided one. The two states differ, so at most one hint
  // shows.
  const bool guided = record->Id == kGuidedMission && record->Level == kGuidedLevel;
  SetShown(HintGo, guided && record->Status == kDoing);
  SetShown(HintCollect, guided && record->Status == kFinished);
}

// The parsed list is kept in the member because OnClickGetReward shows it later; the grid is built
// from the same list.
void MissionDetailsRoot::SetReward(const std::string& rewards) {
  Rewards = MissionsManager::GetReward(rewards);
  engine::SceneObject* grid = m_RewardGridLayoutGroup ? &m_RewardGridLayoutGroup->Object() : nullptr;
  // The grid is emptied first so that a mission with fewer rewards does not keep slots of the one
  // before.
  ClientUtils::ClearTransformChidren(grid, true);
  engine::SceneObject* sample = m_RewardSlot ? &m_RewardSlot->Object() : nullptr;
  for (size_t i = 0; i < Rewards.size(); ++i) {
    // Where no slot is obtained, that reward alone is skipped and the rest still fill theirs.
    if (ItemSlotBase* slot = ClientUtils::GetSlot<ItemSlotBase>(grid, sample, static_cast<int>(i)))
      slot->SetBaseData(Rewards[i]);
  }
}

// The two buttons are never shown together, and a status outside these three hides both.
void MissionDetailsRoot::SetBtn(int status) {
  SetShown(m_RewardBtn.Get(), status == kFinished);
  SetShown(m_DoItBtn.Get(), status == kNotBegun || status == kDoing);
}

// A tap does nothing before a mission has been shown or when its list row has no table row.
void MissionDetailsRoot::OnClickDoIt() {
  if (!m_Slot || !m_Slot->Row()) return;
  MissionsManager::getInst()->DoItConifrmCallBack(m_Slot->Row());
}

// Closing is left to the enclosing missions screen; without one the tap has no effect.
void MissionDetailsRoot::OnClickCancle() {
  if (MissionsUI* screen = Object().GetComponentInParent<MissionsUI>()) screen->OnClickCancel();
}

// The reward box opens before the request is sent, so it shows the rewards parsed from the table
// by SetReward and not anything from the reply. Category, id and level together identify the
// claim, both in the check for one already under way and in the request.
void MissionDetailsRoot::OnClickGetReward() {
  if (!m_Slot || !m_Slot->Row()) return;
  const ConfigLib::MissionData& row = *m_Slot->Row();
  // A second tap before the claim's reply claims nothing more.
  if (NetworkGame::MissionRewardOnItsWay(m_Slot->Category(), row.Id, row.Level)) return;
  const TextManager& texts = TextManager::GetInstance();
  MsgBox::Instance().OpenMsgBoxWithRewards(Rewards, texts.GetText(kRewardBoxTitle),
                                           texts.GetText("Mission_Label_Rewards"), {});
  NetworkGame::RequestGetMissionReward(m_Slot->Category(), row.Id, row.Level);
}
