/*
 * Moves and draws what a shooter launches: bullet lines stretched between two points, and
 * projectiles that fly along a trajectory. GetAmmoPos finds the start and GetHurtPos the end, and
 * both store them in m_SourcePosition and m_TargetPosition, which the flight code reads. The start
 * has to be found first, since an end without a target agent may be measured from it. Each update
 * first asks RemovedIfDone whether the ammo is over. Removal sends borrowed shooter parts home and
 * bullet line models back to the stage's cache.
 */
#include "battle/agents/ammo/SovoAILibOstraAgent_Ammo.h"

#include <algorithm>
#include <random>

#include "app/caches/SovoStage.h"
#include "app/sound/SovoSound.h"
#include "battle/agents/SovoAILibOstraAgentModelRoot.h"
#include "battle/host/data/SovoOstraLibInterface.h"
#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "foundation/RandomMath.h"
#include "simulation/battle/SovoConstants.h"
#include "simulation/core/SovoTime.h"

namespace {

using AILib::eSovoAmmoType;
using AILib::SovoConstants;

// A resting projectile jitters this much in height, so that its effects keep being redrawn.
constexpr float kRestJitter = 0.001f;
// Compared with a squared length, so it stands for a step of 0.01 units.
constexpr float kTurnThreshold = 0.0001f;
// After half its time a bullet line's tail follows half a flight behind its head.
constexpr float kTailLag = 0.5f;

float CityLength(AILib::SovoFloat battleLength) {
  return SovoConstants::ConvertFromBattleGridSystemToCityGridSystem(battleLength).floatValue();
}

engine::Vec3 LineLerp(engine::Vec3 a, engine::Vec3 b, float t) {
  return a + (b - a) * t;
}

std::string ModelRootName(SovoAILibOstraAgent& agent) {
  if (SovoAILibOstraAgentModelRoot* root = agent.ModelRoot()) return root->Object().Name();
  return agent.Object().Name();
}

}  // namespace

// --- the ammo base ---

engine::Vec3 SovoAILibOstraAgent_Ammo::FacingOf(SovoAILibOstraAgent& shooter) {
  // The model's direction counts when there is one; the agent's own object stands in while it has
  // none.
  engine::SceneObject* model = shooter.ModelTransform();
  return model ? model->Forward() : shooter.Object().Forward();
}

void SovoAILibOstraAgent_Ammo::InitPosition() {
  // Both ends start at the ammo's own place, so they hold a usable position even if the later
  // lookups find no shooter and return early.
  m_SourcePosition = MyTransform().Position();
  m_TargetPosition = m_SourcePosition;
}

void SovoAILibOstraAgent_Ammo::GetHurtPos(bool log) {
  GetHurtPos(FromHandle(m_AmmoParam.m_TargetAgent), log);
}

void SovoAILibOstraAgent_Ammo::GetHurtPos(SovoAILibOstraAgent* targetAgent, bool log) {
  if (targetAgent) {
    // Tries the hurt point, then the root bone, then the agent's object, so a target agent gives a
    // position in each case.
    engine::SceneObject* point = targetAgent->HurtPos();
    if (!point) {
      SovoAILibOstraAgentModelRoot* root = targetAgent->ModelRoot();
      if (root) {
        if (log) engine::LogError("No hurtPos for {}, using rootbone instead", root->Object().Name());
        point = root->rootBone();
      }
      if (!point) point = &targetAgent->Object();
    }
    m_TargetPosition = point->Position();
    return;
  }
  // Without a target the flight ends where it would be after its time at its speed, straight ahead.
  SovoAILibOstraAgent* shooter = Shooter();
  if (!shooter) return;
  // Needs m_SourcePosition to be set already. A speed of 4 city units and a duration of 1.5
  // seconds put the end 6 units ahead of it.
  m_TargetPosition = m_SourcePosition + FacingOf(*shooter) * (CityLength(m_AmmoParam.m_Speed) *
                                                              m_AmmoParam.m_Duration.floatValue());
}

