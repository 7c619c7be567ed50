/*
 * Shows the star rewards of a campaign or event battle and reports them to analytics. Callers
 * fetch the screen through getInstance and pass the server's reply to a RefreshUI overload; both
 * lead to Refresh, which fills a row for each reward block present and then resizes the window.
 * Closing runs in stages: OnClickClose marks the screen as closing and hides it, and OnDisable
 * then unloads it. The static uiInst is the shared record of the open screen and is emptied by
 * both UnLoad and OnDestroy.
 */
#include "campaign/results/StarAwardUI.h"

#include <algorithm>
#include <array>

#include "app/AnalyticsManager.h"
#include "campaign/results/StarAwardSlot.h"
#include "engine/scene/SceneObject.h"
#include "engine/templates/Fields.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "protocol/battle/EventCommands.h"
#include "protocol/battle/PveCommands.h"
#include "simulation/facade/SovoFacadeRecords.h"
#include "ui/MenuManager.h"

TORV_COMPONENT(StarAwardUI);
TORV_SCREEN(StarAwardUI, "StarAwardUI");

namespace {

// The source name given with each resource gain, the same for campaign and event battles.
constexpr const char* kAwardType = "Battle_Star_Award";

// Builds one analytics value from an optional list: monsters 5 and 9 become "5 | 9". A missing or
// empty list gives an empty string.
template <class List, class Text>
std::string Joined(const std::optional<List>& list, Text text) {
  std::string joined;
  if (!list) return joined;
  for (const auto& entry : *list) {
    if (!joined.empty()) joined += " | ";
    joined += text(entry);
  }
  return joined;
}

}  // namespace

StarAwardUI* StarAwardUI::getInstance() {
  if (uiInst) return uiInst.Get();
  StarAwardUI* made = MenuManagerTorv::Instance()->CreateMenu<StarAwardUI>(true);
  // A failed creation leaves uiInst empty and returns null, so callers have to check the result,
  // and the next call tries again.
  if (made) {
    uiInst = engine::Ref<StarAwardUI>(made);
    bDestroyed = false;
  }
  return made;
}

bool StarAwardUI::IsLoaded() {
  return static_cast<bool>(uiInst);
}

// Can be called with nothing open: the menu is then left alone and only the static state is reset.
void StarAwardUI::UnLoad() {
  if (uiInst) MenuManagerTorv::Instance()->RemoveMenu<StarAwardUI>();
  uiInst = {};
  bDestroyed = true;
}

void StarAwardUI::Describe(engine::Fields& fields) {
  ScreenHandlerUI5::Describe(fields);
  fields.Add("m_starAwardSlotListTr", m_starAwardSlotListTr);
  fields.Action("OnClickClose", this, &StarAwardUI::OnClickClose);
}

// Being switched off for another reason, without OnClickClose, leaves the screen loaded so it can
// be shown again.
void StarAwardUI::OnDisable() {
  ScreenHandlerUI5::OnDisable();
  // The closing tween has switched the screen off: it goes for good.
  if (m_Closing) UnLoad();
}

void StarAwardUI::OnDestroy() {
  // Only the recorded instance may clear the record; a late destroy of an older screen must not
  // erase a newer one.
  if (uiInst.Get() == this) {
    uiInst = {};
    bDestroyed = true;
  }
  ScreenHandlerUI5::OnDestroy();
}

// Back does the same as the close button, and returns true even when a close is already under way.
bool StarAwardUI::HandleDeviceBack() {
  OnClickClose();
  return true;
}

const std::vector<engine::Ref<StarAwardSlot>>& StarAwardUI::Rows() {
  // The result is kept, so the search runs once; if it finds no rows the list stays empty and the
  // next call searches again.
  if (m_starAwardSlotList.empty() && m_starAwardSlotListTr)
    for (StarAwardSlot* row : m_starAwardSlotListTr->GetComponentsInChildren<StarAwardSlot>(true))
      m_starAwardSlotList.emplace_back(row);
  return m_starAwardSlotList;
}

void StarAwardUI::RefreshUI(const TorvProtocol::R_PveResult& result, const AILib::GameResult& gameResult) {
  Refresh(result, result.cLId.value_or(""), gameResult, false);
}

// Differs from the campaign overload only in the event flag, which picks the analytics event name.
void StarAwardUI::RefreshUI(const TorvProtocol::R_EventPveResult& result,
                            const AILib::GameResult& gameResult) {
  Refresh(result, result.cLId.value_or(""), gameResult, true);
}

