#pragma once

#include <memory>

#include "engine/scene/Component.h"
#include "engine/scene/Math.h"
#include "engine/scene/Ref.h"

namespace engine {
class Material;
class SceneObject;
}  // namespace engine

// The pair of range circles at a battle unit ("circle1" and "circle2"): shown with a short overshoot, turned
// slowly in opposite directions, and faded out by shrinking to half, after which the whole object goes.
class SovoCircleScale : public engine::Component {
 public:
  // Places the pair at a local position and fades it in to a scale.
  void FadeIn(engine::Vec3 _vec, float _scale);
  void FadeOut();
  // The fade-in's scale at t (0 to 1): from 0.8 of the target up to mMagnitude of it, then back to it.
  float punch(float t) const;

  void Describe(engine::Fields& fields) override;
  void OnCreate() override;
  void OnFirstFrame() override;
  void OnFrame() override;
  void OnDestroy() override;

  float mCurScale = 0;
  float mDesScale = 0;
  float mTime = 0;
  float mTotalTime = 0.5f;
  float mMagnitude = 1.2f;
  // Radians a second for circle 1 (about 11 degrees: a slow turn that still shows); circle 2 turns at -2
  // times this.
  float mAngleSpeed = 0.2f;
  bool mFadeIn = false;
  bool mFadeOut = false;

 private:
  void SetScale(float scale);
  void SetAlpha(float alpha);

  engine::Ref<engine::SceneObject> mCircle1, mCircle2;
  std::shared_ptr<engine::Material> mMat1, mMat2;
};
