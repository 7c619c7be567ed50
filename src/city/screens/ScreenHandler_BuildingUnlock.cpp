/*
 * Runs the unlock notice from opening to close. RefreshUI puts the screen in its waiting look and
 * starts ShowProcess, which reveals the window, fills one slot for each entry from UnlockedAt and
 * widens the content to fit. The confirm button, the back key and an empty list all lead to
 * Finish. m_FollowUpDone, cleared by RefreshUI, keeps the follow-up from running twice in one
 * opening.
 */
#include "city/screens/ScreenHandler_BuildingUnlock.h"

#include "city/buildings/BuildingHandler.h"
#include "city/buildings/BuildingHandlerManager.h"
#include "city/buildings/BuildingUnlockItem.h"
#include "city/scene/CityStatsManager.h"
#include "datatables/ConfigLibInterface.h"
#include "engine/graphics/Color.h"
#include "engine/scene/SceneObject.h"
#include "engine/templates/Fields.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "foundation/ClientUtils.h"
#include "ui/ButtonComponents.h"
#include "ui/MenuManager.h"

TORV_COMPONENT(ScreenHandler_BuildingUnlock);
TORV_SCREEN(ScreenHandler_BuildingUnlock, "Common/BuildingsUnlocked");

namespace {

constexpr engine::Color kMaskWaiting{1, 1, 1, 0.01f};
constexpr engine::Color kMaskShown{0, 0, 0, 0.6f};

// The count a level allows of a kind: element k is for city hall level k + 1; past the list, the last one.
int32_t AllowedAt(const ConfigLib::BuildingCommonData& row, int32_t level) {
  if (row.UnlockNum.empty() || level < 1) return 0;
  // With UnlockNum {1, 1, 2}, level 3 reads element 2 and level 5 is held to it, so both give 2.
  // The test for an empty list must come first, or size() - 1 would wrap round.
  const size_t index = std::min(static_cast<size_t>(level - 1), row.UnlockNum.size() - 1);
  return row.UnlockNum.at(index);
}

}  // namespace

void ScreenHandler_BuildingUnlock::Describe(engine::Fields& fields) {
  ScreenHandlerUI5::Describe(fields);
  fields.Add("Window", Window).Add("Mask", Mask).Add("Content", Content).Add("BuildingItem", BuildingItem);
  fields.Add("Idx", Idx).Add("Space", Space).Add("Offset", Offset).Add("Sound", Sound);
  fields.Action("OnClickConfirm", this, &ScreenHandler_BuildingUnlock::OnClickConfirm);
}

std::vector<ScreenHandler_BuildingUnlock::Entry> ScreenHandler_BuildingUnlock::UnlockedAt(
    int32_t level, const std::vector<const ConfigLib::BuildingCommonData*>& rows) {
  std::vector<Entry> fresh, more;
  for (const ConfigLib::BuildingCommonData* row : rows) {
    if (!row || row->MenuType <= 0) continue;
    const int32_t now = AllowedAt(*row, level), before = AllowedAt(*row, level - 1);
    // With UnlockNum {0, 1, 3} and level 3, now is 3 and before is 1: an increase of 2, or a new
    // kind if UnlockLevel is 3 as well. A row whose UnlockLevel is still ahead is left out even if
    // its count grows.
    if (now <= before || row->UnlockLevel > level) continue;
    if (row->UnlockLevel == level) {
      fresh.push_back({row, 0, true});
    } else {
      more.push_back({row, now - before, false});
    }
  }
  fresh.insert(fresh.end(), more.begin(), more.end());
  return fresh;
}

void ScreenHandler_BuildingUnlock::RefreshUI(bool needWait) {
  m_FollowUpDone = false;
  if (Mask) Mask->SetColor(kMaskWaiting);
  if (Window) Window->SetActive(false);
  StartTask(ShowProcess(needWait));
}

engine::Task ScreenHandler_BuildingUnlock::ShowProcess(bool needWait) {
  if (needWait) co_await engine::Seconds(kWaitSeconds);
  if (Sound) Sound->PlaySoundDelay();
  if (Mask) Mask->SetColor(kMaskShown);
  if (Window) Window->SetActive(true);
  Idx = 0;

  BuildingHandlerManager& registry = BuildingHandlerManager::instance();
  for (const Entry& entry : UnlockedAt(registry.GetCityHallLevel(), registry.AllBuildings())) {
    auto* item = ClientUtils::GetSlot<BuildingUnlockItem>(Content.Get(), BuildingItem.Get(), Idx);
    if (!item) break;
    item->Object().SetLocalScale(BuildingItem->LocalScale());
    item->SetData(*entry.row, entry.increase, entry.isNew);
    ++Idx;
  }
  if (Idx == 0) {
    Finish();
    co_return;
  }
  // A screen filled again keeps the entries of its last, longer list: those stay out of sight.
  for (int32_t extra = Idx; Content && extra < Content->ChildCount(); ++extra)
    Content->Child(extra).SetActive(false);
  if (Content) {
    // Three entries with the default Space and Offset give a width of 10 + 112 * 3 = 346.
    if (auto* rect = Content->GetComponent<engine::RectTransform>())
      rect->SetSizeDelta({Offset + Space * static_cast<float>(Idx), kContentHeight});
  }
}

void ScreenHandler_BuildingUnlock::OnClickConfirm() {
  Finish();
}

bool ScreenHandler_BuildingUnlock::HandleDeviceBack() {
  Finish();
  return true;
}

void ScreenHandler_BuildingUnlock::Finish() {
  if (!m_FollowUpDone) {
    // Set before the call, so a Finish reached from within TriggerTutor would not trigger it
    // again.
    m_FollowUpDone = true;
    const int32_t uid = CityStatsManager::getInst()->CurUpBuilding;
    // A uid of 0 skips the lookup; the screen closes either way.
    if (BuildingHandler* building = uid ? BuildingHandlerManager::instance().GetHandler(uid) : nullptr)
      building->TriggerTutor();
  }
  MenuManagerTorv::Instance()->CloseMenu<ScreenHandler_BuildingUnlock>(0);
}
