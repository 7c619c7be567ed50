#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/Event.h"
#include "collection/model/Cards.h"
#include "protocol/records/CardRecords.h"
#include "simulation/facade/SovoFacadeRecords.h"

namespace ConfigLib {
struct TableServerTrainerCardData;
}

// One trainer card of the player: a unique card that sits in one of a monster's four trainer slots and
// adds stats and passives to it in battle. The server's record is the truth; the card shares it with the
// inventory and the screens, which change its lock, level, experience and stat values in place, and adds
// the trainer table's row (name, picture, star, base experience, set passives).
class TrainerCard : public ICardBase {
 public:
  using OnTrainerCardEventHandler = base::Event<TrainerCard&>;

  // From the server's record (kept); a missing record leaves an empty card.
  explicit TrainerCard(std::shared_ptr<TorvProtocol::TrainerCardInfo> info);
  // Without a server record.
  TrainerCard(int32_t uId, int32_t id, int32_t level, bool equiped);

  // Takes the trainer row of id and fills the card from it; without a row it logs and changes nothing.
  // The card table's row of id, when there is one, gives the promotion, its price, the description and the
  // sale price. Raises OnDataChanged when filled.
  void InitWith(int32_t uId, int32_t id, int32_t level, bool equiped);
  void UpgradeTo(int32_t neoLevel) { InitWith(UId, Id, neoLevel, Equiped); }
  void Promote() { InitWith(UId, PromotionId, 1, Equiped); }
  void Equip(bool equiped);
  // The highest level of the card's table id in the trainer level files.
  int32_t MaxLevel() const;
  void ParsePassive(const ConfigLib::TableServerTrainerCardData& row);

  // The record's stats, main first, then the bonus stats that are present. The entries point into the
  // record, so changing them changes the card.
  std::vector<TorvProtocol::TrainerCardInfoStat*> GetAllTrainerAttribute();
  // The three stats as the battle library takes them: main, bonus 1, bonus 2, each zero when absent.
  struct BattleStats {
    AILib::TCSpawningInfo::StatInfo stat1;
    AILib::TCSpawningInfo::StatInfo stat2;
    AILib::TCSpawningInfo::StatInfo stat3;
  };
  static BattleStats StatList(const TorvProtocol::TrainerCardInfo* record);
  BattleStats StatInList() const { return StatList(m_TrainerCardInfo.get()); }

  // The server record; null for a card made without one.
  const std::shared_ptr<TorvProtocol::TrainerCardInfo>& ServerData() const { return m_TrainerCardInfo; }
  const ConfigLib::TableServerTrainerCardData* TableData() const { return m_TableServerTrainerCardData; }

  // ICardBase
  eCardType CardType() const override { return eCardType::TrainerCard; }
  std::string Desc() const override { return m_Desc; }
  std::shared_ptr<engine::Sprite> Icon() const override;
  std::string Name() const override { return m_Name; }
  int32_t Num() const override { return m_Num; }
  void SetNum(int32_t num) override { m_Num = num; }
  int32_t Star() const override { return m_Star; }

  int32_t UId = 0;
  int32_t Id = 0;
  int32_t Level = 0;
  bool Equiped = false;
  int32_t InitExp = 0;
  std::pair<int32_t, int32_t> m_SetPassive1{};
  std::pair<int32_t, int32_t> m_SetPassive2{};
  std::vector<TorvProtocol::TrainerCardInfoStat*> m_AllStat;
  int32_t PromotionId = 0;
  std::map<int32_t, int32_t> PromotionItems;
  std::optional<CardSellData> cardSellData;
  OnTrainerCardEventHandler OnDataChanged;

 private:
  void FillFromCardRow(int32_t id);

  std::shared_ptr<TorvProtocol::TrainerCardInfo> m_TrainerCardInfo;
  const ConfigLib::TableServerTrainerCardData* m_TableServerTrainerCardData = nullptr;
  std::string m_Name;
  std::string m_Desc;
  int32_t m_Star = 0;
  int32_t m_Num = 1;
};
