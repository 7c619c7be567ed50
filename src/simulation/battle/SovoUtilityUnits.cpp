/*
 * Changes and queries single units: healing, damage, returned damage, wall destruction,
 * teleporting, aiming, and finding walls or monsters. The functions keep no state of their own;
 * they work on the brains passed in and on the managers held by the context. A footprint on the
 * path map has to follow its unit, so moving a monster and felling a wall each depend on their
 * order of steps. The search for a nearby monster relies on the wall manager's region labels.
 */
#include "simulation/battle/SovoConstants.h"
#include "simulation/battle/SovoWallManager.h"
#include "simulation/brain/SovoAIBrain.h"
#include "simulation/brain/SovoAIBrain_ATB_Monster.h"
#include "simulation/brain/SovoAIDatabase.h"
#include "simulation/brain/SovoUtility.h"
#include "simulation/buff/SovoAIBuffUtility.h"
#include "simulation/core/SovoContext.h"
#include "simulation/core/SovoDebug.h"
#include "simulation/task/SovoAITask.h"

namespace AILib {

bool SovoUtility::Heal(SovoAIBrain& src, SovoAIBrain& dst, SovoFloat hpToAdd) {
  // A target at or above its maximum is refused, so a heal never lowers HP that is already over
  // the cap.
  if (dst.Destroyed() || dst.HP() >= dst.MaxHP()) return false;
  const SovoFloat old = dst.HP();
  dst.SetHP(old + hpToAdd);
  // The handler runs only if the stored HP really changed, and before the cap: 90 of 100 HP healed
  // by 30 reports 90 to 120 and then settles at 100.
  if (dst.HP() != old && dst.HpChangeHandler()) {
    AmmoParam hit;
    hit.m_SourceAgent = src.AgentObject();
    hit.m_TargetAgent = dst.AgentObject();
    // The new HP is reported before the cap, so it may exceed the maximum.
    dst.HpChangeHandler()->CallDelegate(old, dst.HP(), dst.MaxHP(), hit, false);
  }
  if (dst.HP() > dst.MaxHP()) dst.SetHP(dst.MaxHP());
  return true;
}

bool SovoUtility::Damage(SovoAIBrain* src, SovoAIBrain& dst, SovoFloat hpToReduce, bool interrupt) {
  if (dst.Destroyed()) return false;
  const SovoFloat old = dst.HP();
  // HP is not held at zero here. A target that is not a monster gets this change and nothing more;
  // a monster also receives the old HP for its damage effect.
  dst.SetHP(old - hpToReduce);
  if (auto* monster = dynamic_cast<SovoAIBrain_ATB_Monster*>(&dst))
    monster->PlayDamageEffect(old, nullptr, src, interrupt);
  return true;
}

namespace {

// The protector's returned damage, which never provokes a return of its own.
constexpr int32_t kProtectorDamageReturnAmmo = 4;

// The conditions both damage-return tests share.
bool MayReturnDamage(const SovoAIBrain& attacker, const SovoAIBrain* target, const CAmmoParam& ammoParam) {
  if (static_cast<int32_t>(ammoParam.m_AmmoParam.m_AmmoType) == kProtectorDamageReturnAmmo) return false;
  if (ammoParam.m_AmmoParam.ATBActionParamStruct().IsSkill()) return false;
  if (!target || target->Destroyed()) return false;
  // Damage is returned only between opposite sides.
  return attacker.Defense() != target->Defense();
}

}  // namespace

bool SovoUtility::ShouldDoDamageReturnShield(const SovoAIBrain& attacker, const SovoAIBrain* target,
                                             const CAmmoParam& ammoParam) {
  if (!MayReturnDamage(attacker, target, ammoParam)) return false;
  if (attacker.AIType() != eSovoAIType::ATBMonster) return false;
  // The shared test has already refused a null target, so it must run before this dereference.
  return SovoAIBuffUtility::GetSkillBuff(*target->BuffList(), eSovoBuff::BuffDamageImmune, 0) != nullptr;
}

bool SovoUtility::ShouldDoDamageReturn(const SovoAIBrain& attacker, const SovoAIBrain* target,
                                       const CAmmoParam& ammoParam) {
  if (!MayReturnDamage(attacker, target, ammoParam)) return false;
  const auto* battleAttacker = dynamic_cast<const SovoAIBrain_ATB*>(&attacker);
  // The HP the target lost to this attacker in the current action decides, so a hit that took
  // nothing returns nothing. An attacker that is not a battle brain counts as zero and is refused
  // below.
  const SovoFloat hpLostInThisAction =
      battleAttacker ? battleAttacker->GetTargetHpLostInOneAction(target->BrainId()) : SovoFloat::ZERO;
  if (hpLostInThisAction <= SovoFloat::ZERO) return false;
  if (attacker.AIType() != eSovoAIType::ATBMonster) return false;
  return target->DamageReturnScale() > SovoFloat::ZERO;
}

void SovoUtility::DestroyWallBrain(SovoAIBrain& brain) {
  // A wall that fell to the attackers before its trigger felled it falls once: dying twice would lift its
  // footprint from the path map twice.
  if (brain.Destroyed()) return;
  brain.SetHP(SovoFloat::ZERO);
  // The die task is queued before the pause is lifted, so a paused wall is released with its death
  // already waiting.
  brain.PushTask(std::make_shared<SovoAITask_Die>(brain, eTaskSource::FromPipeline, nullptr));
  brain.SetEndTaskFlag();
  brain.SetAIPaused(false);
}

void SovoUtility::Teleport(SovoContext&, SovoAIBrain* brain, SovoVector2 position, SovoVector2 direction,
                           bool rightAfterPathManagerReset) {
  if (!brain) return;
  SovoDebug::Assert(brain->AIType() == eSovoAIType::ATBMonster,
                    "teleport monster only " + std::string(base::EnumName(brain->AIType())));
  // Right after the path map was rebuilt the old footprint is gone already.
  if (rightAfterPathManagerReset)
    brain->ResetPathInfo();
  else
    brain->RemovePathInfo();
  // The position changes between dropping the old path info and adding the new, so the path map
  // does not keep the monster in two places. The current task holds a position too and is moved
  // along with it.
  brain->SetPosition(position);
  brain->AddPathInfo();
  if (brain->CurTask()) brain->CurTask()->SetPosition(position);
  // A default-constructed direction means none was given: defenders then face positive x and
  // attackers negative x.
  if (direction == SovoVector2())
    direction = brain->Defense() ? SovoVector2(1.0f, 0.0f) : SovoVector2(-1.0f, 0.0f);
  brain->SetDirection(direction);
}

SovoVector2 SovoUtility::GetTargetSpotWithinRange(SovoVector2 targetBattleGridSpot,
                                                  const SovoAIBrain& monsterBrain,
                                                  const CATBActionParam& actionParam) {
  const ATBBasicActionParam& action = actionParam.m_ATBActionParam.m_BasicActionParam;
  const SovoVector2 position = monsterBrain.Position();
  const SovoFloat castRange =
      action.CastRange() == SovoFloat::ZERO ? monsterBrain.AttackRange() : action.CastRange();
  const SovoFloat innerRange = action.CastInnerRange();
  const SovoVector2 toSpot = targetBattleGridSpot - position;
  // This is the squared distance, hence the squared ranges below. From (0, 0) with cast range 5, a
  // spot at (6, 8) gives 100 against 25 and is pulled in to (3, 4). With inner range 2, a spot at
  // (1, 0) is pushed out to (2, 0).
  const SovoFloat distance = toSpot.sqrMagnitude();
  // A spot on the monster itself has no direction: normalising logs that and leaves the monster's position.
  if (distance > castRange * castRange) return position + toSpot.normalized() * castRange;
  if (distance < innerRange * innerRange) return position + toSpot.normalized() * innerRange;
  return targetBattleGridSpot;
}

bool SovoUtility::AnyWallOnTheWay(SovoContext& context, SovoVector2 battleGridStart,
                                  SovoVector2 battleGridEnd, const SovoAIBrain* target) {
  const SovoVector2 start = SovoConstants::ConvertFromBattleGridSystemToCityGridSystem(battleGridStart);
  const SovoVector2 end = SovoConstants::ConvertFromBattleGridSystemToCityGridSystem(battleGridEnd);
  const auto cells = [](SovoFloat a, SovoFloat b) {
    // Whole cells between the two, bounded so that no conversion overflows.
    const float difference = std::min(static_cast<float>(SovoFloat::Abs(a - b).v) / 4000.0f, 1.0e6f);
    return static_cast<int32_t>(difference);
  };
  // The longer axis sets the number of steps, so samples lie less than a cell apart on it.
  // Differences of 4.5 and 2 cells give 5 steps and four samples, at 0.2, 0.4, 0.6 and 0.8.
  const int32_t steps = std::max(cells(start.x, end.x), cells(start.z, end.z)) + 1;
  // With less than one whole cell on both axes there is no point between the ends to test.
  if (steps < 2) return false;
  const SovoLocationManager& locations = context.SovoLocationManagerInstance();
  for (int32_t i = 1; i < steps; ++i) {
    const SovoFloat t = SovoFloat(static_cast<float>(i)) / static_cast<float>(steps);
    const std::vector<SovoAIBrain*>* standing = locations.GetBuilding(SovoVector2::Lerp(start, end, t));
    if (!standing) continue;
    for (const SovoAIBrain* brain : *standing) {
      // The target itself is no obstacle, so a wall can be attacked without blocking its own
      // attacker.
      if (!brain->Destroyed() && brain->AIType() == eSovoAIType::Wall && brain != target) return true;
    }
  }
  return false;
}

SovoAIBrain* SovoUtility::FindNearestConnectedBrain(SovoContext& context, SovoVector2 battleGridPosition,
                                                    bool defense) {
  // Distances are squared, so only monsters closer than 5000 cells can be found; with none, the
  // result is null.
  SovoFloat best = SovoFloat(5000.0f) * SovoFloat(5000.0f);
  SovoAIBrain* nearest = nullptr;
  SovoWallManager& walls = context.SovoWallManagerInstance();
  context.SovoAIDatabaseInstance().IterateAliveBrain_AIType_Defense(
      eSovoAIType::ATBMonster, defense, [&](SovoAIBrain& brain) {
        if (brain.HP() <= SovoFloat::ZERO) return eBrainHandlerReturnValue::Continue;
        const SovoFloat distance = (brain.Position() - battleGridPosition).sqrMagnitude();
        // The comparison is strict, so of two monsters equally far away the first one visited
        // wins. Testing distance first also spares farther ones the connectivity query.
        if (!(distance < best)) return eBrainHandlerReturnValue::Continue;
        // Behind a wall only counts while the walls leave a single region.
        if (!walls.IsConnected(battleGridPosition, brain.Position()) && !walls.IsSpaceAllConnected())
          return eBrainHandlerReturnValue::Continue;
        best = distance;
        nearest = &brain;
        return eBrainHandlerReturnValue::Continue;
      });
  return nearest;
}

}  // namespace AILib
