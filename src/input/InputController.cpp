/*
 * Turns raw mouse and touch input into one pointer state and hands it to a single gesture handler
 * per frame. A frame applies the requested control mode, which picks a list of handlers, rebuilds
 * the pointer state, lets a handler claim the input, then updates the holder and frees it once its
 * gesture ends. Handlers read that state back through the router, so it must be rebuilt before
 * they are asked. One-frame flags are cleared at each rebuild, while press times, down positions
 * and hold states carry over.
 */
#include "input/InputController.h"

#include <cmath>
#include <string>

#include "app/modes/Bootstrap.h"
#include "battle/camera/InputSubcontroller_ATBattleCamera.h"
#include "battle/control/input/InputSubcontroller_ATBBuildingSelect.h"
#include "battle/control/input/InputSubcontroller_ATBMonsterSelect.h"
#include "battle/control/input/InputSubcontroller_ATBSpotSelect.h"
#include "battle/control/input/InputSubcontroller_BattleCamera.h"
#include "battle/control/input/InputSubcontroller_BattleMonster.h"
#include "battle/control/input/InputSubcontroller_SpawnPoint.h"
#include "city/buildings/InputSubcontroller_PlaceBuilding.h"
#include "city/roads/InputSubcontroller_Road.h"
#include "city/scene/CityObjManager.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Screen.h"
#include "engine/input/Input.h"
#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "engine/ui/EventSystem.h"
#include "input/InputSubcontroller_Camera.h"

namespace {

// Both ends of the range can be drawn, so a press id is never 0, the value that a release writes
// back.
constexpr int32_t kFirstPressId = 1;
constexpr int32_t kLastPressId = 2147483646;

std::string ModeText(eControlMode mode) {
  std::string_view name = base::EnumName(mode);
  return name.empty() ? std::to_string(static_cast<int32_t>(mode)) : std::string(name);
}

engine::Vec2 ToVec2(glm::vec2 v) {
  return {v.x, v.y};
}

}  // namespace

// A router that already has a list sees two equal modes after this and keeps its list until
// another mode is requested.
void InputController::ResetModes() {
  s_NextControlMode = eControlMode::eNone;
  m_ControlMode = eControlMode::eNone;
}

// Handlers are bound before the first frame applies a list, because InitCamera uses the camera
// controller that Init binds. The lists point to shared objects and own nothing.
void InputController::OnCreate() {
  m_CameraSubcontroller = &InputSubcontroller_Camera::instance();
  m_CameraSubcontroller->Init(*this);
  InputSubcontroller_PlaceBuilding& placement = InputSubcontroller_PlaceBuilding::instance();
  placement.Init(*this);
  InputSubcontroller_Road& roads = InputSubcontroller_Road::instance();
  roads.Init(*this);
  InputSubcontroller_BattleCamera& freeBattleCamera = InputSubcontroller_BattleCamera::instance();
  freeBattleCamera.Init(*this);
  InputSubcontroller_BattleMonster& battleMonster = InputSubcontroller_BattleMonster::instance();
  battleMonster.Init(*this);
  InputSubcontroller_SpawnPoint& spawnPoint = InputSubcontroller_SpawnPoint::instance();
  spawnPoint.Init(*this);
  InputSubcontroller_ATBMonsterSelect& monster = InputSubcontroller_ATBMonsterSelect::instance();
  monster.Init(*this);
  InputSubcontroller_ATBSpotSelect& spot = InputSubcontroller_ATBSpotSelect::instance();
  spot.Init(*this);
  InputSubcontroller_ATBBuildingSelect& building = InputSubcontroller_ATBBuildingSelect::instance();
  building.Init(*this);
  InputSubcontroller_ATBattleCamera& battleCamera = InputSubcontroller_ATBattleCamera::instance();
  battleCamera.Init(*this);

  // Claim order: the handlers before the camera may take a camera gesture over.
  m_DefaultControls = {&roads, &placement, m_CameraSubcontroller};
  // The free-moving battle and its spawn-point choice: no game mode asks for them; battles use the
  // active-time set.
  m_BattleControls = {&battleMonster, &freeBattleCamera};
  m_PreBattleControls = {&spawnPoint, m_CameraSubcontroller};
  m_ATBattleControls = {&spot, &monster, &building, &battleCamera};
}

