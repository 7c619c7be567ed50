/*
 * Drives the tutorial's pointers in the city: an arrow that follows a building and a finger that
 * loops over the road cells, plus two small components that react to a panel opening and to an
 * unlock effect playing. The arrow is placed anew each late frame from its target. The finger runs
 * on tween callbacks, PressPhase leading to DragPhase and back, while OnLateFrame turns it towards
 * the camera; the two sides share m_InRotation. The current step comes from TutorialManager, which
 * must exist before the finger's phases run.
 */
#include "app/tutorial/TutorialPointers.h"

#include <cmath>

#include "app/archives/SovoAssetBundleType.h"
#include "app/tutorial/TutorialManager.h"
#include "city/buildings/BuildingHandler.h"
#include "city/buildings/BuildingHandlerManager.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/WorldRenderers.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/templates/Fields.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "foundation/UIUtility.h"
#include "ui/CanvasGroupRevealer.h"

TORV_COMPONENT(ScreenHandler_ArrowUI);
TORV_COMPONENT(ScreenHandler_BuildRoadFinger);
TORV_COMPONENT(RoadTutorialController);
TORV_COMPONENT(UnlockEffect);

namespace {

std::shared_ptr<engine::Sprite> TutorialSprite(const char* name) {
  return UIUtility::Sprite(name, static_cast<int>(SovoAssetBundleType::SpriteTutorial));
}

// Asked afresh in each phase, so a step change while the finger loops takes effect from the next
// phase on.
bool InRoadStep() {
  return TutorialManager::Instance()->CurStep() == ScreenHandler_BuildRoadFinger::kRoadStep;
}

}  // namespace

// --- the arrow over a building
// ------------------------------------------------------------------------------

void ScreenHandler_ArrowUI::Describe(engine::Fields& fields) {
  FloatUIHandler::Describe(fields);
  fields.Add("Arrow", Arrow);
}

void ScreenHandler_ArrowUI::OnCreate() {
  FloatUIHandler::OnCreate();
  // The rest point that Follow adds the bob to. Adding it to the current position instead would
  // let the arrow drift.
  if (Arrow) m_ArrowLocPos = Arrow->LocalPosition();
}

// Kinds not listed rely on their model height alone. A fire station of height 3 is lifted 2 + 1 x
// 3 = 5, an open dorm of that height 4.5 + 3 = 7.5.
float ScreenHandler_ArrowUI::ExtraHeight(eBuildingID id, eBuildingState state) {
  switch (id) {
    case eBuildingID::House:
    case eBuildingID::SupplyDepot:
      return 1.5f;
    case eBuildingID::FireStation:
    case eBuildingID::PoliceStation:
    case eBuildingID::GemFactory:
      return 2.0f;
    case eBuildingID::MonsterDorm:
      return state == eBuildingState::ReadyToNormal ? 1.0f : kOpenDormHeight;
    default:
      return 0;
  }
}

void ScreenHandler_ArrowUI::OnLateFrame() {
  Follow();
}

void ScreenHandler_ArrowUI::ShowScreen() {
  FloatUIHandler::ShowScreen();
  Follow();
}

// The base class's late frame runs first, so the lifted position set here has the last word. The
// call names FloatUIHandler because a plain OnLateFrame() would lead straight back here without
// end.
void ScreenHandler_ArrowUI::Follow() {
  FloatUIHandler::OnLateFrame();
  if (!m_TargetTransform || !m_UITransform) return;
  float lift = 0;
  // A target with no building handler keeps a lift of 0, so the arrow stands at the target's own
  // position.
  if (const BuildingHandler* building = m_TargetHandler.Get())
    lift = ExtraHeight(static_cast<eBuildingID>(building->BId()), building->BuildingState()) +
           kModelHeights * building->Height();
  m_UITransform->SetPosition(m_TargetTransform->Position() + engine::Vec3{0, lift, 0});
  if (Arrow) {
    // One full bob takes 2 pi / 6, about 1.05 s, and swings 0.8 to each side of the rest point.
    const float bob = std::sin(kBobSpeed * GetTime().Now()) * kBobHeight;
    Arrow->SetLocalPosition(m_ArrowLocPos + engine::Vec3{0, bob, 0});
  }
}

