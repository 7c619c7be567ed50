/*
 * Keeps one instance each of two full-screen screens, a coloured mask that can fade and a plain
 * one that has no drawing code here. Both follow the same static life cycle: getInstance creates
 * the screen on demand through the menu registry, and UnLoad removes it and records that in a
 * flag.
 */
#include "ui/boxes/Masks.h"

#include "engine/templates/Fields.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/UIImage.h"
#include "ui/CanvasGroupRevealer.h"
#include "ui/MenuManager.h"

TORV_COMPONENT(MaskUI);
TORV_COMPONENT(ClickMaskUI);
TORV_SCREEN(MaskUI, "MaskUI");
TORV_SCREEN(ClickMaskUI, "ClickMaskUI");

// --- MaskUI ------------------------------------------------------------------------------------------------

MaskUI* MaskUI::getInstance() {
  if (!IsLoaded()) Load();
  return uiInst.Get();
}

void MaskUI::Load() {
  uiInst = MenuManagerTorv::Instance()->CreateMenu<MaskUI>(true);
  bDestroyed = false;
}

// A screen already being destroyed counts as not loaded, so getInstance makes a fresh one instead
// of handing out the dying one.
bool MaskUI::IsLoaded() {
  return uiInst && !uiInst->IsDestroying();
}

void MaskUI::UnLoad() {
  if (IsLoaded()) MenuManagerTorv::Instance()->RemoveMenu<MaskUI>();
  uiInst = nullptr;
  // Set even when nothing was loaded, and cleared by the next Load. It also starts as false, so a
  // false value does not prove that a mask exists.
  bDestroyed = true;
}

void MaskUI::Describe(engine::Fields& fields) {
  ScreenHandlerUI5::Describe(fields);
  fields.Add("m_PopPanel", m_PopPanel).Add("m_MaskImage", m_MaskImage);
}

void MaskUI::TweenMask(float endValue, float time, engine::Color color, std::function<void()> callBack,
                       float delay) {
  if (!IsVisible()) ScreenHandlerUI5::SetVisible(true);
  if (!m_MaskImage) return;
  // The colour takes effect at once, before the delay, and its alpha is where the fade starts:
  // alpha 0 with an endValue of 1 darkens the view, alpha 1 with 0 clears it.
  m_MaskImage->SetColor(color);
  auto fade = engine::FadeTo(*m_MaskImage, endValue, time);
  fade->SetDelay(delay);
  if (callBack) fade->OnComplete(std::move(callBack));
}

// --- ClickMaskUI -------------------------------------------------------------------------------------------

ClickMaskUI* ClickMaskUI::getInstance() {
  if (!IsLoaded()) Load();
  return uiInst.Get();
}

void ClickMaskUI::Load() {
  uiInst = MenuManagerTorv::Instance()->CreateMenu<ClickMaskUI>(true);
  bDestroyed = false;
}

bool ClickMaskUI::IsLoaded() {
  return uiInst && !uiInst->IsDestroying();
}

void ClickMaskUI::UnLoad() {
  if (IsLoaded()) MenuManagerTorv::Instance()->RemoveMenu<ClickMaskUI>();
  uiInst = nullptr;
  bDestroyed = true;
}
