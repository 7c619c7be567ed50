/*
 * Flattens a spawn record's trainer card into the parallel lists the stat calculation reads,
 * looking up its passive in the tables.
 */
#include "battle/host/data/TrainerCardForAILib.h"

#include "datatables/ConfigLibInterface.h"

using AILib::SovoFloat;

TrainerCardForAILib::TrainerCardForAILib(const AILib::TCSpawningInfo::TCInfo& info,
                                         ConfigLib::ConfigLibInterface& tables)
    : Id(info.Id) {
  // Type 0 marks an unused slot, so the stat lists hold zero to three entries.
  for (const auto* stat : {&info.StatInfo1, &info.StatInfo2, &info.StatInfo3}) {
    if (stat->Type == 0) continue;
    StatTypes.push_back(stat->Type);
    StatValues.push_back(stat->Value);
  }
  if (!info.PassiveSkillEnabled) return;
  const ConfigLib::PassiveSkillData& row = tables.GetPassiveSkillData(info.PassiveSkillId);
  // The level indexes the tier list from 0; a negative one becomes a huge index and throws too.
  const int tier = row.TierValue.at(static_cast<size_t>(info.PassiveSkillLv));
  SkillTypes.push_back(info.PassiveSkillId);
  SkillValues.push_back(SovoFloat(static_cast<float>(tier)));
  SkillParams1.push_back(SovoFloat(row.Param1));
  SkillParams2.push_back(SovoFloat(row.Param2));
  SkillParams3.push_back(SovoFloat(row.Param3));
  SkillParams4.push_back(SovoFloat(row.Param4));
  SkillStackables.push_back(row.Stackable);
}
