/*
 * Shows the price of a pending road change, coloured by what the player can afford and the
 * editor's current mode.
 */
#include "city/roads/InfoBarUI.h"

#include <string>

#include "city/roads/SovoRoadEditor.h"
#include "engine/graphics/Color.h"
#include "engine/scene/SceneObject.h"
#include "engine/templates/Fields.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIImage.h"
#include "shop/currency/CurrencyManager.h"

TORV_COMPONENT(InfoBarUI);

namespace {

constexpr const char* kMaxLevelText = "Max Level";
const engine::Color kShort{0.898f, 0.325f, 0.239f, 1};

}  // namespace

void InfoBarUI::Describe(engine::Fields& fields) {
  fields.Add("m_Message", m_Message)
      .Add("m_Image", m_Image)
      .Add("m_CostText", m_CostText)
      .Add("m_CostImage", m_CostImage);
}

void InfoBarUI::SetCost(int32_t cost, bool isMaxLv) {
  if (engine::Label* text = m_CostText.Get()) {
    if (isMaxLv) {
      text->SetText(kMaxLevelText);
    } else {
      text->SetText(std::to_string(cost));
      const SovoRoadEditor* editor = SovoRoadEditor::Instance();
      if (!editor || !editor->IsDemolishMode()) {
        const CurrencyManager* currency = CurrencyManager::Instance();
        // Without a currency manager the gold counts as 0, so a positive cost shows as short.
        const int32_t gold = currency ? currency->Gold() : 0;
        // Having exactly the cost is enough: with 100 gold, 100 is white and 101 is red.
        text->SetColor(gold < cost ? kShort : engine::Color::White());
      }
    }
  }
  // Runs in both cases, so the icon returns when a maximum level road is followed by one with a
  // cost.
  if (engine::UIImage* icon = m_CostImage.Get()) icon->Object().SetActive(!isMaxLv);
}