// The claim comes before the drive, so a handler gets its first Update and its first end test in
// the frame in which it claims the input.
void InputController::OnFrame() {
  UpdateToNextControlMode();
  UpdateAbstractInput();
  CheckForInputStateBegan();
  DriveActiveSubcontroller();
  CheckMapInfoKey();
}

const std::vector<InputSubcontroller*>* InputController::ControlsFor(eControlMode mode) const {
  switch (mode) {
    case eControlMode::eBuilding:
      return &m_DefaultControls;
    case eControlMode::eBattle:
      return &m_BattleControls;
    case eControlMode::ePreBattle:
      return &m_PreBattleControls;
    case eControlMode::eATBattle:
      return &m_ATBattleControls;
    default:
      return nullptr;
  }
}

void InputController::UpdateToNextControlMode() {
  // The mode is class-wide and the list is this router's, so a fresh scene's router applies its list once
  // even when the mode did not change.
  if (m_ControlMode == s_NextControlMode && m_ActiveControls) return;
  const std::vector<InputSubcontroller*>* controls = ControlsFor(s_NextControlMode);
  // An unknown mode leaves the former list in use but is still recorded below as current, so its
  // error is logged once. While no list has been applied, the early return does not hold and every
  // frame logs again.
  if (!controls) {
    engine::LogError("Unknown eControlMode: {}", ModeText(s_NextControlMode));
  } else {
    ApplyControls(controls);
  }
  if (!m_ActiveControls) {
    engine::LogWarning(
        "Control mode is set to a null control set. Perhaps the control set was not initialized yet via "
        "Awake().");
  }
  m_ControlMode = s_NextControlMode;
}

// The current holder is not touched here: a handler of the former list keeps the input until its
// gesture ends or, if it allows override, until a member of the new list claims it.
void InputController::ApplyControls(const std::vector<InputSubcontroller*>* controls) {
  m_ActiveControls = controls;
  int cameras = 0;
  for (InputSubcontroller* member : *controls) {
    auto* camera = dynamic_cast<InputSubcontroller_Camera*>(member);
    if (!camera) continue;
    camera->InitCamera();
    if (++cameras == 2) {
      engine::LogError(
          "More than 1 camera controller in active control set. This might cause conflicting cam "
          "controls!");
      break;
    }
  }
}

void InputController::BeginPress(int32_t& uid, float& time, float& dragged, bool& holdFailed, bool& began,
                                 float now) {
  began = true;
  uid = std::uniform_int_distribution<int32_t>(kFirstPressId, kLastPressId)(m_PressIds);
  time = now;
  dragged = 0;
  holdFailed = false;
}

// During the first 0.26 seconds movement can fail the hold, and the failure sticks until
// BeginPress clears it. After that time a press that has not failed becomes a hold, which later
// movement does not cancel. The test on pressTime leaves out a pointer that was never pressed.
void InputController::CheckHold(bool held, bool& holding, bool& holdBegan, bool& holdFailed, float pressTime,
                                float dragged, float now) const {
  if (!held || holding || holdFailed || !(pressTime > 0)) return;
  if (now - pressTime < kHoldSeconds) {
    // At 160 dots per inch the limit is 160 * 0.25 = 40 pixels, compared as 1600 because dragged
    // adds up squared steps.
    float limit = engine::Screen::Dpi() * kTapDistanceInches;
    if (dragged > limit * limit) holdFailed = true;
  } else {
    holdBegan = true;
    holding = true;
  }
}

