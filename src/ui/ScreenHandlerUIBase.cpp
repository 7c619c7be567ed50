/*
 * Takes a screen through init, show, hide and close, and plays its opening and closing tweens. Two
 * states are kept apart: m_isVisible says what was last asked for, while m_Enabled says whether
 * the screen is switched on, so a gradual hide can leave it enabled for a while. ScreenHandlerUI5
 * builds on this: its SetVisible runs the base show or hide, then plays scale, opacity and
 * position tweens, whose ends are swapped for hiding. When a hiding tween completes, the object is
 * deactivated if the screen is still meant to be hidden.
 */
#include "ui/ScreenHandlerUIBase.h"

#include <typeindex>

#include "city/scene/CityManager.h"
#include "engine/graphics/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/templates/Fields.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "ui/CanvasGroupRevealer.h"
#include "ui/GlissaTweens.h"
#include "ui/MenuManager.h"

TORV_COMPONENT(ScreenHandlerUIBase);
TORV_COMPONENT(ScreenHandlerUI5);

namespace {

// Every component of the object and its descendants, inactive ones too.
template <class Visit>
void ForEachComponent(engine::SceneObject& object, const Visit& visit) {
  for (engine::Component* component : object.Components())
    visit(*component);
  for (engine::SceneObject* child : object.Children())
    ForEachComponent(*child, visit);
}

}  // namespace

// --- ScreenHandlerUIBase -----------------------------------------------------------------------------------

void ScreenHandlerUIBase::Describe(engine::Fields& fields) {
  Component::Describe(fields);
  fields.Add("m_DisableSceneCamOnShow", m_DisableSceneCamOnShow).Add("m_DestroyOnClose", m_DestroyOnClose);
  fields.Add("m_ShowScreenWhenCreated", m_ShowScreenWhenCreated).Add("m_UIPriority", m_UIPriority);
  fields.Add("m_PrimaryRevealer", m_PrimaryRevealer).Add("m_GlissaScale", m_GlissaScale);
}

void ScreenHandlerUIBase::OnCreate() {
  if (!m_DisableSceneCamOnShow) return;
  CityManager* city = CityManager::Instance();
  // Without a city or its camera the list stays empty, and switching the scene cameras later does
  // nothing.
  if (!city || !city->SceneCam) return;
  m_SceneCam.clear();
  for (engine::Camera* camera : city->SceneCam->Object().GetComponentsInChildren<engine::Camera>(false))
    m_SceneCam.emplace_back(camera);
}

bool ScreenHandlerUIBase::HandleDeviceBack() {
  MenuManagerBase* registry = MenuManagerTorv::Instance();
  if (auto* screen = dynamic_cast<ScreenHandlerUI5*>(this); screen && screen->m_MenuManager) {
    registry = screen->m_MenuManager;
  }
  // The registry files screens under their exact dynamic type, so typeid(*this) finds this screen
  // even when called from the base class.
  registry->CloseMenu(std::type_index(typeid(*this)));
  return true;
}

void ScreenHandlerUIBase::ShowScreen(bool immediately) {
  m_isVisible = true;
  SetEnableDisable(true);
  // A gradual hide may still have its disable pending; left running, it would switch off the
  // screen that was just shown.
  StopTask(m_DelayedDisable);
  if (CanvasGroupRevealer* panel = PrimaryRevealer()) panel->ShowPanel(immediately, false);
  OnScreenShow();
  if (m_DisableSceneCamOnShow) DisableSceneCam();
}

void ScreenHandlerUIBase::HideScreen(bool immediately) {
  m_isVisible = false;
  if (immediately) {
    SetEnableDisable(false);
  } else {
    StopTask(m_DelayedDisable);
    // The screen stays enabled for a moment so that the panel's hide below has time to play. Any
    // earlier pending disable was stopped first, so one at most is waiting.
    m_DelayedDisable = StartTask(DisableLater(false, kDisableAfterHideSeconds));
  }
  if (m_DisableSceneCamOnShow) EnableSceneCam();
  if (CanvasGroupRevealer* panel = PrimaryRevealer()) panel->HidePanel(immediately);
  OnScreenHide();
}

void ScreenHandlerUIBase::SetVisible(bool visible) {
  if (visible == m_isVisible) return;
  if (visible) {
    ShowScreen(true);
  } else {
    HideScreen(true);
  }
  m_isVisible = visible;
}

bool ScreenHandlerUIBase::IsHidden() const {
  CanvasGroupRevealer* panel = PrimaryRevealer();
  // A screen without a revealer never counts as hidden here, whatever m_isVisible says.
  return panel && panel->IsHidden();
}

bool ScreenHandlerUIBase::UIEnabled() const {
  // m_Enabled is needed besides the active check because the scale and canvas modes switch a
  // screen off while its object stays active.
  return !IsDestroying() && Object().ActiveInHierarchy() && Enabled() && m_Enabled;
}

