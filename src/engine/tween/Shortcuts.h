#pragma once

#include <concepts>
#include <memory>
#include <vector>

#include "engine/graphics/Color.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"

namespace engine {

// One-line tweens of the common things. Each targets what it moves (the object, or the component whose
// colour or opacity it changes), so it dies with it, and KillTweens(object) reaches it.

std::shared_ptr<ValueTween<Vec3>> MoveTo(SceneObject& object, Vec3 position, float duration);
std::shared_ptr<ValueTween<Vec3>> LocalMoveTo(SceneObject& object, Vec3 position, float duration);
// Moves by an offset: in the parent's space when local, else in the world.
std::shared_ptr<ValueTween<Vec3>> MoveBy(SceneObject& object, Vec3 offset, float duration, bool local = true);
// Euler angles in degrees, so a turn past 360 turns all the way.
std::shared_ptr<ValueTween<Vec3>> RotateTo(SceneObject& object, Vec3 degrees, float duration);
std::shared_ptr<ValueTween<Vec3>> LocalRotateTo(SceneObject& object, Vec3 degrees, float duration);
// Turns to face a point the short way round; with yawOnly only about the vertical axis.
std::shared_ptr<ValueTween<Quat>> LookAtTween(SceneObject& object, Vec3 point, float duration,
                                              bool yawOnly = false);
std::shared_ptr<ValueTween<Vec3>> ScaleTo(SceneObject& object, Vec3 scale, float duration);
std::shared_ptr<ValueTween<Vec3>> ScaleTo(SceneObject& object, float scale, float duration);

// Shakes about where the object stands, less and less, and leaves it where it was. `vibrato` is the number of
// direction changes a second; a strength's axes can differ.
TweenPtr ShakePosition(SceneObject& object, float duration, Vec3 strength, int vibrato = 10,
                       bool local = true);
// The same with a randomness in degrees: under 180 each step swings back across the rest point, turned at
// most that far in the x-y plane (a label trembles from side to side); 180 or more takes any direction.
TweenPtr ShakePosition(SceneObject& object, float duration, Vec3 strength, int vibrato, float randomness,
                       bool local);
TweenPtr ShakeRotation(SceneObject& object, float duration, Vec3 degrees, int vibrato = 10);

// Goes to `position` in `jumps` hops as high as `height` (world space).
TweenPtr JumpTo(SceneObject& object, Vec3 position, float height, int jumps, float duration);

struct PathOptions {
  enum class Kind { eStraight, eCatmullRom };
  Kind kind = Kind::eCatmullRom;
  // `amount` is the speed in units a second, not the duration.
  bool bySpeed = false;
  // Turns the object to look along the way it goes.
  bool faceAlong = false;
  bool local = false;
};
// From where the object is through the way points, at an even speed along the path. Without way points it
// stands still for the duration.
TweenPtr PathTo(SceneObject& object, std::vector<Vec3> points, float amount, PathOptions options = {});

// Colour and opacity of anything that has them: a component with Alpha()/SetAlpha(float) or
// GetColor()/SetColor(Color).
template <class T>
concept HasAlpha = requires(T t, float a) {
  { t.Alpha() } -> std::convertible_to<float>;
  t.SetAlpha(a);
};
template <class T>
concept HasColor = requires(T t, Color c) {
  { t.GetColor() } -> std::convertible_to<Color>;
  t.SetColor(c);
};
template <class T>
concept HasAnchoredPosition = requires(T t, Vec2 p) {
  { t.AnchoredPosition() } -> std::convertible_to<Vec2>;
  t.SetAnchoredPosition(p);
};

// Hands a tween for a target to the target's own scene.
void LaunchFor(const Trackable& target, const TweenPtr& tween);

template <class T>
std::shared_ptr<ValueTween<float>> FadeTo(T& target, float alpha, float duration) {
  static_assert(std::derived_from<T, Trackable> && (HasAlpha<T> || HasColor<T>),
                "FadeTo needs a component with Alpha/SetAlpha or GetColor/SetColor");
  Ref<T> ref(&target);
  std::shared_ptr<ValueTween<float>> tween;
  if constexpr (HasAlpha<T>) {
    tween = std::make_shared<ValueTween<float>>([ref] { return ref->Alpha(); },
                                                [ref](float a) { ref->SetAlpha(a); }, alpha, duration);
  } else {
    tween = std::make_shared<ValueTween<float>>(
        [ref] { return ref->GetColor().a; }, [ref](float a) { ref->SetColor(ref->GetColor().WithAlpha(a)); },
        alpha, duration);
  }
  tween->SetTarget(Ref<Trackable>(&target));
  LaunchFor(target, tween);
  return tween;
}

template <class T>
std::shared_ptr<ValueTween<Color>> ColorTo(T& target, Color color, float duration) {
  static_assert(std::derived_from<T, Trackable> && HasColor<T>, "ColorTo needs GetColor/SetColor");
  Ref<T> ref(&target);
  auto tween = std::make_shared<ValueTween<Color>>(
      [ref] { return ref->GetColor(); }, [ref](const Color& c) { ref->SetColor(c); }, color, duration);
  tween->SetTarget(Ref<Trackable>(&target));
  LaunchFor(target, tween);
  return tween;
}

template <class T>
std::shared_ptr<ValueTween<Vec2>> AnchorMoveTo(T& target, Vec2 position, float duration) {
  static_assert(std::derived_from<T, Trackable> && HasAnchoredPosition<T>,
                "AnchorMoveTo needs AnchoredPosition/SetAnchoredPosition");
  Ref<T> ref(&target);
  auto tween = std::make_shared<ValueTween<Vec2>>([ref] { return ref->AnchoredPosition(); },
                                                  [ref](const Vec2& p) { ref->SetAnchoredPosition(p); },
                                                  position, duration);
  tween->SetTarget(Ref<Trackable>(&target));
  LaunchFor(target, tween);
  return tween;
}

// The tweens that target an object (or a component) on its scene.
int KillTweens(SceneObject& object, bool complete = false);
int KillTweens(Component& component, bool complete = false);
int PauseTweens(SceneObject& object);
int PlayTweens(SceneObject& object);

}  // namespace engine
