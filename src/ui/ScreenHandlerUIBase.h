#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "base/Enum.h"
#include "engine/scene/Component.h"
#include "engine/scene/Math.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Task.h"

namespace engine {
class Camera;
}
class CanvasGroupRevealer;
class GlissaAlpha;
class GlissaExtensionBase;
class GlissaPosition;
class GlissaScale;
class MenuManagerBase;

// The base of every screen of the game: how it is shown, hidden, enabled and disabled, whether the 3D scene
// is switched off behind it, how its main animated panel reaches its hooks, and what the back key does to
// it. The screen registry makes, reuses and closes screens through these operations; games derive from
// ScreenHandlerUI5, which adds the default open and close tweens.
//
// Visibility and the enabled state are apart: a hidden screen stays enabled until its delayed disable runs,
// and a screen kept on close is disabled with its visible flag left as it was.
class ScreenHandlerUIBase : public engine::Component {
 public:
  TORV_NESTED_ENUM(CloseAction, int32_t, Destroy, Disable);
  TORV_NESTED_ENUM(DisableMode, int32_t, SetActive, SetScale, SetCanvasEnable);

  // How long a hidden screen stays enabled, so that its closing animation can play.
  static constexpr float kDisableAfterHideSeconds = 0.75f;

  void Describe(engine::Fields& fields) override;
  void OnCreate() override;
  void OnFrame() override { OnUpdate(); }

  virtual CloseAction GetCloseAction() { return CloseAction::Destroy; }
  virtual DisableMode GetDisableMode() { return DisableMode::SetCanvasEnable; }
  virtual void OnScreenInit() {}
  virtual void OnScreenClose(bool destroy) { (void)destroy; }
  virtual void OnScreenShow() {}
  virtual void OnScreenHide() {}
  virtual void OnMainPanelCloseStart(CanvasGroupRevealer& revealer) { (void)revealer; }
  virtual void OnMainPanelClose(CanvasGroupRevealer& revealer) { (void)revealer; }
  virtual void OnMainPanelOpenStart(CanvasGroupRevealer& revealer) { (void)revealer; }
  virtual void OnMainPanelOpen(CanvasGroupRevealer& revealer) { (void)revealer; }
  virtual void OnUpdate() {}
  // The back key: by default the screen closes itself and takes the key. Return false to pass it on.
  virtual bool HandleDeviceBack();

  void ShowScreen(bool immediately = false);
  void HideScreen(bool immediately = false);
  // Shows or hides at once, only on a change.
  virtual void SetVisible(bool visible);
  bool IsVisible() const { return m_isVisible; }
  // The main panel's hidden flag; false without a main panel.
  bool IsHidden() const;
  // Active in the scene, enabled, and logically enabled: what the registry and the back key ask.
  bool UIEnabled() const;
  void SetEnableDisable(bool e);
  void SetEnableDisableDelayed(bool e, float delay);

  // The registry's one-time set-up: OnScreenInit, then the main panel found on the screen's object.
  void DoScreenInit();
  bool IsInitialized() const { return m_Initialized; }
  // Sets the main panel and routes its opening and closing to the hooks.
  void SetPrimaryRevealer(CanvasGroupRevealer* revealer);
  CanvasGroupRevealer* PrimaryRevealer() const;
  void DisableSceneCam();
  void EnableSceneCam();
  // Stops every timed task of the screen (a delayed close, a delayed disable, a delayed show). The registry
  // calls it on every open; a screen whose pending step left something up takes it down here.
  virtual void CancelPendingTasks();

  bool m_DisableSceneCamOnShow = false;
  bool m_DestroyOnClose = true;
  bool m_ShowScreenWhenCreated = false;
  int32_t m_UIPriority = 0;
  std::vector<engine::Ref<engine::Camera>> m_SceneCam;
  engine::Ref<CanvasGroupRevealer> m_PrimaryRevealer;
  engine::Ref<GlissaScale> m_GlissaScale;

 protected:
  bool m_Initialized = false;
  bool m_Enabled = true;
  bool m_isVisible = false;

 private:
  engine::Task DisableLater(bool e, float delay);

  engine::TaskId m_DelayedDisable;
};

// The screen base the game derives from: shows and hides with a fade and a grow (or the tweens authored on
// the screen), and knows the registry that made it.
class ScreenHandlerUI5 : public ScreenHandlerUIBase {
 public:
  void Describe(engine::Fields& fields) override;

  // The tweened show or hide. It replays the tweens on every call, also when the visibility is unchanged.
  void SetVisible(bool visible) override;
  // The registry's close step.
  void DoScreenClose(bool destroy);

  GlissaScale& GetGlissaScale(bool visible);
  GlissaAlpha& GetGlissaAlpha(bool visible);
  GlissaPosition& GetGlissaPos(bool visible);
  void SetScaleTween(bool visible);
  void SetAlphaTween(bool visible);
  void SetPosTween(bool visible);
  // The completion of a hide tween: a screen still hidden by then is switched off.
  void Hide();
  // Every tween started by the last SetVisible has finished.
  bool CheckTweenFinished() const;

  bool UsePlayerSetting = false;
  bool UseDefultSceleTween = true;
  bool UseDefultAlphaTween = true;
  bool UseDefultPosTween = false;
  std::vector<engine::Ref<GlissaExtensionBase>> m_GlissaExtensionBaseList;
  engine::Ref<GlissaScale> mGlissaScale;
  engine::Vec3 glissaScaleFrom{0.1f, 0.1f, 0.1f};
  engine::Vec3 glissaScaleTo{1, 1, 1};
  engine::Ref<GlissaAlpha> mGlissaAlpha;
  engine::Vec3 glissaAlphaFrom{0, 0.1f, 0.1f};
  engine::Vec3 glissaAlphaTo{1, 1, 1};
  engine::Ref<GlissaPosition> mGlissaPos;
  engine::Vec3 glissaPosFrom{0, 1000, 0};
  engine::Vec3 glissaPosTo{0, 0, 0};
  float scaleTime = 0.3f;
  float DelayTime = 0.05f;
  bool initPos = false;
  bool initScale = false;
  bool initAlpha = false;
  MenuManagerBase* m_MenuManager = nullptr;  // the registry lives for the whole run

 private:
  std::function<void()> HideWhenDone();
  template <class T>
  T& GetTween(engine::Ref<T>& own, bool& initialised, engine::Vec3& from, engine::Vec3& to, bool visible);
};