void ScreenHandlerUIBase::SetEnableDisable(bool e) {
  // Repeating the current state does nothing, so the object's scale, canvases and components are
  // touched only on a real change.
  if (IsDestroying() || e == m_Enabled) return;
  engine::SceneObject& object = Object();
  const DisableMode mode = GetDisableMode();
  if (mode == DisableMode::SetActive) {
    object.SetActive(e);
  } else {
    if (mode == DisableMode::SetScale) {
      // Zero height flattens the screen out of sight while its object stays active. Enabling sets
      // the scale to 1, 1, 1 and does not restore an earlier one.
      object.SetLocalScale(e ? engine::Vec3{1, 1, 1} : engine::Vec3{1, 0, 1});
    } else {
      ForEachComponent(object, [e](engine::Component& component) {
        if (auto* canvas = dynamic_cast<engine::Canvas*>(&component)) canvas->SetEnabled(e);
      });
    }
    // The game's own components (screens, panels, tweens, widgets) stop with the screen; the toolkit's
    // images, labels and buttons stay as they are.
    ForEachComponent(object, [e](engine::Component& component) {
      // The same value goes to every game component with no memory of its former state, so one
      // switched off separately comes back on with the screen.
      if (component.Type().isGame) component.SetEnabled(e);
    });
  }
  m_Enabled = e;
}

void ScreenHandlerUIBase::SetEnableDisableDelayed(bool e, float delay) {
  // This task is not kept in m_DelayedDisable, so ShowScreen does not stop it; CancelPendingTasks
  // does.
  StartTask(DisableLater(e, delay));
}

engine::Task ScreenHandlerUIBase::DisableLater(bool e, float delay) {
  co_await engine::Seconds(delay);
  SetEnableDisable(e);
}

void ScreenHandlerUIBase::CancelPendingTasks() {
  StopAllTasks();
}

void ScreenHandlerUIBase::DoScreenInit() {
  if (!m_Initialized) OnScreenInit();
  // The lookup follows OnScreenInit so that a revealer chosen there or in the template takes
  // precedence.
  if (!m_PrimaryRevealer) m_PrimaryRevealer = Object().GetComponent<CanvasGroupRevealer>();
  m_Initialized = true;
}

void ScreenHandlerUIBase::SetPrimaryRevealer(CanvasGroupRevealer* revealer) {
  m_PrimaryRevealer = revealer;
  if (!revealer) return;
  revealer->OnClose.Add(this, &ScreenHandlerUIBase::OnMainPanelClose);
  revealer->OnCloseStart.Add(this, &ScreenHandlerUIBase::OnMainPanelCloseStart);
  revealer->OnOpen.Add(this, &ScreenHandlerUIBase::OnMainPanelOpen);
  revealer->OnOpenStart.Add(this, &ScreenHandlerUIBase::OnMainPanelOpenStart);
}

CanvasGroupRevealer* ScreenHandlerUIBase::PrimaryRevealer() const {
  return m_PrimaryRevealer.Get();
}

void ScreenHandlerUIBase::DisableSceneCam() {
  for (auto& camera : m_SceneCam) {
    if (camera) camera->SetEnabled(false);
  }
}

void ScreenHandlerUIBase::EnableSceneCam() {
  for (auto& camera : m_SceneCam) {
    if (camera) camera->SetEnabled(true);
  }
}

// --- ScreenHandlerUI5 --------------------------------------------------------------------------------------

void ScreenHandlerUI5::Describe(engine::Fields& fields) {
  ScreenHandlerUIBase::Describe(fields);
  fields.Add("UsePlayerSetting", UsePlayerSetting).Add("UseDefultSceleTween", UseDefultSceleTween);
  fields.Add("UseDefultAlphaTween", UseDefultAlphaTween).Add("UseDefultPosTween", UseDefultPosTween);
  fields.Add("mGlissaScale", mGlissaScale).Add("glissaScaleFrom", glissaScaleFrom);
  fields.Add("glissaScaleTo", glissaScaleTo).Add("mGlissaAlpha", mGlissaAlpha);
  fields.Add("glissaAlphaFrom", glissaAlphaFrom).Add("glissaAlphaTo", glissaAlphaTo);
  fields.Add("mGlissaPos", mGlissaPos).Add("glissaPosFrom", glissaPosFrom).Add("glissaPosTo", glissaPosTo);
  fields.Add("scaleTime", scaleTime).Add("DelayTime", DelayTime);
}

