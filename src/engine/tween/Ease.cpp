/*
 * Computes eased progress from closed formulas and evaluates keyframe curves as cubic splines.
 * Most in-out eases are built by InOut from their ease-in half. A curve keeps its keys sorted by
 * time, which the binary searches in AddKey and Evaluate rely on; the template parser at the end
 * fills in missing tangents before it builds the curve.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBackOvershoot = 1.70158f;
// InOut halves the height of the curve it is given, so with plain kBackOvershoot the dip would be
// only half as deep as that of eInBack.
constexpr float kBackInOutOvershoot = kBackOvershoot * 1.525f;

// Four parabolas, each shifted so that its low point lies at t = 0. kScale is kSpan squared, so
// the first reaches 1 at t = 1 / 2.75, and the later ones start from 1 again. For t = 0.5 the
// second applies: 7.5625 * 0.04545² + 0.75 is about 0.766.
float OutBounce(float t) {
  constexpr float kSpan = 2.75f;
  constexpr float kScale = 7.5625f;
  if (t < 1 / kSpan) return kScale * t * t;
  if (t < 2 / kSpan) {
    t -= 1.5f / kSpan;
    return kScale * t * t + 0.75f;
  }
  if (t < 2.5f / kSpan) {
    t -= 2.25f / kSpan;
    return kScale * t * t + 0.9375f;
  }
  t -= 2.625f / kSpan;
  return kScale * t * t + 0.984375f;
}

// Plays the ease-in at half size, then the same turned around. With a quadratic, t = 0.75 gives 1
// - 0.25 / 2 = 0.875. The halves meet at 0.5 only if in(1) is 1.
float InOut(float t, float (*in)(float)) {
  return t < 0.5f ? in(t * 2) / 2 : 1 - in((1 - t) * 2) / 2;
}

float Power(float t, int power) {
  float result = 1;
  for (int i = 0; i < power; ++i)
    result *= t;
  return result;
}

}  // namespace

float Evaluate(Ease ease, float t) {
  // NaN fails every comparison, so the negated test catches it where t < 0 would let it through.
  if (!(t > 0)) t = 0;  // Also NaN.
  if (t > 1) t = 1;
  switch (ease) {
    case Ease::eInQuad:
      return t * t;
    case Ease::eOutQuad:
      return 1 - (1 - t) * (1 - t);
    case Ease::eInOutQuad:
      return InOut(t, [](float u) { return u * u; });
    case Ease::eInCubic:
      return Power(t, 3);
    case Ease::eOutCubic:
      return 1 - Power(1 - t, 3);
    case Ease::eInOutCubic:
      return InOut(t, [](float u) { return u * u * u; });
    case Ease::eInQuart:
      return Power(t, 4);
    case Ease::eOutQuart:
      return 1 - Power(1 - t, 4);
    case Ease::eInOutQuart:
      return InOut(t, [](float u) { return u * u * u * u; });
    case Ease::eInQuint:
      return Power(t, 5);
    case Ease::eOutQuint:
      return 1 - Power(1 - t, 5);
    case Ease::eInOutQuint:
      return InOut(t, [](float u) { return u * u * u * u * u; });
    case Ease::eInSine:
      return 1 - std::cos(t * kPi / 2);
    case Ease::eOutSine:
      return std::sin(t * kPi / 2);
    case Ease::eInOutSine:
      return (1 - std::cos(t * kPi)) / 2;
    case Ease::eInExpo:
      // The power alone would start at 2^-10, about 0.001, instead of 0; the other exponential and
      // elastic cases pin their ends for the same reason.
      return t == 0 ? 0 : std::pow(2.0f, 10 * (t - 1));
    case Ease::eOutExpo:
      return t == 1 ? 1 : 1 - std::pow(2.0f, -10 * t);
    case Ease::eInOutExpo:
      if (t == 0 || t == 1) return t;
      return InOut(t, [](float u) { return std::pow(2.0f, 10 * (u - 1)); });
    case Ease::eInCirc:
      return 1 - std::sqrt(1 - t * t);
    case Ease::eOutCirc:
      return std::sqrt(1 - (t - 1) * (t - 1));
    case Ease::eInOutCirc:
      return InOut(t, [](float u) { return 1 - std::sqrt(1 - u * u); });
    case Ease::eLinear:
      return t;
    case Ease::eSpring:
      return (std::sin(t * kPi * (0.2f + 2.5f * t * t * t)) * std::pow(1 - t, 2.2f) + t) *
             (1 + 1.2f * (1 - t));
    case Ease::eInBounce:
      return 1 - OutBounce(1 - t);
    case Ease::eOutBounce:
      return OutBounce(t);
    case Ease::eInOutBounce:
      return InOut(t, [](float u) { return 1 - OutBounce(1 - u); });
    case Ease::eInBack:
      // Negative while t is below 1.70158 / 2.70158, about 0.63: this is the pull back before the
      // move.
      return t * t * ((kBackOvershoot + 1) * t - kBackOvershoot);
    case Ease::eOutBack: {
      float u = t - 1;
      return u * u * ((kBackOvershoot + 1) * u + kBackOvershoot) + 1;
    }
    case Ease::eInOutBack:
      return InOut(t, [](float u) { return u * u * ((kBackInOutOvershoot + 1) * u - kBackInOutOvershoot); });
    case Ease::eInElastic:
      if (t == 0 || t == 1) return t;
      // The shift of 1.075 is 1 plus a quarter of the 0.3 period, so at t = 1 the sine is -1 and
      // the curve arrives at 1.
      return -std::pow(2.0f, 10 * (t - 1)) * std::sin((t - 1.075f) * (2 * kPi) / 0.3f);
    case Ease::eOutElastic:
      if (t == 0 || t == 1) return t;
      return std::pow(2.0f, -10 * t) * std::sin((t - 0.075f) * (2 * kPi) / 0.3f) + 1;
    case Ease::eInOutElastic:
      if (t == 0 || t == 1) return t;
      return InOut(t, [](float u) {
        if (u == 0) return 0.0f;
        return -std::pow(2.0f, 10 * (u - 1)) * std::sin((u - 1.1125f) * (2 * kPi) / 0.45f);
      });
    case Ease::ePunch:
      // Out and back again, shaking less and less.
      if (t == 0 || t == 1) return 0;
      return std::pow(2.0f, -10 * t) * std::sin(t * 2 * kPi / 0.3f);
  }
  // Reached by a value that is none of the enumerators, which then acts as linear.
  return t;
}

// Stable, so keys of equal time keep their given order and can form a step.
AnimationCurve::AnimationCurve(std::vector<Key> keys) : m_Keys(std::move(keys)) {
  std::stable_sort(m_Keys.begin(), m_Keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
  // Equal tangents along the chord make the spline a straight line. Equal times would divide by
  // zero and get a flat slope instead.
  float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0;
  return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
  return AnimationCurve({{t0, v0, 0, 0}, {t1, v1, 0, 0}});
}

void AnimationCurve::AddKey(Key key) {
  // Goes after keys of the same time, the order the constructor would give.
  auto at = std::upper_bound(m_Keys.begin(), m_Keys.end(), key.time,
                             [](float time, const Key& k) { return time < k.time; });
  m_Keys.insert(at, key);
}

float AnimationCurve::Evaluate(float time) const {
  if (m_Keys.empty()) return 0;
  if (!(time > m_Keys.front().time)) return m_Keys.front().value;
  if (time >= m_Keys.back().time) return m_Keys.back().value;
  // The first key later than time. The two returns above ensure that it is neither the first key
  // nor the end, so next - 1 is valid.
  auto next =
      std::upper_bound(m_Keys.begin(), m_Keys.end(), time, [](float t, const Key& k) { return t < k.time; });
  const Key& b = *next;
  const Key& a = *(next - 1);
  float span = b.time - a.time;
  if (span <= 0) return b.value;
  float u = (time - a.time) / span;
  float u2 = u * u;
  float u3 = u2 * u;
  // Tangents are slopes per unit of time while u runs 0..1, hence the factor span. From (0, 0) to
  // (2, 4) with tangents of 2, time 1 gives 0.125 * 2 * 2 + 0.5 * 4 - 0.125 * 2 * 2 = 2.
  float h00 = 2 * u3 - 3 * u2 + 1;
  float h10 = u3 - 2 * u2 + u;
  float h01 = -2 * u3 + 3 * u2;
  float h11 = u3 - u2;
  return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

}  // namespace engine

// --- reading curves from templates ---------------------------------------------------------------------

#include "engine/templates/Fields.h"

namespace engine {

// Assigns value only at the very end, so a text that throws leaves the old curve in place.
void FieldTraits<AnimationCurve, void>::Parse(AnimationCurve& value, std::string_view text,
                                              const FieldContext&) {
  std::vector<AnimationCurve::Key> keys;
  std::vector<bool> withTangents;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find(';', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view part = text.substr(start, end - start);
    start = end + 1;
    if (part.find_first_not_of(" \t\r\n") == std::string_view::npos) {
      // A blank last part is accepted, which allows a trailing ';' and makes a blank text an empty
      // curve. "0 0;;1 1" throws.
      if (end == text.size()) break;
      throw std::invalid_argument("a curve has an empty key");
    }
    int numbers = 0;
    bool inNumber = false;
    for (char c : part) {
      bool space = c == ' ' || c == '\t' || c == '\r' || c == '\n';
      if (!space && !inNumber) ++numbers;
      inNumber = !space;
    }
    AnimationCurve::Key key;
    if (numbers == 2) {
      // Writes through &key.time into the fields after it, so Key must keep the order time, value,
      // inTangent, outTangent.
      detail::ParseFloats(part, &key.time, 2);
    } else if (numbers == 4) {
      detail::ParseFloats(part, &key.time, 4);
    } else {
      throw std::invalid_argument("a curve key is \"time value\" or \"time value inTangent outTangent\"");
    }
    keys.push_back(key);
    withTangents.push_back(numbers == 4);
  }
  for (size_t i = 0; i < keys.size(); ++i) {
    if (withTangents[i]) continue;
    auto slope = [&](size_t a, size_t b) {
      float span = keys[b].time - keys[a].time;
      return span > 0 ? (keys[b].value - keys[a].value) / span : 0.0f;
    };
    // For "0 0; 0.5 1.2; 1 1" the middle key gets 2.4 coming in and -0.4 going out. The first and
    // last keys use their one neighbour for both sides, and a lone key gets 0.
    keys[i].inTangent = i > 0 ? slope(i - 1, i) : (i + 1 < keys.size() ? slope(i, i + 1) : 0);
    keys[i].outTangent = i + 1 < keys.size() ? slope(i, i + 1) : keys[i].inTangent;
  }
  // Has to come before the constructor, which would silently sort the keys. Equal times pass and
  // make a step.
  for (size_t i = 1; i < keys.size(); ++i) {
    if (keys[i].time < keys[i - 1].time) throw std::invalid_argument("curve keys go back in time");
  }
  value = AnimationCurve(std::move(keys));
}

}  // namespace engine
