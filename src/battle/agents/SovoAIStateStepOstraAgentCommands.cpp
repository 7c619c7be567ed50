/*
 * Carries out the presentation steps of the unit scripts on the scene's models. A lookup in the
 * step table yields one shared object per command, whose Process reads the step's named values,
 * finds the part of the agent's model they name and starts a clip, tween, effect or sound there.
 * The command objects hold no state of their own, so one serves all agents; what must last is kept
 * by the agent or the tween. Commands that need the current level, place or direction first fetch
 * a fresh record from the simulation and stop if the brain is gone.
 */
#include "battle/agents/SovoAIStateStepOstraAgentCommands.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "app/caches/SovoStage.h"
#include "app/modes/Bootstrap.h"
#include "battle/agents/AgentFacing.h"
#include "battle/agents/ammo/SovoAILibOstraAgent_Ammo.h"
#include "city/scene/CityManager.h"
#include "datatables/ConfigLibInterface.h"
#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Shortcuts.h"
#include "simulation/core/SovoAnimationType.h"

using AILib::eSovoCmd;
using AILib::eSovoModelType;
using AILib::SovoAIStateStepDataTable;
using Agent = SovoAILibOstraAgent;

namespace {

// At city load many buildings place their models in the same tick; above these brain counts the models
// are spread over this many seconds.
constexpr int32_t kManyBrains = 40;
constexpr float kManyBrainsSpread = 4.0f;
constexpr int32_t kSomeBrains = 20;
constexpr float kSomeBrainsSpread = 2.0f;
constexpr int32_t kSpreadFrames = 14;
constexpr int kLinearEase = 21;
// The loop types of the step scripts.
constexpr int kLoopNone = 0;
constexpr int kLoopPingPong = 2;

engine::Vec3 ToVec3(const AILib::SovoAIStateStepDataValue::Float3& f) {
  return {f.f0, f.f1, f.f2};
}

// Script numbers are checked before the cast, so a negative one or one beyond the last ease
// becomes linear instead of an invalid enum value.
engine::Ease EaseOf(int easeNumber) {
  if (easeNumber < 0 || easeNumber > static_cast<int>(engine::Ease::ePunch)) return engine::Ease::eLinear;
  return static_cast<engine::Ease>(easeNumber);
}

// Any number other than none and ping-pong restarts from the beginning. A looped tween has no end
// of its own: during is then the length of one pass, not of the whole movement.
void ApplyLoop(engine::Tween& tween, int loopType) {
  if (loopType == kLoopNone) return;
  tween.SetLoops(engine::Tween::kInfiniteLoops,
                 loopType == kLoopPingPong ? engine::LoopType::eYoyo : engine::LoopType::eRestart);
}

// The model of a unit of that type, by the model table of the type.
std::string ModelNameFor(const Agent& agent, eSovoModelType type, const std::string& item) {
  ConfigLib::ConfigLibInterface& tables = ConfigLib::ConfigLibInterface::Instance();
  // The level comes from the record stored on the agent, so a caller that wants the current look
  // must store a fresh record first.
  const int level = agent.AIParam().m_Info.m_Level;
  switch (type) {
    case eSovoModelType::Monster:
      // A monster's look goes by its stars, not by its level.
      return tables.GetTableModelMonsterData().GetModelName(item, agent.GetSpawningInfo().m_Stars, 0);
    case eSovoModelType::Building:
      // Buildings are the one type that also passes the agent's own number to the table.
      return tables.GetTableModelBuildingData().GetModelName(item, level, agent.RNum());
    case eSovoModelType::Ammo:
      // A projectile has no level of its own: it looks as at level 1.
      return tables.GetTableModelAmmoData().GetModelName(item, std::max(level, 1), 0);
    case eSovoModelType::Turret:
      return tables.GetTableModelTurretData().GetModelName(item, level, 0);
    case eSovoModelType::Unit:
      return tables.GetTableModelUnitData().GetModelName(item, level, 0);
    case eSovoModelType::Wall:
      // Walls are looked up at level 1 whatever their record says.
      return tables.GetTableModelWallData().GetModelName(item, 1, 0);
    default:
      // An unknown type gives an empty name, which the caller passes on like any other.
      return {};
  }
}

// Seconds by which a building placed while the own city loads waits, so that many models do not come in
// one frame; 0 places it at once.
float SpreadDelay(Agent& agent, eSovoModelType type) {
  if (type != eSovoModelType::Building) return 0;
  const CityManager* city = CityManager::Instance();
  // The frame limit is inclusive: a building placed in frame 14 after loading may still wait, one
  // placed in frame 15 does not.
  if (!city || city->FrameCountAfterLoading() > kSpreadFrames) return 0;
  // A city can exist while another mode is running; the wait applies only in the building mode.
  if (Bootstrap::sCurrentMode != eGameMode::Building) return 0;
  const int32_t brains = AILib::SovoAILibInterface::Instance().GetBrainListSize(Agent::ContextObj());
  float spread = 0;
  // Both limits are exclusive: 41 brains spread over 4 s, 40 or 21 over 2 s, and 20 are placed at
  // once.
  if (brains > kManyBrains) {
    spread = kManyBrainsSpread;
  } else if (brains > kSomeBrains) {
    spread = kSomeBrainsSpread;
  } else {
    return 0;
  }
  // Each building draws its own delay, so the models come in scattered over the window instead of
  // together at its end.
  std::uniform_real_distribution<float> draw(0.0f, spread);
  return draw(agent.GetScene().Random());
}

// The agent's record afresh from the simulation; false when the brain is gone.
bool RefreshParam(Agent& agent, Agent::Param& param) {
  return AILib::SovoAILibInterface::Instance().GetParam(Agent::ContextObj(), agent.IdForAILib(), param);
}

}  // namespace

