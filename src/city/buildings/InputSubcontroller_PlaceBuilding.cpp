#include "city/buildings/InputSubcontroller_PlaceBuilding.h"

#include "city/buildings/kinds/ResCollector.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>

#include "app/caches/SovoStage.h"
#include "app/modes/Bootstrap.h"
#include "app/tutorial/TutorialManager.h"
#include "city/ambience/PatrolHandler.h"
#include "city/buildings/BuildingHandler.h"
#include "city/buildings/BuildingHandlerManager.h"
#include "city/buildings/kinds/GemFactoryHandler.h"
#include "city/roads/SovoRoadEditor.h"
#include "city/screens/ScreenHandler_BottomMenuUI.h"
#include "city/screens/ScreenHandler_FeedbackUI.h"
#include "city/screens/ScreenHandler_MainUI.h"
#include "city/screens/ScrollviewContentItem_Building.h"
#include "city/screens/leftmenu/ScreenHandler_LeftMenuUI.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Screen.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ScrollRect.h"
#include "foundation/SovoLayerManager.h"
#include "input/InputController.h"
#include "input/TorvCamController.h"
#include "shop/adverts/AirShopForAD.h"
#include "ui/MenuManager.h"

namespace {

constexpr float kQuarterInch = 0.25f;
constexpr float kBuildingHeightWhileDragged = 0.05f;
constexpr int kMousePointerId = -1;  // the event system's pointer for the mouse
constexpr int kBuildingAncestors = 5;
// An upward drag out of the list: it must rise an eighth of an inch before it goes two inches sideways.
constexpr float kRiseThreshold = 0.5f;
constexpr float kSidewaysDragLimit = 8;
constexpr float kCentreRayLength = 500;
constexpr std::string_view kAirShipName = "airship_AD";

bool IsBuildingName(const engine::SceneObject& object) {
  return object.Name().rfind("Building", 0) == 0;
}

BuildingHandlerManager& Registry() {
  return BuildingHandlerManager::instance();
}

}  // namespace

InputSubcontroller_PlaceBuilding& InputSubcontroller_PlaceBuilding::instance() {
  static InputSubcontroller_PlaceBuilding handler;
  return handler;
}

void InputSubcontroller_PlaceBuilding::Init(InputController& router) {
  InputSubcontroller::Init(router);
  m_DragThreshold = engine::Screen::Dpi() * kQuarterInch;
  m_DragThresholdSqrd = m_DragThreshold * m_DragThreshold;
  m_screenOffset = engine::Vec2{0, engine::Screen::Dpi() * kQuarterInch};
}

BuildingHandler* InputSubcontroller_PlaceBuilding::SelectedBuilding() const {
  return Registry().SelectedBuilding();
}
void InputSubcontroller_PlaceBuilding::SetSelectedBuilding(BuildingHandler* building) {
  Registry().SetSelectedBuilding(building);
}
BuildingHandler* InputSubcontroller_PlaceBuilding::TouchedBuilding() const {
  return m_TouchedBuilding.Get();
}
void InputSubcontroller_PlaceBuilding::SetTouchedBuilding(BuildingHandler* building) {
  m_TouchedBuilding = building;
}

bool InputSubcontroller_PlaceBuilding::LiftedStagePoint(engine::Vec3& point) const {
  engine::Vec2 screen = ScreenPos1() + m_screenOffset;
  screen.y = std::min(screen.y, static_cast<float>(engine::Screen::Height()));
  engine::Vec3 ground;
  if (!GetWorldPosFromScreenPos(screen, ground)) return false;
  SovoStage* stage = SovoStage::Instance();
  point = stage ? stage->Object().InverseTransformPoint(ground) : ground;
  return true;
}

