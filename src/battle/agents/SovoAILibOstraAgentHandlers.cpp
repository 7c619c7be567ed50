// What the base agent does with each callback of its brain. The classes override the virtual ones and call
// back into these where they need them.

#include <utility>

#include "app/tutorial/TutorialEnums.h"
#include "app/tutorial/TutorialManager.h"
#include "battle/agents/SovoAILibOstraAgent.h"
#include "battle/agents/SovoAILibOstraAgentModelRoot.h"
#include "battle/agents/SovoAIStateStepOstraAgent.h"
#include "battle/agents/SovoBuildingDestruction.h"
#include "battle/agents/SovoDirectionShieldController.h"
#include "battle/control/ATBMonsterInfo.h"
#include "battle/screens/ScreenHandler_ATBattleUI.h"
#include "datatables/BattleTables.h"
#include "datatables/ConfigLibInterface.h"
#include "datatables/MonsterTables.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "simulation/buff/SovoBuffEnums.h"

using AILib::eSovoBuff;
using AILib::SovoAILibInterface;

namespace {

// The tutorial step in which a monster leaving its loot spot moves the tutorial on.
constexpr int kLootTutorialStep = 60;
// The column before the element aura texts of the battle constants: Water is column 20, Lightning 24.
constexpr int kElementAuraColumnBase = 19;
// The affinities that have an aura text. Added to the column base, 1 to 5 give columns 20 to 24.
constexpr int kAffinityFirst = 1;
constexpr int kAffinityLast = 5;
// A buff's exit effect shows this long.
constexpr float kExitEffectSeconds = 4.0f;

// The same test as in PlayBuffSpecialEffect; "None" must match in its exact case.
bool IsEffectName(const std::string& name) {
  return !name.empty() && name != "None";
}

}  // namespace

void SovoAILibOstraAgent::HandleAIStateStep(AILib::eSovoAIState stateName,
                                            AILib::SovoAIStateStepDataTable stepData,
                                            AILib::SovoAgentHandle targetAgent) {
  const AILib::SovoAIStateStepDataValue& command =
      SovoAILibInterface::GetAIStateStepDataValue(AILib::eSovoCmd::DoNothing, "c", stepData);
  // A step whose command is not a number is ignored, which also keeps AsInt and the cast below to
  // values that hold one.
  if (!std::holds_alternative<int32_t>(command.Obj())) return;
  SovoAIStateStepOstraAgent* step =
      SovoAIStateStepOstraAgent::GetStepInstance(static_cast<AILib::eSovoCmd>(command.AsInt()));
  // The simulation's own commands (Loop, UpdateAI, ...) have nothing to show.
  if (!step) return;
  step->Process(stateName, stepData, *this, FromHandle(targetAgent));
}

// Matters only during the loot step of the tutorial. The order of the checks puts the cheap ones
// first, and the brain's parameters are fetched into m_Param only when that step is current.
void SovoAILibOstraAgent::HandleTaskChange(int32_t brainId, AILib::eSovoAITask newTask,
                                           AILib::eSovoAITask oldTask) {
  TutorialManager* tutorial = TutorialManager::Instance();
  if (!tutorial || tutorial->CurStep() != kLootTutorialStep) return;
  if (!SovoAILibInterface::Instance().GetParam(ContextObj(), brainId, m_Param)) return;
  // Defending monsters do not move the tutorial on.
  if (m_Param.m_Info.m_Defense) return;
  // Leaving the loot task is tested first, so a change straight from looting to preparing counts
  // only as the monster leaving its loot spot.
  if (oldTask == AILib::eSovoAITask::ATB_Loot) {
    tutorial->TriggerStart(eTutorialStartCond::MonsterAtLootPos);
  } else if (newTask == AILib::eSovoAITask::ATB_Prepare_To_Ready) {
    tutorial->PlayerMonsterReadiesAgain();
  }
}

void SovoAILibOstraAgent::HandleStateChange(int32_t, AILib::eSovoAIState, AILib::eSovoAIState) {}

void SovoAILibOstraAgent::HandleComboShieldPointChange(SovoFloat, SovoFloat, SovoFloat) {}

void SovoAILibOstraAgent::HandleATBEvent(AILib::eATBEvent) {}