// --- the finger of the road tutorial
// ------------------------------------------------------------------------

void ScreenHandler_BuildRoadFinger::Describe(engine::Fields& fields) {
  FloatUIHandlerBase::Describe(fields);
  fields.Add("Root", Root).Add("m_FingerImage", m_FingerImage);
}

void ScreenHandler_BuildRoadFinger::OnCreate() {
  FloatUIHandlerBase::OnCreate();
  SetTargetTransform(Root.Get(), m_WorldSpaceUI);
  // The tilt the finger was made with; OnLateFrame puts it back while the camera's x is at or
  // below kLeanFromX.
  if (m_UITransform) m_LocRotZ = m_UITransform->LocalEulerAngles().z;
  ShowScreen();
}

void ScreenHandler_BuildRoadFinger::OnFirstFrame() {
  StartTask(FirstPress());
}

engine::Task ScreenHandler_BuildRoadFinger::FirstPress() {
  co_await engine::Seconds(kFirstPressDelay);
  PressPhase();
}

void ScreenHandler_BuildRoadFinger::ShowSprite(const char* name) {
  if (!m_FingerImage) return;
  if (auto sprite = TutorialSprite(name)) m_FingerImage->SetSprite(sprite);
}

// Outside the road step the finger holds wherever it already is. The end of the hold starts
// DragPhase, so a Root that is gone ends the loop here.
void ScreenHandler_BuildRoadFinger::PressPhase() {
  if (!Root) return;
  if (InRoadStep()) Root->SetPosition(kPressPoint);
  ShowSprite(kPressSprite);
  // During the hold OnLateFrame still turns Root to the camera but leaves the lean alone.
  m_InRotation = true;
  // A hold: the finger "moves" to where it already is.
  engine::LocalMoveTo(*Root, Root->LocalPosition(), kHoldTime)->OnComplete([this] { DragPhase(); });
}

void ScreenHandler_BuildRoadFinger::DragPhase() {
  if (!Root) return;
  const engine::Vec3 target = InRoadStep() ? kDragPoint : engine::Vec3{};
  ShowSprite(kDragSprite);
  ShowCircle();
  // The ring shows before the move and goes when the move starts. One round is 1 s of hold, 1.5 s
  // of delay and 3 s of drag, 5.5 s in all.
  engine::MoveTo(*Root, target, kDragTime)
      ->SetDelay(kDragDelay)
      .OnStart([this] { HideCircle(); })
      .OnComplete([this] { PressPhase(); });
  // Cleared as soon as the tween is set up, so the lean already applies during the delay.
  m_InRotation = false;
}

void ScreenHandler_BuildRoadFinger::MakeCircle() {
  engine::SceneObject& circle = GetScene().Create(kCircleName, &Object());
  circle.SetPosition(kCirclePoint);
  // A quarter turn about x lays the sprite flat on the ground.
  circle.SetRotation(engine::Quat::Euler(90, 0, 0));
  circle.AddComponent<engine::SpriteRenderer>().SetSprite(TutorialSprite(kCircleSprite));
  m_Circle = &circle;
}

// The ring is made on first use and then reused, hidden between rounds.
void ScreenHandler_BuildRoadFinger::ShowCircle() {
  if (!m_Circle) MakeCircle();
  if (InRoadStep()) m_Circle->SetPosition(kCircleRoadPoint);
  // The pulse loops without end, so the old one is killed before a new one starts, and the scale
  // goes back to 1 so that each pulse swings between 1 and 1.2.
  engine::KillTweens(*m_Circle);
  m_Circle->SetActive(true);
  m_Circle->SetLocalScale(engine::Vec3::One());
  engine::ScaleTo(*m_Circle, kCirclePulseScale, kCirclePulse)->SetLoops(-1, engine::LoopType::eYoyo);
}

void ScreenHandler_BuildRoadFinger::HideCircle() {
  if (!m_Circle) return;
  engine::KillTweens(*m_Circle);
  m_Circle->SetActive(false);
}

