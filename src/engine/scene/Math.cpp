/*
 * Implements the vector and rotation maths that is too long for the header. Rotations are unit
 * quaternions: Euler angles, an axis or a viewing direction are turned into one, products chain
 * them, and reading back goes through rotation matrix terms to angles in degrees. Lengths under
 * the shared epsilon count as zero, so degenerate input yields a zero vector or the identity
 * instead of a division by almost nothing.
 */
#include "engine/scene/Math.h"

#include <algorithm>
#include <numbers>

#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/transform.hpp>

namespace engine {

namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;
// Read-back angles this close to a quarter turn are taken as that quarter turn.
constexpr float kQuarterSnapDegrees = 1e-3f;

// Sine and cosine of a half angle, exact for whole quarter turns of the full angle.
void HalfSinCos(float degrees, float& s, float& c) {
  float half = degrees * 0.5f;
  float turns = half / 90.0f;
  float whole = std::round(turns);
  // For 180 degrees the half is 90 and turns is 1, giving exactly s = 1 and c = 0, where the
  // library cosine would leave a small residue.
  if (std::fabs(turns - whole) < 1e-6f) {
    static constexpr float kSin[4] = {0, 1, 0, -1};
    int quadrant = static_cast<int>(std::fmod(whole, 4.0f));
    // fmod keeps the sign: -180 degrees gives -1, which becomes quadrant 3, so s = -1 and c = 0.
    if (quadrant < 0) quadrant += 4;
    s = kSin[quadrant];
    c = kSin[(quadrant + 1) % 4];
    return;
  }
  s = std::sin(half * kDegToRad);
  c = std::cos(half * kDegToRad);
}

// Snaps before wrapping, so 359.9995 becomes 360 and then 0, while -90 becomes 270.
float Wrap360(float degrees) {
  float snapped = std::round(degrees / 90.0f) * 90.0f;
  if (std::fabs(degrees - snapped) < kQuarterSnapDegrees) degrees = snapped;
  degrees = std::fmod(degrees, 360.0f);
  if (degrees < 0) degrees += 360.0f;
  if (degrees >= 360.0f) degrees -= 360.0f;
  return degrees;
}

}  // namespace

Vec2 Vec2::Normalized() const {
  float length = Magnitude();
  return length > kVectorEpsilon ? *this / length : Vec2{};
}

Vec3 Vec3::Normalized() const {
  float length = Magnitude();
  return length > kVectorEpsilon ? *this / length : Vec3{};
}

bool Vec4::operator==(Vec4 o) const {
  float dx = x - o.x, dy = y - o.y, dz = z - o.z, dw = w - o.w;
  return dx * dx + dy * dy + dz * dz + dw * dw < kVectorEpsilon * kVectorEpsilon;
}

Quat Quat::Euler(Vec3 degrees) {
  float sx, cx, sy, cy, sz, cz;
  HalfSinCos(degrees.x, sx, cx);
  HalfSinCos(degrees.y, sy, cy);
  HalfSinCos(degrees.z, sz, cz);
  Quat qx{sx, 0, 0, cx};
  Quat qy{0, sy, 0, cy};
  Quat qz{0, 0, sz, cz};
  // The rightmost factor acts first: z, then x, then y.
  return qy * qx * qz;
}

Quat Quat::AngleAxis(float degrees, Vec3 axis) {
  Vec3 unit = axis.Normalized();
  // Normalized returns an exact zero for a too short axis, so comparing with 0 is reliable.
  if (unit.SqrMagnitude() == 0) return Identity();
  float s, c;
  HalfSinCos(degrees, s, c);
  return {unit.x * s, unit.y * s, unit.z * s, c};
}

