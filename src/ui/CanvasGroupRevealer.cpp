/*
 * Animates a panel between a shown and a hidden state, driven by a direction (m_PanelHidden), a
 * start time and a progress that runs from 0 to 1 in either direction. ShowPanel and HidePanel
 * only set these up, switch input and raise the start events; OnFrame then works out the progress
 * from the elapsed time and writes alpha, position and scale. Init must have recorded the panel's
 * shown position and input flags first, so both calls run it when needed. Child panels are told to
 * follow from the frame steps, once for each change of direction.
 */
#include "ui/CanvasGroupRevealer.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/templates/Fields.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

TORV_COMPONENT(CanvasGroupRevealer);

namespace {

// The share of an opening after which the scale overshoots, and where it peaks.
constexpr float kPopStart = 0.9f;
constexpr float kPopPeak = 0.95f;
// Serves as the length of both the rise from kPopStart to kPopPeak and the fall from kPopPeak to
// 1, so the three constants have to change together.
constexpr float kPopSpan = 0.05f;
// How long after a closing a tied canvas may still be needed.
constexpr float kDeactivateCanvasGrace = 0.5f;

// Anchored positions have two axes; the zero z lets them be compared and blended with the Vec3
// positions kept here.
engine::Vec3 Flat(engine::Vec2 v) {
  return {v.x, v.y, 0};
}

}  // namespace

void CanvasGroupRevealer::Describe(engine::Fields& fields) {
  Component::Describe(fields);
  fields.Add("m_CanvasGroup", m_CanvasGroup).Add("m_RevealTime", m_RevealTime).Add("m_HideTime", m_HideTime);
  fields.Add("m_HideOffset", m_HideOffset).Add("m_DisableHideOffset", m_DisableHideOffset);
  fields.Add("m_AnimModeForShowOffset", m_AnimModeForShowOffset);
  fields.Add("m_AnimModeForHideOffset", m_AnimModeForHideOffset);
  fields.Add("m_HiddenAlpha", m_HiddenAlpha).Add("m_HiddenScale", m_HiddenScale);
  fields.Add("m_AnimModeForShowScale", m_AnimModeForShowScale);
  fields.Add("m_AnimModeForHideScale", m_AnimModeForHideScale);
  fields.Add("m_DisableHiddenScale", m_DisableHiddenScale).Add("m_ScalePopPercent", m_ScalePopPercent);
  fields.Add("m_HideOnStart", m_HideOnStart).Add("m_ShowOnStart", m_ShowOnStart);
  fields.Add("m_DeactivateCanvasOnHide", m_DeactivateCanvasOnHide);
  fields.Add("m_ChildrenRevealers", m_ChildrenRevealers).Add("m_ChildrenRevealDelay", m_ChildrenRevealDelay);
  fields.Add("m_ChildrenHiders", m_ChildrenHiders).Add("m_OriginalScale", m_OriginalScale);
}

// --- easing ------------------------------------------------------------------------------------------------

float CanvasGroupRevealer::getQuadraticEaseIn(float t, float b, float c, float d) {
  t /= d;
  return c * t * t + b;
}

float CanvasGroupRevealer::getQuadraticEaseOut(float t, float b, float c, float d) {
  t /= d;
  return b - c * t * (t - 2);
}

float CanvasGroupRevealer::getQuadraticEaseInOut(float t, float b, float c, float d) {
  // u runs from 0 to 2, and the two halves meet at u = 1 with half of the change done. With b = 0,
  // c = 1 and d = 2, t = 0.5 gives 0.125 and t = 1.5 gives 0.875.
  float u = t / (d / 2);
  if (u < 1) return c / 2 * u * u + b;
  return b - c / 2 * ((u - 1) * (u - 3) - 1);
}

// Solves the ease-in for t. With b = 0, c = 1 and d = 0.5, a progress of 0.25 was reached at 0.5 *
// sqrt(0.25) = 0.25 seconds.
float CanvasGroupRevealer::getQuadraticEaseInTimeStarted(float p, float b, float c, float d) {
  return d * std::sqrt((p - b) / c);
}

float CanvasGroupRevealer::getQuadraticEaseOutTime(float p, float b, float c, float d) {
  // Solves the ease-out for t; the earlier root, d - e, is the one inside the duration. With b =
  // 0, c = 1 and d = 0.5, p = 0.75 gives e = 0.25 and a time of 0.25 seconds.
  float e = std::sqrt(d * d - ((p - b) / c) * d * d);
  float result = d - e;
  if (!(d < e + d) && !(e + d < 0)) result = d + e;
  if (result < 0 || result > d) {
    engine::LogError("unable to find solution in getQuadraticEaseOutTime for (p,b,c,d) = ({},{},{},{})", p, b,
                     c, d);
  }
  return result;
}