void StarAwardUI::Refresh(const TorvProtocol::BattleRewardReply& reply, const std::string& level,
                          const AILib::GameResult& gameResult, bool isEvent) {
  if (!IsVisible()) SetVisible(true);
  // Must be set before the loop, because Analytics_StarAward reads levelId for its events.
  levelId = level;
  const std::vector<engine::Ref<StarAwardSlot>>& rows = Rows();
  // All rows start hidden and Refresh on a row shows it again, so stars without a block leave no
  // row behind.
  for (const engine::Ref<StarAwardSlot>& row : rows)
    if (row) row->Object().SetActive(false);
  const AILib::StarConditions& conditions = gameResult.m_StarConditions;
  const std::array<
      std::pair<const std::optional<TorvProtocol::PveStarData>*, const AILib::StarConditionParam*>, 3>
      stars{{{&reply.sFirstStarRewards, &conditions.m_ConditionParam1},
             {&reply.sSecondStarRewards, &conditions.m_ConditionParam2},
             {&reply.sThirdStarRewards, &conditions.m_ConditionParam3}}};
  // Rows keep their star's place: if only the second block is present, row 1 is shown, rows 0 and
  // 2 stay hidden, and star 2 is reported. A reward is reported even when the layout has no row
  // for it.
  for (size_t k = 0; k < stars.size(); ++k) {
    const auto& [block, condition] = stars[k];
    if (!*block) continue;
    if (k < rows.size() && rows[k]) rows[k]->Refresh(*condition, &**block);
    Analytics_StarAward(isEvent, static_cast<int>(k + 1), &**block);
  }
  // Comes last, since the height depends on which rows are now on.
  FitToRows();
}

void StarAwardUI::FitToRows() {
  if (!m_starAwardSlotListTr) return;
  auto* area = m_starAwardSlotListTr->GetComponent<engine::RectTransform>();
  auto* rows = m_starAwardSlotListTr->GetComponent<engine::ColumnLayout>();
  engine::SceneObject* body = m_starAwardSlotListTr->Parent();
  auto* column = body ? body->GetComponent<engine::ColumnLayout>() : nullptr;
  auto* columnRect = body ? body->GetComponent<engine::RectTransform>() : nullptr;
  engine::SceneObject* window = Object().Find("Window");
  auto* frame = window ? window->GetComponent<engine::RectTransform>() : nullptr;
  // All parts are checked before the first change, so an incomplete layout keeps its size and is
  // never half adjusted.
  if (!area || !rows || !column || !columnRect || !frame) return;
  // The rows' area must get its new height before the column round it is measured, or the column
  // would still count the old one.
  const float shown = rows->Measure().preferred.y;
  area->SetSizeDelta({area->SizeDelta().x, shown});
  if (auto* element = m_starAwardSlotListTr->GetComponent<engine::LayoutElement>())
    element->SetMinSize({-1, shown});
  // The window grows or shrinks by what its column needs beyond the room it has.
  const float needed = column->Measure().preferred.y;
  // Example: a window of height 700 whose column has 500 but needs 380 shrinks to 580; needing
  // 620, it grows to 820.
  frame->SetSizeDelta({frame->SizeDelta().x, frame->SizeDelta().y + needed - columnRect->GetRect().height});
}

void StarAwardUI::Analytics_StarAward(bool isEvent, int star, const TorvProtocol::PveStarData* starData) {
  if (!starData) return;
  auto cards = [](const TorvProtocol::GeneralCardData& card) {
    return "Id:" + std::to_string(card.Id) + " , Num:" + std::to_string(card.Num);
  };
  auto trainers = [](const TorvProtocol::TrainerCardInfo& card) {
    return "Id:" + std::to_string(card.TrainerId) + " , Type:" + std::to_string(card.Type) +
           " , Star:" + std::to_string(card.Star);
  };
  auto monsters = [](const TorvProtocol::MonsterData& monster) { return std::to_string(monster.Id); };
  AnalyticsManager& analytics = AnalyticsManager::Instance();
  analytics.SetEvent(
      isEvent ? "Event_Star_Award" : "Pve_Star_Award", "Level_ID", levelId, "Star", star, "Cards",
      Joined(starData->StarCards, cards), "MCards", Joined(starData->StarMCards, cards), "TrainerCards",
      Joined(starData->StarTrainerCards, trainers), "Monsters", Joined(starData->StarMonsters, monsters));
  // The event above is sent for every block; the gains below only for blocks with resources, and
  // only for amounts above zero.
  if (!starData->StarAddSource) return;
  const TorvProtocol::ResData& resources = *starData->StarAddSource;
  const std::string detail = "Level_ID: " + levelId;
  if (resources.Diamond > 0) analytics.Diamond_Gain(resources.Diamond, kAwardType, detail);
  if (resources.Gold > 0) analytics.Gold_Gain(resources.Gold, kAwardType, detail);
  if (resources.Faith > 0) analytics.Faith_Gain(resources.Faith, kAwardType, detail);
  if (resources.Medals > 0) analytics.Medal_Gain(resources.Medals, kAwardType, detail);
}

void StarAwardUI::OnClickClose() {
  // A second press while the screen is closing is ignored. Nothing here sets the flag back, so a
  // closed instance is not reused.
  if (m_Closing) return;
  m_Closing = true;
  SetVisible(false);
}
