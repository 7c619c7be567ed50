// The trainer cards screen: the list after category, sort and filter, its pages of sixteen, and a tap on a
// card.

#include "collection/trainers/ScreenHandler_TrainerCardsUI.h"

#include <algorithm>
#include <utility>

#include "collection/model/CardManager.h"
#include "collection/model/TrainerSortLogic.h"
#include "collection/trainers/TrainerCardsScreenParts.h"
#include "collection/trainers/TrainerWidgets.h"
#include "engine/templates/TemplateLibrary.h"
#include "engine/ui/Selectable.h"
#include "ui/UIText.h"

using namespace trainercards;

// --- the list and its pages ---

void ScreenHandler_TrainerCardsUI::RefreshTrainerView(TrainerCategory category,
                                                      std::shared_ptr<MonsterInfo> monster,
                                                      std::shared_ptr<TrainerCard> cardToSelect) {
  // Each refresh starts again on page 0 with an empty list, so nothing from the former category or
  // page survives. The page changes further down only when the card to select is found on a later
  // one.
  m_curMonsterInfo = std::move(monster);
  m_curCategory = category;
  m_iCurPageIdx = 0;
  m_processedCardList.clear();

  Show(m_TabRow, category != Category::eAll);
  // Tab i stands for category i + 1: tab 0 is the one locked when the category's value is 1. Empty
  // tab references are skipped.
  for (size_t i = 0; i < m_Tabs.size(); ++i) {
    if (!m_Tabs[i]) continue;
    // The tab of the category is the one that cannot be pressed again.
    m_Tabs[i]->SetInteractable(static_cast<int32_t>(i) + 1 != static_cast<int32_t>(category));
  }

  for (const auto& [uid, card] : CardManager::Instance().GetTrainerCards()) {
    if (!card) continue;
    // While upgrading, cards of all types are listed whatever the category. Otherwise a single
    // category needs a server record to compare with, so a card without one appears only under
    // eAll.
    if (category == Category::eAll || m_bIsUpgrading ||
        (card->ServerData() && card->ServerData()->Type == static_cast<int32_t>(category)))
      m_processedCardList.push_back(card);
  }
  if (m_bIsUpgrading) {
    // The card being upgraded must not be offered as its own material.
    std::erase_if(m_processedCardList, [this](const auto& card) { return card == m_upgradeMaster; });
    // The uids are gathered first and erased in a second loop, because erasing from the map inside
    // its own range loop would invalidate the iterator. This runs before Sort, so a material that
    // is merely hidden by a filter stays chosen; only one that has left the collection is dropped.
    std::vector<int32_t> gone;
    for (const auto& [uid, card] : m_dicUpgradeSlaves)
      if (std::find(m_processedCardList.begin(), m_processedCardList.end(), card) ==
          m_processedCardList.end())
        gone.push_back(uid);
    for (int32_t uid : gone) {
      // The pointer is copied before the map entry goes, as the stack is searched by that same
      // pointer.
      std::shared_ptr<TrainerCard> card = m_dicUpgradeSlaves[uid];
      m_dicUpgradeSlaves.erase(uid);
      std::erase(m_selectedSlaveCardStack, card);
    }
    refreshUpgradeData();
  }
  // Sort may also take cards out of the list. Comparing the sizes before and after tells whether a
  // filter hid something.
  const size_t before = m_processedCardList.size();
  TrainerSortLogic::Instance().Sort(m_processedCardList, m_bIsUpgrading || category == Category::eAll);
  // The feeding lesson takes only the first card: the cards that can be fed come first, or a card in use or
  // locked there would hold the lesson for ever.
  if (m_bIsUpgrading && SubStep() == kTutorialFirstSlotSubStep)
    std::stable_partition(m_processedCardList.begin(), m_processedCardList.end(),
                          [](const auto& card) { return card && !card->Equiped && !IsLocked(*card); });
  const bool filtered = m_processedCardList.size() < before;

  Show(m_AttributRoot, !m_processedCardList.empty() || m_bIsUpgrading);
  ShowLabel(m_TextPage, !m_processedCardList.empty());
  ShowLabel(m_TextCount, !m_processedCardList.empty());
  Show(m_PageRow, static_cast<int32_t>(m_processedCardList.size()) > MAX_CARD_NUM_PERPAGE);

  // The index gives the page: a card at index 20 lies on page 20 / 16 = 1. A card that is not in
  // the list leaves the first page showing.
  if (cardToSelect) {
    const auto found = std::find_if(m_processedCardList.begin(), m_processedCardList.end(),
                                    [&](const auto& card) { return card && card->UId == cardToSelect->UId; });
    const auto at = found - m_processedCardList.begin();
    if (found != m_processedCardList.end() && at > 0)
      m_iCurPageIdx = static_cast<int32_t>(at) / MAX_CARD_NUM_PERPAGE;
  }
  // A null entry at the end stands for the hidden cards; refreshGrid turns it into the tile that
  // opens the sort panel.
  if (filtered) m_processedCardList.push_back(nullptr);
  refreshGrid(std::move(cardToSelect));
}

