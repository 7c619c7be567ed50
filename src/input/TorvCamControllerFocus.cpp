// The scripted moves of the city camera: the fly-in that starts a city visit, the focus on a spot, the
// sideways shift, and the file the camera is saved to when the player leaves the own city.

#include <cmath>
#include <cstring>
#include <memory>

#include "app/modes/Bootstrap.h"
#include "app/tutorial/TutorialManager.h"
#include "base/Files.h"
#include "base/Format.h"
#include "base/Utf.h"
#include "city/roads/SovoRoadManager.h"
#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/TweenRunner.h"
#include "foundation/ClientUtils.h"
#include "foundation/DebugUtils.h"
#include "foundation/UIUtility.h"
#include "input/TorvCamController.h"
#include "net/accounts/AccountManager.h"

namespace {

// Where the fly-in ends, from the middle of the city, and how far back along its view it starts.
constexpr engine::Vec3 kEntryOffset{21, 35, -30};
constexpr engine::Vec3 kEntryAngles{40, -40, 0};
constexpr float kEntryBackDistance = 50;
// The frames the entry waits for the town's roads before it centres on whatever it has (five seconds
// at 30 a second).
constexpr int kRoadWaitFrames = 150;
// The focus's height over the point and distance from the point above it; the tutorial step that shows
// the whole first street frames it from higher and nearer.
constexpr float kFocusHeight = 18;
constexpr float kFocusDistance = 18;
constexpr int kWideFocusStep = 410;
constexpr float kWideFocusHeight = 23.4f;
constexpr float kWideFocusDistance = 16.2f;
constexpr float kRadiansPerDegree = 3.14159265f / 180;

// The rotation a tween of the camera's world rotation takes, the short way round.
std::shared_ptr<engine::ValueTween<engine::Quat>> TurnTo(engine::SceneObject& object, engine::Quat end,
                                                         float duration) {
  engine::Ref<engine::SceneObject> ref(&object);
  auto tween = std::make_shared<engine::ValueTween<engine::Quat>>(
      [ref] { return ref->Rotation(); }, [ref](const engine::Quat& q) { ref->SetRotation(q); }, end,
      duration);
  tween->SetTarget(engine::Ref<engine::Trackable>(&object));
  object.GetScene().Tweens().Add(tween);
  return tween;
}

void AppendVarint(std::string& out, uint32_t value) {
  while (value >= 0x80) {
    out.push_back(static_cast<char>((value & 0x7f) | 0x80));
    value >>= 7;
  }
  out.push_back(static_cast<char>(value));
}

void AppendText(std::string& out, std::string_view utf8) {
  std::u16string units = base::Utf8ToUtf16(utf8);
  AppendVarint(out, static_cast<uint32_t>(units.size() * 2));
  for (char16_t unit : units) {
    out.push_back(static_cast<char>(unit & 0xff));
    out.push_back(static_cast<char>(unit >> 8));
  }
}

}  // namespace

void TorvCamController::OnFirstFrame() {
  if (Bootstrap::sCurrentMode == eGameMode::Building || Bootstrap::sCurrentMode == eGameMode::Visit)
    StartTask(CenterOnceTheRoadsAreKnown());
}

engine::Task TorvCamController::CenterOnceTheRoadsAreKnown() {
  // A new player's town reaches the client a few frames after the camera wakes (the first battle comes
  // before it): the middle of no roads would be the map's corner, out on the beach.
  for (int frame = 0; frame < kRoadWaitFrames && !SovoRoadManager::instance().HasRoadCells(); ++frame)
    co_await engine::NextFrame();
  SetCamToCenter();
}

void TorvCamController::SetCamToCenter() {
  const engine::Vec2 roads = SovoRoadManager::instance().MiddlePoint();
  engine::Vec3 middle{roads.x, 0, roads.y};
  engine::SceneObject& camera = CamTransform();
  engine::Vec3 target{middle.x + kEntryOffset.x, kEntryOffset.y, middle.z + kEntryOffset.z};
  camera.SetPosition(target);
  camera.SetLocalEulerAngles(kEntryAngles);
  camera.SetPosition(camera.Position() - camera.Forward() * kEntryBackDistance);
  camEntering = true;
  engine::Ref<TorvCamController> self(this);
  engine::MoveTo(camera, target, kEntrySeconds)->SetEase(engine::Ease::eOutCubic).OnComplete([self] {
    if (!self) return;
    self->camEntering = false;
    self->DropAllMotion();
    self->m_ShockApplied = false;
  });
}

