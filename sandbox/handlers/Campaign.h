#pragma once

#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "datatables/CampaignTables.h"
#include "protocol/battle/BattleRewardReply.h"
#include "sandbox/Store.h"
#include "sandbox/handlers/BattleJudge.h"

namespace sandbox {

// What the campaign and event results share: the replay judged against the player's monsters, the stamina
// charged and the rewards paid as the tables say.

// Whether every monster the replay spawned on the player's side is one the player owns, at the level,
// stars, skill and awaken levels it has, with the trainer cards of its slots and, where `labApplies`, the
// lab bonus of its class (else none), entered as the battle driver enters a team's monster (strength
// coefficients of 1, a readiness it can draw, the team's size ...), and at most a team of three.
bool TeamIsTheirs(const Account& account, const JudgedBattle& battle, bool labApplies);

// Whether every defender of a campaign or event battle came from the level's own records: the client fields
// no defenders of its own there.
bool DefendersAreTheLevels(const JudgedBattle& battle);

// A trainer card record of an account ("TrainerId", "Passive", "MStat" ...) as the battle takes it.
JudgedCard CardAsFought(const Json& card);
// The trainer card records in an owned monster's slots, in slot order; empty slots, cards the account does
// not hold and cards of trainer id 0 are none.
std::vector<Json> SlottedCards(const Account& account, const Json& monster);
std::vector<JudgedCard> CardsAsFought(const Account& account, const Json& monster);
// The lab bonus of the monster's class that the account's city gives, as a spawn record carries it.
JudgedLab LabAsFought(const Account& account, int32_t monsterId);

// Whether every revive of the battle was paid for in the battle of its level (the scripted tutorial battles
// revive for free).
bool RevivesPaid(const Account& account, const JudgedBattle& battle);

// Spends the level's stamina, refilled first; false when the player has too little.
bool ChargeStamina(Account& account, const ConfigLib::LevelData& level, int64_t now);

// Pays a won level: the reward rows of the stars earned for the first time, the repeat reward, the
// monsters' drops and the experience; fills the reply's reward fields. `before` is the star record
// held so far, "a#b#c".
void PayVictory(Account& account, const ConfigLib::LevelData& level, const JudgedBattle& battle,
                const std::string& before, std::mt19937_64& random, TorvProtocol::BattleRewardReply& reply);

// The star text of a battle merged with an earlier one: a star once earned stays.
std::string MergedStars(const std::string& before, const std::array<bool, 3>& earned);

// The totals and stamina every result reply carries.
void FillTotals(const Account& account, TorvProtocol::BattleRewardReply& reply);

}  // namespace sandbox