// --- the table ---

std::map<eSovoCmd, Agent::SovoAIStateStepOstraAgent*>& Agent::SovoAIStateStepOstraAgent::s_SovoStepTable() {
  static std::map<eSovoCmd, SovoAIStateStepOstraAgent*> table;
  // The fill runs once, on the first call, whichever function makes it, so no lookup can meet an
  // empty table. It writes into the table directly because AddIntoTable would call back into this
  // function while this static is still being initialized.
  static const bool filled = [] {
    // Static, because the table keeps their addresses after the lambda has returned.
    static SovoAIStateStepOstraAgent_UsePrefab usePrefab;
    static SovoAIStateStepOstraAgent_PlayAnimation playAnimation;
    static SovoAIStateStepOstraAgent_CrossFadeAnimation crossFadeAnimation;
    static SovoAIStateStepOstraAgent_PlayEffect playEffect;
    static SovoAIStateStepOstraAgent_OrientToTarget orientToTarget;
    static SovoAIStateStepOstraAgent_MotivaPlayAnimation motivaPlayAnimation;
    static SovoAIStateStepOstraAgent_VexilMove vexilMove;
    static SovoAIStateStepOstraAgent_VexilShake vexilShake;
    static SovoAIStateStepOstraAgent_SetHurtPos setHurtPos;
    static SovoAIStateStepOstraAgent_SetAmmoPos setAmmoPos;
    static SovoAIStateStepOstraAgent_AttachShooterObj attachShooterObj;
    static SovoAIStateStepOstraAgent_DetachShooterObj detachShooterObj;
    static SovoAIStateStepOstraAgent_SetShooterAmmoPos setShooterAmmoPos;
    static SovoAIStateStepOstraAgent_PlaySound playSound;
    static SovoAIStateStepOstraAgent_PlayLineAmmoEffect playLineAmmoEffect;
    // A new command needs both its static object above and an entry in this list; without the
    // entry its lookup gives null. The order does not matter, as each object supplies its own key.
    for (SovoAIStateStepOstraAgent* step : std::initializer_list<SovoAIStateStepOstraAgent*>{
             &usePrefab, &playAnimation, &crossFadeAnimation, &playEffect, &orientToTarget,
             &motivaPlayAnimation, &vexilMove, &vexilShake, &setHurtPos, &setAmmoPos, &attachShooterObj,
             &detachShooterObj, &setShooterAmmoPos, &playSound, &playLineAmmoEffect})
      table[step->GetSovoCmd()] = step;
    return true;
  }();
  (void)filled;
  return table;
}

// --- the commands ---

void SovoAIStateStepOstraAgent_UsePrefab::Process(AILib::eSovoAIState, const SovoAIStateStepDataTable& data,
                                                  Agent& agent, Agent*) {
  const std::string item = GetValue("prefab", data).AsString();
  const auto type = static_cast<eSovoModelType>(GetValue("type", data).AsInt());
  Agent::Param param;
  if (!RefreshParam(agent, param)) return;
  // Must come before the name is looked up: ModelNameFor reads the level from the agent's stored
  // record, and an older one could give the model of an earlier level.
  agent.SetAIParam(param);
  const std::string modelName = ModelNameFor(agent, type, item);
  const float delay = SpreadDelay(agent, type);
  // The model name is settled now, even for a delayed placing; only the placing itself waits.
  if (delay > 0) {
    agent.UsePrefabDelayed(modelName, type, param, delay);
  } else {
    agent.UsePrefab(modelName, type, param);
  }
}