// Updates the buff list of the monster info, then works out the effect's name and starts or
// releases it. The name is worked out the same way on adding and on removing, because
// RemoveBuffEffect finds the count by name; a rule applied to one side only would leave the effect
// counted.
void SovoAILibOstraAgent::HandleBuffChange(BuffParam buffParam, bool add) {
  if (ATBMonsterInfo* info = Object().GetComponent<ATBMonsterInfo>()) {
    if (add) {
      info->AddBuff(buffParam);
    } else {
      info->RemoveBuff(buffParam.m_UniqueId);
    }
  }
  ConfigLib::ConfigLibInterface& tables = ConfigLib::ConfigLibInterface::Instance();
  std::string effectName;
  float duration = 0;
  bool canBePaused = false;
  std::string exitEffect;
  const auto buffType = static_cast<int32_t>(buffParam.m_BuffType);
  // The type is tested as a bit. A passive buff takes its effect from the skill table and keeps
  // duration 0, so the effect shows until the buff is removed.
  if (buffType & static_cast<int32_t>(AILib::eSovoBuffType::PassiveSkillBuff)) {
    effectName = tables.GetPassiveSkillData(static_cast<int>(buffParam.m_BuffId)).Effect;
  } else {
    const AILib::BuffInputParam& input = buffParam.m_ActiveSkillBuffParam.m_InputParam;
    effectName = input.m_EffectName;
    duration = input.m_EffectDuration.floatValue();
    canBePaused = input.m_EffectPaused;
    // Read only on removal, so the exit effect cannot play when the buff begins.
    if (!add) exitEffect = input.m_ExitEffectName;
    if (buffParam.m_BuffId == eSovoBuff::BuffDamageField &&
        effectName.find("fx_Dracone_SoulRage") != std::string::npos) {
      // Without a table row the name from the buff's own parameters stays.
      if (const ConfigLib::TableBuffListData* row =
              tables.GetBuffListData(static_cast<int>(buffParam.m_BuffId)))
        effectName = row->m_EffectName;
    }
  }
  if (buffParam.m_BuffId == eSovoBuff::PassiveSkillBuff_ElementAura) {
    // An affinity outside 1 to 5 leaves the effect name found above.
    const int affinity = tables.GetMonsterListData(IdWithinAIType()).m_Affinity;
    if (affinity >= kAffinityFirst && affinity <= kAffinityLast)
      effectName = tables.GetTableBattleConstantsData().GetStr(kElementAuraColumnBase + affinity);
  }

  // The category is a set of bits, compared in 64 bits so that high ones are not cut off.
  const bool directionShield = (static_cast<int64_t>(buffParam.m_BuffCategory) &
                                static_cast<int64_t>(AILib::eSovoBuffCategory::DirectionShield)) != 0;
  if (IsEffectName(effectName)) {
    if (add) {
      ScreenHandler_ATBattleUI* hud = ScreenHandler_ATBattleUI::Instance.Get();
      if (hud && hud->UIEnabled()) hud->AddBuffHint(static_cast<int32_t>(buffParam.m_BuffId), MyTransform());
      std::function<void(engine::SceneObject&)> onCreated;
      if (directionShield) {
        // The effect may be created later, when the model was not there yet, and the agent could
        // be gone by then. The callback therefore holds a reference it can test instead of a bare
        // pointer.
        engine::Ref<SovoAILibOstraAgent> self(this);
        onCreated = [self](engine::SceneObject& effect) {
          SovoAILibOstraAgentModelRoot* root = self ? self->ModelRoot() : nullptr;
          auto* shield = effect.GetComponentInChildren<SovoDirectionShieldController>(true);
          if (root && shield) root->SetDirectionShieldController(shield);
        };
      }
      AddBuffEffect(effectName, canBePaused, duration, std::move(onCreated));
    } else {
      // An effect with its own duration runs out by itself.
      if (duration <= 0) RemoveBuffEffect(effectName);
      // The model root must let go of the controller, which belongs to the effect's object and not
      // to the model.
      if (directionShield) {
        if (SovoAILibOstraAgentModelRoot* root = ModelRoot()) root->SetDirectionShieldController(nullptr);
      }
    }
  }
  // Played outside the table of counted effects, so it needs no removal and ends by its own
  // duration. It does not depend on the buff having had a main effect.
  if (IsEffectName(exitEffect)) PlayBuffSpecialEffect(exitEffect, false, kExitEffectSeconds, nullptr);
}

void SovoAILibOstraAgent::HandleHpChange(SovoFloat hpBefore, SovoFloat hpAfter, SovoFloat maxHp,
                                         AmmoParam ammoParam, bool) {
  if (SovoAILibOstraAgentModelRoot* root = ModelRoot())
    root->HandleHpChange(hpBefore, hpAfter, maxHp, ammoParam.m_DamageDirection);
}

void SovoAILibOstraAgent::HandleDeath(AILib::SovoAgentHandle attackerAgentObj,
                                      std::vector<DropItemInfo> dropItems) {
  // Stored before the checks below, so the drops are kept even when one of them returns early.
  // ShowDeathEffectAndDrops reads them later, when the model is taken away.
  m_listDroppedItems = std::move(dropItems);
  // Without an attacker that can be resolved, the collider stays on and the model root is not told
  // of the death.
  if (!FromHandle(attackerAgentObj)) return;
  if (!SovoAILibInterface::Instance().GetParam(ContextObj(), m_SpawningInfo.m_BrainId, m_Param)) return;
  if (m_Param.m_Info.m_InputParam.m_AIType == AILib::eSovoAIType::Ammo) return;
  if (engine::Collider* collider = Object().GetComponent<engine::Collider>()) collider->SetEnabled(false);
  if (SovoAILibOstraAgentModelRoot* root = ModelRoot())
    root->HandleDeath(FromHandle(attackerAgentObj), m_Param);
}

void SovoAILibOstraAgent::HandleTargeted(bool targeted) {
  if (SovoAILibOstraAgentModelRoot* root = ModelRoot()) root->HandleTargeted(targeted);
}

// Halts what the agent shows: its animators, the effects that may be paused, and a building's
// destruction if the model has one.
void SovoAILibOstraAgent::HandleAIPause(bool paused) {
  PauseAnimators(paused);
  PauseEffects(paused);
  if (SovoAILibOstraAgentModelRoot* root = ModelRoot()) {
    if (SovoBuildingDestruction* destruction = root->BuildingDestruction()) destruction->SetPaused(paused);
  }
}

void SovoAILibOstraAgent::PauseAnimators(bool pause) {
  // Repeated calls change nothing. Resuming sets the speed to 1, whatever it was before the pause.
  if (pause == m_AnimatorPaused) return;
  for (const engine::Ref<engine::Animator>& animator : m_Animators) {
    if (animator) animator->SetSpeed(pause ? 0.0f : 1.0f);
  }
  m_AnimatorPaused = pause;
}

// The model's renderers and those of the effects are switched separately, so effects placed in the
// world, outside the model, are hidden too.
void SovoAILibOstraAgent::HandleVisible(bool visible) {
  if (SovoAILibOstraAgentModelRoot* root = ModelRoot()) root->SetRenderersEnable(visible);
  SetEffectsVisible(visible);
}
