#pragma once

#include <vector>

#include "base/Enum.h"
#include "base/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Math.h"
#include "engine/scene/Ref.h"

namespace engine {
class Canvas;
class CanvasGroup;
class RectTransform;
}  // namespace engine

// The animated panel of the UI: shows and hides a panel with a canvas group by fading it, sliding it by an
// offset and scaling it (with an optional overshoot near the end of an opening), opens and closes child
// panels with it, and switches input off while it is hidden. It runs on unscaled time, so a paused game
// still animates its menus, and an animation that is interrupted turns back from where it stood.
class CanvasGroupRevealer : public engine::Component {
 public:
  // How the hidden position or scale is formed: by the offset or scale, by its opposite, or not at all.
  TORV_NESTED_ENUM(AnimMode, int32_t, Normal, Reversed, Disabled);

  using OnOpenCloseEventHandler = base::Event<CanvasGroupRevealer&>;

  void Describe(engine::Fields& fields) override;
  void OnFirstFrame() override;
  void OnFrame() override;

  void Init(bool forceReInit = false);
  void ShowPanel(bool immediately = false, bool forceReshow = false);
  void HidePanel(bool immediately = false);
  void TogglePanel();
  void RevealPanel() { ShowPanel(false, false); }

  bool IsHidden() const { return m_PanelHidden; }
  bool IsShown() const { return !m_PanelHidden; }
  bool IsFullyHidden() const { return m_PanelHidden && m_AnimPercent >= 1; }
  bool IsFullyShown() const { return !m_PanelHidden && m_AnimPercent >= 1; }
  float AnimPercent() const { return m_AnimPercent; }

  engine::RectTransform* rectTransform() const { return m_ScreenRectTransform.Get(); }
  engine::Vec3 OriginalPosition() const { return m_OriginalLocalPosition; }
  engine::Vec3 HiddenPositionForHide() const { return HiddenPosition(m_AnimModeForHideOffset); }
  engine::Vec3 HiddenPositionForShow() const { return HiddenPosition(m_AnimModeForShowOffset); }
  engine::Vec3 HiddenScaleForHide() const { return HiddenScale(m_AnimModeForHideScale); }
  engine::Vec3 HiddenScaleForShow() const { return HiddenScale(m_AnimModeForShowScale); }

  // Takes the panel's current anchored position as the shown one, or sets it.
  void UpdateOriginalPosition();
  void UpdateOriginalPosition(engine::Vec3 position) { m_OriginalLocalPosition = position; }
  void EnableMoving() { m_EnableMoving = true; }
  void DisableMoving() { m_EnableMoving = false; }
  void EnableScaling() { m_EnableScaling = true; }
  void DisableScaling() { m_EnableScaling = false; }

  virtual void SetHideablePanelAlpha(float alpha);

  // Easings with time t, start b, change c and duration d, shared by other UI code.
  static float getQuadraticEaseIn(float t, float b, float c, float d);
  static float getQuadraticEaseOut(float t, float b, float c, float d);
  static float getQuadraticEaseInOut(float t, float b, float c, float d);
  // The times at which the eases reach a progress, to turn an animation back from where it stands.
  static float getQuadraticEaseInTimeStarted(float p, float b, float c, float d);
  static float getQuadraticEaseOutTime(float p, float b, float c, float d);
  // The scale factor of a progress, with the overshoot near the end.
  float GetPoppingScalePercent(float p) const;

  OnOpenCloseEventHandler OnOpen;
  OnOpenCloseEventHandler OnOpenStart;
  OnOpenCloseEventHandler OnClose;
  OnOpenCloseEventHandler OnCloseStart;

  engine::Ref<engine::CanvasGroup> m_CanvasGroup;
  float m_RevealTime = 0.5f;
  float m_HideTime = 0;
  engine::Vec3 m_HideOffset;
  bool m_DisableHideOffset = false;
  AnimMode m_AnimModeForShowOffset = AnimMode::Normal;
  AnimMode m_AnimModeForHideOffset = AnimMode::Normal;
  float m_HiddenAlpha = 0;
  engine::Vec3 m_HiddenScale = engine::Vec3::One();
  AnimMode m_AnimModeForShowScale = AnimMode::Normal;
  AnimMode m_AnimModeForHideScale = AnimMode::Normal;
  bool m_DisableHiddenScale = false;
  float m_ScalePopPercent = 0;
  bool m_HideOnStart = true;
  bool m_ShowOnStart = false;
  engine::Ref<engine::Canvas> m_DeactivateCanvasOnHide;
  std::vector<engine::Ref<CanvasGroupRevealer>> m_ChildrenRevealers;
  float m_ChildrenRevealDelay = 0.25f;
  std::vector<engine::Ref<CanvasGroupRevealer>> m_ChildrenHiders;
  engine::Vec3 m_OriginalScale = engine::Vec3::One();

 private:
  engine::Vec3 HiddenPosition(AnimMode mode) const;
  engine::Vec3 HiddenScale(AnimMode mode) const;
  float Now() const;
  float CurrentAlpha() const;
  void StepClosing(float elapsed);
  void StepOpening(float elapsed);

  bool m_PanelHidden = false;
  bool m_ChildrenScreensHidden = false;
  float m_AnimStartTime = 0;
  float m_AnimPercent = 0;
  engine::Ref<engine::RectTransform> m_ScreenRectTransform;
  engine::Vec3 m_OriginalLocalPosition;
  bool m_EnableMoving = true;
  bool m_OriginalInteractable = true;
  bool m_OriginalBlocksRaycasts = true;
  bool m_EnableScaling = true;
  float m_DeactivateCanvasInSecs = -1;
  bool m_Initialized = false;
};