void SovoAIStateStepOstraAgent_PlayAnimation_CrossFadeAnimation::PlayAnimation(
    const SovoAIStateStepDataTable& data, Agent& agent, bool crossfade) {
  const std::string part = GetValue("model", data).AsString();
  const std::string clip = GetValue("anim", data).AsString();
  engine::SceneObject* found = agent.FindTransform(part);
  engine::Animation* animation = found ? found->GetComponent<engine::Animation>() : nullptr;
  // A missing part, animation or clip leaves whatever is playing untouched.
  if (!animation || !animation->GetClip(clip)) return;
  if (crossfade) {
    animation->CrossFade(clip);
  } else {
    animation->Play(clip);
  }
}

void SovoAIStateStepOstraAgent_PlayEffect::Process(AILib::eSovoAIState stateName,
                                                   const SovoAIStateStepDataTable& data, Agent& agent,
                                                   Agent* targetAgent) {
  const std::string name = GetValue("name", data).AsString();
  const std::string dummy = GetValue("dummy", data).AsString();
  const bool world = GetValue("world", data).AsBool();
  const float during = GetValue("during", data).AsFloat();
  const bool stateStop = GetValue("state_stop", data).AsBool();
  const bool canBePaused = GetValue("can_be_paused", data).AsBool();
  const int32_t max = GetValue("max", data).AsInt();
  const bool onTarget = GetValue("target", data).AsBool();
  // A step meant for the target falls back to the agent itself when there is no target, so the
  // effect is still shown.
  Agent& on = onTarget && targetAgent ? *targetAgent : agent;
  // The state goes along with the effect because state_stop ties its end to the state that started
  // it.
  on.PlayEffect(name, dummy, {}, world, during, stateStop, canBePaused, stateName, max, 0, {}, nullptr);
}

void SovoAIStateStepOstraAgent_OrientToTarget::Process(AILib::eSovoAIState,
                                                       const SovoAIStateStepDataTable& data, Agent& agent,
                                                       Agent*) {
  Agent::Param param;
  if (!RefreshParam(agent, param)) return;
  agent.SetAIParam(param);
  const float dx = param.m_Info.m_Direction.x.floatValue();
  const float dz = param.m_Info.m_Direction.z.floatValue();
  // Without a direction the point to look at would be the unit's own place, so the part keeps its
  // facing.
  if (std::fabs(dx) < kNoFacing && std::fabs(dz) < kNoFacing) return;
  const std::string part = GetValue("pos", data).AsString();
  const float during = GetValue("during", data).AsFloat();
  engine::SceneObject* found = agent.FindTransform(part);
  if (!found) return;
  // A point one direction vector ahead of the unit, on the ground: from (10, 4) with direction
  // (0.6, 0.8) it is (10.6, 0, 4.8).
  engine::Vec3 look{param.m_Info.m_Position.x.floatValue() + dx, 0.0f,
                    param.m_Info.m_Position.z.floatValue() + dz};
  // The point is in the simulation's coordinates. The stage may be moved, turned or scaled, so the
  // point is taken through its transform; without a stage it is used as it is.
  if (SovoStage* stage = SovoStage::Instance(); stage && stage->StageTransform())
    look = stage->StageTransform()->TransformPoint(look);
  engine::LookAtTween(*found, look, during, true)->SetEase(EaseOf(kLinearEase)).SetTag("orient");
}

void SovoAIStateStepOstraAgent_VexilMove::Process(AILib::eSovoAIState, const SovoAIStateStepDataTable& data,
                                                  Agent& agent, Agent*) {
  const std::string part = GetValue("model", data).AsString();
  const float during = GetValue("during", data).AsFloat();
  // Given in the part's own axes. For a part turned by 180 degrees about y, an amount of (0, 0, 1)
  // becomes a move of (0, 0, -1) in its parent's space.
  const engine::Vec3 amount = ToVec3(GetValue("amount", data).AsFloat3());
  const int loopType = GetValue("looptype", data).AsInt();
  const int easeType = GetValue("easetype", data).AsInt();
  engine::SceneObject* found = agent.FindTransform(part);
  if (!found) return;
  // Along the part's own axes, expressed in its parent's space.
  auto tween = engine::MoveBy(*found, found->LocalRotation() * amount, during, true);
  // The ease number comes from the script and goes through EaseOf, so a bad one still gives a
  // usable movement.
  tween->SetEase(EaseOf(easeType)).SetTag("move");
  ApplyLoop(*tween, loopType);
}

void SovoAIStateStepOstraAgent_VexilShake::Process(AILib::eSovoAIState, const SovoAIStateStepDataTable& data,
                                                   Agent& agent, Agent*) {
  const std::string part = GetValue("model", data).AsString();
  const float during = GetValue("during", data).AsFloat();
  const engine::Vec3 amount = ToVec3(GetValue("amount", data).AsFloat3());
  const int loopType = GetValue("looptype", data).AsInt();
  (void)GetValue("easetype", data).AsInt();  // read for its type; a shake has no ease
  engine::SceneObject* found = agent.FindTransform(part);
  if (!found) return;
  // The script sets the length and the strength on each axis; the vibrato is fixed at 10, far
  // calmer than the 90 of a wall that is hit.
  engine::TweenPtr tween = engine::ShakePosition(*found, during, amount, 10, true);
  tween->SetTag("shake");
  ApplyLoop(*tween, loopType);
}

