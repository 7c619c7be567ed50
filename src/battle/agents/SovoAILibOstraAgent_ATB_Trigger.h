#pragma once

#include <string>

#include "battle/agents/SovoAILibOstraAgent.h"

// An invisible trigger area of a battle level. It shows nothing of its own; the base step still runs its
// effects and animators and ends it when the simulation drops it.
class SovoAILibOstraAgent_ATB_Trigger : public SovoAILibOstraAgent {
 public:
  void OnStart(Param&) override {}
  void OnUpdate(Param&) override = 0;
  // The resource the area would show.
  virtual std::string GetPrefabPath() const = 0;
  void ShowVision() {}
};

class SovoAILibOstraAgent_ATB_TriggerAreaSpawn : public SovoAILibOstraAgent_ATB_Trigger {
 public:
  void OnUpdate(Param&) override {}
  std::string GetPrefabPath() const override { return "TriggerSpawn"; }
};

class SovoAILibOstraAgent_ATB_TriggerAreaEndGame : public SovoAILibOstraAgent_ATB_Trigger {
 public:
  void OnUpdate(Param&) override {}
  std::string GetPrefabPath() const override { return "TriggerEndGame"; }
};

class SovoAILibOstraAgent_ATB_TriggerAreaWakeUp : public SovoAILibOstraAgent_ATB_Trigger {
 public:
  void OnUpdate(Param&) override {}
  std::string GetPrefabPath() const override { return "TriggerWakeUp"; }
};
