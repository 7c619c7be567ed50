/*
 * Turns the start, end and timing configured on a component into an engine tween on an object's
 * opacity, position, rotation or scale, or on a plain number. Except for rotation, a Play passes
 * through TweenOnStart, which opens the run and settles which callback is kept, then points the
 * new tween's completion at TweenOnComplete, which closes the run and calls that callback. The
 * tween stays in a member so that a later call can kill or reverse it.
 */
#include "ui/GlissaTweens.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/templates/Fields.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"

TORV_COMPONENT(GlissaExtensionBase);
TORV_COMPONENT(GlissaAlpha);
TORV_COMPONENT(GlissaPosition);
TORV_COMPONENT(GlissaRotation);
TORV_COMPONENT(GlissaScale);
TORV_COMPONENT(GlissaValue);
TORV_COMPONENT(GlissaValueFontSize);

namespace {

float Clamp01(float value) {
  return std::clamp(value, 0.0f, 1.0f);
}

}  // namespace

// --- the base --------------------------------------------------------------------------------------------

void GlissaExtensionBase::Describe(engine::Fields& fields) {
  Component::Describe(fields);
  fields.Add("trans", trans).Add("From", From).Add("To", To).Add("m_time", m_time);
  fields.Add("m_DelayTime", m_DelayTime).Add("bStartDo", bStartDo).Add("bEnableDo", bEnableDo);
  fields.Add("bInitFromValue", bInitFromValue).Add("bLoop", bLoop).Add("m_loopType", m_loopType);
  fields.Add("bUseAnimCurve", bUseAnimCurve).Add("m_AnimationCurve", m_AnimationCurve).Add("m_Ease", m_Ease);
}

void GlissaExtensionBase::OnFirstFrame() {
  if (bStartDo) PlayOnActivation();
}

void GlissaExtensionBase::OnEnable() {
  if (bEnableDo) PlayOnActivation();
}

engine::SceneObject& GlissaExtensionBase::Trans() {
  // An unset target is filled in with the component's own object and stays set from then on.
  if (!trans) trans = &Object();
  return *trans;
}

// After a finished run the old tween is killed and the callback replaced, even by an empty one.
// During a run the first callback stays: with A held, Play(B) still ends in A, and B is taken only
// if nothing was held.
void GlissaExtensionBase::TweenOnStart(Callback action) {
  if (bFinished) {
    if (m_Tweener) m_Tweener->Kill(false);
    bFinished = false;
    m_action = std::move(action);
  } else if (action && !m_action) {
    m_action = std::move(action);
  }
}

void GlissaExtensionBase::TweenOnComplete() {
  // The flag goes up first so that the callback already sees IsFinished() return true.
  bFinished = true;
  if (m_action) m_action();
}

void GlissaExtensionBase::Stop(bool complete) {
  if (m_Tweener) m_Tweener->Kill(complete);
  // Set here as well, because a kill without completion does not go through TweenOnComplete.
  bFinished = true;
}

void GlissaExtensionBase::ApplyEaseAndLoops(engine::Tween& tween) const {
  if (bUseAnimCurve) {
    tween.SetEase(m_AnimationCurve);
  } else {
    tween.SetEase(m_Ease);
  }
  if (bLoop) tween.SetLoops(kEndlessLoops, m_loopType);
}

// --- opacity ---------------------------------------------------------------------------------------------

void GlissaAlpha::Play(Callback action) {
  TweenOnStart(std::move(action));
  // The lookup runs once, even if it finds nothing, so a component added after the first Play is
  // not picked up.
  if (!m_LookedUp) {
    m_LookedUp = true;
    m_canvasGroup = Object().GetComponent<engine::CanvasGroup>();
    m_Image = Object().GetComponent<engine::UIImage>();
    m_Text = Object().GetComponent<engine::Label>();
  }
  const float to = Clamp01(To.x);
  if (m_canvasGroup) {
    if (bInitFromValue) m_canvasGroup->SetAlpha(From.x);
    m_Tweener = engine::FadeTo(*m_canvasGroup, to, m_time);
  } else if (m_Image) {
    if (bInitFromValue) m_Image->SetColor(m_Image->GetColor().WithAlpha(Clamp01(From.x)));
    m_Tweener = engine::FadeTo(*m_Image, to, m_time);
  } else if (m_Text) {
    // A label starts at a whole alpha: anything short of opaque starts transparent.
    if (bInitFromValue) m_Text->SetColor(m_Text->GetColor().WithAlpha(std::floor(Clamp01(From.x))));
    m_Tweener = engine::FadeTo(*m_Text, to, m_time);
  } else {
    return;
  }
  m_Tweener->SetDelay(m_DelayTime);
  ApplyEaseAndLoops(*m_Tweener);
  m_Tweener->OnComplete(Own(&GlissaAlpha::TweenOnComplete));
  if (m_actionOnStart) m_Tweener->OnStart(m_actionOnStart);
}

// --- position --------------------------------------------------------------------------------------------

void GlissaPosition::Describe(engine::Fields& fields) {
  GlissaExtensionBase::Describe(fields);
  fields.Add("bLocalPos", bLocalPos);
}

engine::RectTransform* GlissaPosition::GetRectTr() {
  if (!m_LookedUp) {
    m_LookedUp = true;
    recrtTr = Trans().GetComponent<engine::RectTransform>();
  }
  return recrtTr.Get();
}

