#pragma once

#include <cstdint>
#include <limits>
#include <string>

#include "base/Event.h"
#include "engine/scene/Math.h"
#include "engine/scene/Ref.h"
#include "input/InputSubcontroller.h"

class AirShopForAD;
class Building;
class BuildingHandler;
class ScrollviewContentItem_Building;
namespace engine {
class SceneObject;
class ScrollRect;
}  // namespace engine

// Raised after each attempt to bring a new building out of the build list.
using PlaceBuildingEventHandler = base::Event<>;

// The gesture handler of buildings in the player's own city: it drags the selected building or the one
// being placed, and turns taps outside the UI into selecting, collecting or deselecting. While a building
// is dragged near a screen edge it pans the camera. Where a moving building may go and how it shows that
// belong to the building's move operations; this decides when they are called and with which points.
class InputSubcontroller_PlaceBuilding : public InputSubcontroller {
 public:
  enum class eState { Idle = 0, Drag = 1 };
  // The edge bands for camera moves: the outer tenth of the screen's width and height.
  static constexpr float DRAG_BORDER_X = 0.1f;
  static constexpr float DRAG_BORDER_Y = 0.1f;

  static InputSubcontroller_PlaceBuilding& instance();

  std::string ControllerName() const override { return "InputSubcontroller_PlaceBuilding"; }
  bool AllowOverride() const override { return false; }
  void Init(InputController& router) override;
  bool CheckForInputStateBegan() override;
  bool CheckForInputStateEnded() override;
  void Update() override;

  bool IsDragging() const { return m_State == eState::Drag; }
  void SetIsDragging(bool dragging);
  BuildingHandler* SelectedBuilding() const;
  void SetSelectedBuilding(BuildingHandler* building);
  BuildingHandler* TouchedBuilding() const;
  void SetTouchedBuilding(BuildingHandler* building);
  bool LastValidPositionWasSet() const { return m_LastValidPosition.x != kUnset; }
  bool IsLastScreenPosSet() const { return m_LastDragScreenPos.x != kUnset; }

  // The building hit test: the nearest building under the point, or with `preferMoving` the one being placed
  // or the selected one when it is under the point too; true when one is found.
  bool CheckTouchBuildings(engine::Vec2 screenPos, bool preferMoving = false);
  // The advertising airship when it is under the point (the first thing a ray there meets), else null.
  AirShopForAD* CheckAirShip(engine::Vec2 screenPos);
  // The floating bubble part under the point, or null.
  engine::SceneObject* CheckTouchFeedbackBubble(engine::Vec2 screenPos);
  // The patrolling monster part under the point, or null.
  engine::SceneObject* CheckTouchPatrolMonster(engine::Vec2 screenPos);
  void DragBuilding();
  void DragCamera();
  // True once the finger rose far enough above where it went down before it went too far sideways.
  bool CheckForVerticalDrag(float threshold);
  // A new building of the list entry, taken into the city to be placed.
  void LoadBuildingPrefab(const Building& entry);

  PlaceBuildingEventHandler OnDragBuildingIntoWorldFrom2D;

 private:
  static constexpr float kUnset = std::numeric_limits<float>::lowest();

  InputSubcontroller_PlaceBuilding() = default;
  // The stage-local ground point under the pointer lifted by a quarter inch.
  bool LiftedStagePoint(engine::Vec3& point) const;
  bool HandleTap();
  bool TutorialLetsTapThrough(const BuildingHandler& building) const;
  // The first hit of a ray from the city camera through the point, on the layers of the mask.
  engine::SceneObject* HitAt(engine::Vec2 screenPos, uint32_t layerMask) const;
  // The drag of a list entry: once it rose out of the list, the entry's building is loaded.
  void DragFromList();

  eState m_State = eState::Idle;
  engine::Ref<ScrollviewContentItem_Building> m_SelectedBuildingMenuItem;
  engine::Ref<engine::ScrollRect> m_ScrollRect;
  engine::Vec2 m_LockedScrollPosition{0, 0};
  bool m_XDragExceeded = false;
  bool m_VerticalDragDetected = false;
  engine::Ref<BuildingHandler> m_TouchedBuilding;
  engine::Vec3 m_LastValidPosition{kUnset, kUnset, kUnset};
  engine::Vec2 m_screenOffset{0, 0};
  engine::Vec3 m_OriObjPos{0, 0, 0};
  engine::Vec3 m_OriHitPos{0, 0, 0};
  bool m_BuildingInRealDrag = false;
  engine::Vec2 m_LastDragScreenPos{kUnset, kUnset};
};
