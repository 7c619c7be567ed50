#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "base/Enum.h"

namespace engine {

// The standard easing curves, in the order that step scripts number them (0 is quadratic in). Each maps
// progress 0..1 to 0..1; back, elastic and spring overshoot on the way, punch returns to 0.
TORV_ENUM(Ease, int32_t, eInQuad, eOutQuad, eInOutQuad, eInCubic, eOutCubic, eInOutCubic, eInQuart, eOutQuart,
          eInOutQuart, eInQuint, eOutQuint, eInOutQuint, eInSine, eOutSine, eInOutSine, eInExpo, eOutExpo,
          eInOutExpo, eInCirc, eOutCirc, eInOutCirc, eLinear, eSpring, eInBounce, eOutBounce, eInOutBounce,
          eInBack, eOutBack, eInOutBack, eInElastic, eOutElastic, eInOutElastic, ePunch);

// What a tween uses when it is not told otherwise.
inline constexpr Ease kDefaultEase = Ease::eOutQuad;

float Evaluate(Ease ease, float t);

// A curve of keyframes with tangents, as authored for easing and for clips. Between two keys it is the cubic
// Hermite spline of their values and tangents; before the first and after the last it holds the end values.
class AnimationCurve {
 public:
  struct Key {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
    bool operator==(const Key&) const = default;
  };

  AnimationCurve() = default;
  explicit AnimationCurve(std::vector<Key> keys);
  // A straight line from (t0, v0) to (t1, v1).
  static AnimationCurve Linear(float t0, float v0, float t1, float v1);
  // Flat at both ends, like an in-out ease.
  static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

  float Evaluate(float time) const;
  void AddKey(Key key);
  const std::vector<Key>& Keys() const { return m_Keys; }
  bool IsEmpty() const { return m_Keys.empty(); }
  // The time of the last key, 0 without keys.
  float Length() const { return m_Keys.empty() ? 0 : m_Keys.back().time; }
  bool operator==(const AnimationCurve&) const = default;

 private:
  std::vector<Key> m_Keys;  // by time
};

struct FieldContext;
template <class T, class>
struct FieldTraits;

// In templates a curve is its keys, "time value" or "time value inTangent outTangent", joined by ';':
// m_Curve="0 0; 0.5 1.2; 1 1". Two numbers give tangents that run straight to the neighbouring keys.
template <>
struct FieldTraits<AnimationCurve, void> {
  static constexpr const char* kKind = "curve";
  static void Parse(AnimationCurve& value, std::string_view text, const FieldContext& context);
};

}  // namespace engine