float CanvasGroupRevealer::GetPoppingScalePercent(float p) const {
  // The extra share s * p fades in up to the peak and out again by p = 1, so the ends stay exact.
  // With s = 0.2, p = 0.925 gives 1.0175, p = 0.95 gives 1.14 and p = 1 gives 1. A factor above 1
  // carries the blend past the original scale: from a hidden scale of 0.5 to an original of 1,
  // 1.14 yields 1.07.
  const float s = m_ScalePopPercent;
  if (p > kPopPeak) return p + s * p * (1 - (p - kPopPeak) / kPopSpan);
  if (p > kPopStart) return p + s * p * ((p - kPopStart) / kPopSpan);
  return p;
}

// --- targets -----------------------------------------------------------------------------------------------

engine::Vec3 CanvasGroupRevealer::HiddenPosition(AnimMode mode) const {
  switch (mode) {
    case AnimMode::Normal:
      return m_OriginalLocalPosition + m_HideOffset;
    case AnimMode::Reversed:
      return m_OriginalLocalPosition - m_HideOffset;
    case AnimMode::Disabled:
      break;
  }
  return m_OriginalLocalPosition;
}

// The result is a scale in its own right, not a factor on m_OriginalScale, and Disabled gives one.
// Reversed takes reciprocals, so 0.5 becomes 2 and no component may be zero.
engine::Vec3 CanvasGroupRevealer::HiddenScale(AnimMode mode) const {
  switch (mode) {
    case AnimMode::Normal:
      return m_HiddenScale;
    case AnimMode::Reversed:
      return {1 / m_HiddenScale.x, 1 / m_HiddenScale.y, 1 / m_HiddenScale.z};
    case AnimMode::Disabled:
      break;
  }
  return engine::Vec3::One();
}

float CanvasGroupRevealer::Now() const {
  return GetTime().UnscaledNow();
}

float CanvasGroupRevealer::CurrentAlpha() const {
  return m_CanvasGroup ? m_CanvasGroup->Alpha() : 0;
}

void CanvasGroupRevealer::SetHideablePanelAlpha(float alpha) {
  if (m_CanvasGroup) m_CanvasGroup->SetAlpha(alpha);
}

// Whatever anchored position the panel has now becomes its shown place, so call this while the
// panel rests there, not while it is slid away.
void CanvasGroupRevealer::UpdateOriginalPosition() {
  if (m_ScreenRectTransform) m_OriginalLocalPosition = Flat(m_ScreenRectTransform->AnchoredPosition());
}

// --- set-up ------------------------------------------------------------------------------------------------

void CanvasGroupRevealer::Init(bool forceReInit) {
  if (m_Initialized && !forceReInit) return;
  // Set before the work below, because HidePanel calls Init while the flag is false and the two
  // would otherwise call each other without end.
  m_Initialized = true;
  if (!m_CanvasGroup) m_CanvasGroup = Object().GetComponent<engine::CanvasGroup>();
  if (!m_CanvasGroup) {
    engine::LogError("ScreenRevealer constructor requires a canvas group.");
  } else {
    if (m_DisableHideOffset) m_EnableMoving = false;
    if (m_DisableHiddenScale) m_EnableScaling = false;
    m_ScreenRectTransform = m_CanvasGroup->Object().GetComponent<engine::RectTransform>();
    UpdateOriginalPosition();
    if (m_HiddenAlpha < 0 || m_HiddenAlpha > 1) {
      engine::LogError("Hidden Alpha out of bounds. Clamping to 0.0f, 1.0f");
      m_HiddenAlpha = std::clamp(m_HiddenAlpha, 0.0f, 1.0f);
    }
    // ShowPanel gives these two flags back, so they are read before the hide at the end of Init
    // switches input off.
    m_OriginalInteractable = m_CanvasGroup->Interactable();
    m_OriginalBlocksRaycasts = m_CanvasGroup->BlocksRaycasts();
    // A closing with no time of its own lasts as long as the opening: with the defaults, 0 becomes
    // 0.5 seconds.
    if (m_HideTime <= 0) m_HideTime = m_RevealTime;
  }
  for (auto& child : m_ChildrenRevealers) {
    if (child) child->Init(false);
  }
  for (auto& child : m_ChildrenHiders) {
    if (child) child->Init(false);
  }
  if (m_HideOnStart) HidePanel(true);
}

void CanvasGroupRevealer::OnFirstFrame() {
  Init(false);
  // ShowPanel returns at once for a panel that is not hidden, so the opening plays here when
  // something has hidden the panel first, as m_HideOnStart does in Init.
  if (m_ShowOnStart) ShowPanel(false, false);
}

