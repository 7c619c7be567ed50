#pragma once

#include <memory>
#include <vector>

#include "simulation/brain/SovoAIBrain.h"
#include "simulation/facade/SovoFacadeRecords.h"

// Projectiles: every hit of a battle is delivered by one. A projectile flies from its attacker to its target
// or spot and acts on arrival; a melee blow acts at once; an area skill's main projectile carries one
// sub-projectile per unit caught, which act when it does.
namespace AILib {

class SovoAIBrain_ATB;

class SovoAIBrain_Ammo : public SovoAIBrain {
 public:
  SovoAIBrain_Ammo(SovoContext& context, SovoAIStateStepFilePtr stateSteps,
                   std::shared_ptr<CInputParam> param, std::shared_ptr<CSpawningInfo> spawningInfo);

  // Completes a new projectile: its record, attacker and target, and the states its type and action need.
  void SetAmmoProperty(std::shared_ptr<CAmmoParam> param, SovoAIBrain* attacker, SovoAIBrain* target);

  SovoAIBrain* Target() const override { return m_Target; }
  SovoAITaskPtr GetFirstTask() override;
  void HandleTask() override;

  const std::shared_ptr<CAmmoParam>& AmmoParam() const { return m_Param; }
  eSovoAmmoType AmmoType() const;
  SovoAIBrain* Attacker() const { return m_Attacker; }
  SovoAIBrain_ATB* AttackerATB() const;
  SovoAIBrain_Ammo* Parent() const { return m_Parent; }
  bool ActionApplied() const { return m_ActionApplied; }
  void SetActionApplied(bool applied) { m_ActionApplied = applied; }
  bool ReadyForOneTimeAction() const { return m_ReadyForOneTimeAction; }
  void SetReadyForOneTimeAction(bool ready) { m_ReadyForOneTimeAction = ready; }
  // The action (or skill) that fired the projectile, or an all-zero one.
  const CATBActionParam& ActionParam() const;

  // An inheriting projectile idles after its hit until it is called back, then flies back and dies.
  bool IdlesUntilCalledBack() const;
  // Sends it back. Called back before it acted, it never will: its sub-projectiles, which act only with it,
  // die with it.
  void CallBack();

  void AddSubAmmo(SovoAIBrain_Ammo* sub);
  int32_t GetSubAmmoListCount() const { return static_cast<int32_t>(m_SubAmmoList.size()); }
  SovoAIBrain_Ammo* GetSubAmmo(int32_t index) const { return m_SubAmmoList.at(static_cast<size_t>(index)); }
  // Each sub-projectile applies its action at once and then dies.
  void ApplyActionToSubAmmos();
  // One sub-projectile acts on its target and dies, as it does when its parent acts.
  void ApplyActionToSubAmmo(SovoAIBrain_Ammo& sub);

  // The first of the action's target buffs that lingers (over time, damage field, poison field) and those
  // after it, in order; the rest stay empty.
  struct OverTimeBuffs {
    InnerBuffInfo b1, b2, b3, b4;
  };
  static OverTimeBuffs GetOverTimeBuffFromBasicActionParam(const ATBBasicActionParam& basicActionParam);

 protected:
  void ConstructFSM() override;
  SovoAITaskPtr PickupATask() override;

 private:
  SovoAIBrain* m_Attacker = nullptr;
  SovoAIBrain* m_Target = nullptr;
  SovoAIBrain_Ammo* m_Parent = nullptr;
  std::vector<SovoAIBrain_Ammo*> m_SubAmmoList;
  std::shared_ptr<CAmmoParam> m_Param;
  bool m_ActionApplied = false;
  bool m_ReadyForOneTimeAction = false;
};

}  // namespace AILib
