/*
 * Moves a camera object along a curve through the positions of this object's children. Play finds
 * a camera, resets the clock and places it at the start; each OnFrame then adds the frame's time,
 * and Place eases the resulting Progress, asks PointAt for the position and turns the camera. On
 * arrival OnFinished is raised first and the next path started after it, so handlers run before
 * the hand-over.
 */
#include "engine/animation/CameraPath.h"

#include <algorithm>
#include <cmath>

#include "engine/graphics/Camera.h"
#include "engine/scene/ExceptionText.h"
#include "engine/scene/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/templates/Fields.h"

namespace engine {

void CameraPath::Describe(Fields& fields) {
  fields.Add("m_Camera", m_Camera).Add("m_LookAt", m_LookAt).Add("m_Next", m_Next);
  fields.Add("m_Duration", m_Duration).Add("m_Ease", m_Ease);
  fields.Add("m_PlayOnEnable", m_PlayOnEnable).Add("m_Unscaled", m_Unscaled);
  fields.Action("Play", this, &CameraPath::Play);
}

std::vector<Vec3> CameraPath::Points() const {
  std::vector<Vec3> points;
  for (SceneObject* child : Object().Children())
    points.push_back(child->Position());
  return points;
}

Vec3 CameraPath::PointAt(float progress) const {
  std::vector<Vec3> p = Points();
  if (p.empty()) return Object().Position();
  if (p.size() == 1) return p.front();
  const size_t segments = p.size() - 1;
  float at = std::clamp(progress, 0.0f, 1.0f) * static_cast<float>(segments);
  // At progress 1 the position equals the segment count: with four children it is 3, capped here
  // to segment 2, so t becomes 1 and the curve ends exactly on the last child.
  size_t i = std::min(static_cast<size_t>(at), segments - 1);
  float t = at - static_cast<float>(i);
  // Each stretch is a cubic Bezier whose handles follow the neighbours, so the curve passes through every
  // child without a kink.
  const Vec3& a = p[i];
  const Vec3& d = p[i + 1];
  const Vec3& before = i > 0 ? p[i - 1] : a;
  const Vec3& after = i + 2 < p.size() ? p[i + 2] : d;
  // A sixth of the span between the two neighbours puts the handles on either side of a child in
  // one line and equally far from it. At the ends the missing neighbour is replaced by the end
  // point itself.
  Vec3 b = a + (d - before) / 6.0f;
  Vec3 c = d - (after - a) / 6.0f;
  float u = 1 - t;
  return a * (u * u * u) + b * (3 * u * u * t) + c * (3 * u * t * t) + d * (t * t * t);
}

float CameraPath::Progress() const {
  // A duration of 0 or less counts as arrived, which avoids the division and finishes the path on
  // its first frame.
  return m_Duration > 0 ? std::clamp(m_Elapsed / m_Duration, 0.0f, 1.0f) : 1.0f;
}

void CameraPath::Play() {
  if (!m_Camera) {
    if (Camera* main = Camera::Main()) m_Camera = Ref<SceneObject>(&main->Object());
  }
  if (!m_Camera) {
    LogWarning("Camera path {} has no camera to move", Object().Path());
    return;
  }
  m_Playing = true;
  m_Elapsed = 0;
  Place(0);
}

void CameraPath::Stop() {
  m_Playing = false;
}

void CameraPath::Place(float progress) {
  SceneObject* camera = m_Camera.Get();
  if (!camera) return;
  float eased = Evaluate(m_Ease, progress);
  Vec3 at = PointAt(eased);
  camera->SetPosition(at);
  if (SceneObject* target = m_LookAt.Get()) {
    Vec3 toward = target->Position() - at;
    // A target at the camera's own position gives no direction, so the last rotation stays.
    if (toward.SqrMagnitude() > 1e-10f) camera->SetRotation(Quat::LookRotation(toward.Normalized()));
    return;
  }
  constexpr float kLookAhead = 0.01f;
  // Sampling both sides and clamping each keeps a direction at the ends: at 0 it compares the
  // points at 0 and 0.01.
  Vec3 ahead = PointAt(std::min(1.0f, eased + kLookAhead)) - PointAt(std::max(0.0f, eased - kLookAhead));
  if (ahead.SqrMagnitude() > 1e-10f) camera->SetRotation(Quat::LookRotation(ahead.Normalized()));
}

void CameraPath::OnEnable() {
  if (m_PlayOnEnable) Play();
}

void CameraPath::OnFrame() {
  if (!m_Playing) return;
  if (!m_Camera) {
    m_Playing = false;  // the camera is gone
    return;
  }
  m_Elapsed += m_Unscaled ? GetTime().UnscaledDeltaTime() : GetTime().DeltaTime();
  Place(Progress());
  if (Progress() < 1) return;
  m_Playing = false;
  // A handler may destroy this component, so the reference is tested before any member is read
  // again.
  Ref<CameraPath> self(this);
  try {
    OnFinished.Raise();
  } catch (const std::exception& error) {
    LogError("Exception in a handler of camera path {} finishing: {}", Object().Path(), ExceptionText(error));
  } catch (...) {
    LogError("Exception in a handler of camera path {} finishing", Object().Path());
  }
  if (!self) return;
  if (CameraPath* next = m_Next.Get()) {
    // Lent before Play, which would otherwise fall back to the main camera; a path with its own
    // camera keeps it.
    if (!next->m_Camera) next->m_Camera = m_Camera;
    next->Play();
  }
}

TORV_ENGINE_COMPONENT(CameraPath);

}  // namespace engine