// Sets the start of the flight and its facing. Callers pass `log` as true when placing the ammo
// and false from updates, so a missing part is not reported every frame.
void SovoAILibOstraAgent_Ammo::GetAmmoPos(bool log) {
  SovoAILibOstraAgent* shooter = Shooter();
  if (!shooter) return;
  engine::Vec3 facing;
  if (m_AmmoParam.m_AmmoPosType == AILib::eSovoAmmoPos::SpecifiedPos) {
    const AILib::SovoVector2 city =
        SovoConstants::ConvertFromBattleGridSystemToCityGridSystem(m_AmmoParam.m_AmmoSourcePos);
    // A specified position is given on the battle grid and has no height, so it is converted to
    // the city grid and put at height 0.
    m_SourcePosition = {city.x.floatValue(), 0, city.z.floatValue()};
    facing = FacingOf(*shooter);
  } else {
    // Returned damage starts from the point where its shooter gets hit, not from the muzzle.
    engine::SceneObject* dummy = m_AmmoParam.m_AmmoType == eSovoAmmoType::Projectile_Protector_DamageReturn
                                     ? shooter->HurtPos()
                                     : shooter->AmmoPos();
    if (dummy) {
      m_SourcePosition = dummy->Position();
      // The dummy points along its negative right axis, unlike the root bone and the agent object
      // below, which use forward.
      facing = -dummy->Right();
    } else {
      if (log) engine::LogError("No ammoPos for {}, using root / rootbone instead", ModelRootName(*shooter));
      SovoAILibOstraAgentModelRoot* root = shooter->ModelRoot();
      engine::SceneObject* bone = root ? root->rootBone() : nullptr;
      engine::SceneObject& from = bone ? *bone : shooter->Object();
      m_SourcePosition = from.Position();
      facing = from.Forward();
    }
  }
  m_SourceForward = facing;
}

// Lets a part of the shooter ride with the ammo. The part hangs under a holder that copies the
// world pose and scale of its old parent, and the holder moves with the ammo. DetachShooterObjs
// undoes this.
void SovoAILibOstraAgent_Ammo::AttachShooterObj(const std::string& shooterObjDummyName) {
  SovoAILibOstraAgent* shooter = Shooter();
  engine::SceneObject* part = shooter ? shooter->FindTransform(shooterObjDummyName) : nullptr;
  if (!part) return;
  engine::SceneObject* parent = part->Parent();
  const engine::Vec3 parentPosition = parent ? parent->Position() : engine::Vec3::Zero();
  const engine::Quat parentRotation = parent ? parent->Rotation() : engine::Quat::Identity();
  const engine::Vec3 parentScale = parent ? parent->LossyScale() : engine::Vec3::One();
  // Recorded before the part changes parent, because afterwards the old parent and the local pose
  // could no longer be read from it.
  m_ShooterObjs.emplace_back(part, parent, part->LocalPosition(), part->LocalRotation());
  engine::SceneObject& holder = GetScene().Create("dummy", &MyTransform());
  holder.SetPosition(parentPosition);
  holder.SetRotation(parentRotation);
  holder.SetLocalScale(parentScale);
  part->SetParent(&holder, true);
}

void SovoAILibOstraAgent_Ammo::DetachShooterObjs() {
  for (ShooterObjInfo& info : m_ShooterObjs) {
    engine::SceneObject* part = info.m_Transform.Get();
    engine::SceneObject* parent = info.m_OriginalParent.Get();
    // Either side may have gone while the ammo flew; such a part is left alone.
    if (!part || !parent || part->IsDestroying() || parent->IsDestroying()) continue;
    part->SetParent(parent, false);
    // The recorded local pose is written back after the change of parent, so nothing from the
    // flight remains in it.
    part->SetLocalPosition(info.m_OriginalLocalPosition);
    part->SetLocalRotation(info.m_OriginalLocalRotation);
  }
  m_ShooterObjs.clear();
}

void SovoAILibOstraAgent_Ammo::SetShooterAmmoPos(const std::string& dummy) {
  if (SovoAILibOstraAgent* shooter = Shooter()) shooter->SetAmmoPosObject(shooter->FindTransform(dummy));
}

void SovoAILibOstraAgent_Ammo::OnStart(Param&) {
  // Ammo that has a parent brain makes no launch sound of its own.
  if (m_AmmoParam.m_ParentBrainId != 0) return;
  SovoAILibOstraAgent* shooter = Shooter();
  if (!shooter) return;
  const SovoOstraLibInterface::SoundInfo sound = SovoOstraLibInterface::Instance().GetActionLaunchSound(
      m_AmmoParam.ATBActionParamStruct().m_BasicActionParam.m_ActionType, shooter->IdWithinAIType(),
      m_AmmoParam.m_HitCount);
  SovoSound::Instance().PlaySound(sound.soundName, shooter->AgentAudioSource(), SovoSound::SoundType::Battle,
                                  sound.delay);
}