// The camera's height plays no part. From (30, 50, 40) the ground direction is (-0.6, 0, -0.8), so
// d is -0.8 and the lean (1 - 0.8) x 90 = 18 degrees; from straight along z it is 0, from straight
// along x 90.
float ScreenHandler_BuildRoadFinger::LeanAngle(engine::Vec3 cameraPosition) {
  const engine::Vec3 ground = engine::Vec3{-cameraPosition.x, 0, -cameraPosition.z}.Normalized();
  const float d = ground.z;  // (0, 0, 1) . ground
  return (1 - std::fabs(d)) * 90;
}

void ScreenHandler_BuildRoadFinger::OnLateFrame() {
  FloatUIHandlerBase::OnLateFrame();
  engine::Camera* camera = engine::Camera::Main();
  if (!m_TargetTransform || !camera || !Root) return;
  const engine::SceneObject& eye = camera->Object();
  Root->LookAt(eye.Position() + eye.Forward() * kLookAhead);
  if (m_InRotation || !m_UITransform) return;
  engine::Vec3 angles = m_UITransform->LocalEulerAngles();
  // Only z is replaced; the x and y angles stay as they were read.
  angles.z = eye.Position().x > kLeanFromX ? LeanAngle(eye.Position()) : m_LocRotZ;
  m_UITransform->SetLocalEulerAngles(angles);
}

void ScreenHandler_BuildRoadFinger::OnDestroy() {
  if (m_Circle) engine::Destroy(*m_Circle);
}

// --- the road panel of the road tutorial
// --------------------------------------------------------------------

void RoadTutorialController::Describe(engine::Fields& fields) {
  Component::Describe(fields);
  fields.Add("m_FinishRevealer", m_FinishRevealer);
}

void RoadTutorialController::OnCreate() {
  if (m_FinishRevealer) m_FinishRevealer->OnOpen.Add(this, &RoadTutorialController::OnFinishOpened);
}

// Undoes OnCreate's subscription, so that the finish panel cannot call a controller that is gone.
void RoadTutorialController::OnDestroy() {
  if (m_FinishRevealer) m_FinishRevealer->OnOpen.Remove(this, &RoadTutorialController::OnFinishOpened);
}

void RoadTutorialController::OnFinishOpened(CanvasGroupRevealer& revealer) {
  (void)revealer;
  // Hides the revealer on this component's own object, not the one passed in, which has just
  // opened.
  if (auto* own = GetComponent<CanvasGroupRevealer>()) own->HidePanel(false);
}

// --- the region unlock effect
// -------------------------------------------------------------------------------

void UnlockEffect::Describe(engine::Fields& fields) {
  Component::Describe(fields);
  fields.Add("Unlock", Unlock);
}

eTutorialBranch UnlockEffect::BranchOfCityHallLevel(int level) {
  switch (level) {
    case 2:
      return eTutorialBranch::BuildRoad;
    case 3:
      return eTutorialBranch::FireStation;
    case 4:
      return eTutorialBranch::PoliceStation;
    case 5:
      return eTutorialBranch::Hospital;
    case 6:
      return eTutorialBranch::University;
    default:
      return eTutorialBranch::Main;
  }
}

void UnlockEffect::OnFirstFrame() {
  StartTask(Run());
}

// Unlock is tested again after the wait because it may be cleared meanwhile, and the city hall
// level is read only then, so the branch fits the level at that moment.
engine::Task UnlockEffect::Run() {
  float waited = 0;
  if (Unlock) {
    co_await engine::Seconds(kBranchDelay);
    waited = kBranchDelay;
    if (Unlock) {
      const eTutorialBranch branch =
          BranchOfCityHallLevel(BuildingHandlerManager::instance().GetCityHallLevel());
      if (branch != eTutorialBranch::Main) TutorialManager::Instance()->TriggerBranch(branch);
    }
  }
  // Waits out the rest of the lifetime: 3 - 2.2 = 0.8 s after the branch check, or the full 3 s
  // when Unlock was clear from the start.
  co_await engine::Seconds(kLifetime - waited);
  engine::Destroy(Object());
}
