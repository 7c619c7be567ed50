/*
 * Builds tweens that move, turn, scale, shake or lead a scene object and adds them to the tween
 * runner of the object's scene. Plain properties go through OnProperty as a getter, a setter and
 * an end value. Shakes, jumps and paths are ProgressTweens whose start callback records or resets
 * state and whose step callback computes the pose from progress, with both sharing that state
 * through shared_ptr. A returned tween is already in the runner.
 */
#include "engine/tween/Shortcuts.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <random>

#include "engine/scene/Scene.h"
#include "engine/tween/TweenRunner.h"

namespace engine {

namespace {

template <class T>
std::shared_ptr<ValueTween<T>> OnObject(SceneObject& object, typename ValueTween<T>::Getter getter,
                                        typename ValueTween<T>::Setter setter, T end, float duration) {
  auto tween = std::make_shared<ValueTween<T>>(std::move(getter), std::move(setter), end, duration);
  // The target is set before the tween is added, so the runner does not receive it without one.
  tween->SetTarget(Ref<Trackable>(&object));
  object.GetScene().Tweens().Add(tween);
  return tween;
}

// A tween of one of the object's transform properties, by its getter and setter.
template <class T>
std::shared_ptr<ValueTween<T>> OnProperty(SceneObject& object, T (SceneObject::*get)() const,
                                          void (SceneObject::*set)(T), T end, float duration) {
  // Both callbacks dereference ref without a test, so they may run only while the object exists.
  Ref<SceneObject> ref(&object);
  return OnObject<T>(
      object, [ref, get] { return ((*ref).*get)(); }, [ref, set](const T& value) { ((*ref).*set)(value); },
      end, duration);
}

void Place(SceneObject& object, Vec3 at, bool local) {
  if (local) {
    object.SetLocalPosition(at);
  } else {
    object.SetPosition(at);
  }
}

// Does for a ProgressTween what OnObject does for a ValueTween: target first, then the runner.
TweenPtr Launched(SceneObject& object, std::shared_ptr<ProgressTween> tween) {
  tween->SetTarget(Ref<Trackable>(&object));
  object.GetScene().Tweens().Add(tween);
  return tween;
}

}  // namespace

std::shared_ptr<ValueTween<Vec3>> MoveTo(SceneObject& object, Vec3 position, float duration) {
  return OnProperty(object, &SceneObject::Position, &SceneObject::SetPosition, position, duration);
}

std::shared_ptr<ValueTween<Vec3>> LocalMoveTo(SceneObject& object, Vec3 position, float duration) {
  return OnProperty(object, &SceneObject::LocalPosition, &SceneObject::SetLocalPosition, position, duration);
}

// The offset goes in where the other shortcuts take a destination; without SetRelative the object
// would head for that point instead.
std::shared_ptr<ValueTween<Vec3>> MoveBy(SceneObject& object, Vec3 offset, float duration, bool local) {
  auto tween = local ? LocalMoveTo(object, offset, duration) : MoveTo(object, offset, duration);
  tween->SetRelative();
  return tween;
}

// Tweens the three angles as a Vec3, whereas LookAtTween works on a Quat.
std::shared_ptr<ValueTween<Vec3>> RotateTo(SceneObject& object, Vec3 degrees, float duration) {
  return OnProperty(object, &SceneObject::EulerAngles, &SceneObject::SetEulerAngles, degrees, duration);
}

std::shared_ptr<ValueTween<Vec3>> LocalRotateTo(SceneObject& object, Vec3 degrees, float duration) {
  return OnProperty(object, &SceneObject::LocalEulerAngles, &SceneObject::SetLocalEulerAngles, degrees,
                    duration);
}

// The end rotation is worked out once, in this call, so the tween does not follow later movement
// of the object or of what it looks at.
std::shared_ptr<ValueTween<Quat>> LookAtTween(SceneObject& object, Vec3 point, float duration, bool yawOnly) {
  Vec3 direction = point - object.Position();
  if (yawOnly) direction.y = 0;
  // With the point on the object, or straight above or below it when yawOnly is set, there is no
  // direction to normalize, and the present rotation serves as the end.
  Quat end = direction.SqrMagnitude() > 0 ? Quat::LookRotation(direction.Normalized()) : object.Rotation();
  if (yawOnly) {
    // Keeps the object's own tilt and roll; only the heading changes.
    Vec3 angles = object.EulerAngles();
    angles.y = end.EulerAngles().y;
    end = Quat::Euler(angles);
  }
  return OnProperty(object, &SceneObject::Rotation, &SceneObject::SetRotation, end, duration);
}

std::shared_ptr<ValueTween<Vec3>> ScaleTo(SceneObject& object, Vec3 scale, float duration) {
  return OnProperty(object, &SceneObject::LocalScale, &SceneObject::SetLocalScale, scale, duration);
}

std::shared_ptr<ValueTween<Vec3>> ScaleTo(SceneObject& object, float scale, float duration) {
  return ScaleTo(object, Vec3(scale, scale, scale), duration);
}

namespace {

// Offsets for a shake: a new direction `vibrato` times a second, shrinking to nothing at the end. With a
// randomness under 180 degrees each step swings back across the rest point, turned at most that far in the
// x-y plane from straight back; at 180 or more every step takes any direction.
struct Shake {
  std::vector<Vec3> offsets;  // one a step, the last zero