// Removes the ammo once its Destroyed state has run through all of its steps. After true the
// caller must return at once, since the object is being destroyed.
bool SovoAILibOstraAgent_Ammo::RemovedIfDone(const Param& param) {
  if (param.m_Info.m_State != AILib::eSovoAIState::Destroyed ||
      param.m_Info.m_StateStepIndex < param.m_Info.m_StateStepCount)
    return false;
  // Has to come before Destroy: borrowed parts and line models hang below the ammo and would
  // otherwise go with it.
  DoThingsToDestroyModel(true);
  engine::Destroy(Object());
  return true;
}

void SovoAILibOstraAgent_Ammo::OnUpdate(Param& param) {
  RemovedIfDone(param);
}

void SovoAILibOstraAgent_Ammo::HandleTaskChange(int32_t, AILib::eSovoAITask, AILib::eSovoAITask) {}

void SovoAILibOstraAgent_Ammo::DoThingsToDestroyModel(bool destroyAgent) {
  // Riding parts go home before anything of the ammo is given back or destroyed.
  if (destroyAgent) DetachShooterObjs();
  SovoAILibOstraAgent::DoThingsToDestroyModel(destroyAgent);
}

// --- bullet lines ---

void SovoAILibOstraAgent_Ammo_BulletLine::GetHurtPos(SovoAILibOstraAgent* targetAgent, bool log) {
  if (targetAgent) {
    SovoAILibOstraAgent_Ammo::GetHurtPos(targetAgent, log);
    return;
  }
  SovoAILibOstraAgent* shooter = Shooter();
  engine::SceneObject* model = shooter ? shooter->ModelTransform() : nullptr;
  if (!model) return;
  // Without a target the line reaches as far as its given length, not as far as speed and duration
  // would carry it. If the shooter has no model, the previous end stays.
  m_TargetPosition = m_SourcePosition + model->Forward() * CityLength(m_AmmoParam.m_Length);
}

void SovoAILibOstraAgent_Ammo_BulletLine::UsePrefab(const std::string& modelName,
                                                    AILib::eSovoModelType modelType, const Param&) {
  // Each call adds one line with its own model, clock and end points, so several lines can be in
  // flight at once.
  BullletLineInfo info;
  engine::SceneObject* model = GetModel(modelName, modelType);
  info.m_ObjTransform = model;
  engine::LineRenderer* line = model ? model->GetComponentInChildren<engine::LineRenderer>(true) : nullptr;
  if (model && line) {
    info.m_Line = line;
    // The pose is read before the model gets its new parent. It serves twice: as the local pose
    // under the ammo, and as the pose DestroyBulletLine restores before the model goes to the
    // cache.
    info.m_Rotation_At_First = model->Rotation();
    info.m_Position_At_First = model->Position();
    model->SetName(modelName);
    model->SetParent(&MyTransform(), false);
    model->SetLocalPosition(info.m_Position_At_First);
    model->SetLocalRotation(info.m_Rotation_At_First);
    info.m_ModelName = modelName;
    info.m_ModelType = modelType;
    info.m_StartTime = AILib::SovoTime::Get_Time_Smooth(ContextObj());
    info.m_Duration = m_AmmoParam.m_Duration;
    // Start before end, because an end without a target is measured from the start. Both are
    // copied into the entry, so this line does not follow a target that moves later.
    GetAmmoPos(true);
    SovoAILibOstraAgent_Ammo::GetHurtPos(true);
    info.m_SourcePosition = m_SourcePosition;
    info.m_TargetPosition = m_TargetPosition;
    // The first line flies straight and later ones are shifted in height by up to half the width.
    // A width of 0.4 gives a shift between -0.2 and 0.2.
    if (!m_BulletLines.empty()) {
      const float width = m_AmmoParam.m_Width.floatValue();
      std::uniform_real_distribution<float> draw(-0.5f * width, 0.5f * width);
      info.m_Random = width > 0 ? draw(GetScene().Random()) : 0.0f;
    }
  } else {
    // The entry is stored even without a line. UpdateBulletLine reports it as finished, and the
    // next unpaused update removes it.
    info.m_ModelName = modelName;
    info.m_ModelType = modelType;
  }
  m_BulletLines.push_back(std::move(info));
}

