/*
 * Fills one stat row with its localised name and its final value as a whole number. The name is
 * looked up when the data is constructed, so SetData only copies text and chooses the colour.
 */
#include "collection/ui/AttributeSlot.h"

#include <cmath>

#include "base/Format.h"
#include "datatables/texts/TextManager.h"
#include "engine/graphics/Color.h"
#include "engine/ui/Label.h"

TORV_COMPONENT(AttributeSlot);

namespace {
const engine::Color kRaised{0.30f, 0.90f, 0.35f, 1};
const engine::Color kPlain = engine::Color::White();

// Values are shown as whole numbers, cut toward zero; a value too large for an int shows its limit.
int Whole(float value) {
  if (!std::isfinite(value)) return 0;
  // 2147483520 is the largest float below 2^31; a cast from beyond the int range would be
  // undefined, so the limits are tested first.
  if (value >= 2147483520.0f) return 2147483647;
  if (value <= -2147483520.0f) return -2147483647;
  return static_cast<int>(value);
}
}  // namespace

std::string monstervalue::LocalisedName(UI_MONSTER_VALUE_TYPE type) {
  return TextManager::GetInstance().GetText(base::EnumName(type));
}

TipsAttributeData::TipsAttributeData(UI_MONSTER_VALUE_TYPE type, float base, float final, bool percent)
    : m_Name(monstervalue::LocalisedName(type)),
      m_BaseValue(base),
      m_FinalValue(final),
      m_bPercent(percent) {}

void AttributeSlot::Describe(engine::Fields& fields) {
  Component::Describe(fields);
  fields.Add("m_AttributeName", m_AttributeName).Add("m_AttributeValue", m_AttributeValue);
}

void AttributeSlot::SetData(const TipsAttributeData& data) {
  if (m_AttributeName) m_AttributeName->SetText(data.m_Name);
  if (!m_AttributeValue) return;
  int shown = Whole(data.m_FinalValue);
  m_AttributeValue->SetText(data.m_bPercent ? base::Format("{0}%", shown) : std::to_string(shown));
  // The difference is cut, not the two shown numbers: 10.6 raised to 11.2 gains 0.6, which cuts to
  // 0 and stays white.
  m_AttributeValue->SetColor(Whole(data.m_FinalValue - data.m_BaseValue) > 0 ? kRaised : kPlain);
}
