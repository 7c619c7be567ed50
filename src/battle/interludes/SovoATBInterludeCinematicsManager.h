#pragma once

#include <memory>
#include <vector>

#include "base/Event.h"
#include "battle/interludes/SovoATBInterludeCinematics.h"
#include "engine/scene/Ref.h"
#include "simulation/core/SovoSingleton.h"

class SovoAILibOstraAgent_ATBMonster;

// The client's interlude stack, brought level with the simulation's after every tick: at most one
// cinematics goes and one comes each call. The bridge's reset releases it, so every simulation context
// starts with an empty stack, no subscribers and no last killer.
class SovoATBInterludeCinematicsManager : public AILib::SovoSingleton<SovoATBInterludeCinematicsManager> {
 public:
  using InterludeCallBackWithParam = base::Event<AILib::eATBInterludeType, const AILib::Param&>;
  using InterludeCallBack = base::Event<AILib::eATBInterludeType>;

  // Reads the simulation's interlude and the depth of its stack, then brings the client's stack level.
  void Update();
  // One step toward a simulated stack whose top is `type` and which holds `depth` interludes.
  void Sync(AILib::eATBInterludeType type, int32_t depth);
  SovoATBInterludeCinematics* CurrentCinematics() const;
  AILib::eATBInterludeType CurInterludeType() const;
  size_t Depth() const { return m_CurCinematics.size(); }
  static std::unique_ptr<SovoATBInterludeCinematics> GenerateCinematics(AILib::eATBInterludeType type);

  SovoAILibOstraAgent_ATBMonster* LastMonsterKiller() const;
  void SetLastMonsterKiller(SovoAILibOstraAgent_ATBMonster* killer);
  // Set once a monster killed another, even if the killer has gone since.
  bool HasLastMonsterKiller() const { return m_HasLastMonsterKiller; }

  InterludeCallBackWithParam InterludeStartCallBack;
  InterludeCallBack InterludeEndCallBack;

 private:
  std::vector<std::unique_ptr<SovoATBInterludeCinematics>> m_CurCinematics;
  engine::Ref<SovoAILibOstraAgent_ATBMonster> m_LastMonsterKiller;
  bool m_HasLastMonsterKiller = false;
  AILib::Param m_MainActorParam;
};