void GlissaPosition::Play(Callback action) {
  TweenOnStart(std::move(action));
  engine::SceneObject& target = Trans();
  if (!bLocalPos) {
    if (bInitFromValue) target.SetPosition(From);
    m_Tweener = engine::MoveTo(target, To, m_time);
  } else if (engine::RectTransform* rect = GetRectTr()) {
    // Anchored positions are two-dimensional, so the z of From and To plays no part here.
    if (bInitFromValue) rect->SetAnchoredPosition({From.x, From.y});
    m_Tweener = engine::AnchorMoveTo(*rect, engine::Vec2{To.x, To.y}, m_time);
  } else {
    if (bInitFromValue) target.SetLocalPosition(From);
    m_Tweener = engine::LocalMoveTo(target, To, m_time);
  }
  ApplyEaseAndLoops(*m_Tweener);
  m_Tweener->SetDelay(m_DelayTime);
  m_Tweener->OnComplete(Own(&GlissaPosition::TweenOnComplete));
}

void GlissaPosition::PlayBackwards(Callback) {
  if (!m_Tweener) return;
  m_Tweener->OnComplete(Own(&GlissaPosition::TweenOnComplete));
  m_Tweener->PlayBackwards();
}

// --- rotation --------------------------------------------------------------------------------------------

void GlissaRotation::Play(Callback action) {
  engine::SceneObject& target = Trans();
  // From is applied on every Play, whatever bInitFromValue says.
  target.SetEulerAngles(From);
  m_RotationTween = engine::RotateTo(target, To, m_time);
  m_RotationTween->SetDelay(m_DelayTime);
  m_RotationTween->OnComplete(std::move(action));
  ApplyEaseAndLoops(*m_RotationTween);
}

void GlissaRotation::PlayBackwards(Callback action) {
  if (!m_RotationTween) return;
  m_RotationTween->OnComplete(std::move(action));
  m_RotationTween->PlayBackwards();
}

// --- scale -----------------------------------------------------------------------------------------------

void GlissaScale::Play(Callback action, bool AutoKill) {
  // TweenOnStart kills the old tween only after a finished run, so one still in progress is ended
  // here before its replacement takes over the scale.
  if (m_Tweener) m_Tweener->Kill(false);
  TweenOnStart(std::move(action));
  engine::SceneObject& target = Trans();
  m_Tweener = engine::ScaleTo(target, To, m_time);
  m_Tweener->SetDelay(m_DelayTime);
  m_Tweener->OnComplete(Own(&GlissaScale::TweenOnComplete));
  m_Tweener->SetAutoKill(AutoKill);
  if (bUseAnimCurve) {
    m_Tweener->SetEase(m_AnimationCurve);  // the curve starts from the scale the object has now
  } else {
    target.SetLocalScale(From);
    m_Tweener->SetEase(m_Ease);
  }
  if (bLoop) m_Tweener->SetLoops(kEndlessLoops, m_loopType);
}

void GlissaScale::PlayBackwards(Callback action) {
  if (!m_Tweener) return;
  // A reversed run ends at the start, so the callback goes on the rewind hook; it bypasses
  // m_action and the finished flag.
  m_Tweener->OnRewind(std::move(action));
  m_Tweener->PlayBackwards();
}

void GlissaScale::Defult() {
  Object().SetLocalScale(From);
}

void GlissaScale::OnDisable() {
  // Only a component that replays on enabling is reset: it returns to From and drops its tween,
  // ready for the next OnEnable. Others keep their scale and tween.
  if (!bEnableDo) return;
  Trans().SetLocalScale(From);
  if (m_Tweener) m_Tweener->Kill(false);
}

// --- a number --------------------------------------------------------------------------------------------

void GlissaValue::Play(std::shared_ptr<TweenVlaueData> data, Callback action, Callback onUpdate) {
  if (m_Tweener) m_Tweener->Kill(false);
  TweenOnStart(std::move(action));
  // Replaced on every Play, even by an empty one, unlike the completion callback, which a run in
  // progress keeps.
  m_OnUpdateAction = std::move(onUpdate);
  if (!data) data = std::make_shared<TweenVlaueData>(TweenVlaueData{From.x, To.x});
  m_TweenVlaueData = data;
  // Both lambdas hold the record by shared pointer, so it lives as long as the tween needs it. The
  // running value overwrites From: a record {0, 100} reads {100, 100} at the end, so a replay from
  // 0 needs a fresh record or a reset From.
  auto tween = engine::TweenTo<float>([data] { return data->From; }, [data](float v) { data->From = v; },
                                      data->To, m_time);
  tween->SetTarget(engine::Ref<engine::Trackable>(this));
  // A pointer to a virtual method dispatches to the override, which is how GlissaValueFontSize
  // gets its updates.
  tween->OnUpdate(Own(&GlissaValue::TweenOnUpdate));
  tween->OnComplete(Own(&GlissaValue::TweenOnComplete));
  ApplyEaseAndLoops(*tween);
  m_Tweener = tween;
}

void GlissaValue::TweenOnUpdate() {
  if (m_OnUpdateAction) m_OnUpdateAction();
}

void GlissaValue::OnDisable() {
  if (bEnableDo && m_Tweener) m_Tweener->Kill(false);
}

void GlissaValueFontSize::TweenOnUpdate() {
  GlissaValue::TweenOnUpdate();
  if (!m_LookedUp) {
    m_LookedUp = true;
    text = Object().GetComponent<engine::Label>();
  }
  // Font sizes move in whole steps: a running value of 18.7 sets 18.
  if (text && m_TweenVlaueData) text->SetFontSize(std::trunc(m_TweenVlaueData->From));
}

void GlissaValueFontSize::OnFrame() {
  if (engine::Input::GetKeyDown(engine::Key::eT)) Play();
}