bool InputSubcontroller_PlaceBuilding::CheckForInputStateBegan() {
  BuildingHandlerManager& registry = Registry();
  if (Bootstrap::sCurrentMode == eGameMode::Visit || !registry.IsEstablishMode) return false;
  if (const SovoRoadEditor* roads = SovoRoadEditor::Instance(); roads && roads->IsInActiveMode())
    return false;
  // A camera flight holds the placement back, except the tutorial's own flight to the spot it waits for.
  if (m_CamController && m_CamController->IsAutoFocus() && !TutorialManager::Instance()->IsInWaitBuild())
    return false;

  bool result = false;
  const bool overUI = CheckIsPointerOverUI();
  if ((TouchDownBegan1() || TouchIsDown1()) && overUI) {
    if (engine::SceneObject* selected = engine::EventSystem::Selected()) {
      m_SelectedBuildingMenuItem = selected->GetComponent<ScrollviewContentItem_Building>();
      if (m_SelectedBuildingMenuItem) {
        m_ScrollRect = selected->GetComponentInParent<engine::ScrollRect>();
        // A building tapped before the press must not be dragged in place of the entry's.
        m_TouchedBuilding = nullptr;
        m_State = eState::Drag;
        result = true;
      }
    }
  } else if (TouchDownBegan1()) {
    CheckTouchBuildings(ScreenPos1(), true);
    BuildingHandler* touched = m_TouchedBuilding.Get();
    const bool placing = touched && registry.ToBeAddObj.Get() == &touched->Object();
    if (touched && (placing || touched == registry.SelectedBuilding())) {
      m_State = eState::Drag;
      m_BuildingInRealDrag = false;
      // The snap reads its point as the finger's cell, not the footprint's centre: a drag from the
      // building's own place must propose that place, or the building jumps a cell as the move starts.
      const engine::Vec3 own = touched->SnapPointOfOwnPlace();
      const engine::SceneObject* stage = touched->Object().Parent();
      m_OriObjPos = stage ? stage->TransformPoint(own) : own;
      if (!LiftedStagePoint(m_OriHitPos)) m_OriHitPos = engine::Vec3{0, 0, 0};
      result = true;
    }
  }
  if (!TouchClick1() || registry.ToBeAddObj || overUI) return result;
  return HandleTap() || result;
}

// While the tutorial runs, a tap on a building reaches it only where the step points at it (its arrow, or
// the popup already open on it). One whose construction is over may always be opened: a player who is
// ahead of the words goes on.
bool InputSubcontroller_PlaceBuilding::TutorialLetsTapThrough(const BuildingHandler& building) const {
  if (TutorialManager::Instance()->AllFinished()) return true;
  return building.ShowsTutorialArrow() || building.BuildingState() == eBuildingState::ReadyToNormal ||
         &building == Registry().SelectedBuilding();
}

bool InputSubcontroller_PlaceBuilding::HandleTap() {
  // A tap on the city while the side menu is open only closes the menu.
  if (ScreenHandler_LeftMenuUI::CloseOnCityTap()) return true;
  const engine::Vec2 tap = ScreenPos1();
  if (AirShopForAD* airship = CheckAirShip(tap)) {
    airship->ClickThis();
    return true;
  }
  if (engine::SceneObject* part = CheckTouchFeedbackBubble(tap)) {
    // The bubble's parts take the taps; the panel sits on their parent.
    engine::SceneObject& panel = part->Parent() ? *part->Parent() : *part;
    if (auto* bubble = panel.GetComponent<ScreenHandler_FeedbackUI>()) bubble->ClickIcon();
    return true;
  }
  if (!CheckTouchBuildings(tap)) {
    if (engine::SceneObject* monster = CheckTouchPatrolMonster(tap)) {
      for (engine::SceneObject* at = monster; at; at = at->Parent()) {
        if (auto* patrol = at->GetComponent<PatrolHandler>()) {
          patrol->OnClicked();
          break;
        }
      }
      return false;
    }
    if (Registry().SelectedBuilding()) Registry().SetSelectedBuilding(nullptr);
    return false;
  }
  BuildingHandler* touched = m_TouchedBuilding.Get();
  if (touched && !TutorialLetsTapThrough(*touched)) return false;
  // A collectable hall, factory or shrine collects, and is selected only when the store is still full.
  if (auto* collector = dynamic_cast<IResCollector*>(touched);
      collector && touched && touched->IsCollectable()) {
    collector->CollectRes();
    if (!collector->ExceedLimit()) return false;
  } else if (auto* factory = dynamic_cast<GemFactoryHandler*>(touched);
             factory && !touched->IsCollectable()) {
    // A gem factory with finished gems collects them all.
    const GemFactoryData* gems = factory->GemData();
    if (gems && gems->IsCollectable()) {
      factory->CollectAll();
      return false;
    }
  }
  Registry().SetSelectedBuilding(touched);
  return true;
}

bool InputSubcontroller_PlaceBuilding::CheckForInputStateEnded() {
  if (TouchIsDown1() || TouchDownBegan1()) return false;
  if (IsDragging()) SetIsDragging(false);
  return true;
}

void InputSubcontroller_PlaceBuilding::Update() {
  if (m_State != eState::Drag) return;
  DragBuilding();
  DragCamera();
}

void InputSubcontroller_PlaceBuilding::SetIsDragging(bool dragging) {
  if (dragging) {
    m_State = eState::Drag;
    return;
  }
  if (BuildingHandler* touched = m_TouchedBuilding.Get()) touched->EndMove();
  m_State = eState::Idle;
  m_SelectedBuildingMenuItem = nullptr;
  m_ScrollRect = nullptr;
  m_XDragExceeded = false;
  m_VerticalDragDetected = false;
  m_BuildingInRealDrag = false;
  m_TouchedBuilding = nullptr;
}

