/*
 * Turns a flat drawn globe under the finger and hands out places on it. Drag events become a
 * rotation through DragDegrees and Rotate, and the last drag step leaves a drift speed that Coast
 * uses up frame by frame. Points are placed from their longitude, their latitude and m_RotationY.
 * The three Create methods record what they hand out in m_CreatedPoints, so a point is not given
 * twice before ClearGlobePoints. With the PVE type the controller also starts and steps
 * GlobeManager.
 */
#include "campaign/screens/GlobeController.h"

#include "campaign/screens/GlobeManager.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <stdexcept>

#include "app/tutorial/TutorialManager.h"
#include "base/Format.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Screen.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/templates/Fields.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

TORV_COMPONENT(GlobePoint);
TORV_COMPONENT(GlobeController);

namespace {

// A drag as long as the screen is high makes half a turn, whatever the resolution.
constexpr float kDegreesPerScreen = 180;
constexpr float kRadians = std::numbers::pi_v<float> / 180;
// Two markers closer than this on the globe, in its units, stand on each other.
constexpr float kMinPointGap = 15;
// Scenery nearer the rim than this share of the radius is hidden.
constexpr float kSceneryRim = 0.3f;

bool InputAllowed() {
  return TutorialManager::Instance()->AllFinished();
}

}  // namespace

void GlobePoint::Describe(engine::Fields& fields) {
  fields.Add("m_Longitude", m_Longitude).Add("m_Latitude", m_Latitude).Add("m_Scenery", m_Scenery);
}

void GlobeController::Describe(engine::Fields& fields) {
  fields.Add("m_GlobeCamera", m_GlobeCamera)
      .Add("m_Globe", m_Globe)
      .Add("m_MaxRandomPos", m_MaxRandomPos)
      .Add("m_NewEarth", m_NewEarth);
  fields.Add("m_XDriftSpeed", m_XDriftSpeed).Add("M_GLOBAL_CONTROLLER_TYPE", M_GLOBAL_CONTROLLER_TYPE);
}

float GlobeController::Radius() const {
  auto* rect = m_Globe ? m_Globe->GetComponent<engine::RectTransform>() : nullptr;
  return rect ? rect->SizeDelta().x / 2 : 1;
}

engine::Vec3 GlobeController::PointPosition(const engine::SceneObject& point) const {
  const auto* place = point.GetComponent<GlobePoint>();
  if (!place) return {};
  const float r = Radius();
  // A sum of 0 is the middle of the near side, where x is 0 and z is negative. With radius 100,
  // latitude 0 and a sum of 90 degrees, the point stands on the right rim at x 100, z 0.
  const float lon = (place->m_Longitude + m_RotationY) * kRadians;
  const float lat = place->m_Latitude * kRadians;
  return {r * std::cos(lat) * std::sin(lon), r * std::sin(lat), -r * std::cos(lat) * std::cos(lon)};
}

float GlobeController::RotationToFront(const engine::SceneObject& point) const {
  const auto* place = point.GetComponent<GlobePoint>();
  if (!place) return m_RotationY;
  // The turn that cancels the longitude, moved by whole turns to within 180 degrees of the present
  // one. Longitude 170 at a turn of 100 gives -170, which is 270 away, so it becomes 190 and the
  // globe turns by 90.
  float target = -place->m_Longitude;
  while (target - m_RotationY > 180)
    target -= 360;
  while (target - m_RotationY < -180)
    target += 360;
  return target;
}

void GlobeController::SetRotationY(float degrees) {
  // fmod keeps the sign: 370 becomes 10 and -370 becomes -10.
  m_RotationY = std::fmod(degrees, 360.0f);
  PlacePoints();
}

