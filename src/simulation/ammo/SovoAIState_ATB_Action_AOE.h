#pragma once

#include <memory>
#include <string>

#include "simulation/ammo/SovoAOERange.h"
#include "simulation/state/SovoAIState_ATB.h"

// The action states in which a battle unit strikes through projectiles. On entry the state picks the action's
// shape, searches it once and, for skills, starts the interlude with the units caught; each counted hit makes
// the main projectile and one per unit caught; the last hit arms the effects an action applies once.
namespace AILib {

class SovoAIBrain_Ammo;

class SovoAIState_ATB_Action_AOE : public SovoAIState_ATB_Action {
 public:
  SovoAIState_ATB_Action_AOE(SovoAIBrain& brain, SovoAIStateMachine& stateMachine, eSovoAIState stateName,
                             bool isReadyState, eATBInterludeType interludeType);

  void ExitState() override;
  void DoCinematicsWhenEnterState() override;
  void TakeEffect() override;
  eATBInterludeType GetInterludeType() const override { return m_InterludeType; }
  virtual std::unique_ptr<SovoAOERange> CreateAOERange() = 0;
  virtual bool ShouldGenerateAmmo(SovoAIBrain*) { return true; }
  // A new record for the main projectile, aimed at the unit's target when it has one.
  virtual std::shared_ptr<CAmmoParam> GetMainAmmoParam();

  void SearchAllMonstersInAOERange();
  SovoAIBrain_Ammo* CreateMainAmmo(const std::shared_ptr<CAmmoParam>& record);
  void CreateSubAmmo(SovoAIBrain_Ammo* mainAmmo);
  void ApplyOneTimeAction(const CAmmoParam& record);

  const SovoAOERange* AOERange() const { return m_AOERange.get(); }
  const std::shared_ptr<CAmmoParam>& MainAmmoParam() const { return m_MainAmmoParam; }

 protected:
  std::unique_ptr<SovoAOERange> m_AOERange;
  eATBInterludeType m_InterludeType{};
  std::shared_ptr<CAmmoParam> m_MainAmmoParam;
};

class SovoAIState_ATB_Action_AOE_AllTrue : public SovoAIState_ATB_Action_AOE {
 public:
  using SovoAIState_ATB_Action_AOE::SovoAIState_ATB_Action_AOE;
  std::unique_ptr<SovoAOERange> CreateAOERange() override { return std::make_unique<SovoAOERange_AllTrue>(); }
};

class SovoAIState_ATB_Action_AOE_NoTarget : public SovoAIState_ATB_Action_AOE {
 public:
  using SovoAIState_ATB_Action_AOE::SovoAIState_ATB_Action_AOE;
  std::unique_ptr<SovoAOERange> CreateAOERange() override {
    return std::make_unique<SovoAOERange_NoTarget>();
  }
};

class SovoAIState_ATB_Action_AOE_Ranged : public SovoAIState_ATB_Action_AOE {
 public:
  using SovoAIState_ATB_Action_AOE::SovoAIState_ATB_Action_AOE;
  std::unique_ptr<SovoAOERange> CreateAOERange() override { return std::make_unique<SovoAOERange_Ranged>(); }
};

// The soul stealer's circle: its damage grows with the share of HP its target has lost.
class SovoAIState_ATB_Skill_Death_SoulStealer : public SovoAIState_ATB_Action_AOE_Ranged {
 public:
  using SovoAIState_ATB_Action_AOE_Ranged::SovoAIState_ATB_Action_AOE_Ranged;
  SovoFloat ActionDamageScale() const override;
};

// The unyielding death's circle: its damage grows with all the HP the caster's side has lost.
class SovoAIState_ATB_Skill_Death_UnyieldingDeath : public SovoAIState_ATB_Action_AOE_Ranged {
 public:
  using SovoAIState_ATB_Action_AOE_Ranged::SovoAIState_ATB_Action_AOE_Ranged;
  SovoFloat ActionDamageScale() const override;
};

// Each projectile is made only on a draw that grows more likely the nearer its unit stands.
class SovoAIState_ATB_Action_AOE_LeadHorizon : public SovoAIState_ATB_Action_AOE_Ranged {
 public:
  using SovoAIState_ATB_Action_AOE_Ranged::SovoAIState_ATB_Action_AOE_Ranged;
  bool ShouldGenerateAmmo(SovoAIBrain* target) override;
};

// Turns into a melee blow once the action has hit.
class SovoAIState_ATB_Action_AOE_OrbitalBasher : public SovoAIState_ATB_Action_AOE_Ranged {
 public:
  using SovoAIState_ATB_Action_AOE_Ranged::SovoAIState_ATB_Action_AOE_Ranged;
  std::shared_ptr<CAmmoParam> GetMainAmmoParam() override;
};

class SovoAIState_ATB_Action_AOE_Linear : public SovoAIState_ATB_Action_AOE {
 public:
  using SovoAIState_ATB_Action_AOE::SovoAIState_ATB_Action_AOE;
  void EnterState() override;
  std::unique_ptr<SovoAOERange> CreateAOERange() override { return std::make_unique<SovoAOERange_Linear>(); }
};

class SovoAIState_ATB_Action_AOE_FanShaped : public SovoAIState_ATB_Action_AOE {
 public:
  using SovoAIState_ATB_Action_AOE::SovoAIState_ATB_Action_AOE;
  std::unique_ptr<SovoAOERange> CreateAOERange() override {
    return std::make_unique<SovoAOERange_FanShaped>();
  }
};

// Two visible bullet lines on the first "UpdateAI" step, then a melee hit on each lane's unit per hit.
class SovoAIState_ATB_Action_AOE_BulletHell : public SovoAIState_ATB_Action_AOE {
 public:
  using SovoAIState_ATB_Action_AOE::SovoAIState_ATB_Action_AOE;
  void UpdateAI() override;
  void TakeEffect() override;
  std::unique_ptr<SovoAOERange> CreateAOERange() override;

 private:
  std::string m_LAmmoConfig;
  std::string m_RAmmoConfig;
};

// Three lanes, each with its own projectile, carrying a sub-projectile for the lane's unit.
class SovoAIState_ATB_Action_AOE_SkeletalSlicer : public SovoAIState_ATB_Action_AOE {
 public:
  using SovoAIState_ATB_Action_AOE::SovoAIState_ATB_Action_AOE;
  void EnterState() override;
  void TakeEffect() override;
  std::unique_ptr<SovoAOERange> CreateAOERange() override;
};

}  // namespace AILib