engine::SceneObject* InputSubcontroller_PlaceBuilding::HitAt(engine::Vec2 screenPos,
                                                             uint32_t layerMask) const {
  if (!m_CamController) return nullptr;
  const std::optional<engine::RaycastHit> hit = engine::Physics::Raycast(
      m_CamController->ScreenPointToRay(screenPos), engine::Physics::kInfinity, layerMask);
  return hit && hit->collider ? &hit->collider->Object() : nullptr;
}

AirShopForAD* InputSubcontroller_PlaceBuilding::CheckAirShip(engine::Vec2 screenPos) {
  engine::SceneObject* hit = HitAt(screenPos, engine::kAllLayers);
  return hit && hit->Name() == kAirShipName ? hit->GetComponent<AirShopForAD>() : nullptr;
}

engine::SceneObject* InputSubcontroller_PlaceBuilding::CheckTouchFeedbackBubble(engine::Vec2 screenPos) {
  return HitAt(screenPos, static_cast<uint32_t>(SovoLayerManager::Instance().OverlayUILayerMask()));
}

engine::SceneObject* InputSubcontroller_PlaceBuilding::CheckTouchPatrolMonster(engine::Vec2 screenPos) {
  return HitAt(screenPos, static_cast<uint32_t>(SovoLayerManager::Instance().UnitLayerMask()));
}

bool InputSubcontroller_PlaceBuilding::CheckTouchBuildings(engine::Vec2 screenPos, bool preferMoving) {
  m_TouchedBuilding = nullptr;
  if (!m_CamController) return false;
  const std::vector<engine::RaycastHit> hits =
      engine::Physics::RaycastAll(m_CamController->ScreenPointToRay(screenPos), engine::Physics::kInfinity,
                                  static_cast<uint32_t>(SovoLayerManager::Instance().BuildingLayerMask()));
  // For a press, the building being placed or the selected one wins over the nearest: dropped over another,
  // it is still the one the press means to drag off again. A tap takes the nearest.
  BuildingHandlerManager& registry = Registry();
  auto moving = [&registry, preferMoving](const BuildingHandler* handler) {
    return preferMoving && handler &&
           (registry.ToBeAddObj.Get() == &handler->Object() || handler == registry.SelectedBuilding());
  };
  BuildingHandler* winner = nullptr;
  float nearest = 0;
  for (const engine::RaycastHit& hit : hits) {
    if (!hit.collider) continue;
    engine::SceneObject* object = &hit.collider->Object();
    engine::SceneObject* building = IsBuildingName(*object) ? object : nullptr;
    for (int i = 0; !building && object->Parent() && i < kBuildingAncestors; ++i) {
      object = object->Parent();
      if (IsBuildingName(*object)) building = object;
    }
    if (!building) {
      engine::LogError("CheckTouchBuilding: hit gameobject is not a proper Building.{}",
                       hit.collider->Object().Name());
      continue;
    }
    BuildingHandler* handler = building->GetComponent<BuildingHandler>();
    if (!handler || (winner && moving(winner) && !moving(handler))) continue;
    if (!winner || hit.distance < nearest || (moving(handler) && !moving(winner))) {
      winner = handler;
      nearest = hit.distance;
    }
  }
  // While the build list or the road bar is open, only a building waiting to be unveiled can be touched.
  if (auto* menu = MenuManagerTorv::Instance()->FindMenu<ScreenHandler_BottomMenuUI>();
      winner && menu && menu->UIEnabled() && menu->IsBuildUIOpen() &&
      winner->BuildingState() != eBuildingState::ReadyToNormal)
    winner = nullptr;
  m_TouchedBuilding = winner;
  return winner != nullptr;
}

void InputSubcontroller_PlaceBuilding::DragBuilding() {
  // The frame of the release still carries the pointer's last position: a building already on the move
  // follows it there, or a move and a release in one frame would leave it one step short.
  const bool released = !TouchIsDown1() && TouchDownEnd1();
  if (!TouchIsDown1() && !released) return;
  if (m_SelectedBuildingMenuItem && !released) DragFromList();
  BuildingHandler* touched = m_TouchedBuilding.Get();
  if (!touched || (released && !m_BuildingInRealDrag)) return;
  engine::Vec3 hit;
  if (LiftedStagePoint(hit)) {
    engine::Vec3 delta = hit - m_OriHitPos;
    if (!m_BuildingInRealDrag) {
      const float shorter = static_cast<float>(std::min(touched->Size().x, touched->Size().y));
      if (std::sqrt(delta.x * delta.x + delta.y * delta.y + delta.z * delta.z) > shorter / 3) {
        touched->StartMove(hit);
        m_BuildingInRealDrag = true;
      }
    } else {
      delta.y = 0;
      touched->MoveTo(m_OriObjPos, hit, delta);
    }
  }
  engine::Vec3 at = touched->Object().Position();
  at.y = kBuildingHeightWhileDragged;
  touched->Object().SetPosition(at);
}