// Rounds up: 17 entries give (17 + 15) / 16 = 2 pages, 16 give 1, and an empty list gives 0.
// Callers that divide by the result must guard against that 0.
int32_t ScreenHandler_TrainerCardsUI::PageCount() const {
  const auto entries = static_cast<int32_t>(m_processedCardList.size());
  return (entries + MAX_CARD_NUM_PERPAGE - 1) / MAX_CARD_NUM_PERPAGE;
}

void ScreenHandler_TrainerCardsUI::refreshGrid(std::shared_ptr<TrainerCard> cardToSelect) {
  ShowText(m_TextPage.Get(),
           Words("TC_Label_Page") + std::to_string(m_iCurPageIdx + 1) + "/" + std::to_string(PageCount()));
  const int32_t limit = CardManager::Instance().GetCurrentTCCountLimit();
  const auto entries = static_cast<int32_t>(m_processedCardList.size());
  ShowText(m_TextCount.Get(), Words("TC_Label_Amount") + (entries > limit ? "<color=red>" : "<color=white>") +
                                  std::to_string(entries) + "</color>/" + std::to_string(limit));

  // Both members point at tiles that are about to go back to the pool, so they are cleared before
  // those tiles are handed out for other cards.
  m_curSelectedSlot = nullptr;
  m_curSlotList.clear();
  ReturnSlots();
  if (m_curCategory != Category::eAll && !m_bIsUpgrading) Show(m_AttributRoot, false);

  // With 20 entries, page 1 runs from 16 to min(32, 20) = 20 and so fills four tiles.
  const size_t first = static_cast<size_t>(m_iCurPageIdx) * MAX_CARD_NUM_PERPAGE;
  const size_t last = std::min(first + MAX_CARD_NUM_PERPAGE, m_processedCardList.size());
  for (size_t i = first; i < last; ++i) {
    const std::shared_ptr<TrainerCard>& card = m_processedCardList[i];
    TrainerUICardSlot& slot = TakeSlot();
    slot.Object().SetActive(true);
    // The pool hands tiles back last in, first out, so their order under the grid has to be set
    // anew; the page's first tile gets sibling index 1.
    slot.Object().SetSiblingIndex(static_cast<int>(i - first) + 1);
    slot.RefreshSlot(card);
    // Named for its card, so that a slot can be told from the others by what it shows.
    slot.Object().SetName(card ? "Card" + std::to_string(card->UId) : "MoreHidden");
    // m_pageSlots takes all tiles in use, so that ReturnSlots can recover them. m_curSlotList
    // takes only those with a card, so its front is never the tile for hidden cards.
    m_pageSlots.push_back(&slot);
    if (!card) {
      slot.SetCallBackOnClick(nullptr);
      slot.SetCallBackOnClickMoreHidden([this] {
        if (Step() == kTutorialFirstSlotStep || Step() == kTutorialEquipStep) return;
        OpenSortPanel();
      });
      slot.SetIsSelected(false);
      slot.SetIsSelectedForUpgrading(false);
      slot.SetIsDisabled(false);
      continue;
    }
    slot.SetCallBackOnClick([this](TrainerUICardSlot& clicked) { onClickTCSlot(clicked); });
    slot.SetCallBackOnClickMoreHidden(nullptr);
    slot.SetIsSelected(false);
    if (m_bIsUpgrading) {
      slot.SetIsSelectedForUpgrading(m_dicUpgradeSlaves.contains(card->UId));
      slot.SetIsDisabled(false);
    } else {
      slot.SetIsSelectedForUpgrading(false);
      // Only a tile whose type differs from the chosen category is disabled, which cannot happen
      // under eAll. onClickTCSlot ignores a tap on such a tile.
      slot.SetIsDisabled(m_curCategory != Category::eAll && card->ServerData() &&
                         card->ServerData()->Type != static_cast<int32_t>(m_curCategory));
    }
    m_curSlotList.push_back(&slot);
  }

  // Selection goes through OnClickSlot, the same path as a tap, so border, selected slot and
  // details change together. A card that has no tile on this page still gets its details shown.
  if (cardToSelect) {
    for (TrainerUICardSlot* slot : m_curSlotList) {
      if (slot->BoundTCInfo() && slot->BoundTCInfo()->UId == cardToSelect->UId) {
        slot->OnClickSlot();
        return;
      }
    }
    refreshTrainerDetail(cardToSelect);
  } else if (!m_bIsUpgrading && !m_curSlotList.empty()) {
    m_curSlotList.front()->OnClickSlot();
  }
}

