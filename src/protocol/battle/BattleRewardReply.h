#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "protocol/records/CardRecords.h"
#include "protocol/records/MonsterRecords.h"
#include "protocol/records/ProgressRecords.h"
#include "protocol/records/ResourceRecords.h"

namespace TorvProtocol {

// The reply to a finished PvE battle, shared by the campaign and the event result. The two commands list
// the same keys in the same order and differ in one key each: the event's "LeftTimes" right after
// "Status", the campaign's "AddKeys" right after the drop lists. A refused result is read in full too.
struct BattleRewardReply {
  int32_t sStatus = 0;
  std::optional<PveStarData> sFirstStarRewards;
  std::optional<PveStarData> sSecondStarRewards;
  std::optional<PveStarData> sThirdStarRewards;
  std::optional<std::vector<GeneralCardData>> sAdditionCards;
  std::optional<std::vector<GeneralCardData>> sAdditionMCards;
  std::optional<std::vector<TrainerCardInfo>> sAdditionTrainerCards;
  std::optional<std::vector<MonsterData>> sAdditionMonsters;
  std::optional<ResData> sAdditionAddSource;
  int32_t sExp = 0;
  std::optional<ResData> sRes;
  std::optional<std::vector<GeneralCardData>> sMonsterDropCards;
  std::optional<std::vector<TrainerCardInfo>> sMonsterDropTrainerCards;
  int32_t sReturnStamina = 0;
  // Absent when the reply leaves them out: the stamina record then keeps its values.
  std::optional<int32_t> sStamina;
  std::optional<int32_t> sSupTime;

  void StatusField(auto& field) { field("Status", sStatus); }

  // From the star blocks to the drop lists.
  void RewardFields(auto& field) {
    field("FirstStarRewards", sFirstStarRewards);
    field("SecondStarRewards", sSecondStarRewards);
    field("ThirdStarRewards", sThirdStarRewards);
    field("AdditionCards", sAdditionCards);
    field("AdditionMCards", sAdditionMCards);
    field("AdditionTrainerCards", sAdditionTrainerCards);
    field("AdditionMonsters", sAdditionMonsters);
    field("AdditionAddSource", sAdditionAddSource);
    field("Exp", sExp);
    field("Res", sRes);
    field("MonsterDropCards", sMonsterDropCards);
    field("MonsterDropTrainerCards", sMonsterDropTrainerCards);
  }

  // The stamina state after the battle.
  void StaminaFields(auto& field) {
    field("ReturnStamina", sReturnStamina);
    field("Stamina", sStamina);
    field("SupTime", sSupTime);
  }
};

}  // namespace TorvProtocol
