/*
 * Turns the first touch into road edits, choosing the action by the editor's mode. A touch is
 * claimed only if it starts on something the mode can work with, and is released when the finger
 * lifts or the mode ends. Update then either feeds finger positions to the editor as a drawn path
 * or, on a tap, passes it the road that a ray from the camera hits. The grid overlay is shown when
 * a drawing starts and hidden when the finger lifts.
 */
#include "city/roads/InputSubcontroller_Road.h"

#include "app/caches/SovoStage.h"
#include "city/roads/GridManager.h"
#include "city/roads/SovoRoadEditor.h"
#include "engine/graphics/Camera.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "foundation/SovoLayerManager.h"

namespace {

SovoRoadEditor* Editor() {
  return SovoRoadEditor::Instance();
}

}  // namespace

InputSubcontroller_Road& InputSubcontroller_Road::instance() {
  static InputSubcontroller_Road handler;
  return handler;
}

void InputSubcontroller_Road::Init(InputController& router) {
  InputSubcontroller::Init(router);
  mCamera = engine::Camera::Main();
  mIsDragging = false;
}

engine::Camera* InputSubcontroller_Road::Camera() const {
  // The stored camera may have gone since Init, so the current main camera stands in; the result
  // can still be null.
  if (mCamera) return mCamera.Get();
  return engine::Camera::Main();
}

bool InputSubcontroller_Road::ScreenPosContainsRoad(engine::Vec2 screenPos) const {
  engine::Camera* camera = Camera();
  if (!camera) return false;
  return engine::Physics::Raycast(camera->ScreenPointToRay(engine::Vec3{screenPos.x, screenPos.y, 0}),
                                  engine::Physics::kInfinity,
                                  uint32_t(SovoLayerManager::Instance().RoadLayerMask()))
      .has_value();
}

bool InputSubcontroller_Road::CheckForInputStateBegan() {
  SovoRoadEditor* editor = Editor();
  if (!editor || !TouchDownBegan1() || CheckIsPointerOverUI()) return false;
  bool claimed = false;
  // Building starts from a position the editor accepts, while upgrading and demolishing need an
  // existing road under the finger.
  if (editor->IsBuildMode()) {
    claimed = editor->IsValidDrawPos(ScreenPos1());
  } else if (editor->IsUpgradeMode() || editor->IsDemolishMode()) {
    claimed = ScreenPosContainsRoad(ScreenPos1());
  }
  if (claimed) mIsDragging = true;
  return claimed;
}

bool InputSubcontroller_Road::CheckForInputStateEnded() {
  const SovoRoadEditor* editor = Editor();
  if (editor && editor->IsInActiveMode() && (TouchIsDown1() || TouchDownBegan1())) return false;
  mIsDragging = false;
  return true;
}

void InputSubcontroller_Road::Update() {
  SovoRoadEditor* editor = Editor();
  if (!editor) return;
  if (editor->IsBuildMode()) {
    BuildRoad();
  } else if (editor->IsDemolishMode()) {
    SelectLine(false);
  } else if (editor->IsUpgradeMode()) {
    SelectLine(true);
  }
}

void InputSubcontroller_Road::BuildRoad() {
  SovoRoadEditor* editor = Editor();
  GridManager& grid = GridManager::instance();
  if (TouchIsDown1()) {
    engine::Camera* camera = Camera();
    if (!camera) return;
    const std::optional<engine::RaycastHit> hit = engine::Physics::Raycast(
        camera->ScreenPointToRay(engine::Vec3{ScreenPos1().x, ScreenPos1().y, 0}), engine::Physics::kInfinity,
        uint32_t(SovoLayerManager::Instance().CityLayerMask()));
    // A ray that misses the city layer adds no point, and the drawing stays open until the finger
    // lifts.
    if (!hit) return;
    SovoStage* stage = SovoStage::Instance();
    engine::SceneObject* root = stage ? stage->StageTransform() : nullptr;
    const engine::Vec3 local = root ? root->InverseTransformPoint(hit->point) : hit->point;
    if (!editor->InRoadDrawing()) {
      // Cells are one unit wide in stage space, so a local point (12.7, 0, 5.2) lies in cell (12,
      // 5).
      const Point cell{int32_t(local.x), int32_t(local.z)};
      grid.setVisible(true);
      grid.SetCenterPos(cell.mPosX, cell.mPosY);
      editor->StartDrawRoad(cell);
    }
    // Also runs on the frame that starts the drawing, so the path includes the first touched
    // point.
    editor->SetDrawRoadLocPos(local);
  } else if (TouchDownEnd1()) {
    // The drawing reaches where the finger was lifted before its price is checked, and stops there.
    editor->FlushDrawPath();
    editor->EndDrawRoad();
    grid.setVisible(false);
  }
}

void InputSubcontroller_Road::SelectLine(bool upgrade) {
  if (!TouchDownEnd1()) return;
  GridManager::instance().setVisible(false);
  // A finger that moved further than the limit was dragging, so lifting it must not change the
  // road beneath.
  if (ScreenPosDelta1().Magnitude() > kTapMoveLimit) return;
  engine::Camera* camera = Camera();
  if (!camera) return;
  const std::optional<engine::RaycastHit> hit = engine::Physics::Raycast(
      camera->ScreenPointToRay(engine::Vec3{ScreenPos1().x, ScreenPos1().y, 0}), engine::Physics::kInfinity,
      uint32_t(SovoLayerManager::Instance().RoadLayerMask()));
  if (!hit || !hit->collider) return;
  engine::SceneObject& object = hit->collider->Object();
  const engine::Vec3 at = object.Position();
  // Where the road was hit, relative to its object on the ground plane: a hit at x 12.7 on an
  // object at x 12 gives 0.7. Height is dropped.
  const engine::Vec2 rPos{hit->point.x - at.x, hit->point.z - at.z};
  if (upgrade) {
    // The editor is used without a null test because Update returns early when there is none.
    Editor()->UpgradeRoads(object, rPos);
  } else {
    Editor()->RemoveRoads(object, rPos);
  }
}
