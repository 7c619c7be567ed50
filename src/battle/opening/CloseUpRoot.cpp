/*
 * Wires a close-up's camera, look-at point and paths together and plays them as two pairs, one
 * after the other. OnCreate chains each first path to its second. startKickoffProcess may first
 * rebuild both pairs around the teams through LayOutPair, then starts the first pair and listens
 * for the end of its camera path. That end also moves the look-at point on to its second path, so
 * both halves change over together.
 */
#include "battle/opening/CloseUpRoot.h"

#include <algorithm>

#include "battle/agents/ModelStateController.h"
#include "battle/control/ATBMonsterInfo.h"
#include "battle/control/ATBattleManager.h"
#include "battle/control/BattleTeam.h"
#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/templates/Fields.h"
#include "foundation/ClientUtils.h"

namespace {

constexpr float kKickoffWaitSeconds = 0.1f;
// A side whose centre is this close to the world origin has no real positions yet.
constexpr float kMinCentreSqr = 1;

// A monster without a model controller still counts, with its object's own position.
engine::Vec3 LookAtOf(const ATBMonsterInfo& info) {
  const ModelStateController* model = info.ModelController();
  return model ? model->LookAtPosition() : info.Object().Position();
}

engine::Vec3 FacingOf(const ATBMonsterInfo& info) {
  const ModelStateController* model = info.ModelController();
  return model ? model->Direction() : info.Object().Forward();
}

}  // namespace

void CloseUpRoot::Describe(engine::Fields& fields) {
  Component::Describe(fields);
  fields.Add("m_CloseUpCamera", m_CloseUpCamera).Add("m_KickoffPath", m_KickoffPath);
  fields.Add("m_TargetPath", m_TargetPath).Add("m_KickoffNext", m_KickoffNext);
  fields.Add("m_TargetNext", m_TargetNext).Add("m_LookAtPoint", m_LookAtPoint);
}

// The look-at point must exist before the loops below hand it to the paths; one already assigned
// is kept.
void CloseUpRoot::OnCreate() {
  if (!m_LookAtPoint) {
    engine::SceneObject& point = GetScene().Create("LookAtPoint", &Object());
    m_LookAtPoint = engine::Ref<engine::SceneObject>(&point);
  }
  // The camera paths fly the close-up's camera and keep it on the look-at point; the target paths move
  // that point. Each pair's first path leads on to the second pair's.
  engine::SceneObject* camera = m_CloseUpCamera ? &m_CloseUpCamera->Object() : nullptr;
  for (engine::CameraPath* path : {m_KickoffPath.Get(), m_KickoffNext.Get()}) {
    if (!path) continue;
    if (camera) path->SetCamera(engine::Ref<engine::SceneObject>(camera));
    path->SetLookAt(m_LookAtPoint);
  }
  for (engine::CameraPath* path : {m_TargetPath.Get(), m_TargetNext.Get()}) {
    if (path) path->SetCamera(m_LookAtPoint);
  }
  if (m_KickoffPath && m_KickoffNext) m_KickoffPath->SetNext(m_KickoffNext);
  if (m_TargetPath && m_TargetNext) m_TargetPath->SetNext(m_TargetNext);
}

bool CloseUpRoot::IsComplete() const {
  return m_CloseUpCamera && m_KickoffPath && m_TargetPath;
}

// Rebuilding comes before Play, so the paths start with their new points. IsComplete checks the
// first pair only, so a close-up without a second pair still plays.
engine::Task CloseUpRoot::startKickoffProcess(bool bInitForDefault) {
  co_await engine::Seconds(kKickoffWaitSeconds);
  if (bInitForDefault) {
    initDefaultPath(true);
    initDefaultPath(false);
  }
  if (!IsComplete()) co_return;
  m_CloseUpCamera->Object().SetActive(true);
  m_KickoffPath->Play();
  m_TargetPath->Play();
  m_KickoffPath->OnFinished.Add(this, &CloseUpRoot::onFirstCamPathAniFinish);
}

// With a camera path of 3 seconds and a target path of 4, the target path is cut at 3 and its
// successor started. A target path that is no longer playing is left alone.
void CloseUpRoot::onFirstCamPathAniFinish() {
  engine::CameraPath* target = m_TargetPath.Get();
  if (!target || !target->IsPlaying()) return;
  target->Stop();
  if (engine::CameraPath* next = target->Next()) next->Play();
  if (m_KickoffPath) m_KickoffPath->OnFinished.Remove(this, &CloseUpRoot::onFirstCamPathAniFinish);
}

void CloseUpRoot::initDefaultPath(bool enemyPair) {
  ATBattleManager* manager = ATBattleManager::instance();
  if (!manager) return;
  const std::shared_ptr<BattleTeam>& team = enemyPair ? manager->Enemy() : manager->Ally();
  engine::CameraPath* camPath = enemyPair ? m_KickoffNext.Get() : m_KickoffPath.Get();
  engine::CameraPath* targetPath = enemyPair ? m_TargetNext.Get() : m_TargetPath.Get();
  if (!team || !camPath || !targetPath) return;
  LayOutPair(*camPath, *targetPath, team->MonsterInfos());
}

void CloseUpRoot::LayOutPair(engine::CameraPath& camPath, engine::CameraPath& targetPath,
                             const std::vector<engine::Ref<ATBMonsterInfo>>& side) {
  std::vector<const ATBMonsterInfo*> monsters;
  for (const engine::Ref<ATBMonsterInfo>& info : side) {
    if (info) monsters.push_back(info.Get());
  }
  if (monsters.empty()) return;
  engine::Vec3 centre{};
  engine::Vec3 facing{};
  for (const ATBMonsterInfo* info : monsters) {
    centre += LookAtOf(*info);
    facing += FacingOf(*info);
  }
  centre = centre / static_cast<float>(monsters.size());
  facing = facing / static_cast<float>(monsters.size());
  // Returns before either path is touched, so the authored pair stays whole. A centre of (0.6, 0,
  // 0.8) has square length 1 and still counts as the origin; (2, 0, 0) gives 4 and passes.
  if (centre.SqrMagnitude() <= kMinCentreSqr) return;

  engine::SceneObject& cam = camPath.Object();
  cam.SetLocalScale(engine::Vec3::One());
  // Centre (12, 1, 0) with facing (0, 0, 1) puts the path object at (12, 1, 5), looking towards
  // (12, 1, -100).
  cam.SetPosition(centre + facing * kCameraAhead);
  cam.LookAt(centre - facing * kLookBehind);
  cam.Rotate({0, -90, 0});
  // Read only after the path object has been placed and turned, because its children move with it.
  const engine::Vec3 start = cam.Children().empty() ? cam.Position() : cam.Children().front()->Position();

  // Nearest to the camera's start comes first; monsters at equal distance keep their team order.
  std::stable_sort(monsters.begin(), monsters.end(), [&](const ATBMonsterInfo* a, const ATBMonsterInfo* b) {
    return (LookAtOf(*a) - start).SqrMagnitude() < (LookAtOf(*b) - start).SqrMagnitude();
  });
  engine::SceneObject& target = targetPath.Object();
  ClientUtils::ClearTransformChidren(&target, true);
  engine::Scene& scene = target.GetScene();
  for (const ATBMonsterInfo* info : monsters) {
    scene.Create("Point", &target).SetPosition(LookAtOf(*info));
  }
  // A lone monster gives a single point, which is doubled so that the path has a start and an end.
  if (target.Children().size() == 1) {
    scene.Create("Point", &target).SetPosition(target.Children().front()->Position());
  }
}

TORV_COMPONENT(CloseUpRoot);
