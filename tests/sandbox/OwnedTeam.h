#pragma once

// A sandbox account's monsters as the client spawns them for a battle: each at its level, stars and skill
// levels, with the trainer cards of its slots and the lab bonus of its class that the server answered.

#include <cstdint>
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/Json.h"
#include "datatables/ConfigLibInterface.h"
#include "protocol/records/MonsterRecords.h"
#include "support/battle/ContentBattle.h"

namespace sandbox_test {

inline AILib::TCSpawningInfo::StatInfo OwnedStat(const base::Json& card, const char* key) {
  if (!card.contains(key) || !card.at(key).is_object()) return {};
  const base::Json& stat = card.at(key);
  return AILib::TCSpawningInfo::StatInfo(stat.value("T", 0), AILib::SovoFloat(stat.value("V", 0.0f)),
                                         AILib::SovoFloat(stat.value("G", 0.0f)));
}

// The monsters of `ids` from an account state ("Monsters", "Cards"), in that order; `labs` is the lab-buff
// answer for the account, none for a raid's attackers.
inline std::vector<battletest::TeamMember> OwnedTeam(
    const base::Json& state, const std::vector<int32_t>& ids,
    const std::vector<TorvProtocol::LabBuffData>& labs = {}) {
  std::vector<battletest::TeamMember> team;
  for (int32_t id : ids) {
    for (const base::Json& monster : state.at("Monsters").at("Monsters")) {
      if (monster.value("Id", 0) != id) continue;
      battletest::TeamMember member{id,
                                    monster.value("Level", 1),
                                    monster.value("Star", 1),
                                    monster.value("Skill1Level", 1),
                                    std::max(monster.value("Skill2Level", 0), 1),
                                    monster.value("Skill2Level", 0)};
      member.cards = std::make_shared<AILib::TCSpawningInfo>();
      for (const char* slot : {"TCS1", "TCS2", "TCS3", "TCS4"}) {
        const int32_t uid = monster.value(slot, 0);
        for (const base::Json& card : state.at("Cards").at("TrainerCards")) {
          if (uid == 0 || card.value("CardId", 0) != uid) continue;
          const base::Json passive = card.value("Passive", base::Json::object());
          member.cards->AddOneTc(AILib::TCSpawningInfo::TCInfo(
              card.value("TrainerId", 0), passive.value("Id", 0), passive.value("Level", 0),
              card.value("Level", 0) >= card.value("MLevel", 0), card.value("Star", 0), card.value("Exp", 0),
              OwnedStat(card, "MStat"), OwnedStat(card, "BStat1"), OwnedStat(card, "BStat2")));
        }
      }
      const int32_t monsterClass =
          ConfigLib::ConfigLibInterface::Instance().GetMonsterListData(id).m_MonsterClass;
      for (const TorvProtocol::LabBuffData& buff : labs)
        if (buff.Type == monsterClass)
          for (float value : buff.Property.value_or(std::vector<float>{}))
            member.lab.emplace_back(value);
      team.push_back(std::move(member));
    }
  }
  return team;
}

}  // namespace sandbox_test
