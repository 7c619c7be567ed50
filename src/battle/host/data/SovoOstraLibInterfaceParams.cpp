/*
 * Turns a spawn request into the InputParam that describes the unit to the simulation. LoadParam
 * chooses by AI type: some types get fixed numbers written here, buildings and walls also draw on
 * their table rows, and ATB monsters and previews go on to LoadMonsterParam. That method merges
 * the monster's row, its level row and the calculated stats, and it also caches hit effects and
 * presentation data by monster id for the lookups of this class. A missing building or wall row
 * throws, while a missing building level or an unknown AI type is only logged.
 */
#include <stdexcept>

#include "battle/host/data/SovoOstraLibInterface.h"
#include "battle/host/data/TableNumbers.h"
#include "datatables/ConfigLibInterface.h"
#include "simulation/battle/SovoBattleEnums.h"
#include "simulation/brain/SovoAIEnums.h"

using AILib::eSovoAIType;
using AILib::InputParam;
using AILib::SovoFloat;

namespace {

// Sets the ground footprint only; the cases that need a height set m_SizeY themselves.
void Size(InputParam& p, int x, int z) {
  p.m_SizeX = x;
  p.m_SizeZ = z;
}

}  // namespace

// Splits the text at colons into one effect per attack, in order. "a:b" gives two pieces, "a::b"
// keeps an empty one in the middle, and empty text gives a single empty piece, so a stored list
// has at least one element. Id 0 is skipped, and the first text stored for an id wins.
void SovoOstraLibInterface::_MonsterInfoOutSide::AddEffect(int32_t idWithinType, const std::string& effect) {
  if (idWithinType == 0 || m_HitEffectList.contains(idWithinType)) return;
  std::vector<std::string> pieces;
  size_t start = 0;
  for (;;) {
    const size_t colon = effect.find(':', start);
    pieces.push_back(effect.substr(start, colon == std::string::npos ? std::string::npos : colon - start));
    if (colon == std::string::npos) break;
    // After a trailing colon start equals the text's length, which substr accepts, so "a:" ends
    // with an empty piece.
    start = colon + 1;
  }
  m_HitEffectList.emplace(idWithinType, std::move(pieces));
}

