/*
 * Fills, converts and prints the plain records exchanged between host and library. Ranges and
 * speeds pass through converting setters, so the stored fields are already in battle units when
 * the getters return them. The list constructors accept lists of any length: lab entries without a
 * pair keep their defaults, and monster coefficients without an element become 1.0. Positions in
 * those lists carry the meaning, so the order of the field tables here is part of the contract
 * with whoever builds the lists.
 */
#include "simulation/facade/SovoFacadeRecords.h"

#include <algorithm>
#include <stdexcept>

#include "simulation/battle/SovoConstants.h"
#include "simulation/buff/SovoBuffEnums.h"
#include "simulation/core/SovoArgText.h"
#include "simulation/core/SovoDebug.h"

namespace AILib {
namespace {

// The setters below share this one conversion. Their getters return battle units, so passing a
// getter's result back to its setter would convert it a second time.
SovoFloat ToBattle(SovoFloat cityValue) {
  return SovoConstants::ConvertFromCityGridSystemToBattleGridSystem(cityValue);
}

// Maps an index to one of four separately named fields. The result refers into the caller's record
// and is valid only as long as that record.
const InnerBuffInfo& PickBuff(int index, const InnerBuffInfo& b1, const InnerBuffInfo& b2,
                              const InnerBuffInfo& b3, const InnerBuffInfo& b4) {
  switch (index) {
    case 0:
      return b1;
    case 1:
      return b2;
    case 2:
      return b3;
    case 3:
      return b4;
    default:
      SovoDebug::Fail("should not reach here");
  }
}

}  // namespace

// --- trainer cards
// -------------------------------------------------------------------------------------------

std::string TCSpawningInfo::StatInfo::ToString() const {
  // The three values are joined without separators, so the text cannot be split back into its
  // fields.
  return "{" + std::to_string(Type) + Value.ToString() + Grow.ToString() + "}";
}

TCSpawningInfo::TCInfo::TCInfo(int32_t id, int32_t passiveSkillId, int32_t passiveSkillLv,
                               bool passiveSkillEnabled, int32_t star, int32_t exp, StatInfo statInfo1,
                               StatInfo statInfo2, StatInfo statInfo3)
    : Id(id),
      PassiveSkillId(passiveSkillId),
      PassiveSkillLv(passiveSkillLv),
      PassiveSkillEnabled(passiveSkillEnabled),
      Star(star),
      Exp(exp),
      StatInfo1(statInfo1),
      StatInfo2(statInfo2),
      StatInfo3(statInfo3) {}

// Runs the numbers together as well: card 12 with skill 3 and card 1 with skill 23 both begin
// "{123".
std::string TCSpawningInfo::TCInfo::ToString() const {
  return "{" + std::to_string(Id) + std::to_string(PassiveSkillId) + std::to_string(PassiveSkillLv) +
         SovoArgText(PassiveSkillEnabled) + std::to_string(Star) + std::to_string(Exp) +
         StatInfo1.ToString() + StatInfo2.ToString() + StatInfo3.ToString() + "}";
}

void TCSpawningInfo::AddOneTc(const TCInfo& tcInfo) {
  // Skipping blank cards here lets a caller pass its card slots unconditionally and keeps them out
  // of TCCount and the text.
  if (tcInfo.Id == 0) return;
  TCInfos.push_back(tcInfo);
}

// Cards are separated by commas within brackets; without cards the text is "[]".
std::string TCSpawningInfo::ToString() const {
  std::string text = "[";
  for (size_t i = 0; i < TCInfos.size(); ++i) {
    if (i > 0) text += ",";
    text += TCInfos[i].ToString();
  }
  return text + "]";
}

// --- lab bonuses and coefficients
// ------------------------------------------------------------------------------

LabSpawningInfo::LabSpawningInfo(const std::vector<SovoFloat>& list) {
  // The integer division drops an unpaired last element, and the limit of 3 keeps the index within
  // what Set accepts. A list of 5 elements gives 2 pairs and its fifth is ignored; a list of 8
  // gives 4 pairs, of which 3 are used.
  const size_t pairs = std::min<size_t>(list.size() / 2, 3);
  for (size_t i = 0; i < pairs; ++i)
    Set(static_cast<int>(i), SovoFloat::Round(list[2 * i]), list[2 * i + 1]);
}

// Counts the entries whose type is above 0, wherever they stand. If only m_Info3 is set the count
// is 1, so it must not be used as an upper bound for walking the entries.
int LabSpawningInfo::LabCount() const {
  return (m_Info1.m_Type > 0 ? 1 : 0) + (m_Info2.m_Type > 0 ? 1 : 0) + (m_Info3.m_Type > 0 ? 1 : 0);
}

void LabSpawningInfo::Set(int index, int32_t type, SovoFloat value) {
  LabInfo* entries[] = {&m_Info1, &m_Info2, &m_Info3};
  // The check has to come before the array access below; the table has exactly three entries.
  if (index < 0 || index > 2) throw std::out_of_range("LabSpawningInfo::Set");
  entries[index]->m_Type = type;
  entries[index]->m_Value = value;
}

// Goes through all seven coefficients with 1.0 as the fallback. The list {1.5, 2} gives AttackCoef
// 1.5, DefCoef 2 and 1.0 for the other five; an empty list gives 1.0 throughout.
PveMonsterCoef::PveMonsterCoef(const std::vector<SovoFloat>& list) {
  for (int i = 0; i < 7; ++i)
    SetValue(i, SovoFloat(1.0f), list);
}

// Despite its name, value is only the fallback: an element of coefs at this index wins, even if it
// is 0.
void PveMonsterCoef::SetValue(int index, SovoFloat value, const std::vector<SovoFloat>& coefs) {
  // The order of this table decides which list element feeds which coefficient. A new coefficient
  // belongs at the end, and the bound below and the constructor's loop must grow with it.
  SovoFloat* fields[] = {&AttackCoef,           &DefCoef,      &HpCoef,     &CriticalRateCoef,
                         &MovementDurationCoef, &ATBSpeedCoef, &AgilityCoef};
  if (index < 0 || index > 6) throw std::out_of_range("PveMonsterCoef::SetValue");
  *fields[index] = static_cast<size_t>(index) < coefs.size() ? coefs[static_cast<size_t>(index)] : value;
}

// --- spawning
// --------------------------------------------------------------------------------------------------

SpawningInfo::SpawningInfo(SovoVector2 position, SovoVector2 direction, eSovoAIType typeAI, int32_t idAI,
                           int32_t level, int32_t brainId, bool isMine, bool isDefense,
                           SovoFloat initialActionReadinessPoint, int32_t ori, int32_t sizeX, int32_t sizeZ,
                           int32_t rNum, int32_t stars, int32_t skillOneLvl, int32_t skillTwoLvl,
                           int32_t passiveSkillLvl, std::shared_ptr<TCSpawningInfo> tcInfo,
                           const std::vector<SovoFloat>& labList, const std::vector<SovoFloat>& coefList,
                           int32_t uIdOutsideWorld, int32_t awakenLevel, eSleepState sleepState,
                           int32_t dropId)
    : m_Position(position),
      m_Direction(direction),
      m_TypeAI(typeAI),
      m_IdAI(idAI),
      m_Level(level),
      m_Stars(stars),
      m_BrainId(brainId),
      m_IsMine(isMine),
      m_IsDefense(isDefense),
      m_InitialActionReadinessPoint(initialActionReadinessPoint),
      m_RNum(rNum),
      m_SizeX(sizeX),
      m_SizeZ(sizeZ),
      m_SkillOneLvl(skillOneLvl),
      m_SkillTwoLvl(skillTwoLvl),
      m_PassiveSkillLvl(passiveSkillLvl),
      m_UIdOutsideWorld(uIdOutsideWorld),
      m_AwakenLevel(awakenLevel),
      m_Ori(ori),
      m_DropID(dropId),
      m_SleepState(sleepState),
      m_TCInfo(tcInfo ? std::move(tcInfo) : std::make_shared<TCSpawningInfo>()),
      m_LabInfo(labList),
      m_PveMonsterCoef(coefList) {}

// --- converting setters
// ------------------------------------------------------------------------------------------

void InputParam::ATB::SetRetreatDistance(SovoFloat cityValue) {
  m_RetreatDistance = ToBattle(cityValue);
}
void InputParam::SetAttackRange(SovoFloat cityValue) {
  m_AttackRange = ToBattle(cityValue);
}
void InputParam::SetMovementSpeed(SovoFloat cityValue) {
  m_MovementSpeed = ToBattle(cityValue);
}
void InputParam::SetAmmoSpeed(SovoFloat cityValue) {
  m_AmmoSpeed = ToBattle(cityValue);
}
void ATBBasicActionParam::SetCastRange(SovoFloat cityValue) {
  m_CastRange = ToBattle(cityValue);
}
void ATBBasicActionParam::SetCastInnerRange(SovoFloat cityValue) {
  m_CastInnerRange = ToBattle(cityValue);
}
void ATBExtraSkillParam::SetAmmoSpeed(SovoFloat cityValue) {
  m_AmmoSpeed = ToBattle(cityValue);
}

void ATBExtraSkillParam::SetAOERange(SovoFloat value) {
  // The sign selects the unit, and the stored range is never negative. An input of -6 is stored as
  // 6 battle units without conversion, while an input of 6 is taken as city units and converted.
  m_AOERange = value > SovoFloat::ZERO ? ToBattle(value) : -value;
}

const InnerBuffInfo& ATBBasicActionParam::GetTargetBuff(int index) const {
  return PickBuff(index, m_TargetBuff1, m_TargetBuff2, m_TargetBuff3, m_TargetBuff4);
}

const InnerBuffInfo& ATBBasicActionParam::GetSelfBuff(int index) const {
  return PickBuff(index, m_SelfBuff1, m_SelfBuff2, m_SelfBuff3, m_SelfBuff4);
}

// Returns a copy, so changing the result leaves the shared holder and its other owners untouched.
ATBActionParam AmmoParam::ATBActionParamStruct() const {
  return m_ActionParamObj ? m_ActionParamObj->m_ATBActionParam : ATBActionParam{};
}

// --- reports
// -------------------------------------------------------------------------------------------------

// The buff id by its member name; an id that names none by its number.
std::string BuffParam::ToString() const {
  return "BuffParam," + SovoArgText(m_BuffId) + "," + SovoArgText(m_Enabled);
}

// Gives 0 to 3; the conditions count independently, so the third can succeed without the first
// two.
int StarConditions::SuccessStarCount() const {
  return (m_ConditionParam1.m_Success ? 1 : 0) + (m_ConditionParam2.m_Success ? 1 : 0) +
         (m_ConditionParam3.m_Success ? 1 : 0);
}

// The respawn flag is derived from the member m_LevelID, because the parameter levelId has already
// been moved from by then. This works because members are initialised in the order of their
// declaration, and m_LevelID is declared before m_NeedConfirmRespawn; that order must be kept. The
// flag is set only here, so assigning m_LevelID later does not update it.
BattleInitInput::BattleInitInput(int32_t star1, int32_t star2, int32_t star3, eWinCondition winCondition,
                                 int32_t param1, int32_t param2, int32_t param3, int32_t param4,
                                 int32_t param5, bool progressionEnabled, std::string levelId,
                                 std::string nextLevel, int32_t durationSeconds, int32_t hpRecovery)
    : m_Star1(star1),
      m_Star2(star2),
      m_Star3(star3),
      m_WinCondition(winCondition),
      m_WinConditionParam1(param1),
      m_WinConditionParam2(param2),
      m_WinConditionParam3(param3),
      m_WinConditionParam4(param4),
      m_WinConditionParam5(param5),
      m_ProgressionEnabled(progressionEnabled),
      m_LevelID(std::move(levelId)),
      m_NextLevel(std::move(nextLevel)),
      m_DurationSeconds(durationSeconds),
      m_HpRecovery(hpRecovery),
      m_NeedConfirmRespawn(!m_LevelID.empty()) {}

// Appends a copy without any filtering, so duplicates are kept, as are entries with a default id.
void TCPassiveInput::AddPassiveInfo(const TCPassiveInfo& info) {
  m_Info.push_back(info);
}

}  // namespace AILib