bool InputSubcontroller_PlaceBuilding::CheckForVerticalDrag(float threshold) {
  const engine::Vec2 moved = ScreenPos1() - DownScreenPos1();
  if (std::abs(moved.x) > kSidewaysDragLimit * m_DragThreshold) m_XDragExceeded = true;
  if (m_XDragExceeded || moved.y <= threshold * m_DragThreshold) return false;
  m_VerticalDragDetected = true;
  if (m_ScrollRect) m_LockedScrollPosition = m_ScrollRect->NormalizedPosition();
  return true;
}

void InputSubcontroller_PlaceBuilding::DragFromList() {
  if (!m_VerticalDragDetected) {
    CheckForVerticalDrag(kRiseThreshold);
    return;
  }
  if (m_ScrollRect) m_ScrollRect->SetNormalizedPosition(m_LockedScrollPosition);
  const std::shared_ptr<Building>& entry = m_SelectedBuildingMenuItem->ContentItem();
  BuildingHandlerManager& registry = Registry();
  // An established building still waiting for its uid holds the placement slot.
  if (m_TouchedBuilding || !entry || registry.LoadingCache || registry.IsWaitingForEstablish()) return;
  if (entry->IsAvailable() != Building::eAvailable) return;
  LoadBuildingPrefab(*entry);
  if (!OnDragBuildingIntoWorldFrom2D.Empty()) OnDragBuildingIntoWorldFrom2D.Raise();
}

void InputSubcontroller_PlaceBuilding::LoadBuildingPrefab(const Building& entry) {
  if (m_CamController &&
      !engine::Physics::Raycast(m_CamController->ScreenPointToRay(ScreenPos1()), engine::Physics::kInfinity,
                                static_cast<uint32_t>(SovoLayerManager::Instance().CityLayerMask())))
    engine::LogError("Can't hit city layer!!!");
  auto* menu = MenuManagerTorv::Instance()->FindMenu<ScreenHandler_BottomMenuUI>();
  if (!menu || !menu->UIEnabled()) return;
  BuildingHandler* building = menu->GetBuildingHandler(entry.BId());
  if (!building) return;
  m_TouchedBuilding = building;
  m_LastValidPosition = engine::Vec3{kUnset, kUnset, kUnset};
  BuildingHandlerManager& registry = Registry();
  registry.SetSelectedBuilding(building);
  registry.ToBeAddObj = &building->Object();
  // The new building starts on the whole-numbered ground point under the middle of the view.
  if (m_CamController) {
    engine::SceneObject& eye = m_CamController->Cam().Object();
    if (auto hit = engine::Physics::Raycast(engine::Ray{eye.Position(), eye.Forward()}, kCentreRayLength)) {
      building->Object().SetPosition(
          {std::trunc(hit->point.x), kBuildingHeightWhileDragged, std::trunc(hit->point.z)});
    }
  }
  // The grab origin is the building's own spot, so that it comes under the finger as the drag goes on.
  m_OriObjPos = building->Object().Position();
  m_OriHitPos = m_OriObjPos;
  menu->ConcealBuildingList();
  // The finger now carries the building: the list's scroll view and the card let go of it. A mouse's press
  // has no touch id; the event system knows it as the mouse pointer.
  engine::EventSystem::ReleasePointer(TouchId1() != InputController::kNoTouch ? TouchId1() : kMousePointerId);
  if (auto* main = MenuManagerTorv::Instance()->FindMenu<ScreenHandler_MainUI>()) main->HideScreen();
}

void InputSubcontroller_PlaceBuilding::DragCamera() {
  const engine::Vec2 pos = ScreenPos1();
  const engine::Vec2 move = ScreenPosDelta1();
  const float width = static_cast<float>(engine::Screen::Width());
  const float height = static_cast<float>(engine::Screen::Height());
  const bool horizontal = (pos.x < DRAG_BORDER_X * width && move.x < -0.5f) ||
                          (pos.x > (1 - DRAG_BORDER_X) * width && move.x > 0.5f);
  const bool vertical = (pos.y < DRAG_BORDER_Y * height && move.y < -0.25f) ||
                        (pos.y > (1 - DRAG_BORDER_Y) * height && move.y > 0.5f);
  if ((horizontal || vertical) && IsLastScreenPosSet() && m_CamController) {
    engine::Vec3 now, last;
    if (GetWorldPosFromScreenPos(pos, now) && GetWorldPosFromScreenPos(m_LastDragScreenPos, last))
      m_CamController->PanCameraBy(now.x - last.x, now.z - last.z);
  }
  m_LastDragScreenPos = pos;
}
