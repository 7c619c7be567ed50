/*
 * Shows the blows that walls take and the place of their group. A blow reaches a segment either
 * through its own hit point change or through the group's, and both end in PlayHitEffect, which
 * shakes the segment's model and raises dust on the attacker's side. A standing segment skips the
 * base per-frame step; HandleDeath switches it on.
 */
#include "battle/agents/SovoAILibOstraAgent_Wall.h"

#include <utility>

#include "battle/interludes/SovoATBInterludeCinematicsManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/tween/Shortcuts.h"

namespace {

constexpr const char* kHitEffect = "fx_boom_hit";
// Where the dust comes from when no attacker is known.
constexpr engine::Vec3 kFarAway{1000, 0, 1000};

}  // namespace

// --- a segment ---

void SovoAILibOstraAgent_Wall::OnStart(Param&) {
  if (SovoATBInterludeCinematics* cinematics =
          SovoATBInterludeCinematicsManager::Instance().CurrentCinematics())
    cinematics->HighlightForBuilding(*this);
}

void SovoAILibOstraAgent_Wall::DoUpdate() {
  if (m_BuildingDestroyed) {
    SovoAILibOstraAgent::DoUpdate();
    return;
  }
  UpdateEffectsWhileStanding();
}

void SovoAILibOstraAgent_Wall::HandleHpChange(SovoFloat hpBefore, SovoFloat hpAfter, SovoFloat maxHp,
                                              AmmoParam ammoParam, bool interrupt) {
  SovoAILibOstraAgent::HandleHpChange(hpBefore, hpAfter, maxHp, ammoParam, interrupt);
  // The change may name another agent as the target; only a blow on this very segment is shown
  // here.
  if (FromHandle(ammoParam.m_TargetAgent) != this) return;
  PlayHitEffect(FromHandle(ammoParam.m_SourceAgent), this, kHitEffect, ammoParam.m_DamageType,
                ammoParam.m_affinityRelation, ammoParam.m_HitCount);
}

void SovoAILibOstraAgent_Wall::HandleDeath(AILib::SovoAgentHandle attackerAgentObj,
                                           std::vector<DropItemInfo> dropItems) {
  SovoAILibOstraAgent::HandleDeath(std::move(attackerAgentObj), std::move(dropItems));
  m_BuildingDestroyed = true;
}

void SovoAILibOstraAgent_Wall::PlayHitEffect(SovoAILibOstraAgent* attackerAgent,
                                             SovoAILibOstraAgent* targetAgent, const std::string& effectName,
                                             AILib::eSovoDamageType, AILib::eSovoAffinityRelation, int32_t) {
  if (!targetAgent || !targetAgent->ModelTransform()) return;
  // The rest position is taken only when no shake is running. Taken in the middle of one it would
  // be a displaced point, and the wall would creep away from its place blow by blow.
  if (engine::SceneObject* model = ModelTransform(); model && !wallShaking) {
    initPos = model->LocalPosition();
    wallShaking = true;
    // The tween can outlast the agent, so the callback holds a checked reference instead of a bare
    // this.
    engine::Ref<SovoAILibOstraAgent_Wall> self(this);
    engine::ShakePosition(*model, kShakeSeconds, engine::Vec3::One() * kShakeStrength, kShakeVibrato, true)
        ->OnComplete([self] {
          if (self) self->OnWallShakeEnd();
        });
  }
  engine::Vec3 from = kFarAway;
  if (attackerAgent) {
    engine::SceneObject* attacker = attackerAgent->ModelTransform();
    from = attacker ? attacker->Position() : attackerAgent->Object().Position();
  }
  // Only the direction on the ground counts. An attacker at (3, 0, 4) from the wall gives (0.6, 0,
  // 0.8) after normalizing, so with a reach of 1.68 the dust rises at about (1.01, 2.52, 1.34).
  engine::Vec3 offset = from - targetAgent->ModelTransform()->Position();
  offset.y = 0;
  offset = offset.Normalized() * kHitReach;
  targetAgent->PlayEffect(effectName, "root", {offset.x, kHitHeight, offset.z}, true, kHitSeconds, false,
                          false, AILib::eSovoAIState::None, kHitLimit, 0, {}, nullptr);
}

void SovoAILibOstraAgent_Wall::OnWallShakeEnd() {
  wallShaking = false;
  // Puts the model back exactly, so no remainder of the shake is left for the next blow to take as
  // its rest position.
  if (engine::SceneObject* model = ModelTransform()) model->SetLocalPosition(initPos);
}

// --- the group ---

void SovoAILibOstraAgent_WallGroup::OnUpdate(Param& param) {
  m_UpdateTimer += GetTime().DeltaTime();
  if (m_UpdateTimer < UPDATE_INTERVAL) return;
  // The excess is dropped, not carried over: with frames of 0.2 s the group moves on every third
  // frame, at 0.6 s.
  m_UpdateTimer = 0;
  MyTransform().SetLocalPosition(
      {param.m_Info.m_Position.x.floatValue(), WALL_GROUP_HEIGHT, param.m_Info.m_Position.z.floatValue()});
}

void SovoAILibOstraAgent_WallGroup::HandleHpChange(SovoFloat hpBefore, SovoFloat hpAfter, SovoFloat maxHp,
                                                   AmmoParam ammoParam, bool interrupt) {
  SovoAILibOstraAgent::HandleHpChange(hpBefore, hpAfter, maxHp, ammoParam, interrupt);
  // The cast gives null for a missing target as well as for one that is no segment, so one test
  // covers both.
  auto* wall = dynamic_cast<SovoAILibOstraAgent_Wall*>(FromHandle(ammoParam.m_TargetAgent));
  if (!wall) return;
  wall->PlayHitEffect(FromHandle(ammoParam.m_SourceAgent), wall, kHitEffect, ammoParam.m_DamageType,
                      ammoParam.m_affinityRelation, ammoParam.m_HitCount);
}

TORV_COMPONENT(SovoAILibOstraAgent_Wall);
TORV_COMPONENT(SovoAILibOstraAgent_WallGroup);
TORV_AGENT_CLASS(Wall, SovoAILibOstraAgent_Wall);
TORV_AGENT_CLASS(WallGroup, SovoAILibOstraAgent_WallGroup);