void GlobeController::PlacePoints() {
  if (!m_Globe) return;
  const float r = Radius();
  for (engine::SceneObject* child : m_Globe->Children()) {
    const auto* place = child->GetComponent<GlobePoint>();
    if (!place) continue;
    const engine::Vec3 at = PointPosition(*child);
    if (auto* rect = child->GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition({at.x, at.y});
    if (!place->m_Scenery) continue;
    // Seen edge-on near the rim, an island narrows; close to the rim it would stand off the sea.
    const float across = r > 0 ? std::clamp(-at.z / r, 0.0f, 1.0f) : 1;
    // On the equator, an island 60 degrees from the front is drawn at half width; at 75 degrees
    // its share is about 0.26 and it is hidden. The far side is clamped to 0, so it is hidden too.
    const bool shown = across > kSceneryRim;
    if (child->ActiveSelf() != shown) child->SetActive(shown);
    child->SetLocalScale({across, 1, 1});
  }
}

float GlobeController::DragDegrees(float deltaX) const {
  const float height = static_cast<float>(std::max(1, engine::Screen::Height()));
  // The sign is opposite to the turn. On a screen 1080 high, 108 pixels to the right give -18,
  // which OnDrag negates into a turn of +18; Coast negates the drift speed in the same way.
  return deltaX * -kDegreesPerScreen / height;
}

void GlobeController::OnBeginDrag(engine::PointerEventData& data) {
  if (!InputAllowed()) return;
  OnDragBegan.Raise(data);
  isInDrag = true;
}

void GlobeController::OnDrag(engine::PointerEventData& data) {
  if (!InputAllowed()) return;
  // A drag to the right turns the near side of the globe with the finger.
  Rotate(-DragDegrees(data.delta.x));
}

void GlobeController::OnEndDrag(engine::PointerEventData& data) {
  if (!InputAllowed()) return;
  const float dt = GetTime().UnscaledDeltaTime();
  // Degrees per unscaled second, from the last drag step: -3 degrees in 0.02 seconds give -150. A
  // frame without duration leaves no drift instead of a division by zero.
  m_XDriftSpeed = m_XDriftSpeedInit = dt > 0 ? DragDegrees(data.delta.x) / dt : 0;
  isInDrag = false;
}

void GlobeController::OnPointerDown(engine::PointerEventData& data) {
  (void)data;
  if (!InputAllowed()) return;
  m_XDriftSpeed = 0;
}

void GlobeController::OnPointerClick(engine::PointerEventData& data) {
  if (!InputAllowed()) return;
  if (!OnClickGlobal.Empty() && !isInDrag) OnClickGlobal.Raise(data);
}

void GlobeController::Coast(float dt) {
  if (m_XDriftSpeed == 0) return;
  // The speed loses the share dt twice a frame, before the turn and after it. At -100 and dt 0.1
  // it drops to -90, turns the globe by +9 and ends at -81.
  float s = m_XDriftSpeed - dt * m_XDriftSpeed;
  m_XDriftSpeed = s;
  // A frame longer than a second would carry the speed past zero and turn the globe back, so a
  // changed sign ends the drift.
  if ((m_XDriftSpeedInit > 0 && s < 0) || (m_XDriftSpeedInit < 0 && s > 0)) {
    s = 0;
    m_XDriftSpeed = 0;
  }
  Rotate(-s * dt);
  m_XDriftSpeed = s - s * dt;
}

void GlobeController::OnCreate() {
  if (!m_Globe) m_Globe = &Object();
  if (!m_GlobeCamera)
    if (auto* canvas = Object().GetComponentInParent<engine::Canvas>())
      m_GlobeCamera = canvas->RootCanvas().WorldCamera();
}

void GlobeController::OnFirstFrame() {
  if (M_GLOBAL_CONTROLLER_TYPE == GLOBAL_CONTROLLER_TYPE::PVE)
    GlobeManager::getInst()->Init(m_NewEarth.Get());
}

void GlobeController::OnFrame() {
  Coast(GetTime().UnscaledDeltaTime());
  PlacePoints();
  if (M_GLOBAL_CONTROLLER_TYPE == GLOBAL_CONTROLLER_TYPE::PVE)
    GlobeManager::getInst()->OnUpdate(GetTime().DeltaTime());
}

engine::SceneObject* GlobeController::NumberedPoint(int32_t index) const {
  engine::SceneObject* point = m_Globe ? m_Globe->Find(base::Format("globePt ({0})", index)) : nullptr;
  if (!point) throw std::out_of_range(base::Format("the globe has no point {0}", index));
  return point;
}

void GlobeController::Record(engine::SceneObject* point) {
  if (m_CreatedPoints.find(point) != m_CreatedPoints.end())
    throw std::logic_error("a globe point was handed out twice");
  // The place is taken at hand-out and does not follow later turns. The second number stored is z,
  // not the height.
  const engine::Vec3 at = PointPosition(*point);
  m_CreatedPoints.insert({point, {at.x, at.z}});
}

int32_t GlobeController::RandomIndex() {
  std::uniform_int_distribution<int32_t> pick(0, std::max(0, m_MaxRandomPos - 1));
  return pick(GetScene().Random());
}

engine::SceneObject* GlobeController::FreeRandomPoint() {
  // The scan comes first because the redraw loop below ends only if a free point exists.
  bool anyFree = false;
  for (int32_t index = 0; index < m_MaxRandomPos && !anyFree; ++index)
    anyFree = m_CreatedPoints.find(NumberedPoint(index)) == m_CreatedPoints.end();
  if (!anyFree)
    throw std::out_of_range(base::Format("all {0} points of the globe are in use", m_MaxRandomPos));
  engine::SceneObject* point = NumberedPoint(RandomIndex());
  while (m_CreatedPoints.find(point) != m_CreatedPoints.end())
    point = NumberedPoint(RandomIndex());
  return point;
}

// needRandom from 0 up names the point, a negative value leaves it to chance. A point already
// taken is replaced by a random free one.
engine::SceneObject* GlobeController::CreateNewGlobePoint(int32_t needRandom) {
  int32_t index = RandomIndex();
  if (needRandom >= 0) index = needRandom;
  engine::SceneObject* point = NumberedPoint(index);
  if (m_CreatedPoints.find(point) != m_CreatedPoints.end()) point = FreeRandomPoint();
  Record(point);
  return point;
}

// Gives no substitute: a point already taken makes Record throw, so the points have to be cleared
// before an index is used again.
engine::SceneObject* GlobeController::CreatePvpGlobePoint(int32_t iIdx) {
  engine::SceneObject* point = NumberedPoint(iIdx);
  Record(point);
  return point;
}

engine::SceneObject* GlobeController::CreateEventGlobalPoint(const std::string& ptName) {
  engine::SceneObject* point = m_Globe ? m_Globe->Find(ptName) : nullptr;
  if (!point) throw std::out_of_range("the globe has no point " + ptName);
  if (m_CreatedPoints.find(point) != m_CreatedPoints.end()) point = FreeRandomPoint();
  Record(point);
  return point;
}

// A place is refused only when it is too close on both axes. Against a recorded (40, -100), (50,
// -90) is refused, while (60, -90) passes, being 20 away in x.
bool GlobeController::IsNeoRotYValid(engine::Vec3 neoRot) const {
  for (const auto& [point, at] : m_CreatedPoints)
    if (std::abs(neoRot.y - at.y) < kMinPointGap && std::abs(neoRot.x - at.x) < kMinPointGap) return false;
  return true;
}
