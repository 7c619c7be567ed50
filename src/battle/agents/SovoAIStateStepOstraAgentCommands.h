#pragma once

#include <string>

#include "battle/agents/SovoAIStateStepOstraAgent.h"

// The presentation commands of the state scripts, one small class a command. Each puts a part of the model
// in place, plays a clip or an effect, or turns or moves a part; none writes into the simulation.

// Declares a command class that answers `Cmd`.
#define TORV_STEP_COMMAND_AS(Name, Cmd)                                                            \
  class SovoAIStateStepOstraAgent_##Name : public SovoAILibOstraAgent::SovoAIStateStepOstraAgent { \
   public:                                                                                         \
    AILib::eSovoCmd GetSovoCmd() const override { return AILib::eSovoCmd::Cmd; }                   \
    void Process(AILib::eSovoAIState stateName, const AILib::SovoAIStateStepDataTable& data,       \
                 SovoAILibOstraAgent& agent, SovoAILibOstraAgent* targetAgent) override;           \
  }
#define TORV_STEP_COMMAND(Cmd) TORV_STEP_COMMAND_AS(Cmd, Cmd)

TORV_STEP_COMMAND(UsePrefab);
TORV_STEP_COMMAND(PlayEffect);
TORV_STEP_COMMAND(OrientToTarget);
TORV_STEP_COMMAND_AS(VexilMove, VeltraMove);
TORV_STEP_COMMAND_AS(MotivaPlayAnimation, KestroPlayAnimation);
TORV_STEP_COMMAND_AS(VexilShake, VeltraShake);
TORV_STEP_COMMAND(SetHurtPos);
TORV_STEP_COMMAND(SetAmmoPos);
TORV_STEP_COMMAND(PlaySound);
TORV_STEP_COMMAND(PlayLineAmmoEffect);
// The three commands of a projectile that carries a part of its shooter; any other agent ignores them.
TORV_STEP_COMMAND(AttachShooterObj);
TORV_STEP_COMMAND(DetachShooterObj);
TORV_STEP_COMMAND(SetShooterAmmoPos);

// The clip commands share their work: play, or cross-fade to, a clip on a part.
class SovoAIStateStepOstraAgent_PlayAnimation_CrossFadeAnimation
    : public SovoAILibOstraAgent::SovoAIStateStepOstraAgent {
 protected:
  void PlayAnimation(const AILib::SovoAIStateStepDataTable& data, SovoAILibOstraAgent& agent, bool crossfade);
};

class SovoAIStateStepOstraAgent_PlayAnimation
    : public SovoAIStateStepOstraAgent_PlayAnimation_CrossFadeAnimation {
 public:
  AILib::eSovoCmd GetSovoCmd() const override { return AILib::eSovoCmd::PlayAnimation; }
  void Process(AILib::eSovoAIState, const AILib::SovoAIStateStepDataTable& data, SovoAILibOstraAgent& agent,
               SovoAILibOstraAgent*) override {
    PlayAnimation(data, agent, false);
  }
};

class SovoAIStateStepOstraAgent_CrossFadeAnimation
    : public SovoAIStateStepOstraAgent_PlayAnimation_CrossFadeAnimation {
 public:
  AILib::eSovoCmd GetSovoCmd() const override { return AILib::eSovoCmd::CrossFadeAnimation; }
  void Process(AILib::eSovoAIState, const AILib::SovoAIStateStepDataTable& data, SovoAILibOstraAgent& agent,
               SovoAILibOstraAgent*) override {
    PlayAnimation(data, agent, true);
  }
};

#undef TORV_STEP_COMMAND
#undef TORV_STEP_COMMAND_AS