Quat Quat::LookRotation(Vec3 forward, Vec3 up) {
  Vec3 f = forward.Normalized();
  if (f.SqrMagnitude() == 0) return Identity();
  Vec3 r = Cross(up, f).Normalized();
  if (r.SqrMagnitude() == 0) {
    // Looking straight along `up`: any right angle will do.
    r = Cross(Vec3::Forward(), f).Normalized();
    // Reached when `up` and the view both lie along z, which leaves the second cross product zero
    // too.
    if (r.SqrMagnitude() == 0) r = Vec3::Right();
  }
  Vec3 u = Cross(f, r);
  // Columns r, u, f form the rotation matrix.
  float trace = r.x + u.y + f.z;
  Quat q;
  // Each branch divides by a term built from the largest component, keeping s well away from zero.
  // No rotation has trace 3, so s = 4 and w = 1; a half turn about y has trace -1 and takes the
  // u.y branch, with s = 4 and y = 1.
  if (trace > 0) {
    float s = std::sqrt(trace + 1.0f) * 2.0f;
    q = {(u.z - f.y) / s, (f.x - r.z) / s, (r.y - u.x) / s, 0.25f * s};
  } else if (r.x > u.y && r.x > f.z) {
    float s = std::sqrt(1.0f + r.x - u.y - f.z) * 2.0f;
    q = {0.25f * s, (u.x + r.y) / s, (f.x + r.z) / s, (u.z - f.y) / s};
  } else if (u.y > f.z) {
    float s = std::sqrt(1.0f + u.y - r.x - f.z) * 2.0f;
    q = {(u.x + r.y) / s, 0.25f * s, (f.y + u.z) / s, (f.x - r.z) / s};
  } else {
    float s = std::sqrt(1.0f + f.z - r.x - u.y) * 2.0f;
    q = {(f.x + r.z) / s, (f.y + u.z) / s, 0.25f * s, (r.y - u.x) / s};
  }
  return q.Normalized();
}

Vec3 Quat::EulerAngles() const {
  // Rows of the rotation matrix for the z-x-y order: m12 = -sin(x).
  float m12 = 2.0f * (y * z - w * x);
  // Rounding can push the sine just past 1, where asin would return NaN.
  float sinX = std::clamp(-m12, -1.0f, 1.0f);
  float ax, ay, az;
  // Within about 0.08 degrees of vertical, the terms used for yaw and roll below shrink towards
  // zero and their atan2 would return noise.
  if (std::fabs(sinX) > 0.999999f) {
    // Looking straight up or down: the yaw takes the whole turn about the vertical.
    ax = sinX > 0 ? 90.0f : -90.0f;
    float m20 = 2.0f * (x * z - w * y);
    float m00 = 1.0f - 2.0f * (y * y + z * z);
    ay = std::atan2(-m20, m00) * kRadToDeg;
    az = 0;
  } else {
    ax = std::asin(sinX) * kRadToDeg;
    float m02 = 2.0f * (x * z + w * y);
    float m22 = 1.0f - 2.0f * (x * x + y * y);
    float m10 = 2.0f * (x * y + w * z);
    float m11 = 1.0f - 2.0f * (x * x + z * z);
    ay = std::atan2(m02, m22) * kRadToDeg;
    az = std::atan2(m10, m11) * kRadToDeg;
  }
  return {Wrap360(ax), Wrap360(ay), Wrap360(az)};
}

Quat Quat::Normalized() const {
  float length = std::sqrt(x * x + y * y + z * z + w * w);
  if (length < kVectorEpsilon) return Identity();
  return {x / length, y / length, z / length, w / length};
}

Quat Quat::operator*(Quat o) const {
  return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
          w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

Vec3 Quat::operator*(Vec3 v) const {
  Vec3 u{x, y, z};
  Vec3 t = Cross(u, v) * 2.0f;
  // Rotates without building a matrix; it holds for unit quaternions only. A half turn about y
  // takes (1, 0, 0) to t = (0, 0, -2) and ends at (-1, 0, 0).
  return v + t * w + Cross(u, t);
}

bool Quat::operator==(Quat o) const {
  float dot = x * o.x + y * o.y + z * o.z + w * o.w;
  // The absolute value makes q and -q equal, as their dot product is -1.
  return std::fabs(dot) > 1.0f - 1e-6f;
}

float Angle(Quat a, Quat b) {
  float dot = std::min(std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w), 1.0f);
  // Angles under about 0.16 degrees read as 0, because acos near 1 magnifies rounding errors.
  return dot > 1.0f - 1e-6f ? 0.0f : std::acos(dot) * 2.0f * kRadToDeg;
}

Quat Slerp(Quat a, Quat b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  // The glm constructor takes w first, unlike Quat.
  glm::quat qa(a.w, a.x, a.y, a.z);
  glm::quat qb(b.w, b.x, b.y, b.z);
  glm::quat q = glm::slerp(qa, qb, t);
  return Quat{q.x, q.y, q.z, q.w}.Normalized();
}

glm::mat4 TrsMatrix(Vec3 position, Quat rotation, Vec3 scale) {
  glm::quat q(rotation.w, rotation.x, rotation.y, rotation.z);
  glm::mat4 m = glm::mat4_cast(q);
  // Scaling the columns applies scale before rotation, along the object's own axes; translation
  // comes last and is not scaled.
  m[0] *= scale.x;
  m[1] *= scale.y;
  m[2] *= scale.z;
  m[3] = glm::vec4(position.x, position.y, position.z, 1.0f);
  return m;
}

}  // namespace engine