  // A duration of 0.5 with vibrato 10 gives 5 steps and 6 offsets: zero, four random ones, zero.
  // There is at least one step even for a zero or negative duration, so offsets has two entries or
  // more, which At needs.
  Shake(std::mt19937& random, float duration, Vec3 strength, int vibrato, float randomness = 180) {
    int steps = std::max(1, static_cast<int>(std::ceil(std::max(0.0f, duration) * std::max(1, vibrato))));
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    offsets.push_back(Vec3::Zero());
    float heading = 0;
    for (int i = 1; i < steps; ++i) {
      // With 5 steps this runs 0.8, 0.6, 0.4, 0.2; the closing zero is added after the loop.
      float fade = 1.0f - static_cast<float>(i) / static_cast<float>(steps);
      if (randomness >= 180) {
        // Drawn in separate statements because the order in which function arguments are evaluated
        // is not fixed, and the axes would otherwise depend on the compiler.
        float x = unit(random);
        float y = unit(random);
        float z = unit(random);
        offsets.push_back(Scale(Vec3(x, y, z), strength) * fade);
        continue;
      }
      const float turn = unit(random) * std::max(0.0f, randomness);
      // The first step may point anywhere. After a heading of 30 degrees, a turn of 45 gives 30 +
      // 180 + 45 = 255, which is back across the rest point and a little aside.
      heading = i == 1 ? unit(random) * 180.0f : heading + 180.0f + turn;
      const float radians = heading * 3.14159265f / 180.0f;
      offsets.push_back(Scale(Vec3(std::cos(radians), std::sin(radians), 0), strength) * fade);
    }
    offsets.push_back(Vec3::Zero());
  }
  Vec3 At(float progress) const {
    float at = std::clamp(progress, 0.0f, 1.0f) * static_cast<float>(offsets.size() - 1);
    // Keeps index + 1 in range at progress 1: with 6 offsets, at is 5 and index 4, so the blend is
    // fully on the last offset, zero. At progress 0.5, at is 2.5, halfway between offsets 2 and 3.
    size_t index = std::min(static_cast<size_t>(at), offsets.size() - 2);
    return Lerp(offsets[index], offsets[index + 1], at - static_cast<float>(index));
  }
};

}  // namespace

TweenPtr ShakePosition(SceneObject& object, float duration, Vec3 strength, int vibrato, bool local) {
  // A randomness of 180 selects the branch of Shake where each step is random on all three axes.
  return ShakePosition(object, duration, strength, vibrato, 180.0f, local);
}

TweenPtr ShakePosition(SceneObject& object, float duration, Vec3 strength, int vibrato, float randomness,
                       bool local) {
  Ref<SceneObject> ref(&object);
  // The offsets are drawn now, from the scene's generator, and not when the tween starts. This
  // advances the generator even if the tween never runs.
  auto shake = std::make_shared<Shake>(object.GetScene().Random(), duration, strength, vibrato, randomness);
  // The shake adds its offset to wherever the object stands, so that it goes along with a move that ran
  // before it in the frame (a building that sinks as it shakes): when something else has placed the object
  // since the last step, the shake's earlier offset is already gone.
  struct Applied {
    // What the last step added, taken out again if the object still stands at placed.
    Vec3 offset;
    std::optional<Vec3> placed;
  };
  // Cleared by the start callback, so a new run does not subtract an offset left from an earlier
  // one.
  auto applied = std::make_shared<Applied>();
  auto tween = std::make_shared<ProgressTween>(
      [applied] { *applied = Applied{}; },
      [ref, applied, shake, local](float progress, int64_t) {
        const Vec3 offset = shake->At(progress);
        const Vec3 now = local ? ref->LocalPosition() : ref->Position();
        // If the last step put the object at x = 12 with an offset of 2 and it is still there, the
        // base is 10. If a move has since set it to 11, the base is 11. Without this test offsets
        // would pile up, or be taken off twice.
        const Vec3 base = applied->placed && *applied->placed == now ? now - applied->offset : now;
        Place(*ref, base + offset, local);
        *applied = Applied{offset, base + offset};
      },
      duration);
  // The offsets already fade by themselves; the default ease would also bunch the steps together
  // in time.
  tween->SetEase(Ease::eLinear);
  return Launched(object, tween);
}

// Unlike ShakePosition this turns from the rotation recorded at the start, so anything else that
// rotates the object meanwhile is overwritten. Steps do not add up, and the closing zero offset
// brings back the recorded rotation.
TweenPtr ShakeRotation(SceneObject& object, float duration, Vec3 degrees, int vibrato) {
  Ref<SceneObject> ref(&object);
  auto shake = std::make_shared<Shake>(object.GetScene().Random(), duration, degrees, vibrato);
  auto origin = std::make_shared<Quat>();
  auto tween =
      std::make_shared<ProgressTween>([ref, origin] { *origin = ref->LocalRotation(); },
                                      [ref, origin, shake](float progress, int64_t) {
                                        ref->SetLocalRotation(*origin * Quat::Euler(shake->At(progress)));
                                      },
                                      duration);
  tween->SetEase(Ease::eLinear);
  return Launched(object, tween);
}

TweenPtr JumpTo(SceneObject& object, Vec3 position, float height, int jumps, float duration) {
  Ref<SceneObject> ref(&object);
  // Filled when the tween starts, so the jump leaves from where the object is then, not from where
  // it was at this call.
  auto start = std::make_shared<Vec3>();
  jumps = std::max(1, jumps);
  auto tween = std::make_shared<ProgressTween>(
      [ref, start] { *start = ref->Position(); },
      [ref, start, position, height, jumps](float progress, int64_t) {
        Vec3 ground = Lerp(*start, position, progress);
        // Each hop is a parabola over its share of the way.
        float hop = std::clamp(progress, 0.0f, 1.0f) * static_cast<float>(jumps);
        // The position inside the current hop, 0..1. With 2 jumps, progress 0.25 gives hop 0.5 and
        // within 0.5, so the lift is height * 4 * 0.25, the full height at the top of the first
        // hop.
        float within = hop - std::floor(hop);
        if (progress >= 1) within = 0;
        ground.y += height * 4 * within * (1 - within);
        ref->SetPosition(ground);
      },
      duration);
  tween->SetEase(Ease::eLinear);
  return Launched(object, tween);
}

namespace {

constexpr int kPathSamplesPerSegment = 16;

// A path through points, sampled by length so that progress moves at an even speed.
struct Path {
  // Must hold at least two points: the segment count is size() - 1, and AtRaw subtracts one more
  // from it, which would wrap around for a single point.
  std::vector<Vec3> points;
  PathOptions::Kind kind;
  std::vector<float> lengths;  // cumulative length at each sample
  float total = 0;