// --- showing and hiding ----------------------------------------------------------------------------------

void CanvasGroupRevealer::HidePanel(bool immediately) {
  if (!m_Initialized) Init(false);
  // Init may already have hidden the panel through m_HideOnStart, in which case a first call to
  // HidePanel ends here and no closing is animated.
  if (m_PanelHidden) return;
  m_PanelHidden = true;
  m_ChildrenScreensHidden = false;
  const float now = Now();
  if (immediately) {
    SetHideablePanelAlpha(0);  // the next frame settles it at the hidden alpha
    if (m_ScreenRectTransform) {
      if (m_EnableMoving) {
        engine::Vec3 hidden = HiddenPosition(m_AnimModeForHideOffset);
        m_ScreenRectTransform->SetAnchoredPosition({hidden.x, hidden.y});
      }
      if (m_EnableScaling) m_ScreenRectTransform->Object().SetLocalScale(HiddenScale(m_AnimModeForHideScale));
    }
    // Backdating the start by the whole duration makes the next frame treat the closing as over.
    m_AnimStartTime = now - m_HideTime;
  } else if (m_AnimPercent > 0 && m_AnimPercent < 1) {
    // Close from where the opening stands.
    m_AnimPercent = 1 - m_AnimPercent;
    // The start is placed where the closing curve has the mirrored progress, so the panel does not
    // jump. An opening at 0.75 becomes a closing at 0.25; with a hide time of 0.5 it counts as
    // begun 0.25 seconds ago.
    m_AnimStartTime = now - getQuadraticEaseInTimeStarted(m_AnimPercent, 0, 1, m_HideTime);
  } else {
    m_AnimStartTime = now;
    m_AnimPercent = 0;
  }
  // A panel whose hidden alpha is 1 stays opaque when hidden, and it keeps its input.
  if (m_HiddenAlpha < 1 && m_CanvasGroup) {
    m_CanvasGroup->SetInteractable(false);
    m_CanvasGroup->SetBlocksRaycasts(false);
  }
  if (m_DeactivateCanvasOnHide) m_DeactivateCanvasInSecs = m_HideTime + kDeactivateCanvasGrace;
  OnCloseStart.Raise(*this);
}

void CanvasGroupRevealer::ShowPanel(bool immediately, bool forceReshow) {
  if (!m_Initialized) Init(false);
  // Hiding first gets a shown panel past the check below; its listeners then receive OnCloseStart
  // before OnOpenStart.
  if (forceReshow) HidePanel(true);
  if (!m_PanelHidden) return;
  m_PanelHidden = false;
  m_ChildrenScreensHidden = true;
  if (m_DeactivateCanvasOnHide && !m_DeactivateCanvasOnHide->Object().ActiveSelf()) {
    m_DeactivateCanvasOnHide->Object().SetActive(true);
  }
  const float now = Now();
  if (immediately) {
    SetHideablePanelAlpha(1);
    if (m_ScreenRectTransform) {
      if (m_EnableMoving) {
        m_ScreenRectTransform->SetAnchoredPosition({m_OriginalLocalPosition.x, m_OriginalLocalPosition.y});
      }
      if (m_EnableScaling) m_ScreenRectTransform->Object().SetLocalScale(m_OriginalScale);
    }
    m_AnimStartTime = now - m_RevealTime;
  } else if (m_AnimPercent > 0 && m_AnimPercent < 1) {
    // Open from where the closing stands.
    m_AnimPercent = 1 - m_AnimPercent;
    m_AnimStartTime = now - getQuadraticEaseOutTime(m_AnimPercent, 0, 1, m_RevealTime);
  } else {
    m_AnimStartTime = now;
    m_AnimPercent = 0;
  }
  // Input returns at the start of the opening, so the panel can be clicked while it is still
  // moving.
  if (m_CanvasGroup) {
    m_CanvasGroup->SetInteractable(m_OriginalInteractable);
    m_CanvasGroup->SetBlocksRaycasts(m_OriginalBlocksRaycasts);
  }
  OnOpenStart.Raise(*this);
}

void CanvasGroupRevealer::TogglePanel() {
  // Goes by direction, not by progress, so a toggle in the middle of an animation turns it back.
  if (m_PanelHidden) {
    ShowPanel(false, false);
  } else {
    HidePanel(false);
  }
}

// --- the frame ---------------------------------------------------------------------------------------------

void CanvasGroupRevealer::OnFrame() {
  if (!m_CanvasGroup) return;  // nothing to animate; Init has said so
  const float elapsed = Now() - m_AnimStartTime;
  if (m_PanelHidden) {
    StepClosing(elapsed);
  } else {
    StepOpening(elapsed);
  }
}

