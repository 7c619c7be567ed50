/*
 * Plays a replay through the simulation and reduces what happened to a JudgedBattle. JudgeReplay
 * swaps recording hooks into the shared HostServices, resets the one static bridge to a replay
 * platform, steps it to the end and reads the result before the bridge is reset again. Spawn
 * records are copied into plain values that compare with ==, so a caller can hold them against
 * records of its own. As the bridge is shared by all calls, one judgement must finish before the
 * next begins.
 */
#include "sandbox/handlers/BattleJudge.h"

#include <memory>

#include "battle/host/data/HostServices.h"
#include "battle/host/data/SovoOstraLibInterface.h"
#include "battle/host/data/SovoPlatform.h"
#include "battle/host/data/TeamSpawn.h"
#include "datatables/ConfigLibInterface.h"
#include "simulation/facade/SovoAILibInterface.h"

namespace sandbox {

namespace {

// A day of simulated time at 0.02 s a tick is more than any level allows.
constexpr int64_t kMostTicks = 4'320'000;
// The tick limit is checked only between steps, so a playback may pass it by as much as one Update
// plays.
constexpr float kStepSeconds = 10.0f;

// Built on first use and never deleted, so its destructor does not run at process exit.
SovoOstraLibInterface& Bridge() {
  static SovoOstraLibInterface* bridge = new SovoOstraLibInterface(ConfigLib::ConfigLibInterface::Instance());
  return *bridge;
}

}  // namespace

// A stat of type 0 keeps the default pair, so a value left beside it cannot make two equal cards
// differ under ==.
JudgedCard JudgedCard::Of(const AILib::TCSpawningInfo::TCInfo& card) {
  JudgedCard judged{card.Id, card.PassiveSkillId, card.PassiveSkillLv, card.PassiveSkillEnabled, {}};
  const AILib::TCSpawningInfo::StatInfo* stats[] = {&card.StatInfo1, &card.StatInfo2, &card.StatInfo3};
  for (size_t i = 0; i < judged.Stats.size(); ++i)
    if (stats[i]->Type != 0) judged.Stats[i] = {stats[i]->Type, stats[i]->Value};
  return judged;
}

// The values fill the struct by position, so their order must follow the member order in the
// header.
SpawnFrame SpawnFrame::Of(const AILib::SpawningInfo& info) {
  const AILib::PveMonsterCoef& c = info.m_PveMonsterCoef;
  return {info.m_LEData != nullptr,
          info.m_IsMine,
          info.m_RNum,
          info.m_Ori,
          info.m_SizeX,
          info.m_SizeZ,
          info.m_UIdOutsideWorld,
          static_cast<int32_t>(info.m_SleepState),
          {c.AttackCoef, c.DefCoef, c.HpCoef, c.CriticalRateCoef, c.MovementDurationCoef, c.ATBSpeedCoef,
           c.AgilityCoef}};
}

// Builds the record the driver itself would make and compares whole frames. Readiness is no part
// of a frame, so the reference takes 0 and the real one is checked as a range, both ends included.
bool FieldedAsTeamMember(const JudgedAttacker& spawn, bool defense, size_t teamSize) {
  const AILib::SpawningInfo fielded =
      TeamSpawningInfo({}, defense, static_cast<int32_t>(teamSize), AILib::SovoFloat::FromRaw(0));
  return spawn.Frame == SpawnFrame::Of(fielded) && spawn.Readiness >= AILib::SovoFloat::FromRaw(0) &&
         spawn.Readiness <= AILib::SovoFloat(kMaxInitialReadiness);
}

// Skipped entries close up: types 2, 0, 5 give two pairs, for 2 and 5.
JudgedLab LabOf(const AILib::LabSpawningInfo& lab) {
  JudgedLab judged;
  for (const AILib::LabInfo* entry : {&lab.m_Info1, &lab.m_Info2, &lab.m_Info3})
    if (entry->m_Type > 0) judged.emplace_back(entry->m_Type, entry->m_Value);
  return judged;
}

std::optional<JudgedBattle> JudgeReplay(const std::string& replay) {
  if (replay.empty()) return std::nullopt;
  HostServices& services = HostServices::Current();
  // The playback's hooks hold its locals; they go again whatever happens.
  struct Restore {
    HostServices& services;
    HostServices before;
    ~Restore() { services = std::move(before); }
  } restore{services, services};

  JudgedBattle judged;
  services.createAgent = [&judged](AILib::SpawningInfo info) {
    if (info.m_TypeAI != AILib::eSovoAIType::ATBMonster) return;
    JudgedAttacker monster{info.m_IdAI,
                           info.m_Level,
                           info.m_Stars,
                           info.m_SkillOneLvl,
                           info.m_SkillTwoLvl,
                           info.m_PassiveSkillLvl,
                           info.m_AwakenLevel,
                           {},
                           LabOf(info.m_LabInfo),
                           SpawnFrame::Of(info),
                           info.m_InitialActionReadinessPoint};
    if (info.m_TCInfo)
      for (const AILib::TCSpawningInfo::TCInfo& card : info.m_TCInfo->TCList())
        monster.Cards.push_back(JudgedCard::Of(card));
    (info.m_IsDefense ? judged.Defenders : judged.Attackers).push_back(std::move(monster));
  };
  // Each fall of the team asks; every answer but a last one that ended the battle was a revive.
  int32_t asks = 0;
  services.askRespawn = [&asks](int32_t, std::string) { ++asks; };
  services.levelLoaded = [&judged](const ConfigLib::LevelData& row) {
    if (judged.LevelId.empty()) judged.LevelId = row.LId;
  };

  SovoOstraLibInterface& bridge = Bridge();
  bridge.Reset(AILib::eSovoPeerType::None, std::make_unique<SovoPlatform_Replay>(replay), false);
  // The bridge owns this platform, so the result must be read before the Reset below replaces it.
  SovoPlatform& platform = *bridge.Platform();
  while (!platform.GameEnd() && platform.TickCount() < kMostTicks)
    platform.Update(kStepSeconds);
  const bool failed = dynamic_cast<const SovoPlatform_Replay&>(platform).Failed();
  AILib::GameResult result;
  AILib::SovoAILibInterface::Instance().GetGameResultInfo(platform.ContextObj(), result);
  // Free the replay's context before the next post.
  bridge.Reset(AILib::eSovoPeerType::None, std::make_unique<SovoPlatform_GamePlay>(), false);
  if (failed || !result.m_GameEnded) return std::nullopt;

  judged.Win = result.m_Win;
  const AILib::StarConditions& stars = result.m_StarConditions;
  // Copied for a lost battle too, so a caller must look at Win as well.
  judged.Stars = {stars.m_ConditionParam1.m_Success, stars.m_ConditionParam2.m_Success,
                  stars.m_ConditionParam3.m_Success};
  judged.Drops = result.m_dropItems;
  // Three asks and a defeat by AllMonsterKilled make 2 revives; three asks and a win make 3.
  const bool refused = !result.m_Win && result.m_ReasonDefeated == AILib::eReasonDefeated::AllMonsterKilled;
  judged.Revives = asks > 0 && refused ? asks - 1 : asks;
  return judged;
}

}  // namespace sandbox
