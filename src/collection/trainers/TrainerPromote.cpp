/*
 * Shows what a trainer card's promotion gives and costs, sends the request, and takes the spent
 * items once the server agrees. SetTrainerInfo registers the card, works out its requirements and
 * opens the preview; Request_PromoteTrainer swaps the preview for the waiting panel;
 * OnPromoteTrainer ends with the response panel. The three steps share m_RegisteredTrainerInfo and
 * m_UpgradeReqs, so SetTrainerInfo has to run first. The trainer grid here also supplies its own
 * cell template when the scene has set none.
 */
#include "collection/trainers/TrainerPromote.h"

#include <utility>

#include "collection/model/CardManager.h"
#include "collection/model/TrainerCard.h"
#include "collection/ui/requirements/ConsumableReqsController.h"
#include "engine/scene/SceneObject.h"
#include "engine/templates/Fields.h"
#include "engine/templates/TemplateLibrary.h"
#include "engine/ui/Label.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIImage.h"
#include "foundation/DebugUtils.h"
#include "foundation/UIUtility.h"
#include "net/facade/NetworkGame.h"
#include "shop/currency/CurrencyManager.h"
#include "ui/CanvasGroupRevealer.h"
#include "ui/UIText.h"

TORV_COMPONENT(ScrollviewContentItem_Trainer);
TORV_COMPONENT(ScrollviewContent_TrainerGrid);
TORV_COMPONENT(TrainerGridController);
TORV_COMPONENT(TrainerUIManager);
TORV_COMPONENT(TrainerPromoteController);
TORV_COMPONENT(TrainerPromoteUI);

namespace {

// A panel that the scene leaves unset is skipped, so the callers need no checks of their own.
void Open(CanvasGroupRevealer* panel, bool shown) {
  if (!panel) return;
  if (shown)
    panel->ShowPanel();
  else
    panel->HidePanel();
}

// A cell shows its card from hidden: hidden at once, then revealed.
void ShowIn(ScrollviewContentItem_Trainer* cell, const std::shared_ptr<TrainerInfo>& info) {
  if (!cell) return;
  if (CanvasGroupRevealer* panel = cell->Object().GetComponent<CanvasGroupRevealer>()) panel->HidePanel(true);
  cell->SetItem(info);
}

}  // namespace

// --- the grid ---

void ScrollviewContent_TrainerGrid::Describe(engine::Fields& fields) {
  ScrollviewContent_Grid<TrainerInfo>::Describe(fields);
  fields.Add("m_TrainerGridController", m_TrainerGridController);
}

void ScrollviewContent_TrainerGrid::Init() {
  ScrollviewContent_Grid<TrainerInfo>::Init();
  // A template set beforehand wins; the packaged cell is only a fallback.
  if (m_ItemTemplate) return;
  const engine::TemplateLibrary* library = GetScene().Templates();
  // Without the packaged cell the error is logged and m_ItemTemplate stays empty.
  if (!library || !library->Has(kCellTemplate)) {
    DebugUtils::Error(std::string("The trainer grid cannot load its cell template ") + kCellTemplate);
    return;
  }
  engine::SceneObject& made = GetScene().Instantiate(kCellTemplate, &Object());
  // The copy serves as a pattern to clone, so it is kept inactive and does not show up as a cell
  // itself.
  made.SetActive(false);
  m_ItemTemplate = &made;
}

// --- the promotion ---

void TrainerPromoteController::Describe(engine::Fields& fields) {
  engine::Component::Describe(fields);
  fields.Add("m_AttrCardReqsController", m_AttrCardReqsController)
      .Add("m_UpgradePreviewUI", m_UpgradePreviewUI);
  fields.Add("m_NetworkSpinner", m_NetworkSpinner).Add("m_UpgradeResponseUI", m_UpgradeResponseUI);
  fields.Add("m_GoldReqValue", m_GoldReqValue).Add("m_ConfirmBtn", m_ConfirmBtn);
  fields.Add("m_ResponseTitle", m_ResponseTitle).Add("m_ResponseMessage", m_ResponseMessage);
  fields.Add("m_Before", m_Before).Add("m_After", m_After);
  fields.Action("Request_PromoteTrainer", this, &TrainerPromoteController::Request_PromoteTrainer);
}

void TrainerPromoteController::OnCreate() {
  // The event is static and outlives this component, so OnDestroy has to remove the listener, or a
  // late answer would call into a destroyed object.
  NetworkGame::OnResponsePromoteTrainer.Add(this, &TrainerPromoteController::OnPromoteTrainer);
}

void TrainerPromoteController::OnDestroy() {
  NetworkGame::OnResponsePromoteTrainer.RemoveAll(this);
}

// Gives an empty map when no card is registered. Counts are added up per id, so an id met twice
// would end with the sum of both.
std::map<int32_t, int32_t> TrainerPromoteController::GetTotalRequirements() const {
  std::map<int32_t, int32_t> total;
  if (!m_RegisteredTrainerInfo || !m_RegisteredTrainerInfo->TrainerCard()) return total;
  for (const auto& [id, count] : m_RegisteredTrainerInfo->TrainerCard()->PromotionItems)
    total[id] += count;
  return total;
}