// Places the line for the current time and returns its progress without clamping; 1 or more means
// that it is over.
float SovoAILibOstraAgent_Ammo_BulletLine::UpdateBulletLine(size_t i) {
  BullletLineInfo& info = m_BulletLines.at(i);
  engine::LineRenderer* line = info.m_Line.Get();
  if (!line) return 1;
  // A line without duration has no flight to show: it is over at once.
  if (info.m_Duration <= AILib::SovoFloat::ZERO) return 1;
  const float raw =
      ((AILib::SovoTime::Get_Time_Smooth(ContextObj()) - info.m_StartTime) / info.m_Duration).floatValue();
  const float p = std::clamp(raw, 0.0f, 1.0f);
  const engine::Vec3 lift{0, info.m_Random, 0};
  const engine::Vec3 head = LineLerp(info.m_SourcePosition, info.m_TargetPosition, p);
  // With a duration of 0.5 seconds, 0.3 seconds into the flight p is 0.6, so the head is at 60
  // percent of the way and the tail at 10. At the end the line still covers the second half.
  const engine::Vec3 tail = p > kTailLag
                                ? LineLerp(info.m_SourcePosition, info.m_TargetPosition, p - kTailLag)
                                : info.m_SourcePosition;
  line->SetPositions({tail + lift, head + lift});
  const float width = m_AmmoParam.m_Width.floatValue();
  line->SetWidth(width, width);
  return raw;
}

void SovoAILibOstraAgent_Ammo_BulletLine::DestroyBulletLine(BullletLineInfo& info) {
  engine::SceneObject* model = info.m_ObjTransform.Get();
  if (!model || model->IsDestroying()) return;
  // The pose has to be restored before parking, so that the next user of the cached model finds it
  // as it came.
  model->SetPosition(info.m_Position_At_First);
  model->SetRotation(info.m_Rotation_At_First);
  if (SovoStage* stage = SovoStage::Instance()) {
    stage->AddModelToCache(model, info.m_ModelName, info.m_ModelType);
  } else {
    engine::Destroy(*model);
  }
  // Clearing the reference makes a second call for this entry do nothing.
  info.m_ObjTransform.Reset();
}

