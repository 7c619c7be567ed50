/*
 * Supplies the rules that resource-gathering buildings share: reading totals and limits, showing
 * the collect bubble and timing the estimates. Each frame Cycle::Update may call the collector's
 * UpdateRes, then shows or hides the bubble by the building's IsCollectable. After a collection
 * the building passes what is left to Settle and what moved to Land, and Land starts the pause
 * that Update later ends.
 */
#include "city/buildings/kinds/ResCollector.h"

#include <algorithm>

#include "app/modes/Bootstrap.h"
#include "app/sound/SovoSound.h"
#include "city/buildings/BuildingHandler.h"
#include "city/buildings/BuildingHandlerManager.h"
#include "city/buildings/ResFlyIcon.h"
#include "city/screens/FloatBuildingPanels.h"
#include "datatables/texts/TextManager.h"
#include "engine/graphics/Camera.h"
#include "engine/scene/SceneObject.h"
#include "foundation/GameTime.h"
#include "ui/boxes/MsgBox.h"
#include "ui/world/FloatUI.h"

namespace ResCollecting {

int32_t TotalOf(eResourceType type) {
  const CurrencyManager& totals = *CurrencyManager::Instance();
  switch (type) {
    case eResourceType::Gold:
      return totals.Gold();
    case eResourceType::Faith:
      return totals.Faith();
    case eResourceType::Supplies:
      return totals.Supplies();
    default:
      return 0;
  }
}

int32_t TotalWithInFlight(eResourceType type) {
  // Summed in 64 bits and capped, so a total of 2147483600 with 100 in flight gives 2147483647
  // instead of overflowing.
  const int64_t total = int64_t(TotalOf(type)) + ResFlyIcon::InFlight(static_cast<int32_t>(type));
  return int32_t(std::min<int64_t>(total, 2147483647));
}

int32_t LimitOf(eResourceType type) {
  const CurrencyManager& totals = *CurrencyManager::Instance();
  switch (type) {
    case eResourceType::Gold:
      return totals.GoldLimit;
    case eResourceType::Faith:
      return totals.FaithLimit;
    case eResourceType::Supplies:
      return totals.SuppliesLimit;
    default:
      return 0;
  }
}

bool ExceedLimit(float collectable, eResourceType type) {
  // Reaching the limit exactly does not count: with a total of 950 and a limit of 1000, 50
  // collectable gives false and 51 gives true.
  return collectable + float(TotalOf(type)) > float(LimitOf(type));
}

int32_t Now() {
  return static_cast<int32_t>(GameTime::GetSecTime());
}

bool BubbleBlocked() {
  const BuildingHandlerManager& registry = BuildingHandlerManager::instance();
  return registry.IsInEstablishMode() || registry.IsSelBuildingBuff();
}

bool InBuildingMode() {
  return Bootstrap::sCurrentMode == eGameMode::Building;
}

void WarnStorageFull() {
  MsgBox::Instance().OpenPopupMsg(TextManager::GetInstance().GetText("Warning_StorageFull"));
}

void PlayCollectSound(int32_t soundId) {
  // The sound service itself leaves the sound out when the player has turned effects off.
  SovoSound::Instance().PlaySound(soundId, nullptr, SovoSound::SoundType::UI, 0);
}

void Bubble::Show(BuildingHandler& building, IResCollector& collector) {
  m_Shown = true;
  if (!m_Panel) {
    FloatUIHandlerBase* panel =
        FloatUIManager::instance().AddPopupUI(FloatUIManager::eFloatUIType::ResCollect, &building.Object());
    if (auto* bubble = dynamic_cast<ScreenHandler_ResCollectUI*>(panel)) {
      bubble->SetResCollector(&collector);
      m_Panel = bubble;
    } else if (panel) {
      // A panel of another type is closed and not kept, so m_Panel stays empty and the next Show
      // asks for a new one.
      panel->CloseScreen();
    }
  }
  if (m_Panel) m_Panel->ShowScreen();
}

void Bubble::Hide() {
  m_Shown = false;
  if (m_Panel) m_Panel->HideScreen();
}

void Bubble::Close() {
  m_Shown = false;
  if (m_Panel) m_Panel->CloseScreen();
  m_Panel = nullptr;
}

FloatUIHandlerBase* Bubble::Panel() const {
  return m_Panel.Get();
}

void Cycle::Update(float delta, BuildingHandler& building, IResCollector& collector) {
  m_IntervalTimer += delta;
  // The interval timer has already advanced, so the first frame back in the own city may estimate
  // at once. The collection pause below stands still meanwhile.
  if (!InBuildingMode()) return;
  if (m_IntervalTimer >= kUpdateInterval) {
    m_IntervalTimer = 0;
    collector.UpdateRes();
  }
  if (m_BanCollect) {
    m_CollectTimer += delta;
    if (m_CollectTimer > kBanTime) m_BanCollect = false;
  }
  // Asked after UpdateRes, so an estimate that makes something due shows the bubble in the same
  // frame.
  if (building.IsCollectable() && !BubbleBlocked()) {
    m_Bubble.Show(building, collector);
  } else {
    m_Bubble.Hide();
  }
}

bool Cycle::Settle(float remaining) {
  if (remaining > 0) {
    WarnStorageFull();
    return false;
  }
  m_Bubble.Hide();
  return true;
}

bool Cycle::Land(BuildingHandler& building, eResourceType type, int32_t moved, int32_t soundId) {
  // Leaving before the pause starts means a collection that moved nothing can be tried again
  // straight away.
  if (moved < 1) return false;
  PlayCollectSound(soundId);
  ResFlyIcon::Launch(building.MyTransform().Position(), static_cast<int32_t>(type), moved, false);
  m_BanCollect = true;
  m_CollectTimer = 0;
  return true;
}

}  // namespace ResCollecting