void TrainerPromoteController::SetTrainerInfo(std::shared_ptr<TrainerInfo> trainerInfo) {
  // Stored before the check on purpose of effect: passing null clears the former card, and
  // Request_PromoteTrainer and OnPromoteTrainer then return at once.
  m_RegisteredTrainerInfo = std::move(trainerInfo);
  if (!m_RegisteredTrainerInfo || !m_RegisteredTrainerInfo->TrainerCard()) return;
  const std::shared_ptr<TrainerCard>& card = m_RegisteredTrainerInfo->TrainerCard();
  ShowIn(m_Before.Get(), m_RegisteredTrainerInfo);
  // The preview gets a separate card object with the same UId, built from PromotionId, so the
  // registered card is not touched until the request is made.
  m_AfterInfo =
      std::make_shared<TrainerInfo>(std::make_shared<TrainerCard>(card->UId, card->PromotionId, 1, false));
  ShowIn(m_After.Get(), m_AfterInfo);

  // Kept in a member because the answer needs these figures later, when Request_PromoteTrainer has
  // already re-initialised the card they were read from.
  m_UpgradeReqs = GetTotalRequirements();
  if (m_AttrCardReqsController) m_AttrCardReqsController->ClearReqs();
  // Starts as true, so a promotion without requirements can be confirmed. One unmet requirement
  // turns it false for good.
  bool met = true;
  for (const auto& [id, count] : m_UpgradeReqs) {
    if (id == kGoldId) {
      ShowText(m_GoldReqValue.Get(), std::to_string(count));
      met = met && CurrencyManager::Instance()->Gold() >= count;
    } else if (m_AttrCardReqsController) {
      // AddRequirement stands left of && so that it also runs once met is false; the other way
      // round, the items after the first unmet one would be missing from the panel.
      met = m_AttrCardReqsController->AddRequirement(id, count) && met;
    } else {
      // An item that cannot be listed counts as unmet, which keeps the confirm button locked.
      met = false;
    }
  }
  if (m_ConfirmBtn) {
    m_ConfirmBtn->SetInteractable(met);
    auto* image = m_ConfirmBtn->Object().GetComponent<engine::UIImage>();
    if (met)
      UIUtility::RestoreColor(image);
    else
      UIUtility::ChangeToGrey(image);
  }
  // The other two panels close before the preview opens, as one may still be open from an earlier
  // promotion.
  Open(m_NetworkSpinner.Get(), false);
  Open(m_UpgradeResponseUI.Get(), false);
  Open(m_UpgradePreviewUI.Get(), true);
}

void TrainerPromoteController::Request_PromoteTrainer() {
  if (!m_RegisteredTrainerInfo || !m_RegisteredTrainerInfo->TrainerCard()) return;
  Open(m_UpgradePreviewUI.Get(), false);
  Open(m_UpgradeResponseUI.Get(), false);
  Open(m_NetworkSpinner.Get(), true);
  // The registered card itself takes on its promotion before the answer arrives, keeping its UId
  // and Equiped. Holders of the same card object see the change at once, and OnPromoteTrainer
  // reads the name from it.
  TrainerCard& card = *m_RegisteredTrainerInfo->TrainerCard();
  card.InitWith(card.UId, card.PromotionId, 1, card.Equiped);
  NetworkGame::RequestPromoteTrainer(card.UId);
}

void TrainerPromoteController::OnPromoteTrainer(bool success, const std::string&) {
  // A refused promotion keeps the waiting panel: the transport's error box and reboot follow.
  if (!success || !m_RegisteredTrainerInfo || !m_RegisteredTrainerInfo->TrainerCard()) return;
  ShowText(m_ResponseTitle.Get(), "Success!");
  ShowText(m_ResponseMessage.Get(),
           "Trainer card promoted to " + m_RegisteredTrainerInfo->TrainerCard()->Name());
  Open(m_NetworkSpinner.Get(), false);
  Open(m_UpgradeResponseUI.Get(), true);
  for (const auto& [id, count] : m_UpgradeReqs) {
    // Gold is not a consumable card, so this loop has nothing to remove for it.
    if (id == kGoldId) continue;
    // Fetched again for each item, so the lookup reflects the removals made before it. An id that
    // is no longer held is skipped.
    CardManager::GeneralCards held = CardManager::Instance().GetConsumableCards();
    if (auto found = held.find(id); found != held.end() && found->second)
      CardManager::Instance().RemoveCards(*found->second, count);
  }
}

void TrainerPromoteUI::Describe(engine::Fields& fields) {
  engine::Component::Describe(fields);
  fields.Add("m_UpgradePanel", m_UpgradePanel).Add("m_UpgradeController", m_UpgradeController);
}