void SovoAILibOstraAgent_Ammo_BulletLine::OnUpdate(Param& param) {
  if (RemovedIfDone(param) || param.m_Info.m_AIPaused) return;
  // Runs backwards because erasing an entry moves only those behind it, which have been visited
  // already.
  for (size_t i = m_BulletLines.size(); i-- > 0;) {
    if (UpdateBulletLine(i) < 1) continue;
    DestroyBulletLine(m_BulletLines.at(i));
    m_BulletLines.erase(m_BulletLines.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

void SovoAILibOstraAgent_Ammo_BulletLine::DoThingsToDestroyModel(bool destroyAgent) {
  SovoAILibOstraAgent_Ammo::DoThingsToDestroyModel(destroyAgent);
  // When the agent itself stays, its lines fly on.
  if (!destroyAgent) return;
  for (BullletLineInfo& info : m_BulletLines)
    DestroyBulletLine(info);
  m_BulletLines.clear();
}

// --- projectiles ---

void SovoAILibOstraAgent_Ammo_ProjectileAmmo::GetHurtPos(SovoAILibOstraAgent* targetAgent, bool log) {
  if (targetAgent) {
    SovoAILibOstraAgent_Ammo::GetHurtPos(targetAgent, log);
    return;
  }
  SovoAILibOstraAgent* shooter = Shooter();
  if (!shooter) return;
  const engine::Vec3 facing =
      engine::Vec3{m_AmmoParam.m_AmmoDir.x.floatValue(), 0, m_AmmoParam.m_AmmoDir.z.floatValue()}
          .Normalized();
  // Measured from the shooter's object, along the ammo's direction flattened to the ground.
  m_TargetPosition = shooter->Object().Position() +
                     facing * (CityLength(m_AmmoParam.m_Speed) * m_AmmoParam.m_Duration.floatValue());
  // Takes the height of the start, so that the shot flies level; a start at height 0 leaves the
  // shooter's height in place.
  if (m_SourcePosition.y != 0) m_TargetPosition.y = m_SourcePosition.y;
}

// Starts the movement that supplies both height and progress. Both ends must be set before the
// call.
void SovoAILibOstraAgent_Ammo_ProjectileAmmo::StartTrajectory() {
  HandleTrajectoryVerticalMovement(m_SourcePosition, m_TargetPosition, m_AmmoParam.m_Angle.floatValue(),
                                   m_AmmoParam.m_Duration.floatValue());
}

void SovoAILibOstraAgent_Ammo_ProjectileAmmo::InitPosition() {
  SovoAILibOstraAgent_Ammo::InitPosition();
  GetAmmoPos(true);
  SovoAILibOstraAgent_Ammo::GetHurtPos(true);
  StartTrajectory();
  // The height comes from the trajectory just started, so the first placement already agrees with
  // what OnUpdate will compute.
  MyTransform().SetPosition({m_SourcePosition.x, VerticalHeight(), m_SourcePosition.z});
}

void SovoAILibOstraAgent_Ammo_ProjectileAmmo::OnUpdate(Param& param) {
  if (RemovedIfDone(param) || param.m_Info.m_AIPaused) return;
  // Only the end being flown to is refreshed: the target on the way out, if it still exists, and
  // the shooter on the way back.
  if (!m_Forward) {
    GetAmmoPos(false);
  } else if (FromHandle(m_AmmoParam.m_TargetAgent)) {
    SovoAILibOstraAgent_Ammo::GetHurtPos(false);
  }
  UpdateVerticalMovement();
  float p = VerticalMovementPercentage();
  // The way back restarts the progress from 0 but keeps source and target in their places, so it
  // is mirrored. A quarter into the return p is 0.75, still close to the target.
  if (!m_Forward) p = 1 - p;
  p = std::clamp(p, 0.0f, 1.0f);
  // Easing shapes only the ground movement; the height is taken from the trajectory as it is.
  const float x = SovoLerpUtility::Ease(m_SourcePosition.x, m_TargetPosition.x, p, m_AmmoParam.m_EaseType);
  const float z = SovoLerpUtility::Ease(m_SourcePosition.z, m_TargetPosition.z, p, m_AmmoParam.m_EaseType);
  engine::Vec3 next{x, VerticalHeight(), z};
  engine::SceneObject& self = MyTransform();
  const engine::Vec3 before = self.Position();
  if (p == 1) next.y += GetTime().FrameCount() % 2 == 1 ? -kRestJitter : kRestJitter;
  self.SetPosition(next);
  const engine::Vec3 step = next - before;
  // The ammo turns along its step only in flight. At rest the jitter would swing it up and down,
  // and a tiny step gives no reliable direction.
  if (p < 1 && step.SqrMagnitude() > kTurnThreshold) self.SetRotation(engine::Quat::LookRotation(step));
}

void SovoAILibOstraAgent_Ammo_ProjectileAmmo::HandleTaskChange(int32_t, AILib::eSovoAITask newTask,
                                                               AILib::eSovoAITask) {
  if (newTask == AILib::eSovoAITask::Die) {
    MyTransform().SetLocalRotation(engine::Quat::Identity());
  } else if (newTask == AILib::eSovoAITask::AmmoFlyingBackward) {
    m_Forward = false;
    // The shooter may have moved since the launch, so its position is read again before the return
    // trajectory is built from it.
    GetAmmoPos(false);
    StartTrajectory();
  }
}

// --- registration ---

namespace {

template <class T>
SovoAILibOstraAgent& MakeAmmo(engine::SceneObject& object, const AILib::AmmoParam& ammo) {
  T& agent = object.AddComponent<T>();
  // The parameters go in first because InitPosition reads the target, speed and duration from
  // them.
  agent.SetAmmoParam(ammo);
  // Placed before its first frame, where the creation put it.
  agent.InitPosition();
  return agent;
}

// Runs during static initialisation, just to register the creators; the value itself carries
// nothing. It must not rely on globals of other source files, whose order of construction is not
// fixed.
const bool kAmmoClasses = [] {
  SovoAILibOstraAgent::SetAmmoAgentClass(eSovoAmmoType::Melee, &MakeAmmo<SovoAILibOstraAgent_Ammo_Melee>);
  SovoAILibOstraAgent::SetAmmoAgentClass(eSovoAmmoType::BulletLine,
                                         &MakeAmmo<SovoAILibOstraAgent_Ammo_BulletLine>);
  // These types share one class. The damage return differs in its starting point, chosen in
  // GetAmmoPos, and the flight back begins with the AmmoFlyingBackward task, not with the type.
  for (eSovoAmmoType type : {eSovoAmmoType::Projectile, eSovoAmmoType::Projectile_Protector_DamageReturn,
                             eSovoAmmoType::Projectile_NeedFlyingBackward,
                             eSovoAmmoType::Projectile_NeedInherit_NeedFlyingBackward})
    SovoAILibOstraAgent::SetAmmoAgentClass(type, &MakeAmmo<SovoAILibOstraAgent_Ammo_ProjectileAmmo>);
  return true;
}();

}  // namespace

TORV_COMPONENT(SovoAILibOstraAgent_Ammo_Melee);
TORV_COMPONENT(SovoAILibOstraAgent_Ammo_BulletLine);
TORV_COMPONENT(SovoAILibOstraAgent_Ammo_ProjectileAmmo);