  // A Catmull-Rom spline: it passes through p1 at t = 0 and p2 at t = 1, while p0 and p3 only bend
  // it. At either end of the path the missing neighbour is replaced by the end point itself.
  Vec3 Segment(size_t i, float t) const {
    const Vec3& p1 = points[i];
    const Vec3& p2 = points[i + 1];
    if (kind == PathOptions::Kind::eStraight) return Lerp(p1, p2, t);
    const Vec3& p0 = i > 0 ? points[i - 1] : p1;
    const Vec3& p3 = i + 2 < points.size() ? points[i + 2] : p2;
    float t2 = t * t;
    float t3 = t2 * t;
    return (p1 * 2 + (p2 - p0) * t + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * t2 +
            (p1 * 3 - p0 - p2 * 3 + p3) * t3) *
           0.5f;
  }
  // The whole part picks the segment and the rest the place in it: 2.25 is a quarter of the way
  // along segment 2. At the very end the index stays on the last segment and t becomes 1.
  Vec3 AtRaw(float u) const {  // u over 0 .. segments
    size_t segments = points.size() - 1;
    size_t i = std::min(static_cast<size_t>(std::max(0.0f, u)), segments - 1);
    return Segment(i, std::clamp(u - static_cast<float>(i), 0.0f, 1.0f));
  }
  // Has to run again after any change to points, since At relies on lengths and total. Lengths are
  // sums of straight pieces between samples, so on a curve they are slightly short.
  void Measure() {
    size_t samples = (points.size() - 1) * kPathSamplesPerSegment;
    lengths.assign(samples + 1, 0);
    Vec3 last = points.front();
    for (size_t s = 1; s <= samples; ++s) {
      Vec3 at = AtRaw(static_cast<float>(s) / kPathSamplesPerSegment);
      lengths[s] = lengths[s - 1] + Distance(last, at);
      last = at;
    }
    total = lengths.back();
  }
  // Progress 0..1 by length (beyond it for overshooting eases, held at the ends).
  Vec3 At(float progress) const {
    // All points coincide, so there is no length to divide progress over.
    if (total <= 0) return points.back();
    float wanted = std::clamp(progress, 0.0f, 1.0f) * total;
    // Finds the first sample at or beyond the wanted length and blends from the one before. With
    // lengths 0, 1, 3 and 2 wanted, s is 2 and within 0.5, so the raw position is 1.5 samples. The
    // lower limit of 1 keeps s - 1 valid at progress 0.
    auto it = std::lower_bound(lengths.begin(), lengths.end(), wanted);
    size_t s = std::max<size_t>(1, static_cast<size_t>(it - lengths.begin()));
    s = std::min(s, lengths.size() - 1);
    float span = lengths[s] - lengths[s - 1];
    float within = span > 0 ? (wanted - lengths[s - 1]) / span : 0;
    return AtRaw((static_cast<float>(s - 1) + within) / kPathSamplesPerSegment);
  }
};

}  // namespace

TweenPtr PathTo(SceneObject& object, std::vector<Vec3> points, float amount, PathOptions options) {
  Ref<SceneObject> ref(&object);
  auto path = std::make_shared<Path>();
  path->kind = options.kind;
  Vec3 here = options.local ? object.LocalPosition() : object.Position();
  path->points.push_back(here);
  for (const Vec3& p : points)
    path->points.push_back(p);
  // Without points to visit, the object's own place is doubled to satisfy Path's minimum of two.
  if (path->points.size() == 1) path->points.push_back(here);
  path->Measure();
  float duration = amount;
  // Here amount is a speed: a path of length 10 at 5 takes 2 seconds. A speed of zero or less
  // gives a duration of 0.
  if (options.bySpeed) duration = amount > 0 ? path->total / amount : 0;
  auto tween = std::make_shared<ProgressTween>(
      [ref, path, options] {
        // The path starts where the object is when it begins to move.
        Vec3 from = options.local ? ref->LocalPosition() : ref->Position();
        // Measuring samples the whole path, so it is repeated only if the object has moved since
        // the call.
        if (!(from == path->points.front())) {
          path->points.front() = from;
          path->Measure();
        }
      },
      [ref, path, options](float progress, int64_t) {
        Vec3 at = path->At(progress);
        if (options.faceAlong) {
          constexpr float kLookAhead = 0.01f;
          Vec3 ahead = path->At(std::min(1.0f, progress + kLookAhead)) - at;
          // Near the end there is no room to look ahead, and the difference would shrink to zero;
          // looking back from the current point gives the direction of travel instead.
          if (progress + kLookAhead > 1) ahead = at - path->At(std::max(0.0f, progress - kLookAhead));
          // A local path yields directions in the parent's space, while SetRotation is the
          // counterpart of the world rotation.
          if (options.local && ref->Parent()) ahead = ref->Parent()->TransformDirection(ahead);
          // Where the path stands still there is no usable direction, and the object keeps the
          // rotation it has.
          if (ahead.SqrMagnitude() > 1e-10f) ref->SetRotation(Quat::LookRotation(ahead.Normalized()));
        }
        Place(*ref, at, options.local);
      },
      duration);
  tween->SetEase(Ease::eLinear);
  return Launched(object, tween);
}

// The target serves only to find a runner: that of its scene for a component or scene object,
// otherwise whatever Launch uses. It is not set as the tween's own target here.
void LaunchFor(const Trackable& target, const TweenPtr& tween) {
  if (const auto* component = dynamic_cast<const Component*>(&target)) {
    component->GetScene().Tweens().Add(tween);
  } else if (const auto* object = dynamic_cast<const SceneObject*>(&target)) {
    object->GetScene().Tweens().Add(tween);
  } else {
    Launch(tween);
  }
}

// Reaches only the runner of the scene the object is in now. The shortcuts above set the
// SceneObject as target, the same object that is passed on here.
int KillTweens(SceneObject& object, bool complete) {
  return object.GetScene().Tweens().Kill(object, complete);
}

int KillTweens(Component& component, bool complete) {
  return component.GetScene().Tweens().Kill(component, complete);
}

int PauseTweens(SceneObject& object) {
  return object.GetScene().Tweens().Pause(object);
}

int PlayTweens(SceneObject& object) {
  return object.GetScene().Tweens().Play(object);
}

}  // namespace engine
