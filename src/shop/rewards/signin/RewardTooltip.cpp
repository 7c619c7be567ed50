/*
 * Places the shared reward card at the pressed icon and fills in its texts from the consumables
 * table. Show also activates the button that closes the card, and Close hides both again.
 */
#include "shop/rewards/signin/RewardTooltip.h"

#include "datatables/ConfigLibInterface.h"
#include "datatables/texts/TextManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/Selectable.h"
#include "protocol/records/ProgressRecords.h"
#include "ui/UIText.h"

void RewardTooltip::Show(const TorvProtocol::GeneralCardData* card, engine::SceneObject* icon) {
  if (!ToolTip) return;
  ToolTip->SetActive(true);
  if (TooltipButton) {
    TooltipButton->Object().SetActive(true);
    // Removing the handler before adding it keeps a single registration, however often the card is
    // shown without being closed.
    TooltipButton->OnClick.Remove(this, &RewardTooltip::Close);
    TooltipButton->OnClick.Add(this, &RewardTooltip::Close);
  }
  // With no icon the card stays where it last stood.
  if (icon) ToolTip->SetPosition(icon->Position());
  if (!card) return;
  const auto* row = ConfigLib::ConfigLibInterface::Instance().GetTableConsumablesData(card->Id);
  // A reward without an item row gets no words, rather than those of the reward shown before it.
  const TextManager& texts = TextManager::GetInstance();
  ShowText(TooltipName.Get(), row ? texts.GetText(row->m_Name) : std::string());
  ShowText(TooltipDes.Get(), row ? texts.GetText(row->m_Description) : std::string());
}

void RewardTooltip::Close() {
  if (ToolTip) ToolTip->SetActive(false);
  if (TooltipButton) TooltipButton->Object().SetActive(false);
}
