/*
 * Fills one mission row from a shared server record and the table row that matches its id and
 * level, then keeps its countdown running. Refresh is the entry point: it stores the record and
 * the category first, because SetStep and SetFinish read them back from the members, and it leaves
 * the visuals untouched when the record or its table row is missing. The refresh and the frame
 * update share recentSec, so the countdown label is rewritten only when the number of seconds
 * changes. A tap has the manager mark the shared record read before the enclosing missions screen
 * opens the details.
 */
#include "shop/rewards/MissionSlot.h"

#include <algorithm>

#include "app/archives/SovoAssetBundleType.h"
#include "base/Format.h"
#include "base/Parse.h"
#include "datatables/ConfigLibInterface.h"
#include "datatables/texts/TextManager.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/SpriteLibrary.h"
#include "engine/scene/SceneObject.h"
#include "engine/templates/Fields.h"
#include "engine/ui/Label.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIImage.h"
#include "foundation/DebugUtils.h"
#include "foundation/UIUtility.h"
#include "shop/rewards/MissionCodes.h"
#include "shop/rewards/MissionsUI.h"
#include "ui/ButtonComponents.h"
#include "ui/Shown.h"
#include "ui/UIText.h"
#include "ui/lists/ScrollList.h"

TORV_COMPONENT(MissionSlot);

namespace {

using MissionType = MissionsManager::MISSION_TYPE;

using mission_codes::kDaily;
using mission_codes::kDay;
using mission_codes::kDoing;
using mission_codes::kEvent;
using mission_codes::kFinished;
using mission_codes::kGuidedLevel;
using mission_codes::kGuidedMission;
using mission_codes::kHour;
using mission_codes::kMinute;
using mission_codes::kNormal;
using mission_codes::kPicked;
using mission_codes::TwoDigits;

// The types whose progress counts up to the table's target.
bool CountsToTarget(int type) {
  switch (MissionType(type)) {
    case MissionType::BUILD_ROAD:
    case MissionType::UPGRADE_ROAD:
    case MissionType::DEMOLISH_ROAD:
    case MissionType::AMOUNT_OF_BUILDING:
    case MissionType::UPGRADE_BUILDING:
    case MissionType::AMOUNT_OF_AREA:
    case MissionType::NUMBER_OF_PVE_BATTLES:
    case MissionType::NUMBER_OF_PVP_BATTLES:
    case MissionType::COLLECT_STAR_PVE:
    case MissionType::UPGRADE_GUARDIAN_TO_LEVEL:
    case MissionType::AWAKEN_GUARDIAN_TO_TIER:
    case MissionType::EVOLVE_GUARDIAN_TO_TIER:
    case MissionType::UPGRADE_TRAINER_TO_LEVEL:
    case MissionType::GET_AMOUNT_OF_RESOURCE:
    case MissionType::COLLECT_AMOUNT_OF_RESOURCE:
    case MissionType::LOOT_AMOUNT_OF_RESOURCE:
    case MissionType::POPULATION_REACH:
    case MissionType::FACEBOOK_LINK:
    case MissionType::FACEBOOK_SHARE:
    case MissionType::BUY_TRAINER:
      return true;
    case MissionType::REACH_PVE_LEVEL:
      return false;
  }
  // Reached by a table number that has no enumerator. The cast is still valid, since a scoped enum
  // holds the full int range, and SetStep then takes its goal from TargetId.
  return false;
}

std::string SlotWords(const std::string& key) {
  return TextManager::GetInstance().GetText(key);
}

// Used for the error log, so an unknown category gives an empty name instead of failing.
const char* CategoryName(int category) {
  switch (category) {
    case kNormal:
      return "NORMAL";
    case kDaily:
      return "DAILY";
    case kEvent:
      return "EVENT";
    default:
      return "";
  }
}

}  // namespace

