#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "base/OrderedMap.h"
#include "protocol/records/MonsterRecords.h"
#include "simulation/math/SovoFloat.h"

class MonsterInfo;
class TorvRequest;

// The player's monsters, one record per owned monster id, filled from the server's monster list; the
// monsters of an opponent; and the player's defence team, the monsters that guard the city against raids.
// Screens, battle preparation, the tutorial, chat lending and the reward screens look monsters up here. The
// map is replaced as a whole by every full list; between lists its records are the same objects, so a screen
// holding one sees the changes made through it. Nothing removes a monster.
class MonsterInfoLibrary {
 public:
  using Monsters = base::OrderedMap<int32_t, std::shared_ptr<MonsterInfo>>;

  static MonsterInfoLibrary& instance();

  // The owned monsters in the server list's order, then those added since; absent before the first list.
  const std::optional<Monsters>& MyMonsters() const { return m_MyMonsters; }
  void SetMyMonsters(std::optional<Monsters> monsters) { m_MyMonsters = std::move(monsters); }
  const std::optional<Monsters>& GetMyMonsters() const { return m_MyMonsters; }
  std::shared_ptr<MonsterInfo> GetMyMonsterInfoById(int32_t id) const;
  // A new map of every record (a repeated id keeps its first), then the monster analytics.
  void LoadMyDataFromServer(const std::vector<TorvProtocol::MonsterData>& datas);
  // Adds a monster the player does not own yet (crates, star awards).
  void AddOneMonster(const TorvProtocol::MonsterData& data);
  void LoadOpDataFromServer(const std::vector<TorvProtocol::MonsterData>& datas);
  std::shared_ptr<MonsterInfo> GetOpMonsterInfoById(int32_t id) const;
  // The first owned monster, in map order, holding the trainer card of that card id.
  std::shared_ptr<MonsterInfo> FindMonsterWithTrainerId(int32_t findId) const;
  // Lab bonuses depend on the working class buildings: the city calls this when one changes.
  void RecalcAllMonsterAttrs();
  // The lab bonuses of a monster class as (type, value) pairs: those of the one working lab of the class.
  std::vector<AILib::SovoFloat> GetLabInfo(int32_t classType) const;
  // One (type, value) pair per bonus of a lab: low + (high - low) x the population ratio.
  static std::vector<AILib::SovoFloat> LabList(const base::OrderedMap<int, std::array<float, 2>>& classBuff,
                                               float buffRatio);
  void Analy_AllMonsters() const;
  // The text that the monster analytics give one monster.
  static std::string AnalyticsSummary(const MonsterInfo& monster);
  // A development fill of every monster of the table at level 1 with four stars, when none are owned.
  void DebugLoadMonsters();

  // The defence team; absent when the server had none, until a team is set.
  const std::optional<std::vector<TorvProtocol::DefenseMonsterWithFlagData>>& GetDefMonsters() const {
    return m_DefenseMonsterWithFlagDataList;
  }
  static constexpr int32_t GetkBoothNum() { return kBoothNum; }
  void SetDefMonsters(std::optional<std::vector<TorvProtocol::DefenseMonsterWithFlagData>> list);
  // The answer of the start-up defence query.
  static void ReposoneSetDefMonsters(TorvRequest& req);
  // Sends a new defence team of up to three monster ids and takes it locally at once.
  void RequestResetEquippedMonsters(const std::vector<int32_t>& ids);
  static void Response_SetMonsterDefense(TorvRequest& req);

 private:
  static constexpr int32_t kBoothNum = 3;

  std::optional<Monsters> m_MyMonsters;
  Monsters m_OpMonsters;
  std::optional<std::vector<TorvProtocol::DefenseMonsterWithFlagData>> m_DefenseMonsterWithFlagDataList =
      std::vector<TorvProtocol::DefenseMonsterWithFlagData>{};
};