// The type is copied first and each case then sets only what it needs; a field that no case
// touches keeps the default of InputParam.
InputParam SovoOstraLibInterface::LoadParam(AILib::SpawningInfo info, const std::string& levelId) {
  InputParam p;
  p.m_AIType = info.m_TypeAI;
  switch (info.m_TypeAI) {
    case eSovoAIType::Monster:
      p.m_MaxHP = FromTable(600);
      p.SetAttackRange(FromTable(1));
      p.m_CriticalRate = FromTable(30);
      // The range test guards the table index below. Id 2 picks the second row: damage 1, size 2,
      // vision 5 and 10, speed 4 and 3 per attack. Other ids keep only the three values set above
      // and get no step config here.
      if (info.m_IdAI >= 1 && info.m_IdAI <= 3) {
        static const struct {
          const char* config;
          int damage, size, inner, outer;
          float speed, perAttack;
        } kinds[] = {{"MonsterByte", 1, 2, 5, 10, 2.2f, 3},
                     {"MonsterByte_Defense", 1, 2, 5, 10, 4, 3},
                     {"MonsterByte_Small", 50, 1, 3, 6, 1.8f, 1.5f}};
        const auto& k = kinds[info.m_IdAI - 1];
        p.m_StepConfigFileName = k.config;
        p.m_AttackDamage = FromTable(k.damage);
        Size(p, k.size, k.size);
        p.m_InnerVisionScale = k.inner;
        p.m_OuterVisionScale = k.outer;
        p.SetMovementSpeed(FromTable(k.speed));
        p.m_TimePerAttack = FromTable(k.perAttack);
      }
      break;
    case eSovoAIType::Turret:
      p.m_MaxHP = FromTable(100);
      p.m_StepConfigFileName = m_DefaultConfigName_Turret;
      Size(p, 2, 2);
      p.m_TimePerAttack = FromTable(4);
      p.m_AttackDamage = FromTable(1);
      p.SetAttackRange(FromTable(10));
      p.m_SizeY = FromTable(1);
      p.m_CriticalRate = FromTable(20);
      break;
    case eSovoAIType::Building: {
      const ConfigLib::BuildingCommonData* common = m_Tables.GetTableBuildingsData(info.m_IdAI);
      // The footprint and the step config come from this row, so a building cannot be set up
      // without it.
      if (!common) throw std::runtime_error("No building data for idAI=" + std::to_string(info.m_IdAI));
      // The level row is only tested for existence. Nothing below reads it, so a missing level is
      // logged and the building still gets its parameters.
      if (!m_Tables.GetTableBuildingLevelData(info.m_IdAI, info.m_Level))
        LogError("No data for idAI=" + std::to_string(info.m_IdAI) +
                 " level=" + std::to_string(info.m_Level));
      p.m_MaxHP = FromTable(100);
      p.SetAttackRange(FromTable(5));
      p.m_StepConfigFileName = common->ConfigFile;
      Size(p, common->Size.x, common->Size.y);
      if (info.m_IdAI == 9) p.m_SkillId1 = static_cast<int32_t>(AILib::eATBActionType::Skill_MB_Circular);
      break;
    }
    case eSovoAIType::SmallUnit:
      p.m_MaxHP = FromTable(100);
      // Ids 1 and 2 have their own config; every other id gets the last one.
      p.m_StepConfigFileName = info.m_IdAI == 1   ? "SmallUnitTest_Args"
                               : info.m_IdAI == 2 ? "SmallUnitTest_Price"
                                                  : "SmallUnitTest_Dragonfire";
      Size(p, 1, 1);
      p.m_TimePerAttack = FromTable(2);
      p.m_AttackDamage = FromTable(0);
      p.SetAttackRange(FromTable(500));
      p.m_SizeY = FromTable(1);
      p.m_CriticalRate = FromTable(2);
      break;
    case eSovoAIType::UnitGroup:
      p.m_MaxHP = FromTable(100);
      p.m_StepConfigFileName = "UnitGroupTest";
      Size(p, 1, 1);
      p.m_TimePerAttack = FromTable(4);
      p.m_AttackDamage = FromTable(1);
      p.SetAttackRange(FromTable(1));
      p.m_SizeY = FromTable(1);
      p.m_CriticalRate = FromTable(2);
      p.SetMovementSpeed(FromTable(2));
      break;
    case eSovoAIType::ATBMonster:
    case eSovoAIType::Preview:
      // A preview reads the level 1 row whatever level the request names. Its stars, passive level
      // and other modifiers are passed on unchanged.
      LoadMonsterParam(p, info.m_IdAI, info.m_TypeAI == eSovoAIType::Preview ? 1 : info.m_Level, info.m_Stars,
                       info.m_PassiveSkillLvl, info.m_TCInfo, info.m_LabInfo, info.m_PveMonsterCoef, levelId,
                       info.m_IsDefense);
      break;
    case eSovoAIType::ATBMB:
      p.m_AttackDamage = FromTable(1);
      p.m_MaxHP = FromTable(100);
      p.m_StepConfigFileName = "ATBMB";
      break;
    case eSovoAIType::Wall: {
      const ConfigLib::TableWallData* wall = m_Tables.GetWallData(info.m_IdAI);
      // Hit points, footprint, class and step config all come from the wall's row, so there is no
      // usable fallback.
      if (!wall) throw std::runtime_error("No wall data for idAI=" + std::to_string(info.m_IdAI));
      p.m_StepConfigFileName = wall->m_ConfigFile;
      p.m_MaxHP = FromTable(wall->m_HP);
      Size(p, wall->m_SizeX, wall->m_SizeZ);
      p.m_AIClassType = wall->m_Type;
      break;
    }
    case eSovoAIType::ATBTriggerAreaSpawn:
      p.m_MaxHP = FromTable(1000);
      p.m_StepConfigFileName = "TriggerSpawnMonster";
      break;
    case eSovoAIType::ATBTriggerAreaEndGame:
      p.m_MaxHP = FromTable(1000);
      p.m_StepConfigFileName = "TriggerEndGame";
      break;
    // These triggers need only hit points here and set no step config name, unlike the two area
    // triggers above.
    case eSovoAIType::ATBTriggerTimeSpawn:
    case eSovoAIType::ATBTriggerDeathSpawn:
    case eSovoAIType::ATBTriggerWallDestroy:
    case eSovoAIType::ATBTriggerAreaWakeUp:
      p.m_MaxHP = FromTable(1000);
      break;
    case eSovoAIType::WallGroup:
      p.m_MaxHP = FromTable(1);
      break;
    default:
      // The caller still gets a result, holding the AI type and otherwise defaults.
      LogError("Unknown AI Type!!!");
      break;
  }
  return p;
}

