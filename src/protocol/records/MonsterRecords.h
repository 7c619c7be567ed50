#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "protocol/base/Text.h"
#include "protocol/records/CardRecords.h"

namespace TorvProtocol {

// One monster of the player's collection; a player holds at most one per Id. TCS1..TCS4 hold the CardId of
// the trainer card in each slot; a value that names no held card is an empty slot.
struct MonsterData {
  int32_t Id = 0;
  int32_t Level = 0;
  int32_t Star = 0;
  int32_t AwakenLevel = 0;
  int32_t Skill1Level = 0;
  int32_t Skill2Level = 0;
  int32_t TCS1 = 0;
  int32_t TCS2 = 0;
  int32_t TCS3 = 0;
  int32_t TCS4 = 0;
  int32_t Status = 0;

  void Fields(auto& field) {
    field("Id", Id);
    field("Level", Level);
    field("Star", Star);
    field("AwakenLevel", AwakenLevel);
    field("Skill1Level", Skill1Level);
    field("Skill2Level", Skill2Level);
    field("TCS1", TCS1);
    field("TCS2", TCS2);
    field("TCS3", TCS3);
    field("TCS4", TCS4);
    field("Status", Status);
  }
  bool operator==(const MonsterData&) const = default;
};

// Another player's monster as a PvP search shows it.
struct MonsterDataSimple {
  int32_t Id = 0;
  int32_t Level = 0;
  int32_t Star = 0;

  void Fields(auto& field) {
    field("Id", Id);
    field("Level", Level);
    field("Star", Star);
  }
  bool operator==(const MonsterDataSimple&) const = default;
};

// A monster of a battle-log entry. The client writes Fr 1 in the entries it builds itself.
struct MonsterForLog {
  int32_t Id = 0;
  int32_t Level = 0;
  int32_t Star = 0;
  int32_t AwakenLevel = 0;
  int32_t Fr = 0;

  void Fields(auto& field) {
    field("Id", Id);
    field("Level", Level);
    field("Star", Star);
    field("AwakenLevel", AwakenLevel);
    field("Fr", Fr);
  }
  bool operator==(const MonsterForLog&) const = default;
};

// A defending monster of the opponent whose city is raided, with its trainer cards.
struct MonsterForPvp {
  int32_t Id = 0;
  int32_t Level = 0;
  int32_t Star = 0;
  int32_t Skill1Level = 0;
  int32_t Skill2Level = 0;
  std::optional<std::vector<TrainerCardInfo>> Trainers;

  void Fields(auto& field) {
    field("Id", Id);
    field("Level", Level);
    field("Star", Star);
    field("Skill1Level", Skill1Level);
    field("Skill2Level", Skill2Level);
    field("Trainers", Trainers);
  }
  bool operator==(const MonsterForPvp&) const = default;
};

// One slot of the defence team as the client sends it, with plain JSON numbers. The client always writes
// Fr 1.
struct DefenseMonsterData {
  int32_t Id = 0;
  int32_t Fr = 0;

  void Fields(auto& field) {
    field("Id", Id);
    field("Fr", Fr);
  }
  bool operator==(const DefenseMonsterData&) const = default;
};

// One monster of the defence team as the server stores it.
struct DefenseMonsterWithFlagData {
  int32_t Id = 0;
  int32_t Fr = 0;
  Text Flag;

  void Fields(auto& field) {
    field("Id", Id);
    field("Fr", Fr);
    field("Flag", Flag);
  }
  bool operator==(const DefenseMonsterWithFlagData&) const = default;
};

// A laboratory buff for one monster class; Property holds its values in server order.
struct LabBuffData {
  int32_t Type = 0;
  std::optional<std::vector<float>> Property;

  void Fields(auto& field) {
    field("Type", Type);
    field("Property", Property);
  }
  bool operator==(const LabBuffData&) const = default;
};

}  // namespace TorvProtocol