void SovoAIStateStepOstraAgent_MotivaPlayAnimation::Process(AILib::eSovoAIState,
                                                            const SovoAIStateStepDataTable& data,
                                                            Agent& agent, Agent*) {
  const std::string part = GetValue("model", data).AsString();
  const auto anim = static_cast<AILib::eSovoAnimationType>(GetValue("anim", data).AsInt());
  engine::SceneObject* found = agent.FindTransform(part);
  engine::Animator* animator = found ? found->GetComponent<engine::Animator>() : nullptr;
  // Unlike the clip commands, this one reports the failure, whether the part or only its animator
  // is missing.
  if (!animator) {
    engine::LogWarning("Something Wrong When Trying To Get Animator From {}", part);
    return;
  }
  // The trigger fires only when the number changes, so a script that repeats the step does not
  // start the running animation over. The number is set first, so that it already holds the new
  // value when the trigger is taken up.
  if (animator->GetInteger("Anim") != static_cast<int32_t>(anim)) {
    animator->SetInteger("Anim", static_cast<int32_t>(anim));
    animator->SetTrigger("Play");
  }
  // Done even when the animation was already the right one, so the agent knows of the animator
  // either way.
  agent.AddAnimator(*animator);
}

void SovoAIStateStepOstraAgent_SetHurtPos::Process(AILib::eSovoAIState, const SovoAIStateStepDataTable& data,
                                                   Agent& agent, Agent*) {
  agent.SetHurtPosition(GetValue("dummy", data).AsString());
}

void SovoAIStateStepOstraAgent_SetAmmoPos::Process(AILib::eSovoAIState, const SovoAIStateStepDataTable& data,
                                                   Agent& agent, Agent*) {
  agent.SetAmmoPosition(GetValue("dummy", data).AsString());
}

void SovoAIStateStepOstraAgent_AttachShooterObj::Process(AILib::eSovoAIState,
                                                         const SovoAIStateStepDataTable& data, Agent& agent,
                                                         Agent*) {
  const std::string dummy = GetValue("dummy", data).AsString();
  // The type is tested before the cast, and the cast is tested again, so an agent that is marked
  // as a projectile but is of another class is passed over too.
  if (agent.AIType() != AILib::eSovoAIType::Ammo) return;
  if (auto* ammo = dynamic_cast<SovoAILibOstraAgent_Ammo*>(&agent)) ammo->AttachShooterObj(dummy);
}

void SovoAIStateStepOstraAgent_DetachShooterObj::Process(AILib::eSovoAIState, const SovoAIStateStepDataTable&,
                                                         Agent& agent, Agent*) {
  // Takes no values from the step: the detaching covers whatever the projectile holds, not one
  // named part.
  if (agent.AIType() != AILib::eSovoAIType::Ammo) return;
  if (auto* ammo = dynamic_cast<SovoAILibOstraAgent_Ammo*>(&agent)) ammo->DetachShooterObjs();
}

void SovoAIStateStepOstraAgent_SetShooterAmmoPos::Process(AILib::eSovoAIState,
                                                          const SovoAIStateStepDataTable& data, Agent& agent,
                                                          Agent*) {
  const std::string dummy = GetValue("dummy", data).AsString();
  if (agent.AIType() != AILib::eSovoAIType::Ammo) return;
  if (auto* ammo = dynamic_cast<SovoAILibOstraAgent_Ammo*>(&agent)) ammo->SetShooterAmmoPos(dummy);
}

void SovoAIStateStepOstraAgent_PlaySound::Process(AILib::eSovoAIState, const SovoAIStateStepDataTable& data,
                                                  Agent& agent, Agent*) {
  agent.PlaySound(GetValue("name", data).AsString());
}

void SovoAIStateStepOstraAgent_PlayLineAmmoEffect::Process(AILib::eSovoAIState stateName,
                                                           const SovoAIStateStepDataTable& data, Agent& agent,
                                                           Agent* targetAgent) {
  const std::string name = GetValue("name", data).AsString();
  const std::string dummy = GetValue("dummy", data).AsString();
  const float duration = GetValue("duration", data).AsFloat();
  const bool stateStop = GetValue("state_stop", data).AsBool();
  const float widthStart = GetValue("width_start", data).AsFloat();
  const float widthEnd = GetValue("width_end", data).AsFloat();
  // A line needs two ends, so without a target nothing is drawn; there is no falling back to the
  // agent as in PlayEffect.
  if (!targetAgent) return;
  agent.PlayLineAmmoEffect(name, dummy, duration, stateStop, stateName, targetAgent, widthStart, widthEnd);
}
