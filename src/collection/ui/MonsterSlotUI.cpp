/*
 * Draws one monster in a small square and reports taps on it. Storing a monster redraws the square
 * at once, and a null one is allowed: it leaves the square empty. Each part is tested before use,
 * so a layout may lack some. The tap listener is added on creation and taken off the same button
 * on destruction.
 */
#include "collection/ui/MonsterSlotUI.h"

#include <string>

#include "collection/model/MonsterInfo.h"
#include "engine/graphics/Color.h"
#include "engine/graphics/SpriteLibrary.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIImage.h"
#include "foundation/UIUtility.h"
#include "ui/widgets/Counters.h"

TORV_COMPONENT(MonsterSlotUI);

void MonsterSlotUI::Describe(engine::Fields& fields) {
  Component::Describe(fields);
  fields.Add("m_MonsterIcon", m_MonsterIcon).Add("LevelObject", LevelObject).Add("m_LevelText", m_LevelText);
  fields.Add("m_StarQualityController", m_StarQualityController).Add("m_Button", m_Button);
  fields.Add("m_LevelBG", m_LevelBG)
      .Add("m_AwakenToSpriteMap", m_AwakenToSpriteMap)
      .Add("m_ClassImg", m_ClassImg);
}

void MonsterSlotUI::OnCreate() {
  if (!m_Button) m_Button = Object().GetComponent<engine::Button>();
  if (m_Button) m_Button->OnClick.Add(this, &MonsterSlotUI::Clicked);
}

void MonsterSlotUI::OnDestroy() {
  if (m_Button) m_Button->OnClick.Remove(this, &MonsterSlotUI::Clicked);
}

void MonsterSlotUI::SetRegisteredMonsterInfo(std::shared_ptr<MonsterInfo> monster) {
  m_RegisteredMonsterInfo = std::move(monster);
  UpdateUI();
}

void MonsterSlotUI::UpdateUI() {
  const MonsterInfo* monster = m_RegisteredMonsterInfo.get();
  if (m_MonsterIcon) {
    m_MonsterIcon->SetSprite(monster ? monster->Sprite() : nullptr);
    // White undoes the full transparency that an empty slot was given, so a reused slot shows its
    // next portrait.
    m_MonsterIcon->SetColor(monster ? engine::Color::White() : engine::Color(0, 0, 0, 0));
  }
  if (LevelObject) LevelObject->SetActive(monster != nullptr);
  if (m_LevelText) m_LevelText->SetText(monster ? std::to_string(monster->Level()) : "");
  if (m_StarQualityController) {
    m_StarQualityController->Object().SetActive(monster != nullptr);
    if (monster) m_StarQualityController->SetStarCount(monster->Stars());
  }
  if (!monster) return;
  if (m_ClassImg) m_ClassImg->SetSprite(UIUtility::GetMonsterClassSp(monster->Attributes().MonsterClass()));
  if (m_LevelBG && !m_AwakenToSpriteMap.empty()) {
    // The awaken level is clamped at both ends to a valid index: with four sprites, level 6 takes
    // index 3 and level -1 takes index 0.
    size_t awaken = static_cast<size_t>(std::max(0, monster->AwakenLevel()));
    m_LevelBG->SetSprite(m_AwakenToSpriteMap.at(std::min(awaken, m_AwakenToSpriteMap.size() - 1)));
  }
}
