/*
 * Flies the airship frame by frame towards nextPos and opens the offer screen when it is tapped.
 * StartMove sets the rectangle and turns the flight on; OnFrame then steers, moves and asks
 * MoveToNext for another waypoint. MoveOut reuses the same flight with EndPoint as the target, and
 * isMoveOut makes the arrival destroy the object.
 */
#include "shop/adverts/AirShopForAD.h"

#include <algorithm>

#include "app/sound/SovoSound.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/services/Config.h"
#include "engine/services/Services.h"
#include "engine/services/Store.h"
#include "engine/services/WallClock.h"
#include "engine/templates/Fields.h"
#include "shop/adverts/ScreenHandler_FreeDiamond.h"
#include "shop/store/ShopManager.h"
#include "ui/MenuManager.h"

TORV_COMPONENT(AirShopForAD);

namespace {

// How long a leaving airship may take to reach its end point before it is gone anyway.
constexpr float kMoveOutSeconds = 99;
// Within this squared distance a waypoint counts as reached.
constexpr float kReachedSqr = 1;

}  // namespace

void AirShopForAD::Describe(engine::Fields& fields) {
  fields.Add("Height", Height).Add("MoveSpeed", MoveSpeed).Add("RotSpeed", RotSpeed);
  fields.Add("UpdateRange", UpdateRange).Add("rangeMin", rangeMin).Add("rangeMax", rangeMax);
  fields.Add("nextPos", nextPos).Add("moving", moving).Add("updateTime", updateTime).Add("curTime", curTime);
  fields.Add("EndPoint", EndPoint).Add("isMoveOut", isMoveOut).Add("GameID_Android", GameID_Android);
}

void AirShopForAD::OnCreate() {
  m_Random.seed(static_cast<uint32_t>(engine::WallClock::NowMilliseconds()));
  // An identifier already set on the component wins over the configured one, which wins over the
  // default.
  if (!GameID_Android.empty()) return;
  const engine::Config* config = engine::Services::Installed().config;
  GameID_Android = config ? config->GetString(kGameIdSetting, kDefaultGameId) : std::string(kDefaultGameId);
}

float AirShopForAD::Draw(float min, float max) {
  // uniform_real_distribution requires min <= max, so swapped bounds are put in order first.
  if (max < min) std::swap(min, max);
  return std::uniform_real_distribution<float>(min, max)(m_Random);
}

float AirShopForAD::DrawUpdateTime() {
  // With UpdateRange 5 a waypoint gets between 5 and 10 seconds.
  return Draw(UpdateRange, 2 * UpdateRange);
}

void AirShopForAD::StartMove(engine::Vec2 min, engine::Vec2 max) {
  rangeMin = min;
  rangeMax = max;
  moving = true;
  // The y of a Vec2 is world z here: min (-20, -10) and max (20, 30) start the ship at (0, Height,
  // 10).
  Object().SetPosition({(min.x + max.x) * 0.5f, Height, (min.y + max.y) * 0.5f});
  MoveToNext();
}

void AirShopForAD::MoveToNext() {
  curTime = 0;
  updateTime = DrawUpdateTime();
  nextPos = {Draw(rangeMin.x, rangeMax.x), Height, Draw(rangeMin.y, rangeMax.y)};
}

// Leaves moving as it is, so a ship that was never started does not fly off.
void AirShopForAD::MoveOut() {
  updateTime = kMoveOutSeconds;
  curTime = 0;
  isMoveOut = true;
  nextPos = EndPoint;
}

void AirShopForAD::OnFrame() {
  if (!moving) return;
  const float delta = GetScene().GetTime().DeltaTime();
  engine::SceneObject& self = Object();
  const engine::Vec3 toTarget = nextPos - self.Position();
  // A zero vector has no direction to look along, so the rotation is then left alone.
  if (toTarget.SqrMagnitude() > 0) {
    const engine::Quat look = engine::Quat::LookRotation(toTarget.Normalized());
    // Clamped so that a long frame cannot turn past the target: at RotSpeed 10, 0.05 s turns
    // halfway and 0.2 s all the way.
    self.SetRotation(engine::Slerp(self.Rotation(), look, std::clamp(delta * RotSpeed, 0.0f, 1.0f)));
  }
  // Movement follows the nose, not the straight line to the target, so the ship may circle a
  // waypoint without touching it; the time limit below ends that.
  self.SetPosition(self.Position() + self.Forward() * (delta * MoveSpeed));
  curTime += delta;
  if (curTime <= updateTime && (nextPos - self.Position()).SqrMagnitude() > kReachedSqr) return;
  if (isMoveOut) {
    moving = false;
    engine::Destroy(self);
    return;
  }
  MoveToNext();
}

void AirShopForAD::ClickThis() {
  if (ShopManager::Instance()->DaiyWatchVideoLeftTimes < 1) return;
  if (engine::Adverts* adverts = engine::Services::Installed().adverts; adverts && !adverts->IsInitialized())
    adverts->Initialize(GameID_Android, true);
  auto* screen = MenuManagerTorv::Instance()->CreateMenu<ScreenHandler_FreeDiamond>(true);
  if (!screen) return;
  SovoSound& sound = SovoSound::Instance();
  sound.PlaySound(SoundDefine::general_button_select_001, sound.LoadUIAudioSource(), SovoSound::SoundType::UI,
                  0);
  screen->ShowScreen();
  screen->AirShip = this;
}
