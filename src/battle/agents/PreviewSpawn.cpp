/*
 * Fills one preview unit's spawning record, taking only the monster id and starting readiness from
 * the caller; fields not set here keep the record's own defaults.
 */
#include "battle/agents/PreviewSpawn.h"

#include <memory>

AILib::SpawningInfo PreviewSpawningInfo(int32_t monsterId, float readiness) {
  AILib::SpawningInfo spawn;
  spawn.m_Position = AILib::SovoVector2(0.0f, 0.0f);
  spawn.m_Direction = AILib::SovoVector2(0.0f, 0.0f);
  spawn.m_TypeAI = AILib::eSovoAIType::Preview;
  spawn.m_IdAI = monsterId;
  spawn.m_Level = 1;
  spawn.m_BrainId = -1;
  spawn.m_IsMine = true;
  spawn.m_IsDefense = true;
  // The caller's float becomes the simulation's fixed-point number here.
  spawn.m_InitialActionReadinessPoint = AILib::SovoFloat(readiness);
  spawn.m_Stars = 1;
  spawn.m_SkillOneLvl = 1;
  spawn.m_SkillTwoLvl = 1;
  spawn.m_PassiveSkillLvl = 1;
  // No cards: the stat computation takes an empty list for that.
  spawn.m_TCInfo = std::make_shared<AILib::TCSpawningInfo>();
  spawn.m_DropID = -1;
  return spawn;
}