// The record and its table row are not listed, because Refresh supplies them at run time.
void MissionSlot::Describe(engine::Fields& fields) {
  ItemSlotBase::Describe(fields);
  fields.Add("m_MissionType", m_MissionType)
      .Add("m_MissionTitle", m_MissionTitle)
      .Add("m_txtStep", m_txtStep);
  fields.Add("m_LeftTime", m_LeftTime).Add("m_StepSlider", m_StepSlider).Add("goFinishRoot", goFinishRoot);
  fields.Add("goNotFinishTimeRoot", goNotFinishTimeRoot).Add("m_NewAnimaRoot", m_NewAnimaRoot);
  fields.Add("m_CategoryType", m_CategoryType).Add("m_ScrollDragItem", m_ScrollDragItem).Add("m_BG", m_BG);
  fields.Add("m_NormalBg", m_NormalBg).Add("m_FinishBg", m_FinishBg).Add("m_DefaultIcon", m_DefaultIcon);
  fields.Add("HintClick", HintClick).Add("recentSec", recentSec).Add("BtnSound", BtnSound);
}

void MissionSlot::OnCreate() {
  ItemSlotBase::OnCreate();
  // The drag relay sits on the row itself, where a template cannot bind it.
  if (!m_ScrollDragItem) m_ScrollDragItem = GetComponent<ScrollDragItem>();
}

std::shared_ptr<engine::Sprite> MissionSlot::getIconSpriteByPath(const std::string& path) {
  const size_t slash = path.rfind('/');
  // A path whose last slash is its first character has no folder name, so it is refused like a
  // path without a slash.
  if (slash == std::string::npos || slash == 0) return nullptr;
  const std::string folder = path.substr(0, slash);
  const std::string name = path.substr(slash + 1);
  // The split is at the last slash, so "City/hall" looks up "hall" in the city bundle. The
  // comparison is case-sensitive and takes the whole folder part: "a/City/hall" has the folder
  // "a/City" and matches nothing.
  if (folder == "building") return UIUtility::Sprite(name, int(SovoAssetBundleType::SpriteBuilding));
  if (folder == "City") return UIUtility::Sprite(name, int(SovoAssetBundleType::SpriteCity));
  if (folder == "consumable") return UIUtility::Sprite(name, int(SovoAssetBundleType::SpriteConsumable));
  return nullptr;
}

std::string MissionSlot::RowTimeText(int64_t seconds) {
  const int64_t hours = seconds % kDay / kHour;
  const int64_t minutes = seconds % kHour / kMinute;
  const int64_t rest = seconds % kMinute;
  // The largest unit present picks the format and anything finer than two units is dropped: 19859
  // seconds is 5 hours, 30 minutes and 59 seconds, shown as "05h 30m".
  if (seconds >= kHour) return base::Format("{0}h {1}m", TwoDigits(hours), TwoDigits(minutes));
  if (seconds >= kMinute) return base::Format("{0}m {1}s", TwoDigits(minutes), TwoDigits(rest));
  return base::Format("{0}s", TwoDigits(rest));
}

void MissionSlot::OnFrame() {
  if (!m_LeftTime) return;
  const int64_t span = MissionsManager::GetLeftTimeTS(m_CategoryType);
  // Frames within the same second end here, so the text is not rebuilt each frame. A span that is
  // not positive keeps the last text.
  if (span <= 0 || static_cast<double>(span) == recentSec) return;
  recentSec = static_cast<double>(span);
  ShowText(m_LeftTime.Get(), RowTimeText(span));
}

void MissionSlot::OnPointerClick(engine::PointerEventData&) {
  OnClickSlot();
}

void MissionSlot::Refresh(const MissionsManager::MissionRecord& record, int category) {
  // Both members are stored before the early returns. After a null record the row therefore holds
  // no mission, and a tap does no more than play its sound.
  m_MissionsServerData = record;
  m_CategoryType = category;
  if (!record) return;
  mMissionConfigData =
      MissionsManager::getInst()->GetMissionDataByIdAndLevel(record->Id, record->Level, category);
  // Icon, title and target all come from the table row, so nothing can be drawn without it. A
  // category other than normal and daily has no table and ends here as well.
  if (!mMissionConfigData) {
    DebugUtils::Error(base::Format("Mission id {0},Mission level {1} is null，CATEGORY_TYPE is {2}",
                                   record->Id, record->Level, CategoryName(category)));
    return;
  }
  SetIcon(mMissionConfigData->Icon.empty() ? m_DefaultIcon : getIconSpriteByPath(mMissionConfigData->Icon));
  ShowText(m_MissionTitle.Get(), SlotWords(mMissionConfigData->Title));
  SetStep();
  SetTitle(category);
  SetFinish();
  // An unread mission that is already finished does not get the effect, since it must still be in
  // progress.
  SetShown(m_NewAnimaRoot, record->Readed == 0 && record->Status == kDoing);
  // The hint belongs to a single mission, named by id and level, and stays up through progress and
  // completion until the reward is picked.
  SetShown(HintClick,
           record->Id == kGuidedMission && record->Level == kGuidedLevel && record->Status != kPicked);
}

