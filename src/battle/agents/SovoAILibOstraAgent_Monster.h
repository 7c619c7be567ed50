#pragma once

#include <vector>

#include "battle/agents/SovoAILibOstraAgent.h"

class SovoRunningInfoDashLine;

// A monster placed in a battle by the earlier battle input: it stands where the simulation puts it and
// faces the way it goes, and it can draw the path it is about to run.
class SovoAILibOstraAgent_Monster : public SovoAILibOstraAgent {
 public:
  void OnStart(Param&) override {}
  void OnUpdate(Param& param) override;

  // Makes the path line on the first call and lays it through the points.
  void GenerateLineForRunningInfo(const std::vector<AILib::SovoVector2>& pointList,
                                  const std::vector<SovoFloat>& distanceList, SovoFloat speed);
  void UpdateRunningInfo(const Param&) {}
  SovoRunningInfoDashLine* RunningInfoDashLine() const;

 private:
  bool m_LineForRunningInfoGenerated = false;
  engine::Ref<SovoRunningInfoDashLine> m_RunningInfoDashLine;
};

// A group of small units, placed like a monster once it has a model.
class SovoAILibOstraAgent_UnitGroup : public SovoAILibOstraAgent {
 public:
  void OnStart(Param&) override {}
  void OnUpdate(Param& param) override;
};

// A monster's model shown outside battle: on the monster screens, in the shop, as a city patrol. It keeps
// the latest snapshot of its brain for whoever lets go of the model it drags.
class SovoAILibOstraAgent_Preview : public SovoAILibOstraAgent {
 public:
  void OnStart(Param&) override {}
  // The base step has just refreshed the agent's record; it is the snapshot.
  void OnUpdate(Param&) override { m_HasParam = true; }
  // The snapshot of the latest frame; none before the first.
  const Param* GetParam() const { return m_HasParam ? &m_Param : nullptr; }

 private:
  bool m_HasParam = false;
};
