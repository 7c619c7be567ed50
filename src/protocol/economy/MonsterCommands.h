#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "protocol/base/Command.h"
#include "protocol/records/MonsterRecords.h"
#include "protocol/records/ResourceRecords.h"

namespace TorvProtocol {

// The monster module. A player holds at most one monster of a kind, so "Id" names both the kind and the
// player's own monster. The client applies a change at once; "Res" brings the totals after it.

struct R_GetMyMonsters : Command<R_GetMyMonsters, 410001, eNesting::Strict> {
  using Command::Command;
  std::optional<std::vector<MonsterData>> sMonsters;

  void Reply(auto& field) { field("Monsters", sMonsters); }
};

// Raises a monster to the level "MaxLevel": paid with faith and item cards, or in diamonds.
template <class Derived, int32_t Id>
struct MonsterUpgradeCommand : Command<Derived, Id, eNesting::Strict> {
  using Command<Derived, Id, eNesting::Strict>::Command;
  std::optional<ResData> cRes;
  int32_t cId = 0;
  int32_t cMaxLevel = 0;
  std::optional<ResData> sRes;

  void Request(auto& field) {
    field("Id", cId);
    field("MaxLevel", cMaxLevel);
  }
  void Reply(auto& field) { field("Res", sRes); }
};

struct R_UpgradeMonster : MonsterUpgradeCommand<R_UpgradeMonster, 410002> {
  using MonsterUpgradeCommand::MonsterUpgradeCommand;
};

struct R_MonsterDiamondUpgrade : MonsterUpgradeCommand<R_MonsterDiamondUpgrade, 410007> {
  using MonsterUpgradeCommand::MonsterUpgradeCommand;
};

// Adds a star. "Item" names the evolve option chosen for the monster's current stars.
struct R_EvolveMonster : Command<R_EvolveMonster, 410003, eNesting::Strict> {
  using Command::Command;
  std::optional<ResData> cRes;
  int32_t cId = 0;
  Text cItem;
  std::optional<ResData> sRes;

  void Request(auto& field) {
    field("Id", cId);
    field("Item", cItem);
  }
  void Reply(auto& field) { field("Res", sRes); }
};

// Adds an awaken level. Type 1 pays with the awaken item cards, 2 with shards.
struct R_AwakenMonster : Command<R_AwakenMonster, 410004, eNesting::Strict> {
  using Command::Command;
  int32_t cId = 0;
  int32_t cType = 0;
  int32_t sStatus = 0;
  std::optional<ResData> sRes;

  void Request(auto& field) {
    field("Id", cId);
    field("Type", cType);
  }
  void Reply(auto& field) {
    field("Status", sStatus);
    field("Res", sRes);
  }
};

// Sets all four trainer-card slots of a monster at once, each to a card's CardId or 0 for empty.
// "Status" 1 means accepted.
struct R_ChangeTrainerCard : Command<R_ChangeTrainerCard, 410005, eNesting::Strict> {
  using Command::Command;
  int32_t cId = 0;
  int32_t cTCS1 = 0;
  int32_t cTCS2 = 0;
  int32_t cTCS3 = 0;
  int32_t cTCS4 = 0;
  int32_t sStatus = 0;

  void Request(auto& field) {
    field("Id", cId);
    field("TCS1", cTCS1);
    field("TCS2", cTCS2);
    field("TCS3", cTCS3);
    field("TCS4", cTCS4);
  }
  void Reply(auto& field) { field("Status", sStatus); }
};

// Charges for taking monsters into a battle; "Ids" is built by the caller.
struct R_MonsterCostForBattle : Command<R_MonsterCostForBattle, 410006, eNesting::Strict> {
  using Command::Command;
  std::optional<ResData> cRes;
  std::vector<int32_t> cIds;
  std::optional<ResData> sRes;

  void Request(auto& field) { field("Ids", cIds); }
  void Reply(auto& field) { field("Res", sRes); }
};

// The monster that another player ("Uid") lent through the alliance chat.
struct R_GetOneMonster : Command<R_GetOneMonster, 410008, eNesting::Strict> {
  using Command::Command;
  int32_t cUid = 0;
  int32_t cId = 0;
  std::optional<MonsterData> sMonster;

  void Request(auto& field) {
    field("Uid", cUid);
    field("Id", cId);
  }
  void Reply(auto& field) { field("Monster", sMonster); }
};

// Unlocks (level 0) or upgrades (levels 1 to 3) a monster's passive skill.
template <class Derived, int32_t Id>
struct PassiveSkillCommand : Command<Derived, Id, eNesting::Strict> {
  using Command<Derived, Id, eNesting::Strict>::Command;
  int32_t cId = 0;
  int32_t sStatus = 0;

  void Request(auto& field) { field("Id", cId); }
  void Reply(auto& field) { field("Status", sStatus); }
};

struct R_UnLockSkill : PassiveSkillCommand<R_UnLockSkill, 410009> {
  using PassiveSkillCommand::PassiveSkillCommand;
};

struct R_UpgradeSkill : PassiveSkillCommand<R_UpgradeSkill, 410010> {
  using PassiveSkillCommand::PassiveSkillCommand;
};

// Pays for a revive in the PvE level "LId".
struct R_Revive : Command<R_Revive, 410011, eNesting::Strict> {
  using Command::Command;
  std::optional<ResData> cRes;
  Text cLId;
  int32_t sStatus = 0;
  std::optional<ResData> sRes;

  void Request(auto& field) { field("LId", cLId); }
  void Reply(auto& field) {
    field("Status", sStatus);
    field("Res", sRes);
  }
};

// The laboratory buffs of a player, the player's own or an opponent's, one entry per monster class.
struct R_GetLabBuff : Command<R_GetLabBuff, 410012, eNesting::Strict> {
  using Command::Command;
  int32_t cOUid = 0;
  std::optional<std::vector<LabBuffData>> sLabBuff;

  void Request(auto& field) { field("OUid", cOUid); }
  void Reply(auto& field) { field("LabBuff", sLabBuff); }
};

}  // namespace TorvProtocol
