#pragma once

#include <cstdint>
#include <vector>

#include "base/Enum.h"
#include "base/Event.h"
#include "base/OrderedMap.h"
#include "engine/scene/Component.h"
#include "engine/scene/Math.h"
#include "engine/scene/Ref.h"
#include "engine/ui/EventSystem.h"

namespace engine {
class Camera;
class SceneObject;
}  // namespace engine

// A place on the globe: its longitude and latitude in degrees. A marker point carries a section or an
// opponent; a scenery point (an island drawn on the sea) narrows towards the rim and is gone on the far side.
class GlobePoint : public engine::Component {
 public:
  void Describe(engine::Fields& fields) override;
  float m_Longitude = 0;
  float m_Latitude = 0;
  bool m_Scenery = false;
};

// The globe of the campaign map and the raid search: a drag turns it about its upright axis and it coasts
// on after the finger lets go, slowing by itself. Markers stand on the numbered points of the globe
// ("globePt (3)"); the controller hands them out and remembers which are taken. The globe is drawn flat:
// each frame the controller works out where its points stand on the sphere and moves them there, so a point
// on the far side has a z beyond the centre (the view looks along +z).
class GlobeController : public engine::Component,
                        public engine::BeginDragHandler,
                        public engine::DragHandler,
                        public engine::EndDragHandler,
                        public engine::PointerDownHandler,
                        public engine::PointerClickHandler {
 public:
  TORV_NESTED_ENUM(GLOBAL_CONTROLLER_TYPE, int32_t, PVP, PVE);

  void Describe(engine::Fields& fields) override;
  void OnCreate() override;
  void OnFirstFrame() override;
  void OnFrame() override;
  void OnBeginDrag(engine::PointerEventData& data) override;
  void OnDrag(engine::PointerEventData& data) override;
  void OnEndDrag(engine::PointerEventData& data) override;
  void OnPointerDown(engine::PointerEventData& data) override;
  void OnPointerClick(engine::PointerEventData& data) override;

  void StopDrift() { m_XDriftSpeed = 0; }
  void ClearGlobePoints() { m_CreatedPoints.clear(); }
  engine::SceneObject* CreateNewGlobePoint(int32_t needRandom);
  engine::SceneObject* CreatePvpGlobePoint(int32_t iIdx);
  engine::SceneObject* CreateEventGlobalPoint(const std::string& ptName);
  bool IsNeoRotYValid(engine::Vec3 neoRot) const;

  // The globe's turn about its upright axis, in degrees; the map screens tween it.
  float RotationY() const { return m_RotationY; }
  void SetRotationY(float degrees);
  // Turns the globe by degrees, as a drag step or a coasting frame does.
  void Rotate(float degrees) { SetRotationY(m_RotationY + degrees); }
  // Where a point stands now, from the globe's centre in its own units; z grows away from the viewer.
  engine::Vec3 PointPosition(const engine::SceneObject& point) const;
  // The turn that brings a point to the front, the nearer way round.
  float RotationToFront(const engine::SceneObject& point) const;
  // One frame of coasting, dt in unscaled seconds.
  void Coast(float dt);
  float Radius() const;

  base::Event<engine::PointerEventData&> OnDragBegan;
  base::Event<engine::PointerEventData&> OnClickGlobal;

  // The camera the globe is seen through: its canvas's, unless the layout names one; none on an overlay
  // canvas, where the markers stand on the canvas beside the points they ride on.
  engine::Ref<engine::Camera> m_GlobeCamera;
  // The object whose children are the points; the controller's own unless the layout names another.
  engine::Ref<engine::SceneObject> m_Globe;
  int32_t m_MaxRandomPos = 8;
  // The root of the little animations on the campaign globe; none on the raid globe.
  engine::Ref<engine::SceneObject> m_NewEarth;
  float m_XDriftSpeed = 0;
  float m_XDriftSpeedInit = 0;
  bool isInDrag = false;
  GLOBAL_CONTROLLER_TYPE M_GLOBAL_CONTROLLER_TYPE = GLOBAL_CONTROLLER_TYPE::PVE;
  base::OrderedMap<engine::SceneObject*, engine::Vec2> m_CreatedPoints;

 private:
  engine::SceneObject* NumberedPoint(int32_t index) const;
  // A random numbered point that is not in use; throws when every one is, rather than searching for ever.
  engine::SceneObject* FreeRandomPoint();
  void Record(engine::SceneObject* point);
  void PlacePoints();
  float DragDegrees(float deltaX) const;
  int32_t RandomIndex();

  float m_RotationY = 0;
};