void InputController::UpdateAbstractInput() {
  using engine::Input;
  using engine::TouchPhase;
  const engine::Time& time = GetTime();
  float now = time.UnscaledNow();

  m_TouchDownBegan1 = m_TouchDownBegan2 = false;
  m_TouchIsDown1 = m_TouchIsDown2 = false;
  m_TouchDownEnd1 = m_TouchDownEnd2 = false;
  m_TouchClick1 = m_TouchClick2 = false;
  m_TouchDoubleClick1 = false;
  m_TouchAndHoldBegan1 = m_TouchAndHoldBegan2 = false;
  m_TouchId1 = m_TouchId2 = kNoTouch;

  engine::Vec2 mouse = ToVec2(Input::MousePosition());
  engine::Vec3 mouse3{mouse.x, mouse.y, 0};
  m_ScreenPos1 = m_ScreenPos2 = mouse;
  // A stored position of zero counts as no earlier position, so the first frame reports no
  // movement instead of a jump from the corner.
  engine::Vec3 mouseDelta =
      m_LastMousePos == engine::Vec3::Zero() ? engine::Vec3::Zero() : mouse3 - m_LastMousePos;
  m_ScreenPosDelta1 = m_ScreenPosDelta2 = {mouseDelta.x, mouseDelta.y};
  m_LastMousePos = mouse3;

  // The input layer gathers a finger's movement over one frame, so its movement time is the frame's real
  // length, and the delta is put in scaled time as the gesture code expects.
  const std::vector<engine::Touch>& touches = Input::Touches();
  float unscaled = time.UnscaledDeltaTime();
  auto touchDelta = [&](const engine::Touch& touch) {
    // A frame of no length would divide by zero. Otherwise, at half time scale, a step of 8 pixels
    // becomes 8 * 0.5 = 4.
    if (unscaled == 0) return engine::Vec2{};
    return ToVec2(touch.deltaPosition) * (time.DeltaTime() / unscaled);
  };
  const engine::Touch* touch0 = touches.size() > 0 ? &touches[0] : nullptr;
  const engine::Touch* touch1 = touches.size() > 1 ? &touches[1] : nullptr;
  if (touch0) {
    m_ScreenPos1 = ToVec2(touch0->position);
    m_TouchId1 = touch0->fingerId;
    m_ScreenPosDelta1 = touchDelta(*touch0);
  }
  if (touch1) {
    m_ScreenPos2 = ToVec2(touch1->position);
    m_TouchId2 = touch1->fingerId;
    m_ScreenPosDelta2 = touchDelta(*touch1);
  }

  // At most one pointer goes down a frame, the second first.
  if (Input::GetMouseButtonDown(1) || (touches.size() == 2 && touch1->phase == TouchPhase::eBegan)) {
    // Both down positions are renewed, so two-finger tests measure each finger from the moment the
    // second lands. For the right button they are equal, which is how the camera handler tells a
    // mouse from fingers.
    m_DownScreenPos1 = m_DownScreenPos2 = mouse;
    if (touches.size() == 2) {
      m_DownScreenPos1 = ToVec2(touch0->position);
      m_DownScreenPos2 = ToVec2(touch1->position);
    }
    BeginPress(m_TouchDownBeganUID2, m_TouchDownBeganTime2, m_TouchDistanceDraggedSqrd2,
               m_TouchAndHoldCheckFailed2, m_TouchDownBegan2, now);
    m_TouchDownBeganFrame2 = time.FrameCount();
  } else if (Input::GetMouseButtonDown(0) || (touches.size() == 1 && touch0->phase == TouchPhase::eBegan)) {
    m_DownScreenPos1 = touches.size() == 1 ? ToVec2(touch0->position) : mouse;
    BeginPress(m_TouchDownBeganUID1, m_TouchDownBeganTime1, m_TouchDistanceDraggedSqrd1,
               m_TouchAndHoldCheckFailed1, m_TouchDownBegan1, now);
    m_TouchDownBeganFrame1 = time.FrameCount();
    // Tested once, where the press went down, and kept until release, so sliding off the UI does
    // not change whose tap it is.
    m_PressOnUI1 = !engine::EventSystem::RaycastAll(m_DownScreenPos1).empty();
  }

  // A touch in its first frame has begun but is not yet held, so handlers that care about that
  // frame also test TouchDownBegan1 or TouchDownBegan2.
  auto heldTouch = [](const engine::Touch* touch) {
    return touch && (touch->phase == TouchPhase::eMoved || touch->phase == TouchPhase::eStationary);
  };
  m_TouchIsDown1 = Input::GetMouseButton(0) || heldTouch(touch0);
  m_TouchIsDown2 = Input::GetMouseButton(1) || heldTouch(touch1);

  // The sum follows the path of the press, not its net displacement.
  if (m_TouchIsDown1) m_TouchDistanceDraggedSqrd1 += m_ScreenPosDelta1.SqrMagnitude();
  if (m_TouchIsDown2) m_TouchDistanceDraggedSqrd2 += m_ScreenPosDelta2.SqrMagnitude();

  CheckHold(m_TouchIsDown1, m_TouchAndHold1, m_TouchAndHoldBegan1, m_TouchAndHoldCheckFailed1,
            m_TouchDownBeganTime1, m_TouchDistanceDraggedSqrd1, now);
  CheckHold(m_TouchIsDown2, m_TouchAndHold2, m_TouchAndHoldBegan2, m_TouchAndHoldCheckFailed2,
            m_TouchDownBeganTime2, m_TouchDistanceDraggedSqrd2, now);

  float tapDistance = engine::Screen::Dpi() * kTapDistanceInches;
  // A press begun at 5.0 seconds in frame 10 and released at 5.5 in frame 11 is quick by its frame
  // count, although 0.5 exceeds 0.25.
  auto quickPress = [&](float beganTime, int64_t beganFrame) {
    if (!(beganTime > 0)) return false;
    return now - beganTime < kTapSeconds || time.FrameCount() - beganFrame <= 1;
  };
  if (Input::GetMouseButtonUp(0) || (touch0 && touch0->phase == TouchPhase::eEnded)) {
    m_TouchDownEnd1 = true;
    m_TouchDownBeganUID1 = 0;
    m_TouchAndHold1 = false;
    bool quick = quickPress(m_TouchDownBeganTime1, m_TouchDownBeganFrame1);
    // Unlike the hold test, this takes the straight distance from press to release, so a finger
    // that wanders and returns can still tap.
    if (quick && (m_ScreenPos1 - m_DownScreenPos1).Magnitude() < tapDistance) {
      // The gap runs from release to release. Releases in the world at 1.00, 1.20 and 1.40 seconds
      // give a tap and then two double taps, since a double tap stores its time too.
      if (!m_PressOnUI1 && now - m_LastTouchClickTime1 < kTapSeconds) {
        m_TouchDoubleClick1 = true;
      } else {
        m_TouchClick1 = true;
      }
      // A tap on a button or on the words of a dialogue is no half of a double tap on the town: the town's
      // next tap, however soon, is a tap.
      m_LastTouchClickTime1 = m_PressOnUI1 ? kNever : now;
    }
  }
  if (Input::GetMouseButtonUp(1) || (touch1 && touch1->phase == TouchPhase::eEnded)) {
    m_TouchDownEnd2 = true;
    m_TouchDownBeganUID2 = 0;
    m_TouchAndHold2 = false;
    if (quickPress(m_TouchDownBeganTime2, m_TouchDownBeganFrame2)) m_TouchClick2 = true;
  }

  m_ScrollDelta = ToVec2(Input::MouseScrollDelta());
}

