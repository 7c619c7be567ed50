#pragma once

#include "battle/agents/SovoAILibOstraAgent.h"

class TargetLineIndicator;

// A base-defence structure of the active-time battle. It stands where the simulation puts it and, while it
// attacks or stands by with its skill, shows the skill's area: a circle around it or a line ahead of it.
class SovoAILibOstraAgent_ATBMB : public SovoAILibOstraAgent {
 public:
  static constexpr int32_t kSkillMBLinear = 1026;
  static constexpr int32_t kSkillMBCircular = 1025;

  void OnStart(Param&) override {}
  void OnUpdate(Param& param) override;
  // The line stands apart from the structure, so it goes with it here.
  void OnDestroy() override;

  void UpdateMB(const Param& param);
  // While an interlude runs, an indicator shows only when its structure is among those it highlights.
  void SetActiveByCinematics(engine::SceneObject* indicatorInstance);

  engine::SceneObject* CircularIndicator() const { return m_CircularIndicatorInstance.Get(); }
  TargetLineIndicator* LinearIndicator() const;

 private:
  void HideIndicators();

  engine::Ref<engine::SceneObject> m_CircularIndicatorInstance;
  // Laid out once, from where the structure stands along the way it faces; not parented to it.
  engine::Ref<TargetLineIndicator> m_LinearIndicatorInstance;
};
