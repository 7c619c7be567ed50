/*
 * Copies a monster's fields into a fresh record, changes only the star count and lets MonsterInfo
 * build a second, independent monster from it; the source stays untouched, and a field not copied
 * here keeps the record's default.
 */
#include "collection/ui/upgrade/RankPreview.h"

#include "collection/model/MonsterInfo.h"
#include "protocol/records/MonsterRecords.h"

std::shared_ptr<MonsterInfo> MonsterWithStars(const MonsterInfo& monster, int32_t stars) {
  TorvProtocol::MonsterData record;
  record.Id = monster.Id;
  record.Level = monster.Level();
  record.Star = stars;
  record.AwakenLevel = monster.AwakenLevel();
  record.Skill1Level = monster.Skill1Level();
  record.Skill2Level = monster.Skill2Level();
  record.TCS1 = monster.GetTrainerCardUId(0);
  record.TCS2 = monster.GetTrainerCardUId(1);
  record.TCS3 = monster.GetTrainerCardUId(2);
  record.TCS4 = monster.GetTrainerCardUId(3);
  return std::make_shared<MonsterInfo>(record);
}
