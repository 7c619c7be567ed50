#include "simulation/buff/SovoAIBuffUtility.h"

#include "simulation/brain/SovoAIDatabase.h"
#include "simulation/brain/SovoUtility.h"
#include "simulation/core/SovoContext.h"
#include "simulation/core/SovoDebug.h"
#include "simulation/facade/SovoAILibInterface.h"

namespace AILib {

namespace {

bool EnemyActive(const SovoAIBuff& buff, const SovoAIBrain& carrier) {
  return buff.IsActive() && buff.Enabled() && buff.Caster()->Defense() != carrier.Defense();
}

}  // namespace

std::shared_ptr<SovoAIBuff> SovoAIBuffUtility::GetSkillBuff(const SovoAIBuffList& buffList, eSovoBuff buffId,
                                                            int32_t casterBrainId, int32_t& arrayIndex) {
  for (size_t i = 0; i < buffList.size(); ++i) {
    const std::shared_ptr<SovoAIBuff>& buff = buffList[i];
    if (!buff || buff->BuffId() != buffId) continue;
    if (casterBrainId >= 1 && buff->Caster()->SpawningInfo()->m_SpawningInfo.m_BrainId != casterBrainId)
      continue;
    if (!buff->Enabled()) continue;
    arrayIndex = static_cast<int32_t>(i);
    return buff;
  }
  arrayIndex = static_cast<int32_t>(buffList.size());
  return nullptr;
}

std::shared_ptr<SovoAIBuff> SovoAIBuffUtility::GetSkillBuff(const SovoAIBuffList& buffList, eSovoBuff buffId,
                                                            int32_t casterBrainId) {
  int32_t index = 0;
  return GetSkillBuff(buffList, buffId, casterBrainId, index);
}

std::shared_ptr<SovoAIActiveSkillBuff> SovoAIBuffUtility::GenerateActiveSkillBuff(eSovoBuff buffId,
                                                                                  int32_t buffLevel,
                                                                                  SovoAIBrain* caster,
                                                                                  SovoAIBrain* carrier) {
  BuffInputParam input;
  if (const auto& read = SovoAILibInterface::Instance().AILibBuffParamReadHandler())
    input = read(buffId, buffLevel);
  if (input.m_DurationTurns > 0)
    return std::make_shared<SovoAIActiveSkillBuff_TurnBased>(input, caster, carrier);
  if (input.m_DurationSecs > SovoFloat::ZERO)
    return std::make_shared<SovoAIActiveSkillBuff_TimeBased>(input, caster, carrier);
  SovoDebug::Assert(false, "");
  return nullptr;
}

void SovoAIBuffUtility::CastInRangeBuff(eSovoBuff buffId, int32_t buffLevel, SovoAIBrain* caster,
                                        SovoVector2 center, SovoFloat range) {
  if (!caster) return;
  caster->Context().SovoAIDatabaseInstance().IterateAliveBrain_AIType_Defense(
      eSovoAIType::ATBMonster, !caster->Defense(), [&](SovoAIBrain& monster) {
        if (monster.Destroyed()) return eBrainHandlerReturnValue::Continue;
        std::shared_ptr<SovoAIBuff> existing = GetSkillBuff(*monster.BuffList(), buffId, 0);
        const bool inside = SovoUtility::IsDistanceInRange(monster.Position(), center, range);
        if (inside && !existing) {
          if (auto buff = GenerateActiveSkillBuff(buffId, buffLevel, caster, &monster))
            monster.PushBuff(buff);
        } else if (!inside && existing) {
          existing->Stop();
        }
        return eBrainHandlerReturnValue::Continue;
      });
}

void SovoAIBuffUtility::RemoveAllEnemyBuff(SovoAIBrain& carrier) {
  // A copy: stopping a buff may change the carrier's list.
  const SovoAIBuffList buffs = *carrier.BuffList();
  for (const std::shared_ptr<SovoAIBuff>& buff : buffs) {
    if (buff && EnemyActive(*buff, carrier)) buff->Stop();
  }
}

bool SovoAIBuffUtility::AnyEnemyBuff(const SovoAIBrain& carrier) {
  for (const std::shared_ptr<SovoAIBuff>& buff : *carrier.BuffList()) {
    if (buff && EnemyActive(*buff, carrier)) return true;
  }
  return false;
}

}  // namespace AILib
