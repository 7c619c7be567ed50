/*
 * Shows a pair of counter-rotating circles that swell into view and later shrink away, after which
 * the object destroys itself. FadeIn and FadeOut only set the start scale, the goal scale and the
 * clock; OnFrame derives scale and alpha from the elapsed time. The start and goal stay fixed
 * during a fade, so each frame is computed afresh.
 */
#include "render/SovoCircleScale.h"

#include <algorithm>

#include <glm/trigonometric.hpp>

#include "engine/graphics/Material.h"
#include "engine/graphics/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/templates/Fields.h"

namespace {

constexpr float kStartFraction = 0.8f;
constexpr float kFadeOutFraction = 0.5f;
constexpr std::string_view kTint = "_TintColor";

// Gives null for a missing circle or renderer, which SetAlpha skips.
std::shared_ptr<engine::Material> OwnMaterial(engine::SceneObject* circle) {
  auto* renderer = circle ? circle->GetComponent<engine::Renderer>() : nullptr;
  return renderer ? renderer->GetMaterial() : nullptr;
}

}  // namespace

void SovoCircleScale::OnCreate() {
  mCircle1 = Object().Find("circle1");
  mCircle2 = Object().Find("circle2");
}

void SovoCircleScale::OnFirstFrame() {
  mMat1 = OwnMaterial(mCircle1.Get());
  mMat2 = OwnMaterial(mCircle2.Get());
  // A fade requested before the first frame keeps control of the alpha.
  if (!mFadeIn && !mFadeOut) SetAlpha(0);
}

void SovoCircleScale::OnDestroy() {
  mMat1.reset();
  mMat2.reset();
}

void SovoCircleScale::SetScale(float scale) {
  for (engine::SceneObject* circle : {mCircle1.Get(), mCircle2.Get()}) {
    if (circle) circle->SetLocalScale({scale, scale, scale});
  }
}

void SovoCircleScale::SetAlpha(float alpha) {
  for (const std::shared_ptr<engine::Material>& material : {mMat1, mMat2}) {
    if (material) material->SetColor(kTint, engine::Color::White().WithAlpha(alpha));
  }
}

void SovoCircleScale::FadeIn(engine::Vec3 _vec, float _scale) {
  Object().SetLocalPosition(_vec);
  mCurScale = kStartFraction * _scale;
  SetScale(mCurScale);
  mDesScale = _scale;
  mTime = 0;
  mFadeIn = true;
  mFadeOut = false;
  // The materials are taken at the first frame; a fade begun before it starts clear.
  if (!mMat1 && !mMat2) {
    mMat1 = OwnMaterial(mCircle1.Get());
    mMat2 = OwnMaterial(mCircle2.Get());
  }
  SetAlpha(0);
}

void SovoCircleScale::FadeOut() {
  mTime = 0;
  mFadeIn = false;
  mFadeOut = true;
  // Shrinking begins at the full target scale, wherever the fade-in had got to, and ends at half
  // of it.
  mCurScale = mDesScale;
  mDesScale = mCurScale * kFadeOutFraction;
}

// Rises from the start scale to the peak at t = 0.5, then settles on the goal at t = 1. With a
// goal of 10 and a magnitude of 1.2 it starts at 8, passes 9 at t = 0.25, peaks at 12 and passes
// 10.5 at t = 0.75.
float SovoCircleScale::punch(float t) const {
  float peak = mMagnitude * mDesScale;
  if (t <= 0.5f) {
    float u = 2 * t;
    return mCurScale + u * u * (peak - mCurScale);
  }
  float u = 2 * (t - 0.5f);
  return peak - (mDesScale - peak) * u * (u - 2);
}

void SovoCircleScale::OnFrame() {
  float dt = GetTime().DeltaTime();
  mTime += dt;
  if (mFadeIn) {
    // A total time of zero or less completes the fade in one frame instead of dividing by it.
    float t = mTotalTime > 0 ? std::min(mTime / mTotalTime, 1.0f) : 1.0f;
    SetScale(punch(t));
    if (t >= 1) mFadeIn = false;
    SetAlpha(t);
  } else if (mFadeOut) {
    // Fading out takes half the fade-in's time.
    float length = mTotalTime * kFadeOutFraction;
    float t = length > 0 ? std::min(mTime / length, 1.0f) : 1.0f;
    SetScale(mCurScale + t * t * (mDesScale - mCurScale));
    SetAlpha(1 - t);
    if (t >= 1) {
      mFadeOut = false;
      engine::Destroy(Object());
      // Leaves at once, so an object marked for destruction is not rotated.
      return;
    }
  }
  if (mAngleSpeed > 0) {
    // The speed is in radians per second, while Rotate is given degrees. The second circle turns
    // the other way, twice as fast.
    float degrees = glm::degrees(mAngleSpeed * dt);
    if (mCircle1) mCircle1->Rotate({0, degrees, 0});
    if (mCircle2) mCircle2->Rotate({0, -2 * degrees, 0});
  }
}

void SovoCircleScale::Describe(engine::Fields& fields) {
  Component::Describe(fields);
  fields.Add("mTotalTime", mTotalTime).Add("mMagnitude", mMagnitude).Add("mAngleSpeed", mAngleSpeed);
}

TORV_COMPONENT(SovoCircleScale);
