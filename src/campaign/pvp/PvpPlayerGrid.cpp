/*
 * Runs one cell of the player grid, from finding its parts to drawing its selection. Init collects
 * the button, image, labels and scroll view; UpdateItemUI and ClearItemUI then fill and empty
 * them. Selected and Deselect only switch the border object on or off, and OnFrame reads that same
 * switch to decide whether to pulse.
 */
#include "campaign/pvp/PvpPlayerGrid.h"

#include <cmath>

#include "base/Format.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/templates/Fields.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIImage.h"
#include "foundation/DebugUtils.h"
#include "ui/CanvasGroupRevealer.h"
#include "ui/UIText.h"

TORV_COMPONENT(ScrollviewContentItem_PlayerInfo);
TORV_COMPONENT(ScrollviewContent_Grid_PvpList);

void ScrollviewContentItem_PlayerInfo::Describe(engine::Fields& fields) {
  ScrollviewContentItem<PlayerInfo>::Describe(fields);
  fields.Add("m_SelectedBorder", m_SelectedBorder);
}

void ScrollviewContentItem_PlayerInfo::Init() {
  // A reference set in the layout is kept; only an empty one is looked up on this object. A
  // missing part is reported and Init carries on, which is why later uses test for null.
  if (!m_Button) m_Button = GetComponent<engine::Button>();
  if (!m_Button) DebugUtils::Error("ScrollviewContentItem_Monster does not have a Button component!");
  if (!m_Image) m_Image = GetComponent<engine::UIImage>();
  if (!m_Image) DebugUtils::Error("ScrollviewContentItem_Monster does not have an Image component!");
  if (!m_SelectedBorder) DebugUtils::Error("m_SelectedBorder is missing. Please fix in editor");
  if (m_Button) {
    // The labels are found through children of the button named "LevelFG" and "QualityFG"; without
    // such a child the reference is left as it was.
    if (engine::SceneObject* level = m_Button->Object().Find("LevelFG"))
      m_LevelText = level->GetComponentInChildren<engine::Label>(true);
    if (engine::SceneObject* quality = m_Button->Object().Find("QualityFG"))
      m_QualityText = quality->GetComponentInChildren<engine::Label>(true);
    if (auto* panel = m_Button->GetComponent<CanvasGroupRevealer>()) panel->Init();
  }
  if (m_SelectedBorder)
    if (auto* panel = m_SelectedBorder->GetComponent<CanvasGroupRevealer>()) panel->Init();
  // The base binds the button on this object to the cell's click.
  ScrollviewContentItem<PlayerInfo>::Init();
  // The scroll view is expected two levels up: the cell's parent holds the cells, and that
  // parent's parent carries the ScrollRect.
  if (engine::SceneObject* parent = Object().Parent())
    if (engine::SceneObject* view = parent->Parent()) m_ScrollRect = view->GetComponent<engine::ScrollRect>();
}

float ScrollviewContentItem_PlayerInfo::PulseAlpha(float seconds) {
  // Shifts the sine to 0..2, then scales it to 0..0.5. At 0 seconds the result is 0.25, at about
  // 0.2 seconds it peaks at 0.5, and a full swing takes 2π/8, about 0.79 seconds.
  return (std::sin(kPulseSpeed * seconds) + 1) * 0.5f * 0.5f;
}

void ScrollviewContentItem_PlayerInfo::OnFrame() {
  // The border's active flag is the selected state itself; no separate one is kept.
  if (!m_SelectedBorder || !m_SelectedBorder->Object().ActiveSelf()) return;
  m_SelectedBorder->SetColor({1, 1, 1, PulseAlpha(GetTime().Now())});
}

void ScrollviewContentItem_PlayerInfo::UpdateItemUI(PlayerInfo& item) {
  if (m_Image) m_Image->SetSprite(item.Icon);
  ShowText(m_LevelText.Get(), base::Format("{0}", item.Level));
  ScrollviewContentItem<PlayerInfo>::UpdateItemUI(item);
}

void ScrollviewContentItem_PlayerInfo::ClearItemUI() {
  if (m_Image) m_Image->SetSprite(nullptr);
  ShowText(m_LevelText.Get(), "");
  ShowText(m_QualityText.Get(), "");
  ScrollviewContentItem<PlayerInfo>::ClearItemUI();
}

void ScrollviewContentItem_PlayerInfo::Selected() {
  if (m_SelectedBorder) m_SelectedBorder->Object().SetActive(true);
}

void ScrollviewContentItem_PlayerInfo::Deselect() {
  if (m_SelectedBorder) m_SelectedBorder->Object().SetActive(false);
}