void TorvCamController::StartAutoFocus(engine::Vec3 lookAt, std::function<void()> callback, float delay,
                                       float frameHeight) {
  engine::SceneObject& camera = CamTransform();
  engine::Vec3 c = camera.Position();
  m_InAutoMode = true;
  m_Arrive = false;
  m_FocusStartTime = GetTime().Now();
  m_FocusStartPos = c;
  m_FocusStartQ = camera.Rotation();
  m_FocusPos = lookAt;

  bool wide = TutorialManager::Instance()->CurStep() == kWideFocusStep;
  float h = wide ? kWideFocusHeight : kFocusHeight;
  float r = wide ? kWideFocusDistance : kFocusDistance;
  engine::Vec3 v = c - lookAt;
  // The point on the line towards the camera at height h (for a point on the ground); a camera at height 0
  // has no such point and is taken as it stands.
  engine::Vec3 a = c.y != 0 ? lookAt + v.Normalized() * (v.Magnitude() * h / c.y) : c;
  engine::Vec3 q{lookAt.x, h, lookAt.z};
  m_FocusFinalPos = q + (a - q).Normalized() * r;
  engine::Vec3 view = lookAt - m_FocusFinalPos;
  m_FocusFinalQ = view.SqrMagnitude() > 0 ? engine::Quat::LookRotation(view.Normalized()) : camera.Rotation();
  m_FocusCentre = lookAt;
  if (frameHeight != kFrameMiddle && view.SqrMagnitude() > 0) {
    // The camera keeps its turn and slides along its own up: by the point's distance times the tangent of
    // half the view's height for each half view the point is to stand off the middle.
    const float halfView = std::tan(GetFOV() * 0.5f * kRadiansPerDegree);
    const engine::Vec3 up = m_FocusFinalQ * engine::Vec3::Up();
    m_FocusFinalPos = m_FocusFinalPos - up * ((2 * frameHeight - 1) * view.Magnitude() * halfView);
    const engine::Vec3 forward = m_FocusFinalQ * engine::Vec3::Forward();
    if (forward.y < 0)
      m_FocusCentre = m_FocusFinalPos + forward * ((lookAt.y - m_FocusFinalPos.y) / forward.y);
  }

  UIUtility::EnableUIEvent(false);
  m_FocusCallback = std::move(callback);
  m_CallbackDelay = delay;
  m_EaseMode = eEaseMode::easeOut;

  engine::Ref<TorvCamController> self(this);
  auto sequence = engine::MakeSequence();
  sequence->Append(engine::MoveTo(camera, m_FocusFinalPos, kFocusSeconds));
  sequence->Join(TurnTo(camera, m_FocusFinalQ, kFocusSeconds));
  sequence->AppendCallback([self] {
    if (self) self->AutoFocusCallback();
  });
  sequence->SetTarget(engine::Ref<engine::Trackable>(&camera));
}

void TorvCamController::AutoFocusCallback() {
  m_Arrive = true;
  DropAllMotion();
  m_ShockApplied = false;
  m_CenteredWorldPos = m_FocusCentre;
  StartTask(WaitAndCall(m_CallbackDelay));
}

engine::Task TorvCamController::WaitAndCall(float delay) {
  co_await engine::Seconds(delay);
  if (m_FocusCallback) m_FocusCallback();
  UIUtility::EnableUIEvent(true);
  m_InAutoMode = false;
}

void TorvCamController::StartAutoShift(engine::Vec3 point) {
  m_InAutoMode = true;
  m_FocusPos = point;
  UIUtility::EnableUIEvent(false);
  engine::SceneObject& camera = CamTransform();
  engine::Ref<TorvCamController> self(this);
  engine::MoveTo(camera, camera.Position() + point - m_CenteredWorldPos, kShiftSeconds)->OnComplete([self] {
    if (self) self->AutoShiftCallback();
  });
}

void TorvCamController::AutoShiftCallback() {
  DropAllMotion();
  m_ShockApplied = false;
  m_CenteredWorldPos = m_FocusPos;
  UIUtility::EnableUIEvent(true);
  m_InAutoMode = false;
}

std::string TorvCamController::VectorText(engine::Vec3 v) {
  return base::Format("({0:F1}, {1:F1}, {2:F1})", v.x, v.y, v.z);
}

std::string TorvCamController::CamFileBytes(int32_t userId, engine::Vec3 position, engine::Vec3 euler) {
  std::string bytes;
  auto id = static_cast<uint32_t>(userId);
  for (int shift = 0; shift < 32; shift += 8)
    bytes.push_back(static_cast<char>((id >> shift) & 0xff));
  AppendText(bytes, VectorText(position));
  AppendText(bytes, VectorText(euler));
  return bytes;
}

void TorvCamController::SaveCamPos() {
  if (Bootstrap::sCurrentMode != eGameMode::Building || !TutorialManager::Instance()->AllFinished()) return;
  const engine::SceneObject& camera = CamTransform();
  std::string position = VectorText(camera.Position());
  std::string angles = VectorText(camera.EulerAngles());
  int32_t userId = AccountManager::instance().AccountInfo().mUId();
  try {
    base::WriteFileAtomic(Utils::SAVE_PATH() + m_CamFileName,
                          CamFileBytes(userId, camera.Position(), camera.EulerAngles()));
    DebugUtils::LogWithColor(base::Format("[S]CamP:{0}, CamR:{1}", position, angles),
                             engine::Color(0, 1, 0, 1));
  } catch (const base::FileError& error) {
    engine::LogError("{}", error.what());
  }
}