// A reused tile still carries its former callbacks and marks, so the caller must set all of them,
// as refreshGrid does.
TrainerUICardSlot& ScreenHandler_TrainerCardsUI::TakeSlot() {
  return TakeFrom(m_tcSlotCache, m_CardSlotTemplate, m_CardGrid.Get());
}

// Clearing m_pageSlots matters: a tile returned twice would be handed out for two cards at once.
void ScreenHandler_TrainerCardsUI::ReturnSlots() {
  for (TrainerUICardSlot* slot : m_pageSlots) {
    slot->Object().SetActive(false);
    m_tcSlotCache.push_back(slot);
  }
  m_pageSlots.clear();
}

void ScreenHandler_TrainerCardsUI::onClickPageLeft() {
  const int32_t pages = std::max(1, PageCount());
  // Adding the page count keeps the remainder from going negative: from page 0 of 3, (0 - 1 + 3) %
  // 3 = 2, the last page. The minimum of 1 avoids a division by zero on an empty list.
  m_iCurPageIdx = (m_iCurPageIdx - 1 + pages) % pages;
  refreshGrid(nullptr);
  if (m_Tooltip) m_Tooltip->HideTooltip();
}

void ScreenHandler_TrainerCardsUI::onClickPageRight() {
  const int32_t pages = std::max(1, PageCount());
  m_iCurPageIdx = (m_iCurPageIdx + 1) % pages;
  refreshGrid(nullptr);
  if (m_Tooltip) m_Tooltip->HideTooltip();
}

// True means that the tap must be ignored. During step 310 or sub-step 3152 that holds for each
// tile but the first with a card; at other times for none.
bool ScreenHandler_TrainerCardsUI::TutorialFirstSlotOnly(TrainerUICardSlot& slot) const {
  if (Step() != kTutorialFirstSlotStep && SubStep() != kTutorialFirstSlotSubStep) return false;
  return m_curSlotList.empty() || m_curSlotList.front() != &slot;
}

// The tutorial check comes first because it binds both modes. While upgrading, a tap toggles a
// material and leaves m_curSelectedSlot alone.
void ScreenHandler_TrainerCardsUI::onClickTCSlot(TrainerUICardSlot& slot) {
  if (TutorialFirstSlotOnly(slot)) return;
  if (m_bIsUpgrading) {
    PickOrDrop(slot);
    return;
  }
  if (slot.IsDisabled()) return;
  if (m_curSelectedSlot) m_curSelectedSlot->SetIsSelected(false);
  slot.SetIsSelected(true);
  m_curSelectedSlot = &slot;
  refreshTrainerDetail(slot.BoundTCInfo());
}
