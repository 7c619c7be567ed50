#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "collection/model/MonAttributes.h"
#include "protocol/records/MonsterRecords.h"
#include "simulation/facade/SovoFacadeRecords.h"
#include "simulation/math/SovoFloat.h"
#include "ui/lists/ScrollviewContent.h"

class TrainerCard;
namespace ConfigLib {
struct TableMonsterListData;
}
namespace engine {
struct Sprite;
}

// One monster as the whole client passes it around: one of the player's own, another player's, an enemy on
// the campaign map or one rebuilt from a battle's spawn record. It holds the progression state (level,
// stars, awaken level, skill levels, four trainer-card slots, status) and the battle stats that the
// simulation host computes from it, and tells its views when the stats change. A monster id names a kind,
// and the player owns at most one of each, so it also names the owned monster.
class MonsterInfo : public RenderableData<MonsterInfo> {
 public:
  enum class eMonsterStatus : int32_t { Normal = 0, AllianceLoan = 1, HomeDefense = 2 };

  static constexpr int32_t MaxPassiveSkill = 4;
  static constexpr int32_t MaxStar = 5;
  static constexpr int32_t kTrainerSlots = 4;

  // From the server's record: slots hold the cards the card inventory has under TCS1..TCS4 (others stay
  // empty), and the cost is the cost table's for the level.
  explicit MonsterInfo(const TorvProtocol::MonsterData& data);
  // From a battle's spawn record; no trainer cards.
  MonsterInfo(const AILib::SpawningInfo& sInfo, const std::string& levelId, bool defense);
  // An enemy or a preview: awaken level 0, first skill 1, no passive, no cards, no cost.
  MonsterInfo(int32_t id, int32_t level, int32_t star, int32_t icon, int32_t dropId,
              const std::string& levelId, bool defense);

  int32_t Level() const { return m_Level; }
  void SetLevel(int32_t level);
  int32_t Stars() const { return m_Stars; }
  void SetStars(int32_t stars);
  int32_t AwakenLevel() const { return m_AwakenLevel; }
  void SetAwakenLevel(int32_t level) { m_AwakenLevel = level; }
  int32_t Skill1Level() const { return m_SkillLevel[0]; }
  void SetSkill1Level(int32_t level) { m_SkillLevel[0] = level; }
  // The passive skill's level: 0 until unlocked, up to MaxPassiveSkill. Takes effect at the next
  // recomputation.
  int32_t Skill2Level() const { return m_SkillLevel[1]; }
  void SetSkill2Level(int32_t level) { m_SkillLevel[1] = level; }
  const MonAttributes& Attributes() const { return *m_Attr; }
  MonAttributes& Attributes() { return *m_Attr; }

  float Power() const { return m_Power; }
  float Hp() const { return m_Hp; }
  float PhyDef() const { return m_PhyDef; }
  float MagDef() const { return m_MagDef; }
  float Accuracy() const { return m_Accuracy; }
  float Evasion() const { return m_Evasion; }
  float Agility() const { return m_Agility; }
  float CritDmg() const { return m_CritDmg; }
  float CritRate() const { return m_CritRate; }
  float MoveSpeed() const { return m_MoveSpeed; }
  float ATBSpeed() const { return m_ATBSpeed; }
  eMonsterStatus Status() const { return m_Status; }
  void setStatus(eMonsterStatus value) { m_Status = value; }
  int32_t Cost() const { return m_cost; }
  int32_t Icon() const { return m_Icon; }
  int32_t DropId() const { return m_DropId; }
  const std::string& LevelId() const { return m_LevelId; }
  bool IsDefense() const { return m_Defense; }
  // The server's record; absent for the other constructions.
  const std::optional<TorvProtocol::MonsterData>& ServerData() const { return m_MonsterData; }
  // The list row as the server construction looked it up; null for the other constructions.
  const ConfigLib::TableMonsterListData* TableMonsterListData() const { return m_TableMonsterListData; }

  std::string Nickname() const;
  std::string Description() const;
  std::shared_ptr<engine::Sprite> Sprite() const;
  std::shared_ptr<engine::Sprite> Splash() const;
  // Attack, Tank, Support, Mage, Ranger or Raider.
  std::string MonsterTypeString() const;
  // The cards in slot order as the stat computation takes them.
  std::shared_ptr<AILib::TCSpawningInfo> TCInfo() const;
  // The lab bonuses of the monster's class: (type, value) pairs.
  std::vector<AILib::SovoFloat> LabInfo() const;

  int32_t GetCost(int32_t level) const;
  // Diamonds for levelling from curLevel to appointLevel: the level rows' costs of curLevel up to below
  // appointLevel, no further than the maximum level; 0 when appointLevel is below curLevel.
  int32_t GetCostByLevel(int32_t curLevel, int32_t appointLevel) const;

  // Slot indexes are clamped into 0 to 3.
  const std::shared_ptr<TrainerCard>& TrainerCardAt(int32_t slot) const;
  int32_t GetTrainerCardUId(int32_t idx) const;
  int32_t GetTrainerCardNum() const;
  bool CheckHaveTrainerCardByUId(int32_t UId) const;
  int32_t FindTrainerIdx(int32_t trainerId) const;
  // Neither checks the card's type against the slot nor takes it from another monster: the screens do.
  void AddTrainerCard(int32_t slot, int32_t tcUId);
  void AddTrainerCard(int32_t slot, std::shared_ptr<TrainerCard> tCard);
  void RemoveTrainerCard(int32_t slot);

  // Rebuilds the attribute set, asks the host for the battle stats and tells the views.
  void RecalcAttributes();

  int32_t Id = 0;

 private:
  static size_t SlotIndex(int32_t slot);

  int32_t m_AwakenLevel = 0;
  std::optional<MonAttributes> m_Attr;
  std::array<int32_t, 2> m_SkillLevel{};
  std::array<std::shared_ptr<TrainerCard>, kTrainerSlots> m_TCSlots;
  int32_t m_DropId = 0;
  int32_t m_Icon = 0;
  int32_t m_Level = 1;
  int32_t m_Stars = 1;
  float m_Power = 0;
  float m_Hp = 0;
  float m_PhyDef = 0;
  float m_MagDef = 0;  // the stat computation gives no magic defence, accuracy or evasion
  float m_Accuracy = 0;
  float m_Evasion = 0;
  float m_Agility = 0;
  float m_CritDmg = 0;
  float m_CritRate = 0;
  float m_MoveSpeed = 0;
  float m_ATBSpeed = 0;
  eMonsterStatus m_Status = eMonsterStatus::Normal;
  int32_t m_cost = 0;
  std::optional<TorvProtocol::MonsterData> m_MonsterData;
  const ConfigLib::TableMonsterListData* m_TableMonsterListData = nullptr;
  std::string m_LevelId;
  bool m_Defense = false;
};
