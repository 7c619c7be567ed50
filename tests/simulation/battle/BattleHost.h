#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "simulation/battle/BattleFixture.h"
#include "simulation/level/LEData.h"

namespace AILib::testing {

// A host that answers every table a whole battle asks for: the full constants block, monster kinds with
// their step scripts, actions, buffs, decision rows, star and drop configurations, and levels made of level
// records, so that battles run through the level loader, the triggers and the referee as in the game.
class BattleHost : public BattleFixture {
 public:
  static constexpr int32_t kTriggerKind = 1;  // trigger units are answered by their AI type
  static constexpr int32_t kWallKind = 50;
  static constexpr int32_t kSoftWallKind = 1050;  // a wall that cannot be aimed at
  static constexpr int32_t kBuildingKind = 60;

  BattleHost();
  ~BattleHost() override;

  // A script line of one state: the commands of its steps (UpdateAI for a hit), each after `seconds`.
  static std::string StateScript(eSovoAIState state, const std::vector<eSovoCmd>& steps, float seconds);
  // The script of a battle monster: its Init, `comboHits` hits in each combo attack, `skillHits` in each
  // skill, and the short being-hit, tired and destroyed states that end their tasks.
  static std::string MonsterScript(int32_t comboHits, int32_t skillHits);

  // Adds a level record of kind T with its id in the level and answers it.
  template <class T>
  std::shared_ptr<T> AddRecord(const std::string& levelId, int32_t id) {
    auto record = std::make_shared<T>();
    record->SetIDForPVELevel(id);
    levelData[levelId].dataTable[static_cast<int32_t>(T::kDataType)].push_back(record);
    return record;
  }
  std::shared_ptr<LEData_Monster> AddLevelMonster(const std::string& levelId, int32_t id, int32_t kind,
                                                  float cityX, float cityZ);
  std::shared_ptr<LEData_Wall> AddLevelWall(const std::string& levelId, int32_t id, int32_t kind, float cityX,
                                            float cityZ);
  std::shared_ptr<LEData_Building> AddLevelBuilding(const std::string& levelId, int32_t id, float cityX,
                                                    float cityZ);
  template <class T>
  std::shared_ptr<T> AddArea(const std::string& levelId, int32_t id, float cityX, float cityZ, float length) {
    auto area = AddRecord<T>(levelId, id);
    area->m_PosX = cityX;
    area->m_PosZ = cityZ;
    area->m_LengthX = length;
    area->m_LengthZ = length;
    return area;
  }

  // A battle monster kind with sensible stats: melee, one combo and the loot action.
  InputParam MonsterKind(int32_t comboAction, float hp, float attack) const;
  // An attacker placed by the host, as the game places the player's team on the level's spawn points.
  SovoAIBrain_ATB_Monster& AddAttacker(int32_t kind, SovoVector2 battlePosition, bool aiDriven,
                                       int32_t skillLevel = 1, int32_t awakenLevel = 2);
  SovoAIBrain_ATB_Monster* FindMonster(bool defense, int32_t kind) const;

  std::map<std::string, SovoLevelLoadResult> levelData;
  std::map<eSovoBuff, BuffInputParam> buffs;
  // Decision rows by (action type, target kind); a missing row answers none.
  std::map<std::pair<eATBActionType, eDecisionTarget>, SovoDecisionParamAnswer> decisions;
  StarConditions stars;
  std::map<int32_t, std::vector<DropProbabilityInfo>> drops;
  std::vector<std::pair<int32_t, std::string>> respawnQuestions;
};

}  // namespace AILib::testing
