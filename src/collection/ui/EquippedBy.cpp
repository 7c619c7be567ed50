/*
 * Shows the monster that holds a card by filling a nested monster slot. The slot is built from the
 * template at the first non-null monster and reused afterwards; a null monster hides the whole
 * object but keeps the slot.
 */
#include "collection/ui/EquippedBy.h"

#include "collection/model/MonsterInfo.h"
#include "collection/ui/MonsterSlotBase.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIImage.h"
#include "foundation/ClientUtils.h"

TORV_COMPONENT(EquippedBy);
TORV_COMPONENT(MonsterSkill);
TORV_COMPONENT(MonsterValueControl);

void EquippedBy::Describe(engine::Fields& fields) {
  Component::Describe(fields);
  fields.Add("m_Label", m_Label)
      .Add("m_MonsterIcon", m_MonsterIcon)
      .Add("m_MonsterSlotTemplate", m_MonsterSlotTemplate)
      .Add("m_SlotParent", m_SlotParent);
}

void EquippedBy::SetMonster(const std::shared_ptr<MonsterInfo>& monInfo) {
  if (!monInfo) {
    Object().SetActive(false);
    if (m_MonsterIcon) m_MonsterIcon->Object().SetActive(false);
    return;
  }
  Object().SetActive(true);
  // Children already under the parent are cleared before the slot is added. If no slot could be
  // made, the next call tries again.
  if (!m_MonsterSlot && m_SlotParent && m_MonsterSlotTemplate) {
    ClientUtils::ClearTransformChidren(m_SlotParent.Get(), false);
    if (engine::SceneObject* made = ClientUtils::AddChild(m_SlotParent.Get(), m_MonsterSlotTemplate.Get())) {
      made->SetActive(true);
      m_MonsterSlot = made;
    }
  }
  if (!m_MonsterSlot) return;
  auto* slot = m_MonsterSlot->GetComponent<MonsterSlotBase>();
  if (!slot) return;
  // Filled before the parts below are hidden, so that the hiding has the last word.
  slot->SetData(monInfo);
  // The card's view names the monster alone.
  slot->SetLevelVisible(false);
  if (slot->m_Profession) slot->m_Profession->Object().SetActive(false);
  if (slot->m_Affinity) slot->m_Affinity->Object().SetActive(false);
  slot->SetStar(-1);
}