void CanvasGroupRevealer::StepClosing(float elapsed) {
  if (m_AnimPercent < 1) {
    // Clamping to the duration makes the share exactly 1 at the end, which the test for OnClose
    // relies on. A duration of zero counts as finished instead of dividing by it.
    float t = std::clamp(elapsed, 0.0f, m_HideTime);
    float share = m_HideTime > 0 ? t / m_HideTime : 1;
    m_AnimPercent = std::clamp(share * share, 0.0f, 1.0f);
    // Raised once for a closing, since a progress of 1 skips this block afterwards. Listeners
    // already see IsFullyHidden as true, but the final alpha, position and scale are written after
    // them.
    if (m_AnimPercent == 1) OnClose.Raise(*this);
  }
  const float p = m_AnimPercent;
  // The alpha, position and scale checks go on after the closing has ended, so a value changed
  // from outside is put back on the next frame, while settled values are not written again.
  if (CurrentAlpha() != m_HiddenAlpha) SetHideablePanelAlpha((1 - p) + m_HiddenAlpha * p);
  if (m_ScreenRectTransform) {
    engine::Vec3 hidden = HiddenPosition(m_AnimModeForHideOffset);
    if (m_EnableMoving && Flat(m_ScreenRectTransform->AnchoredPosition()) != hidden) {
      engine::Vec3 at = m_OriginalLocalPosition * (1 - p) + hidden * p;
      m_ScreenRectTransform->SetAnchoredPosition({at.x, at.y});
    }
    engine::SceneObject& panel = m_ScreenRectTransform->Object();
    engine::Vec3 hiddenScale = HiddenScale(m_AnimModeForHideScale);
    if (m_EnableScaling && panel.LocalScale() != hiddenScale) {
      // The factor runs backwards here, so an overshoot comes at the start of a closing, while the
      // progress is below 0.1.
      float f = GetPoppingScalePercent(1 - p);
      panel.SetLocalScale(m_OriginalScale * f + hiddenScale * (1 - f));
    }
  }
  // The flag lets this pass run once for each closing. Children that are already hidden return
  // early from HidePanel.
  if (!m_ChildrenScreensHidden) {
    for (auto& child : m_ChildrenRevealers) {
      if (child) child->HidePanel(false);
    }
    for (auto& child : m_ChildrenHiders) {
      if (child) child->HidePanel(false);
    }
    m_ChildrenScreensHidden = true;
  }
  if (m_DeactivateCanvasInSecs > 0) {
    m_DeactivateCanvasInSecs -= GetTime().UnscaledDeltaTime();
    if (m_DeactivateCanvasInSecs <= 0) m_DeactivateCanvasInSecs = -1;
  }
}

void CanvasGroupRevealer::StepOpening(float elapsed) {
  if (m_AnimPercent < 1) {
    float t = std::clamp(elapsed, 0.0f, m_RevealTime);
    float share = m_RevealTime > 0 ? t / m_RevealTime : 1;
    // The ease-out for a start of 0 and a change of 1: halfway through the time, the progress is
    // -0.5 * (0.5 - 2) = 0.75.
    m_AnimPercent = std::clamp(-share * (share - 2), 0.0f, 1.0f);
    if (m_AnimPercent == 1) OnOpen.Raise(*this);
  }
  const float p = m_AnimPercent;
  if (CurrentAlpha() != 1) SetHideablePanelAlpha(p + m_HiddenAlpha * (1 - p));
  if (m_ScreenRectTransform) {
    if (m_EnableMoving && Flat(m_ScreenRectTransform->AnchoredPosition()) != m_OriginalLocalPosition) {
      engine::Vec3 at = m_OriginalLocalPosition * p + HiddenPosition(m_AnimModeForShowOffset) * (1 - p);
      m_ScreenRectTransform->SetAnchoredPosition({at.x, at.y});
    }
    engine::SceneObject& panel = m_ScreenRectTransform->Object();
    if (m_EnableScaling && panel.LocalScale() != m_OriginalScale) {
      float f = GetPoppingScalePercent(p);
      panel.SetLocalScale(m_OriginalScale * f + HiddenScale(m_AnimModeForShowScale) * (1 - f));
    }
  }
  // The delay counts from m_AnimStartTime, which an interrupted or immediate opening sets in the
  // past, so the children then follow sooner. With the default times an immediate show starts at
  // 0.5 elapsed, already beyond the 0.25 delay.
  if (m_ChildrenScreensHidden && elapsed > m_ChildrenRevealDelay) {
    for (auto& child : m_ChildrenRevealers) {
      if (child) child->ShowPanel(false, false);
    }
    m_ChildrenScreensHidden = false;
  }
}