void ScreenHandlerUI5::SetVisible(bool visible) {
  ScreenHandlerUIBase::SetVisible(visible);
  // Emptied so that CheckTweenFinished judges only the tweens started by this change.
  m_GlissaExtensionBaseList.clear();
  // With UsePlayerSetting the tweens linked in the fields decide what plays; otherwise the three
  // default flags do, and with none of them set the screen is simply switched on or off.
  if (UsePlayerSetting) {
    if (mGlissaScale) SetScaleTween(visible);
    if (mGlissaAlpha) SetAlphaTween(visible);
    if (mGlissaPos) SetPosTween(visible);
    return;
  }
  if (UseDefultAlphaTween) SetAlphaTween(visible);
  if (UseDefultSceleTween) SetScaleTween(visible);
  if (UseDefultPosTween) SetPosTween(visible);
  if (!UseDefultAlphaTween && !UseDefultSceleTween && !UseDefultPosTween) SetEnableDisable(visible);
}

void ScreenHandlerUI5::DoScreenClose(bool destroy) {
  if (m_DisableSceneCamOnShow) EnableSceneCam();
  OnScreenClose(destroy);
}

template <class T>
T& ScreenHandlerUI5::GetTween(engine::Ref<T>& own, bool& initialised, engine::Vec3& from, engine::Vec3& to,
                              bool visible) {
  // The linked tween's ends are copied once, before the code below overwrites them. With 0 and 1
  // configured, hiding writes From 1 and To 0; reading the tween again at the next show would take
  // those swapped values for the configured ones.
  if (!initialised) {
    if (own) {
      from = own->From;
      to = own->To;
    }
    initialised = true;
  }
  T* tween = own.Get();
  // A linked tween comes first, then one already on the object; only when both are missing is one
  // added with the screen's own timing.
  if (!tween) tween = Object().GetComponent<T>();
  if (!tween) {
    // GlissaAlpha prefers a canvas group and looks for it only on its first Play, so the group has
    // to exist before then to fade the whole screen.
    if (!Object().GetComponent<engine::CanvasGroup>()) Object().AddComponent<engine::CanvasGroup>();
    tween = &Object().AddComponent<T>();
    tween->m_time = scaleTime;
    tween->m_Ease = engine::Ease::eInOutCubic;
    tween->m_DelayTime = DelayTime;
    tween->bStartDo = false;
    tween->bEnableDo = false;
    tween->bLoop = false;
  }
  tween->From = visible ? from : to;
  tween->To = visible ? to : from;
  m_GlissaExtensionBaseList.emplace_back(tween);
  return *tween;
}

GlissaScale& ScreenHandlerUI5::GetGlissaScale(bool visible) {
  return GetTween(mGlissaScale, initScale, glissaScaleFrom, glissaScaleTo, visible);
}

GlissaAlpha& ScreenHandlerUI5::GetGlissaAlpha(bool visible) {
  return GetTween(mGlissaAlpha, initAlpha, glissaAlphaFrom, glissaAlphaTo, visible);
}

GlissaPosition& ScreenHandlerUI5::GetGlissaPos(bool visible) {
  GlissaPosition& tween = GetTween(mGlissaPos, initPos, glissaPosFrom, glissaPosTo, visible);
  // Links the tween in use, so later calls reach it directly. The ends are not read from it again,
  // since initPos is already set.
  mGlissaPos = &tween;
  return tween;
}

void ScreenHandlerUI5::SetScaleTween(bool visible) {
  if (visible) {
    // An earlier hide may have left the object inactive, so it is activated before the tween
    // starts.
    Object().SetActive(true);
    GetGlissaScale(true).Play({}, true);
  } else {
    GetGlissaScale(false).Play(HideWhenDone(), true);
  }
}

void ScreenHandlerUI5::SetAlphaTween(bool visible) {
  if (visible) {
    Object().SetActive(true);
    GetGlissaAlpha(true).Play();
  } else {
    GetGlissaAlpha(false).Play(HideWhenDone());
  }
}

void ScreenHandlerUI5::SetPosTween(bool visible) {
  if (visible) {
    Object().SetActive(true);
    GetGlissaPos(true).Play();
  } else {
    GetGlissaPos(false).Play(HideWhenDone());
  }
}

std::function<void()> ScreenHandlerUI5::HideWhenDone() {
  engine::Ref<ScreenHandlerUI5> self(this);
  return [self] {
    // The tween may outlast the screen, in which case the reference is empty and nothing is done.
    if (self) self->Hide();
  };
}

void ScreenHandlerUI5::Hide() {
  // A show that interrupts a hiding tween passes no callback, so TweenOnStart keeps the hiding one
  // and it can still arrive here. The check stops it from deactivating a screen that is visible
  // again.
  if (!m_isVisible) Object().SetActive(false);
}

bool ScreenHandlerUI5::CheckTweenFinished() const {
  for (const auto& tween : m_GlissaExtensionBaseList) {
    // Tweens that no longer exist count as finished, and so does an empty list.
    if (tween && !tween->IsFinished()) return false;
  }
  return true;
}