// Works from the stored record and table row instead of parameters, so it can run again after the
// record's values have changed.
void MissionSlot::SetStep() {
  if (!m_MissionsServerData || !mMissionConfigData) return;
  const int32_t current = m_MissionsServerData->CurrentValue;
  const ConfigLib::MissionData& row = *mMissionConfigData;
  // Reaching a level counts as a single step: the label shows a goal of 1 and the slider gets the
  // value undivided.
  if (MissionType(row.TypeID) == MissionType::REACH_PVE_LEVEL) {
    ShowText(m_txtStep.Get(), base::Format("{0}/{1}", current, 1));
    if (m_StepSlider) m_StepSlider->SetValue(static_cast<float>(current));
  } else if (CountsToTarget(row.TypeID)) {
    ShowText(m_txtStep.Get(), base::Format("{0}/{1}", current, row.TargetVariable));
    // A target that is no positive number leaves the bar empty.
    const float target = base::ParseNumberOr<float>(row.TargetVariable, 0.0f);
    // A CurrentValue of 3 with the target "12" sets 3 / 12 = 0.25. The test also keeps zero from
    // being the divisor.
    if (m_StepSlider) m_StepSlider->SetValue(target > 0 ? static_cast<float>(current) / target : 0.0f);
  } else {
    ShowText(m_txtStep.Get(), base::Format("{0}/{1}", current, row.TargetId));
  }
}

void MissionSlot::SetTitle(int category) {
  const char* key = category == kNormal  ? "Mission_Label_NormalMission"
                    : category == kDaily ? "Mission_Label_DailylMission"
                    : category == kEvent ? "Mission_Label_EventMission"
                                         : nullptr;
  // An unknown category clears the label, so a reused row does not keep the category of its former
  // mission.
  ShowText(m_MissionType.Get(), key ? SlotWords(key) : std::string());
}

void MissionSlot::SetFinish() {
  if (!m_MissionsServerData) return;
  const int status = m_MissionsServerData->Status;
  // A picked mission has the normal background, because only kFinished, the state that waits for
  // its reward, selects the other one.
  if (m_BG) m_BG->SetSprite(status == kFinished ? m_FinishBg : m_NormalBg);
  SetShown(goFinishRoot, status == kFinished);
  SetShown(goNotFinishTimeRoot, status == kDoing && m_CategoryType != kNormal);
  // recentSec goes in by reference, so a text written here also counts as the last one for
  // OnFrame, and the same second is not written twice.
  if (m_LeftTime) MissionsManager::SetLeftTime(m_CategoryType, *m_LeftTime, recentSec);
}

void MissionSlot::OnClickSlot() {
  // Tested before the sound, so a drag of the list neither clicks nor opens a mission.
  if (m_ScrollDragItem && m_ScrollDragItem->isDraging) return;
  if (BtnSound) BtnSound->PlaySound();
  if (!m_MissionsServerData || m_MissionsServerData->Status == kPicked) return;
  if (m_MissionsServerData->Readed == 0) {
    // MarkRead sets the mark on this same shared record, so the next tap skips the block and no
    // second request goes out.
    MissionsManager::getInst()->MarkRead(m_MissionsServerData, m_CategoryType);
    SetShown(m_NewAnimaRoot, false);
  }
  if (MissionsUI* screen = Object().GetComponentInParent<MissionsUI>()) screen->OpenMissionDetails(this);
}
