#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "simulation/buff/SovoBuffEnums.h"
#include "simulation/facade/SovoFacadeRecords.h"
#include "simulation/math/SovoFloat.h"

// Buffs: timed or permanent modifiers that a caster puts on a carrier. Every brain keeps its buffs in one
// list; a stopped active buff stays in it until the brain trims the list.
namespace AILib {

class SovoAIBrain;
class SovoContext;
class SovoAIActiveSkillBuff;

// Called with a buff when it stops, or once per interval or turn.
using AIActiveSkillBuffHandler = std::function<void(SovoAIActiveSkillBuff&)>;

class SovoAIBuff {
 public:
  // Takes the next unique id from the caster's context; a buff needs a caster.
  SovoAIBuff(eSovoBuff buffId, eSovoBuffType buffType, SovoAIBrain* caster, SovoAIBrain* carrier);
  virtual ~SovoAIBuff() = default;

  virtual eSovoBuffEffect BuffEffect() const { return eSovoBuffEffect::None; }
  // The effects this buff shields its carrier against; only status protections have any.
  virtual eSovoBuffEffect BuffEffectToImmune() const { return eSovoBuffEffect::None; }
  virtual SovoFloat GetValue(eSovoBuffCategory category) const = 0;
  virtual bool Enabled() const = 0;
  virtual bool Unique() const = 0;
  virtual eSovoBuffCategory BuffCategory() const = 0;
  virtual void SetBuffCategory(eSovoBuffCategory category) = 0;
  virtual BuffParam Param() const;
  virtual void HandleEvent(eGameEvent) {}
  virtual void Stop() {}
  virtual void UpdateDeltaTime(SovoFloat) {}

  int32_t UniqueId() const { return m_UniqueId; }
  eSovoBuff BuffId() const { return m_BuffId; }
  eSovoBuffType BuffType() const { return m_BuffType; }
  bool IsActive() const { return (static_cast<int32_t>(m_BuffType) & 2) != 0; }
  bool IsPassive() const { return (static_cast<int32_t>(m_BuffType) & 1) != 0; }
  SovoAIBrain* Caster() const { return m_Caster; }
  SovoAIBrain* Carrier() const { return m_Carrier; }
  SovoContext& Context() const;

 protected:
  int32_t m_UniqueId = 0;
  eSovoBuff m_BuffId{};
  eSovoBuffType m_BuffType{};
  SovoAIBrain* m_Caster = nullptr;
  SovoAIBrain* m_Carrier = nullptr;
};

// A buff whose every number comes from the host's buff table for its id and level.
class SovoAIActiveSkillBuff : public SovoAIBuff {
 public:
  SovoAIActiveSkillBuff(eSovoBuffType buffType, const BuffInputParam& input, SovoAIBrain* caster,
                        SovoAIBrain* carrier);

  eSovoBuffEffect BuffEffect() const override { return m_InputParam.m_BuffEffect; }
  SovoFloat GetValue(eSovoBuffCategory category) const override;
  bool Enabled() const override;
  bool Unique() const override { return m_InputParam.m_Unique; }
  eSovoBuffCategory BuffCategory() const override { return m_InputParam.m_BuffCategory; }
  void SetBuffCategory(eSovoBuffCategory category) override { m_InputParam.m_BuffCategory = category; }
  BuffParam Param() const override;
  void Stop() override;
  virtual void SetDuration(SovoFloat value) = 0;

  // Each name replaces the table's unless it is empty or "None" in any letter case.
  void SetEffectName(const std::string& effect, const std::string& exitEffect);
  SovoFloat DOTLifeStealScale() const { return m_InputParam.m_DOTLifeStealScale; }
  const BuffInputParam& InputParam() const { return m_InputParam; }
  void SetBuffEndCallBack(AIActiveSkillBuffHandler callback) { m_BuffEndCallBack = std::move(callback); }

 protected:
  BuffInputParam m_InputParam;
  bool m_Enabled = true;
  AIActiveSkillBuffHandler m_BuffEndCallBack;
};

// Runs on battle time; calls its interval callback once per interval, the first on its first update.
class SovoAIActiveSkillBuff_TimeBased : public SovoAIActiveSkillBuff {
 public:
  SovoAIActiveSkillBuff_TimeBased(const BuffInputParam& input, SovoAIBrain* caster, SovoAIBrain* carrier);

  bool Enabled() const override;
  BuffParam Param() const override;
  void UpdateDeltaTime(SovoFloat deltaTime) override;
  void SetDuration(SovoFloat value) override;

  SovoFloat DurationSecs() const { return m_InputParam.m_DurationSecs + m_DurationExtend; }
  SovoFloat UpdateInterval() const { return m_InputParam.m_UpdateInterval; }
  SovoFloat ATBTimeElapsed() const { return m_ATBTimeElapsed; }
  SovoFloat DurationExtend() const { return m_DurationExtend; }
  void SetUpdateInvervalCallBack(AIActiveSkillBuffHandler callback) {
    m_UpdateInvervalCallBack = std::move(callback);
  }

 private:
  SovoFloat m_TimeWhenTaskStarted_Smooth;
  SovoFloat m_ATBTimeElapsed;
  AIActiveSkillBuffHandler m_UpdateInvervalCallBack;
  SovoFloat m_UpdateTimeThreshold;
  SovoFloat m_DurationExtend;
};

// Counts its carrier's turns; calls its turn callback on each and stops at the last.
class SovoAIActiveSkillBuff_TurnBased : public SovoAIActiveSkillBuff {
 public:
  SovoAIActiveSkillBuff_TurnBased(const BuffInputParam& input, SovoAIBrain* caster, SovoAIBrain* carrier);

  bool Enabled() const override;
  BuffParam Param() const override;
  void SetDuration(SovoFloat value) override;
  void IncreaseTurnsCount();

  int32_t DurationTurns() const { return m_InputParam.m_DurationTurns; }
  int32_t TurnsCount() const { return m_TurnsCount; }
  void SetTurnsCount(int32_t count) { m_TurnsCount = count; }
  void SetTurnIncreaseCallBack(AIActiveSkillBuffHandler callback) {
    m_TurnIncreaseCallBack = std::move(callback);
  }

 private:
  int32_t m_TurnsCount = 0;
  AIActiveSkillBuffHandler m_TurnIncreaseCallBack;
};

}  // namespace AILib
