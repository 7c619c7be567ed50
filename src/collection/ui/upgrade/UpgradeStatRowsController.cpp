/*
 * Fills a fixed set of stat rows from the first one on, one call per row. ClearRows hides the rows
 * and puts m_CurrIdx back to 0, so it belongs before a new set of stats. AddRow and AddEmptyRow
 * then take the row at m_CurrIdx through NextRow, write its labels, show it and move the index on.
 * A call past the last row logs a warning and adds nothing.
 */
#include "collection/ui/upgrade/UpgradeStatRowsController.h"

#include <cmath>

#include "base/Format.h"
#include "collection/ui/upgrade/UpgradeScreenParts.h"
#include "datatables/texts/TextManager.h"
#include "engine/graphics/Color.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Label.h"
#include "foundation/DebugUtils.h"
#include "ui/UIText.h"

TORV_COMPONENT(UpgradeStatRowUI);
TORV_COMPONENT(UpgradeStatRowsController);

namespace {
using upgradescreen::kGreen;
using upgradescreen::kRed;
constexpr engine::Color kYellow{1, 0.92f, 0.016f, 1};
constexpr const char* kNumber = "{0:0.##}";

void Put(engine::Label* label, std::string text, engine::Color color) {
  if (!label) return;
  ShowText(label, std::move(text));
  label->SetColor(color);
}
}  // namespace

void UpgradeStatRowUI::Describe(engine::Fields& fields) {
  Component::Describe(fields);
  fields.Add("Label", Label).Add("BeforeValue", BeforeValue).Add("AfterValue", AfterValue);
  fields.Add("ChangePercent", ChangePercent);
}

void UpgradeStatRowsController::Describe(engine::Fields& fields) {
  Component::Describe(fields);
  fields.Add("m_UpgradeStatRows", m_UpgradeStatRows);
}

void UpgradeStatRowsController::ClearRows() {
  for (const auto& row : m_UpgradeStatRows)
    if (row) row->Object().SetActive(false);
  m_CurrIdx = 0;
}

// Looks the row up without moving m_CurrIdx; the callers advance it once the row is filled.
UpgradeStatRowUI* UpgradeStatRowsController::NextRow() {
  if (m_CurrIdx < 0 || m_CurrIdx >= static_cast<int32_t>(m_UpgradeStatRows.size())) {
    DebugUtils::Warning("Exceeding number of available upgrade stat rows. Ignoring.");
    return nullptr;
  }
  return m_UpgradeStatRows[static_cast<size_t>(m_CurrIdx)].Get();
}

void UpgradeStatRowsController::AddRow(const std::string& label, float beforeValue, float afterValue,
                                       float change, UPGRADE_TYPE mUPGRADE_TYPE, bool changeIsPercent,
                                       bool valueShownAsPercent) {
  // Cutting comes before the subtraction so that the change agrees with the two values on screen:
  // 120.9 to 150.2 as UPGRADE reads 120, 150 and +30. As NULL_ the same pair gives 25; 150 to 100
  // gives -33.3, floored to -34, and a before of 0 gives 0 instead of a division by zero.
  const float before = std::trunc(beforeValue);
  const float after = std::trunc(afterValue);
  if (mUPGRADE_TYPE == UPGRADE_TYPE::UPGRADE || mUPGRADE_TYPE == UPGRADE_TYPE::EVOLUTION)
    change = after - before;
  else if (mUPGRADE_TYPE == UPGRADE_TYPE::NULL_)
    change = before != 0 ? std::floor((after - before) / before * 100.0f) : 0.0f;
  UpgradeStatRowUI* row = NextRow();
  if (!row) return;
  const std::string unit = valueShownAsPercent ? "%" : "";
  const engine::Color afterColor = change > 0 ? kGreen : change < 0 ? kRed : engine::Color::White();
  Put(row->Label.Get(), TextManager::GetInstance().GetText(label), engine::Color::White());
  Put(row->BeforeValue.Get(), base::Format(kNumber, before) + unit, engine::Color::White());
  Put(row->AfterValue.Get(), base::Format(kNumber, after) + unit, afterColor);
  // Stays empty for a change of 0, which also wipes text left by an earlier use of the row. A loss
  // brings its own minus sign.
  std::string shownChange;
  if (change != 0)
    shownChange = (change > 0 ? "+" : "") + base::Format(kNumber, change) + (changeIsPercent ? "%" : "");
  Put(row->ChangePercent.Get(), shownChange, kYellow);
  row->Object().SetActive(true);
  ++m_CurrIdx;
}

void UpgradeStatRowsController::AddEmptyRow() {
  UpgradeStatRowUI* row = NextRow();
  if (!row) return;
  for (engine::Label* label :
       {row->Label.Get(), row->BeforeValue.Get(), row->AfterValue.Get(), row->ChangePercent.Get()})
    if (label) ShowText(label, "");
  row->Object().SetActive(true);
  ++m_CurrIdx;
}
