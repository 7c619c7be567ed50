/*
 * Runs the lighting balls, the camera flight and the portal's visibility for one crate opening.
 * ShowFancyEffect builds the ring on its first call and gives row i to ball i; each ball in use
 * then waits in its own DelayToShow task before it turns on. Those tasks outlive the call that
 * started them, so showing and hiding both begin by stopping them. SetToFinalStatus is the
 * shortcut to the end of the flight.
 */
#include "shop/crates/EntryEffectCtrl.h"

#include <string>

#include "engine/animation/Animator.h"
#include "engine/graphics/Color.h"
#include "engine/scene/SceneObject.h"
#include "engine/templates/Fields.h"
#include "engine/templates/TemplateLibrary.h"
#include "foundation/DebugUtils.h"
#include "ui/Shown.h"

TORV_COMPONENT(EntryEffectCtrl);

namespace {

// 360 / 11 = 32.727272, so ball 1 is turned by 32.7 degrees and ball 10 by 327.3, one step short
// of a full turn. It has to change together with kRingSize.
constexpr float kRingStepDegrees = 32.727272f;  // eleven balls around the portal's axis
constexpr float kBallDelay = 8.5f;
constexpr float kFinalSpeed = 10000.0f;
constexpr engine::Vec3 kCameraFinalPosition{0.0f, 1.328f, 2.564f};
constexpr engine::Vec3 kCameraFinalAngles{28.468f, -180.0f, 0.0f};
constexpr int32_t kFirstBrightRarity = 3;

}  // namespace

void EntryEffectCtrl::Describe(engine::Fields& fields) {
  Component::Describe(fields);
  fields.Add("Portal", Portal).Add("Portal_Ani", Portal_Ani).Add("Camera_Ani", Camera_Ani);
  fields.Add("BackGround", BackGround).Add("FallingBeam10", FallingBeam10);
  fields.Add("LightingEffect", LightingEffect).Add("LightingBall", LightingBall);
}

// The template becomes ball 0 and its copies share its parent, differing only in their angle. A
// filled list ends the call at once, so later openings reuse the same objects.
void EntryEffectCtrl::BuildRing() {
  if (!m_LightingBalls.empty() || !LightingBall) return;
  m_LightingBalls.push_back(LightingBall);
  engine::SceneObject* parent = LightingBall->Parent();
  for (int k = 1; k < kRingSize; ++k) {
    engine::SceneObject& copy = engine::Clone(*LightingBall, parent);
    copy.SetLocalPosition(engine::Vec3{0, 0, 0});
    copy.SetLocalEulerAngles(engine::Vec3{0, float(k) * kRingStepDegrees, 0});
    m_LightingBalls.emplace_back(&copy);
  }
}

void EntryEffectCtrl::SetBall(engine::SceneObject& ball, const ShopResultListData& row) {
  ball.SetActive(false);
  const int32_t rarity = MonsterRarityOf(row.MId);
  DebugUtils::LogWithColor("Rarity: " + std::to_string(rarity), engine::Color{0, 1, 0, 1});
  // Rarities 3 and 4 show fx_SR, 1 and 2 show fx_R; a row whose MId has no monster row counts as
  // 1.
  const bool bright = rarity >= kFirstBrightRarity;
  if (engine::SceneObject* plain = ball.Find("fx_R")) plain->SetActive(!bright);
  if (engine::SceneObject* rare = ball.Find("fx_SR")) rare->SetActive(bright);
  StartTask(DelayToShow(engine::Ref<engine::SceneObject>(&ball), kBallDelay));
}

void EntryEffectCtrl::ShowFancyEffect(const std::vector<ShopResultListData>& rows) {
  // A ball still waiting from an earlier opening must not light up in this one.
  StopAllTasks();
  SetShown(LightingEffect, true);
  SetShown(Portal, true);
  BuildRing();
  // With ten rows, balls 0 to 9 are set up and ball 10 is turned off. Rows past the eleventh get
  // no ball.
  for (size_t i = 0; i < m_LightingBalls.size(); ++i) {
    if (!m_LightingBalls[i]) continue;
    if (i < rows.size())
      SetBall(*m_LightingBalls[i], rows[i]);
    else
      m_LightingBalls[i]->SetActive(false);
  }
}

void EntryEffectCtrl::HideFancyEffect() {
  // Stopped before the hiding, or a ball still waiting would turn itself on again afterwards.
  StopAllTasks();
  SetShown(Portal, false);
  for (const auto& ball : m_LightingBalls)
    SetShown(ball, false);
  SetShown(LightingEffect, false);
}

void EntryEffectCtrl::SetToFinalStatus() {
  // Both animators keep this speed until SetAniSpeed is called with another.
  SetAniSpeed(kFinalSpeed);
  SetCamToFinalPos();
  SetShown(LightingEffect, false);
}

void EntryEffectCtrl::SetAniSpeed(float speed) {
  if (Camera_Ani) Camera_Ani->SetSpeed(speed);
  if (Portal_Ani) Portal_Ani->SetSpeed(speed);
}

void EntryEffectCtrl::SetCamToFinalPos() {
  if (!Camera_Ani) return;
  engine::SceneObject& camera = Camera_Ani->Object();
  camera.SetLocalPosition(kCameraFinalPosition);
  camera.SetLocalEulerAngles(kCameraFinalAngles);
}

void EntryEffectCtrl::ShowPortal(bool show) {
  SetShown(Portal, show);
}

void EntryEffectCtrl::ShowBackGround(bool show) {
  SetShown(BackGround, show);
}

void EntryEffectCtrl::HideEntry() {
  SetShown(Portal, false);
  for (const auto& beam : FallingBeam10)
    SetShown(beam, false);
}

engine::Task EntryEffectCtrl::DelayToShow(engine::Ref<engine::SceneObject> obj, float delay) {
  co_await engine::Seconds(delay);
  // The object may have been destroyed during the wait, so the reference is checked only now.
  if (obj) obj->SetActive(true);
}