// Combines three sources: row for what is the same at every level, lvl for the level's own values,
// and stats for the figures calculated from both plus the modifiers. Hit points, damage,
// criticals, defence, agility and speeds must come from stats, or the modifiers would be lost.
// Attack range and retreat distance are taken straight from lvl.
void SovoOstraLibInterface::LoadMonsterParam(InputParam& result, int32_t idAI, int32_t level, int32_t stars,
                                             int32_t passiveLevel,
                                             const std::shared_ptr<AILib::TCSpawningInfo>& tcInfo,
                                             const AILib::LabSpawningInfo& labInfo,
                                             const AILib::PveMonsterCoef& coefInfo,
                                             const std::string& levelId, bool defense) {
  const ConfigLib::TableMonsterListData& row = m_Tables.GetMonsterListData(idAI);
  const ConfigLib::TableMonsterData& lvl = m_Tables.GetMonsterData(idAI, level);
  MonsterStatData stats =
      CalcMonsterStatData(row, lvl, stars, passiveLevel, tcInfo, labInfo, coefInfo, levelId, defense);

  result.m_StepConfigFileName = row.m_StepConfigFileName;
  result.m_Icon = row.m_Icon;
  result.m_Affinity = static_cast<AILib::eAffinity>(row.m_Affinity);
  // The pointer arrays let one loop fill the numbered fields. Their order must match the slots in
  // the row, and the effect loop further down relies on it too.
  int32_t* actionIds[] = {&result.m_ActionId1, &result.m_ActionId2, &result.m_ActionId3, &result.m_ActionId4};
  SovoFloat* actionWeights[] = {&result.m_ActionWeight1, &result.m_ActionWeight2, &result.m_ActionWeight3,
                                &result.m_ActionWeight4};
  for (size_t i = 0; i < 4; ++i) {
    *actionIds[i] = row.m_ActionIds[i];
    *actionWeights[i] = FromTable(row.m_ActionWeights[i]);
  }
  result.m_SkillId1 = row.m_SkillIds[0];
  result.m_SkillId2 = row.m_SkillIds[1];
  result.m_SkillWeight1 = FromTable(row.m_SkillWeights[0]);
  result.m_SkillWeight2 = FromTable(row.m_SkillWeights[1]);
  result.m_PassiveId = row.PassivesId;
  result.m_AmmoType = static_cast<AILib::eSovoAmmoType>(row.m_AmmoType);
  result.m_AmmoConfig = row.m_AmmoTemplate;
  result.SetAmmoSpeed(FromTable(row.m_AmmoSpeed));
  result.m_AmmoEaseType = static_cast<AILib::eSovoEaseType>(row.m_AmmoEaseType);
  result.m_AmmoAngle = FromTable(row.m_AmmoAngle);
  result.m_DamageElementType = static_cast<AILib::eSovoDamageElementType>(row.m_DamageElementType);
  result.m_AIClassType = row.m_MonsterClass;
  result.m_MaxHP = stats.Hp;
  result.m_AttackDamage = stats.Power;
  result.SetAttackRange(FromTable(lvl.m_AttackRange));
  result.m_CriticalRate = stats.CritRate;
  result.m_CriticalDmg = stats.CritDmg;
  result.m_ATB.m_ATBSpeed = stats.ATBSpeed;
  result.m_ATB.m_MovementDuration = stats.MoveDuration;
  result.m_ATB.SetRetreatDistance(FromTable(lvl.m_RetreatDistance));
  // The row has a single size, so monsters have a square footprint.
  Size(result, row.m_Size, row.m_Size);
  result.m_InnerVisionScale = 3;
  result.m_OuterVisionScale = 6;
  result.SetMovementSpeed(stats.MoveSpeed);
  result.m_TimePerAttack = FromTable(1.5f);
  result.m_PhysicalDefense = stats.Def;
  result.m_Agility = stats.Agility;
  result.m_PassiveSkills = stats.PassiveSkills;

  // Everything below serves the cache only, so the result must be complete before this return. One
  // entry per monster id is enough: the cached data comes from row, which is looked up without the
  // level.
  if (m_ListMonsterInfoOutside.contains(idAI)) return;
  _MonsterInfoOutSide info;
  // Actions go in before skills. AddEffect keeps the first text for an id, so a skill that shares
  // an id with an action does not replace the action's effects.
  for (size_t i = 0; i < 4; ++i)
    info.AddEffect(*actionIds[i], row.m_ActionHitEffects[i]);
  info.AddEffect(result.m_SkillId1, row.m_SkillHitEffects[0]);
  info.AddEffect(result.m_SkillId2, row.m_SkillHitEffects[1]);
  // The cast limits the assignment to the presentation base of info, which takes its values from
  // the row in one step.
  static_cast<ConfigLib::MonsterPresentationData&>(info) = row;
  m_ListMonsterInfoOutside.emplace(idAI, std::move(info));
}
