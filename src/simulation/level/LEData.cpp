/*
 * Fills the SpawningInfo from which a brain is created, for trigger areas, monsters and walls.
 * Each GetSpawningInfo starts from BaseInfo and then adds the fields of its own kind, with a
 * pointer back to the record. Monsters are moved to the battle grid here, while areas and walls
 * keep the record's coordinates. A wall also needs the host's parameter callback, because its
 * record holds no size.
 */
#include "simulation/level/LEData.h"

#include <algorithm>
#include <cmath>

#include "simulation/battle/SovoConstants.h"
#include "simulation/brain/SovoAIEnums.h"
#include "simulation/core/SovoDebug.h"

namespace AILib {

namespace {

// A length in hundredths of a cell, truncated; lengths beyond any map are bounded before the conversion and
// a length that is not a number counts as none.
int32_t Hundredths(float length) {
  // The limit lies below the int32_t maximum of 2147483647, because casting a float outside the
  // integer's range is undefined. A length of 12.5 gives 1250.
  constexpr float kLimit = 2.0e9f;
  // This test comes before the clamp, which would let a NaN through to the cast.
  if (std::isnan(length)) return 0;
  return static_cast<int32_t>(std::clamp(length * 100.0f, -kLimit, kLimit));
}

// The fields every record's spawning info sets alike.
SpawningInfo BaseInfo(eSovoAIType type, int32_t idAI, int32_t level, int32_t stars) {
  SpawningInfo info;
  info.m_TypeAI = type;
  info.m_IdAI = idAI;
  info.m_Level = level;
  info.m_Stars = stars;
  info.m_BrainId = -1;
  info.m_IsMine = true;
  info.m_IsDefense = true;
  return info;
}

}  // namespace

std::pair<int32_t, int32_t> LEOrientedFootprint(const InputParam& param, int32_t ori) {
  // Sizes of 3 by 1 stay {3, 1} for ori 1 and become {1, 3} for ori 0 or 2. In C++ -1 % 2 is -1,
  // so ori -1 is swapped too.
  if (ori % 2 == 1) return {param.m_SizeX, param.m_SizeZ};
  return {param.m_SizeZ, param.m_SizeX};
}

eSovoAIType LEData_AreaTriggerSpawn::GetSovoAIType() const {
  return eSovoAIType::ATBTriggerAreaSpawn;
}
eSovoAIType LEData_AreaTriggerEndGame::GetSovoAIType() const {
  return eSovoAIType::ATBTriggerAreaEndGame;
}
eSovoAIType LEData_AreaTriggerWakeUp::GetSovoAIType() const {
  return eSovoAIType::ATBTriggerAreaWakeUp;
}

// Shared by the three area kinds; the virtual GetSovoAIType decides which trigger brain the info
// asks for.
SpawningInfo LEData_AreaTrigger::GetSpawningInfo() {
  SpawningInfo info = BaseInfo(GetSovoAIType(), 1, 1, 1);
  info.m_Position = SovoVector2(m_PosX, m_PosZ);
  info.m_SizeX = Hundredths(m_LengthX);
  info.m_SizeZ = Hundredths(m_LengthZ);
  info.m_SkillOneLvl = 1;
  info.m_SkillTwoLvl = 1;
  info.m_PassiveSkillLvl = 1;
  info.m_DropID = -1;
  info.m_PveMonsterCoef = PveMonsterCoef(std::vector<SovoFloat>{});
  // For a record that no shared_ptr owns, this gives an empty pointer, where shared_from_this
  // would throw.
  info.m_LEData = weak_from_this().lock();
  return info;
}

SpawningInfo LEData_Monster::GetSpawningInfo() {
  SpawningInfo info = BaseInfo(eSovoAIType::ATBMonster, m_MonsterId, m_Level, m_Star);
  info.m_Position = SovoConstants::ConvertFromCityGridSystemToBattleGridSystem(SovoVector2(m_PosX, m_PosZ));
  info.m_Direction = SovoVector2(m_DirX, m_DirZ);
  info.m_SkillOneLvl = m_SkillOneLevel;
  info.m_SkillTwoLvl = m_SkillTwoLevel;
  info.m_PassiveSkillLvl = m_PassiveSkillLevel;
  info.m_AwakenLevel = m_AwakenLevel;
  info.m_DropID = m_DropID;
  info.m_SleepState = m_SleepState;
  // An empty card list still yields a TCSpawningInfo, just without cards; a missing one leaves
  // m_TCInfo untouched.
  if (m_TCList) {
    info.m_TCInfo = std::make_shared<TCSpawningInfo>();
    for (const TCSpawningInfo::TCInfo& card : *m_TCList)
      info.m_TCInfo->AddOneTc(card);
  }
  // The coefficients go in by position, so their order here is part of the contract with
  // PveMonsterCoef.
  info.m_PveMonsterCoef = PveMonsterCoef(
      {SovoFloat(m_AttackCoef), SovoFloat(m_DefenseCoef), SovoFloat(m_HPCoef), SovoFloat(m_CriticalRateCoef),
       SovoFloat(m_MovementDurationCoef), SovoFloat(m_ATBSpeedCoef), SovoFloat(m_AgilityCoef)});
  info.m_LEData = weak_from_this().lock();
  return info;
}

SpawningInfo LEData_Wall::GetSpawningInfo(const std::string& levelId, const LEParamReader& readParam) {
  SpawningInfo info = BaseInfo(eSovoAIType::Wall, bid, 1, group);  // a wall reads its group from the stars
  info.m_UIdOutsideWorld = m_IdForPveLevel;
  info.m_Ori = ori;
  SovoDebug::Assert(static_cast<bool>(readParam), "no brain parameter callback installed");
  // The host is asked once type, id, group and orientation are set; sizes and position are filled
  // in afterwards, so the callback can't rely on them.
  const auto [sizeX, sizeZ] = LEOrientedFootprint(readParam(info, levelId), ori);
  info.m_SizeX = sizeX;
  info.m_SizeZ = sizeZ;
  info.m_Position = SovoVector2(posX, posZ);
  info.m_LEData = weak_from_this().lock();
  return info;
}

}  // namespace AILib