void InputController::CheckForInputStateBegan() {
  if (!m_ActiveControls) return;
  if (m_ActiveSubcontroller && !m_ActiveSubcontroller->AllowOverride()) {
    // The answer is dropped but the side effects count: the camera handler's version, for one,
    // sets its zoom and rotation flags.
    m_ActiveSubcontroller->CheckForInputStateBegan();  // It keeps the input whatever it answers.
    return;
  }
  // Asking stops at the first claim, so list order is priority. If no member claims, a holder that
  // allows override keeps the input.
  for (InputSubcontroller* member : *m_ActiveControls) {
    if (member->CheckForInputStateBegan()) {
      m_ActiveSubcontroller = member;
      return;
    }
  }
}

void InputController::DriveActiveSubcontroller() {
  if (!m_ActiveSubcontroller) return;
  // Update runs before the end test, so the holder still handles the frame of the release.
  m_ActiveSubcontroller->Update();
  if (m_ActiveSubcontroller->CheckForInputStateEnded()) m_ActiveSubcontroller = nullptr;
}

void InputController::CheckMapInfoKey() {
  if (Bootstrap::sCurrentMode != eGameMode::Building) return;
  if (!engine::Input::GetKey(engine::Key::eLeftControl) || !engine::Input::GetKeyDown(engine::Key::eM))
    return;
  CityObjManager::Instance().ShowMapInfo();
}

TORV_COMPONENT(InputController);
