#pragma once

#include <vector>

#include "simulation/facade/SovoFacadeRecords.h"
#include "simulation/math/SovoFloat.h"
#include "simulation/math/SovoVector2.h"

// The shapes that decide which battle units an action catches besides its main target. A shape is made for
// one action, searched once, and read through BrainsInAOERange.
namespace AILib {

class SovoAIBrain;
class SovoAIBrain_ATB;
class SovoAIBrain_ATB_Monster;

class SovoAOERange {
 public:
  virtual ~SovoAOERange() = default;

  // Appends, in database order, every living battle monster that the action's side filter lets through, that
  // the walls do not cut off from the attacker, and that lies inside the shape. The main target is never one.
  void SearchAllMonstersInAOERange(SovoAIBrain* attacker, SovoAIBrain* atbTarget, SovoVector2 atbTargetSpot,
                                   const CAmmoParam& mainAmmoParam);
  virtual bool IsSubTargetInAOERange(SovoAIBrain* attacker, SovoAIBrain* mainTarget, SovoAIBrain* subTarget,
                                     SovoVector2 targetSpot, const CAmmoParam& mainAmmoParam) = 0;

  const std::vector<SovoAIBrain_ATB*>& BrainsInAOERange() const { return m_BrainsInAOERange; }

 protected:
  std::vector<SovoAIBrain_ATB*> m_BrainsInAOERange;
};

class SovoAOERange_AllTrue : public SovoAOERange {
 public:
  bool IsSubTargetInAOERange(SovoAIBrain*, SovoAIBrain*, SovoAIBrain*, SovoVector2,
                             const CAmmoParam&) override {
    return true;
  }
};

class SovoAOERange_NoTarget : public SovoAOERange {
 public:
  bool IsSubTargetInAOERange(SovoAIBrain*, SovoAIBrain*, SovoAIBrain*, SovoVector2,
                             const CAmmoParam&) override {
    return false;
  }
};

// A circle round the spot: a skill's area range, or the splash range of a mage's plain attack.
class SovoAOERange_Ranged : public SovoAOERange {
 public:
  bool IsSubTargetInAOERange(SovoAIBrain* attacker, SovoAIBrain* mainTarget, SovoAIBrain* subTarget,
                             SovoVector2 targetSpot, const CAmmoParam& mainAmmoParam) override;
};

// A lane from the projectile's start toward the spot, as long as the cast range and twice the area range
// wide.
class SovoAOERange_Linear : public SovoAOERange {
 public:
  bool IsSubTargetInAOERange(SovoAIBrain* attacker, SovoAIBrain* mainTarget, SovoAIBrain* subTarget,
                             SovoVector2 targetSpot, const CAmmoParam& mainAmmoParam) override;
};

// A fan from the attacker toward the spot, the area range being its half-angle in degrees.
class SovoAOERange_FanShaped : public SovoAOERange {
 public:
  bool IsSubTargetInAOERange(SovoAIBrain* attacker, SovoAIBrain* mainTarget, SovoAIBrain* subTarget,
                             SovoVector2 targetSpot, const CAmmoParam& mainAmmoParam) override;
};

// Two parallel lanes toward the spot, each taking the first enemy found in it.
class SovoAOERange_BulletHell : public SovoAOERange {
 public:
  explicit SovoAOERange_BulletHell(SovoAIBrain_ATB* attackerBrain);

  bool IsSubTargetInAOERange(SovoAIBrain* attacker, SovoAIBrain* mainTarget, SovoAIBrain* subTarget,
                             SovoVector2 targetSpot, const CAmmoParam& mainAmmoParam) override;
  void SearchTarget(SovoVector2 targetSpot, const CATBActionParam& actionParam);

  SovoAIBrain_ATB_Monster* LTarget() const { return m_LTarget; }
  SovoAIBrain_ATB_Monster* RTarget() const { return m_RTarget; }

 private:
  SovoAIBrain_ATB_Monster* m_LTarget = nullptr;
  SovoAIBrain_ATB_Monster* m_RTarget = nullptr;
  SovoFloat m_LSqrTargetDistance;
  SovoFloat m_RSqrTargetDistance;
  SovoAIBrain_ATB* m_AttackerBrain = nullptr;
};

// Three lanes in a fan, 45 degrees apart, each taking one enemy, nearest first.
class SovoAOERange_SkeletalSlicer : public SovoAOERange {
 public:
  SovoAOERange_SkeletalSlicer(SovoAIBrain_ATB* attackerBrain, SovoVector2 targetSpot);

  bool IsSubTargetInAOERange(SovoAIBrain* attacker, SovoAIBrain* mainTarget, SovoAIBrain* subTarget,
                             SovoVector2 targetSpot, const CAmmoParam& mainAmmoParam) override;
  void SearchTarget(const CATBActionParam& actionParam);
  // Ascending squared distance from the attacker, each raw square cut to its low 32 bits.
  int32_t SortByDistance(const SovoAIBrain_ATB_Monster* monster1,
                         const SovoAIBrain_ATB_Monster* monster2) const;
  bool CheckInRangeForMiddle(SovoAIBrain_ATB_Monster* atbAOEBrain, SovoFloat castRange,
                             SovoFloat halfAOERange);
  bool CheckInRangeForUp(SovoAIBrain_ATB_Monster* atbAOEBrain, SovoFloat castRange, SovoFloat halfAOERange);
  bool CheckInRangeForDown(SovoAIBrain_ATB_Monster* atbAOEBrain, SovoFloat castRange, SovoFloat halfAOERange);

  SovoVector2 AmmoDirMiddle() const { return m_AmmoDir_Middle; }
  SovoVector2 AmmoDirUp() const { return m_AmmoDir_Up; }
  SovoVector2 AmmoDirDown() const { return m_AmmoDir_Down; }
  SovoAIBrain_ATB_Monster* TargetMiddle() const { return m_TargetMiddle; }
  SovoAIBrain_ATB_Monster* TargetUp() const { return m_TargetUp; }
  SovoAIBrain_ATB_Monster* TargetDown() const { return m_TargetDown; }

 private:
  bool CheckLane(SovoAIBrain_ATB_Monster*& laneTarget, SovoVector2 perpendicular,
                 SovoAIBrain_ATB_Monster* atbAOEBrain, SovoFloat castRange, SovoFloat halfAOERange);

  SovoVector2 m_AmmoDir_Middle;
  SovoVector2 m_AmmoDir_Up;
  SovoVector2 m_AmmoDir_Down;
  SovoVector2 m_PerpendicularDirMiddle;
  SovoVector2 m_PerpendicularDirUp;
  SovoVector2 m_PerpendicularDirDown;
  SovoAIBrain_ATB_Monster* m_TargetMiddle = nullptr;
  SovoAIBrain_ATB_Monster* m_TargetUp = nullptr;
  SovoAIBrain_ATB_Monster* m_TargetDown = nullptr;
  SovoAIBrain_ATB* m_AttackerBrain = nullptr;
};

}  // namespace AILib
