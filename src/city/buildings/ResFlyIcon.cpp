/*
 * Holds a reward back from the player's totals while its icon flies, then credits it exactly once.
 * Launch adds the amount to the s_InFlight tally and the icon to s_Flying. Landing, destruction
 * and CreditAllNow all end in Arrive, where m_Credited lets only the first of them move the amount
 * from the tally to the totals.
 */
#include "city/buildings/ResFlyIcon.h"

#include <algorithm>
#include <limits>

#include "city/screens/ScreenHandler_MainUI.h"
#include "collection/model/CardManager.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "shop/currency/CurrencyManager.h"
#include "ui/MenuManager.h"

TORV_COMPONENT(ResFlyIcon);

namespace {

// Adds in 64 bits and then clamps, so 2147483600 + 100 gives 2147483647 instead of wrapping to a
// negative total.
int32_t Sum(int32_t total, int32_t amount) {
  return int32_t(std::clamp<int64_t>(int64_t(total) + amount, 0, std::numeric_limits<int32_t>::max()));
}

ScreenHandler_MainUI* MainScreen() {
  MenuManagerTorv* menus = MenuManagerTorv::Instance();
  return menus ? menus->FindMenu<ScreenHandler_MainUI>() : nullptr;
}

}  // namespace

ResFlyIcon* ResFlyIcon::Launch(engine::Vec3 worldPos, int32_t consumableId, int32_t amount, bool hideNum) {
  if (amount < 1) return nullptr;
  if (!engine::Scene::HasCurrent()) {
    CreditTo(consumableId, amount);
    return nullptr;
  }
  // The icon that the player sees is the main screen's; without one the reward still lands on time.
  ScreenHandler_MainUI* main = MainScreen();
  engine::SceneObject* shown =
      main ? main->CreateResFlyIcon(worldPos, consumableId, amount, hideNum) : nullptr;
  engine::SceneObject& object = shown ? *shown : engine::Scene::Current().Create("ResFlyIcon");
  if (!shown) object.SetPosition(worldPos);
  auto& icon = object.AddComponent<ResFlyIcon>();
  icon.m_ConsumableId = consumableId;
  icon.m_Amount = amount;
  icon.m_HideNum = hideNum;
  s_InFlight[consumableId] += amount;
  // Icons that are gone leave null references behind; dropping them here keeps the list from
  // growing with every launch.
  std::erase_if(s_Flying, [](const engine::Ref<ResFlyIcon>& flying) { return !flying; });
  s_Flying.emplace_back(&icon);
  return &icon;
}

int32_t ResFlyIcon::InFlight(int32_t consumableId) {
  auto found = s_InFlight.find(consumableId);
  return found == s_InFlight.end() ? 0 : int32_t(std::min<int64_t>(found->second, 2147483647));
}

bool ResFlyIcon::AnyInFlight() {
  // Arrive leaves entries of zero in the map, so the amounts are tested and not whether the map is
  // empty.
  return std::any_of(s_InFlight.begin(), s_InFlight.end(), [](const auto& item) { return item.second != 0; });
}

void ResFlyIcon::CreditTo(int32_t consumableId, int32_t amount) {
  CurrencyManager& totals = *CurrencyManager::Instance();
  switch (static_cast<eResourceType>(consumableId)) {
    case eResourceType::Diamond:
      totals.SetDiamonds(Sum(totals.Diamonds(), amount));
      break;
    case eResourceType::Gold:
      totals.SetGold(Sum(totals.Gold(), amount));
      break;
    case eResourceType::Faith:
      totals.SetFaith(Sum(totals.Faith(), amount));
      break;
    case eResourceType::Stamina:
      totals.CurStaminaInfo().SetPoints(Sum(totals.CurStaminaInfo().Points(), amount));
      break;
    case eResourceType::Key:
      totals.SetKeys(Sum(totals.Keys(), amount));
      break;
    default:  // supplies, medals and items are card records, as the bag shows them; an id without a table
              // row is still counted
      CardManager::Instance().AddCards(TorvProtocol::GeneralCardData{consumableId, amount});
  }
}

void ResFlyIcon::CreditAllNow() {
  std::vector<engine::Ref<ResFlyIcon>> flying;
  // The list is emptied before anything is credited, so an icon launched during the loop joins a
  // fresh list and cannot disturb the iteration.
  flying.swap(s_Flying);
  for (const engine::Ref<ResFlyIcon>& icon : flying)
    if (icon) icon->Arrive();
}

void ResFlyIcon::OnFrame() {
  // Unscaled time keeps the flight at its full length when game time is slowed or paused.
  m_Elapsed += GetScene().GetTime().UnscaledDeltaTime();
  if (m_Elapsed < kFlightTime) return;
  // The totals already hold the amount when the main screen hears of the landing.
  Arrive();
  if (ScreenHandler_MainUI* main = MainScreen()) main->FinishResFly(m_ConsumableId);
  GetScene().Destroy(Object());
}

void ResFlyIcon::OnDestroy() {
  Arrive();
}

void ResFlyIcon::Arrive() {
  if (m_Credited) return;
  // The flag is set and the tally lowered before the credit, so a nested call returns at once and
  // the amount is never counted as both flying and owned.
  m_Credited = true;
  s_InFlight[m_ConsumableId] -= m_Amount;
  CreditTo(m_ConsumableId, m_Amount);
}
