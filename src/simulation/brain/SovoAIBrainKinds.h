#pragma once

#include <cstdint>
#include <vector>

#include "simulation/brain/SovoAIBrain.h"

// The brains that do not fight: walls and wall groups of a battle level, buildings of the city grid, and the
// preview model that plays any AI state on request.
namespace AILib {

class SovoAIBrain_WallGroup;

// An obstacle of a battle level: it has HP, blocks paths and can be attacked. A wall of a group shares the
// group's HP and falls with it.
class SovoAIBrain_Wall : public SovoAIBrain {
 public:
  // Enters the wall into the connectivity map and the location table once the brain is set up.
  SovoAIBrain_Wall(SovoContext& context, SovoAIStateStepFilePtr stateSteps,
                   std::shared_ptr<CInputParam> param, std::shared_ptr<CSpawningInfo> spawningInfo);

  void FillParam(Param& param) const override;
  void TakeDamage(CAmmoParam& param, SovoAIBrain* attacker) override;
  void GetPathInfoBattleGridPosition(SovoVector2& battleGridCenterPosition, SovoVector2& size) const override;
  void RemovePathInfo(const SovoUtility::Corner& footprint) override;
  void AddPathInfo(const SovoUtility::Corner& footprint) override;
  using SovoAIBrain::AddPathInfo;
  using SovoAIBrain::RemovePathInfo;

  // The wall's own damage: the ordinary rule, and a wall brought to 0 HP is unpaused to play its fall.
  void DoTakeDamage(CAmmoParam& param, SovoAIBrain* attacker);
  struct Corners {
    SovoVector2 corner1, corner2, corner3, corner4;
  };
  Corners GetBattleGridCorners() const;

  int32_t PveWallId() const { return m_PveWallId; }
  void SetPveWallId(int32_t id) { m_PveWallId = id; }
  SovoAIBrain_WallGroup* WallGroup() const { return m_WallGroup; }
  void SetWallGroup(SovoAIBrain_WallGroup* group) { m_WallGroup = group; }
  // The level data carries the group id in the stars field; 0 or less is no group.
  int32_t WallGroupId() const { return m_SpawningInfo->m_SpawningInfo.m_Stars; }

 protected:
  void AfterInitialise() override;
  void ConstructFSM() override;
  SovoAITaskPtr PickupATask() override;

 private:
  int32_t m_PveWallId = 0;
  SovoAIBrain_WallGroup* m_WallGroup = nullptr;
};

// Walls that share one pool of HP; its HP is the brain's own and its position the mean of its walls'.
class SovoAIBrain_WallGroup : public SovoAIBrain {
 public:
  using SovoAIBrain::SovoAIBrain;

  void TakeDamage(CAmmoParam& param, SovoAIBrain* attacker) override;
  void AddWall(SovoAIBrain_Wall& wall);
  const std::vector<SovoAIBrain_Wall*>& WallList() const { return m_WallList; }

 protected:
  void ConstructFSM() override;
  SovoAITaskPtr PickupATask() override;

 private:
  std::vector<SovoAIBrain_Wall*> m_WallList;
};

// A building or turret on the shared grid: it idles until it is destroyed.
class SovoAIBrain_Building : public SovoAIBrain {
 public:
  using SovoAIBrain::SovoAIBrain;
  void CreateMBAI() {}

 protected:
  void AfterInitialise() override;
  void ConstructFSM() override;
  SovoAITaskPtr PickupATask() override;
};

// A unit that shows any AI state on request, for a monster's animations outside battle.
class SovoAIBrain_Preview : public SovoAIBrain {
 public:
  using SovoAIBrain::SovoAIBrain;
  void HandleTask() override;
  eSovoAIState LastTimeStatePreview() const { return m_LastTimeStatePreview; }

 protected:
  void ConstructFSM() override;
  SovoAITaskPtr PickupATask() override;

 private:
  eSovoAIState m_LastTimeStatePreview = eSovoAIState::Idle;
};

}  // namespace AILib
