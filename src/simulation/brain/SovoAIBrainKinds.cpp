/*
 * Gives the non-fighting brains their states, their choice of task and their reaction to damage.
 * Each kind registers its AI states in ConstructFSM and hands out its next task in PickupATask;
 * the preview alone also replaces HandleTask. Damage to a grouped wall goes to the group first,
 * and comes back to the walls through DoTakeDamage once the group's HP is gone. Wall and group are
 * linked by plain pointers in both directions, and AddWall sets both ends.
 */
#include "simulation/brain/SovoAIBrainKinds.h"

#include <algorithm>

#include "simulation/battle/SovoAIFlowManager.h"
#include "simulation/battle/SovoConstants.h"
#include "simulation/battle/SovoWallManager.h"
#include "simulation/brain/SovoUtility.h"
#include "simulation/core/SovoContext.h"
#include "simulation/core/SovoDebug.h"
#include "simulation/math/SovoCell.h"
#include "simulation/state/SovoAIState.h"
#include "simulation/task/SovoAITask.h"

namespace AILib {

namespace {

// Walls, wall groups and buildings die when their HP is gone and idle until then.
SovoAITaskPtr DieOrIdle(SovoAIBrain& brain) {
  if (brain.HP() <= SovoFloat::ZERO)
    return std::make_shared<SovoAITask_Die>(brain, eTaskSource::FromPipeline, nullptr);
  return std::make_shared<SovoAITask_Idle>(brain, eTaskSource::FromLocalBrain);
}

// Enters the brain into the location table. Only cells that a map of this context can hold are recorded: the
// city map, or the battle map with its margin of 7 cells on every side of the city grid.
void RecordLocation(SovoAIBrain& brain) {
  SovoContext& context = brain.Context();
  constexpr int64_t kMargin = 7;
  const SovoMapManager& map = context.SovoMapManagerInstance();
  // The largest of the three sizes bounds both axes, so the accepted area is a square. Sizes of
  // 40, 30 and 50 give an extent of 50 and bounds of -7 and 57.
  const int64_t extent = std::max<int64_t>({map.MapSizeX(), map.MapSizeZ(), context.ATB_MAP_SIZE_X()});
  context.SovoLocationManagerInstance().AddBuilding(&brain, brain.Position(), brain.SizeX(), brain.SizeZ(),
                                                    -kMargin, extent + kMargin);
}

void AddStandingStates(SovoAIBrain& brain, SovoAIStateMachine& fsm) {
  fsm.AddState(eSovoAIState::Init, std::make_shared<SovoAIState_Init>(brain, fsm, eSovoAIState::Init));
  fsm.AddState(eSovoAIState::Idle, std::make_shared<SovoAIState_Idle>(brain, fsm, eSovoAIState::Idle));
  fsm.AddState(eSovoAIState::Destroyed,
               std::make_shared<SovoAIState_Destroyed>(brain, fsm, eSovoAIState::Destroyed));
}

}  // namespace

SovoAIBrain_Wall::SovoAIBrain_Wall(SovoContext& context, SovoAIStateStepFilePtr stateSteps,
                                   std::shared_ptr<CInputParam> param,
                                   std::shared_ptr<CSpawningInfo> spawningInfo)
    : SovoAIBrain(context, std::move(stateSteps), std::move(param), std::move(spawningInfo)) {}

// Position and size must be final by now, because the wall manager and the location table are both
// filled from the values read here.
void SovoAIBrain_Wall::AfterInitialise() {
  m_Context.SovoWallManagerInstance().AddWall(Position(), SizeX(), SizeZ());
  RecordLocation(*this);
}

void SovoAIBrain_Wall::ConstructFSM() {
  AddStandingStates(*this, *m_FSM);
}
SovoAITaskPtr SovoAIBrain_Wall::PickupATask() {
  return DieOrIdle(*this);
}

void SovoAIBrain_Wall::FillParam(Param& param) const {
  SovoAIBrain::FillParam(param);
  // Written after the base has filled the param, so the group's id is what remains in the target
  // field. An id of 0 stands for a wall without a group.
  param.m_Info.m_ATBInfo.m_TargetId = m_WallGroup ? m_WallGroup->BrainId() : 0;
}

void SovoAIBrain_Wall::TakeDamage(CAmmoParam& param, SovoAIBrain* attacker) {
  if (m_WallGroup) {
    // The wall's own HP is left alone here; the hit counts against the group's pool until that is
    // used up.
    m_WallGroup->TakeDamage(param, attacker);
  } else {
    DoTakeDamage(param, attacker);
  }
}

void SovoAIBrain_Wall::DoTakeDamage(CAmmoParam& param, SovoAIBrain* attacker) {
  SovoAIBrain::TakeDamage(param, attacker);
  if (m_HP <= SovoFloat::ZERO) SetAIPaused(false);
}

void SovoAIBrain_Wall::GetPathInfoBattleGridPosition(SovoVector2& battleGridCenterPosition,
                                                     SovoVector2& size) const {
  // The battle position below is used without any progression offset, so walls are valid only
  // while that offset is zero.
  SovoDebug::Assert(m_Context.SovoAIFlowManagerInstance().PositionProgressionOffset() == SovoVector2(),
                    "no progression for wall");
  battleGridCenterPosition = BattleGridPosition();
  // Sizes are counted in city cells, while the position is in battle grid units; converting them
  // lets callers add and subtract the two.
  auto toBattle = [](int32_t cells) {
    return SovoConstants::ConvertFromCityGridSystemToBattleGridSystem(SovoWhole(cells));
  };
  size = SovoVector2(toBattle(SizeX()), toBattle(SizeZ()));
}

namespace {

// A wall weighs on the paths over its footprint and, less, over a ring of two cells around it.
constexpr int16_t kWallPathCost = 125;

}  // namespace

// The caller must pass RemovePathInfo the same footprint later. The wall doesn't remember it, and
// both calls share one cost so that the amounts match.
void SovoAIBrain_Wall::AddPathInfo(const SovoUtility::Corner& footprint) {
  SovoUtility::AddFootprintToPathMap(m_Context, footprint, kWallPathCost);
}

void SovoAIBrain_Wall::RemovePathInfo(const SovoUtility::Corner& footprint) {
  SovoUtility::RemoveFootprintFromPathMap(m_Context, footprint, kWallPathCost);
}

// Corners 1 and 2 are opposite each other, as are 3 and 4. A centre of (10, 10) and a size of (4,
// 2) give (12, 11), (8, 9), (8, 11) and (12, 9).
SovoAIBrain_Wall::Corners SovoAIBrain_Wall::GetBattleGridCorners() const {
  SovoVector2 centre;
  SovoVector2 size;
  GetPathInfoBattleGridPosition(centre, size);
  const SovoVector2 half = size / 2;
  const SovoVector2 crossed(-half.x, half.z);
  return {centre + half, centre - half, centre + crossed, centre - crossed};
}

void SovoAIBrain_WallGroup::ConstructFSM() {
  AddStandingStates(*this, *m_FSM);
}
SovoAITaskPtr SovoAIBrain_WallGroup::PickupATask() {
  return DieOrIdle(*this);
}

void SovoAIBrain_WallGroup::TakeDamage(CAmmoParam& param, SovoAIBrain* attacker) {
  SovoAIBrain::TakeDamage(param, attacker);
  // While the pool has HP left, no wall is touched.
  if (m_HP > SovoFloat::ZERO) return;
  // From here the walls are struck with these fixed values instead of those of the original hit.
  // The param is the caller's own object, so the caller sees the changed values afterwards.
  param.m_AmmoParam.m_DamageType = eSovoDamageType::Critical;
  param.m_AmmoParam.m_BaseDamage = SovoWhole(999999);
  param.m_AmmoParam.m_BaseDamageScale = SovoFloat(1.0f);
  for (size_t i = 0; i < m_WallList.size(); ++i) {
    SovoAIBrain_Wall* wall = m_WallList[i];
    // Calling TakeDamage here would lead straight back to this group and recurse without end.
    // Walls that are already destroyed are passed over when the group is hit again.
    if (!wall->Destroyed()) wall->DoTakeDamage(param, attacker);
  }
}

// The group keeps a bare pointer and never drops it, so the wall must outlive its use through
// WallList. Add each wall once: a repeated one would count twice in the mean position.
void SovoAIBrain_WallGroup::AddWall(SovoAIBrain_Wall& wall) {
  m_WallList.push_back(&wall);
  wall.SetWallGroup(this);
  SovoDebug::Assert(!wall.Destroyed(), "");
  // Only the first wall sets the pool, and later ones add nothing: three walls of 500 HP make a
  // group of 500 HP, not 1500.
  if (m_WallList.size() == 1) {
    SetMaxHP(wall.HP());
    SetHP(wall.HP());
  }
  // The mean is rebuilt over the whole list at each addition. Walls at x = 2, 4 and 9 put the
  // group at x = 5. The divisor is at least 1, since a wall has just been added.
  SovoVector2 sum;
  for (const SovoAIBrain_Wall* member : m_WallList)
    sum += member->Position();
  SetPosition(sum / static_cast<int32_t>(m_WallList.size()));
}

void SovoAIBrain_Building::AfterInitialise() {
  RecordLocation(*this);
}

void SovoAIBrain_Building::ConstructFSM() {
  AddStandingStates(*this, *m_FSM);
}
SovoAITaskPtr SovoAIBrain_Building::PickupATask() {
  return DieOrIdle(*this);
}

void SovoAIBrain_Preview::ConstructFSM() {
  SovoAIStateMachine& fsm = *m_FSM;
  fsm.AddState(eSovoAIState::Init, std::make_shared<SovoAIState_Init>(*this, fsm, eSovoAIState::Init));
  // Every state value from 1 up to Count gets the same preview state class, so HandleTask can
  // switch to whichever is requested. Init is skipped to keep the real state registered above.
  for (int32_t number = 1; number < static_cast<int32_t>(eSovoAIState::Count); ++number) {
    const auto state = static_cast<eSovoAIState>(number);
    if (state == eSovoAIState::Init) continue;
    fsm.AddState(state, std::make_shared<SovoAIState_Preview>(*this, fsm, state));
  }
}

// Offers the last shown state again, so a preview goes on until a task asks for another one.
// Before the first request that is Idle.
SovoAITaskPtr SovoAIBrain_Preview::PickupATask() {
  return std::make_shared<SovoAITask_Preview>(*this, eTaskSource::FromLocalBrain, m_LastTimeStatePreview);
}

void SovoAIBrain_Preview::HandleTask() {
  const auto* preview = dynamic_cast<const SovoAITask_Preview*>(m_CurTask.get());
  // A missing task also ends up here, because the cast of a null pointer gives null.
  if (!preview) {
    SovoAIBrain::HandleTask();
    return;
  }
  m_FSM->ChangeState(preview->StatePreview());
  m_LastTimeStatePreview = preview->StatePreview();
  SovoDebug::Log(base::EnumToString(m_LastTimeStatePreview));
}

}  // namespace AILib
