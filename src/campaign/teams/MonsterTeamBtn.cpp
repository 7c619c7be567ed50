/*
 * Lights and dims a team button and passes its taps on. Init, run from OnCreate, finds the button
 * and label and hooks the tap; OnClick then lights this button and raises OnClicked, leaving it to
 * the listener to dim the others. The subclass adds preview icons and keeps one monster slot per
 * icon, filled through RegisterMonsterInfo.
 */
#include "campaign/teams/MonsterTeamBtn.h"

#include "collection/model/MonsterInfo.h"
#include "collection/preview/MonsterPreviewForMonsterTeamBtn.h"
#include "engine/graphics/Color.h"
#include "engine/graphics/SpriteLibrary.h"
#include "engine/scene/SceneObject.h"
#include "engine/templates/Fields.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIImage.h"

TORV_COMPONENT(MonsterTeamBtn);
TORV_COMPONENT(MonsterTeamWithPreviewsBtn);

namespace {

const engine::Color kSelectedLabel{1, 0.92f, 0.016f, 1};

}  // namespace

void MonsterTeamBtn::Describe(engine::Fields& fields) {
  Component::Describe(fields);
  fields.Add("m_OnSprite", m_OnSprite).Add("m_OffSprite", m_OffSprite);
  fields.Action("OnClick", this, &MonsterTeamBtn::OnClick);
}

void MonsterTeamBtn::OnCreate() {
  Init();
}

void MonsterTeamBtn::Init() {
  m_Btn = Object().GetComponent<engine::Button>();
  m_Label = Object().GetComponentInChildren<engine::Label>(true);
  if (m_Btn) m_Btn->OnClick.Add(this, &MonsterTeamBtn::OnClick);
}

engine::UIImage* MonsterTeamBtn::Image() const {
  // A target graphic that is missing or of another kind makes the dynamic_cast null, which leads
  // to the object's own image.
  if (m_Btn)
    if (auto* target = dynamic_cast<engine::UIImage*>(m_Btn->TargetGraphic())) return target;
  return Object().GetComponent<engine::UIImage>();
}

void MonsterTeamBtn::Select() {
  if (m_Label) m_Label->SetColor(kSelectedLabel);
  if (engine::UIImage* image = Image()) image->SetSprite(m_OnSprite);
}

void MonsterTeamBtn::Deselect() {
  if (engine::UIImage* image = Image()) image->SetSprite(m_OffSprite);
  if (m_Label) m_Label->SetColor(engine::Color::White());
}

void MonsterTeamBtn::OnClick() {
  Select();
  OnClicked.Raise(*this);
}

void MonsterTeamWithPreviewsBtn::Describe(engine::Fields& fields) {
  MonsterTeamBtn::Describe(fields);
  fields.Add("m_MonsterPreviewIcons", m_MonsterPreviewIcons);
}

void MonsterTeamWithPreviewsBtn::Init() {
  MonsterTeamBtn::Init();
  m_RegisteredMonInfos.assign(m_MonsterPreviewIcons.size(), nullptr);
}

void MonsterTeamWithPreviewsBtn::RegisterMonsterInfo(std::shared_ptr<MonsterInfo> monster, int32_t index) {
  if (index < 0 || static_cast<size_t>(index) >= m_MonsterPreviewIcons.size()) return;
  // Matches the slots to the icons in case that list has changed since Init, so the at() calls
  // below stay in range.
  m_RegisteredMonInfos.resize(m_MonsterPreviewIcons.size());
  m_RegisteredMonInfos.at(index) = std::move(monster);
  // The icon gets a plain pointer, while the slot shares ownership and keeps the monster alive
  // until it is replaced.
  if (MonsterPreviewForMonsterTeamBtn* icon = m_MonsterPreviewIcons.at(index).Get())
    icon->Show(m_RegisteredMonInfos.at(index).get());
}
