/*
 * Packs the content folder in memory, serves it to the battle host and the table library, and runs
 * whole battles on it. A PackedContent has to be installed before a level is played, since levels
 * and tables are read through its handlers. PlayLevel hooks the host services, loads the level,
 * spawns the teams and steps the simulation until it ends, fails or reaches the tick limit. The
 * recording it returns can be given to ReplayBattle, which runs it without hooks or spawning, so
 * that the two outcomes can be compared.
 */
#include "support/battle/ContentBattle.h"

#include <climits>
#include <cstdlib>
#include <random>
#include <stdexcept>

#include "battle/host/data/HostAssets.h"
#include "battle/host/data/HostServices.h"
#include "battle/host/data/SovoOstraLibInterface.h"
#include "battle/host/data/SovoPlatform.h"
#include "datatables/format/RawTable.h"
#include "pack/Pack.h"
#include "pack/Steps.h"
#include "simulation/core/SovoTime.h"
#include "simulation/facade/SovoAILibInterface.h"
#include "support/SourceTree.h"

namespace battletest {
namespace {

pack::PackOptions Options(const std::filesystem::path& content) {
  pack::PackOptions options;
  options.content = content;
  return options;
}

}  // namespace

namespace detail {

AILib::GameResult Result(AILib::SovoContextObject* context) {
  AILib::GameResult result;
  AILib::SovoAILibInterface::Instance().GetGameResultInfo(context, result);
  return result;
}

}  // namespace detail

PackedContent::PackedContent(const std::filesystem::path& content) {
  // Checked before packing, so a wrong folder throws with nothing installed.
  if (!std::filesystem::is_directory(content / "tables"))
    throw std::runtime_error("no content at " + content.string() +
                             ": run the test inside its source tree or set TORV_SOURCE_DIR");
  m_Pack = std::make_unique<pack::Pack>(pack::Collect(Options(content)));
  Install();
}

void PackedContent::Install() {
  // The handlers capture this object, so it must stay at its address while they are installed; the
  // destructor takes them out. The archive argument is ignored, as Find looks in one archive only.
  HostAssets::SetSources(
      [this](eHostArchive, const std::string& name) -> std::optional<std::string> {
        const std::string* bytes = Find(name);
        if (!bytes) return std::nullopt;
        return *bytes;
      },
      [this](eHostArchive, const std::string& name) { return Bytes(name); });
  ConfigLib::RawTable::SetBytesHandler([this](const std::string& name) { return Bytes(name); });
}

PackedContent::~PackedContent() {
  HostAssets::SetSources(nullptr, nullptr);
  ConfigLib::RawTable::SetBytesHandler(nullptr);
}

std::filesystem::path PackedContent::Folder() {
  return testsupport::SourceDir() / "content";
}

std::optional<std::vector<std::uint8_t>> PackedContent::Bytes(const std::string& name) const {
  const std::string* bytes = Find(name);
  if (!bytes) return std::nullopt;
  return std::vector<std::uint8_t>(bytes->begin(), bytes->end());
}

// Tables, step scripts and level files all live in the data archive.
const std::string* PackedContent::Find(const std::string& name) const {
  auto archive = m_Pack->Archives().find(std::string(pack::kDataArchive));
  if (archive == m_Pack->Archives().end()) return nullptr;
  // Entries are keyed by kind, a slash and the name. The returned pointer leads into m_Pack and is
  // good only as long as the pack.
  auto entry = archive->second.find(std::string(pack::kBytesKind) + "/" + name);
  return entry == archive->second.end() ? nullptr : &entry->second.bytes;
}

BattleOutcome PlayLevel(SovoOstraLibInterface& bridge, const std::string& levelId,
                        const std::vector<TeamMember>& team, uint32_t seed, int revives,
                        const std::vector<TeamMember>& defenders) {
  AILib::SovoAILibInterface& facade = AILib::SovoAILibInterface::Instance();
  HostServices& services = HostServices::Current();
  // The battle's own hooks (they hold its locals) go again when it is over, also when it throws.
  struct Restore {
    HostServices& services;
    HostServices before;
    ~Restore() { services = std::move(before); }
  } restore{services, services};
  std::vector<int32_t> attackers;
  std::vector<int32_t> monsters;
  bool askedRespawn = false;
  // Keeps the drawn seed between 0 and 16777214: a seed of 16777216 gives 1.
  services.drawSeed = [seed] { return seed % 16777215u; };
  services.createAgent = [&attackers, &monsters](AILib::SpawningInfo info) {
    if (info.m_TypeAI != AILib::eSovoAIType::ATBMonster) return;
    // Lists both sides in order of creation, which fixes the order of the outcome's hit points;
    // attackers holds only those to be handed to the AI below.
    monsters.push_back(info.m_BrainId);
    if (!info.m_IsDefense) attackers.push_back(info.m_BrainId);
  };
  services.askRespawn = [&askedRespawn](int32_t, std::string) { askedRespawn = true; };

  // The context is taken before the platform moves into the bridge, and stays valid because the
  // bridge then owns the same object. Recording starts before the level loads, so the replay
  // covers the loading and spawning too.
  auto live = std::make_unique<SovoPlatform_GamePlay>();
  AILib::SovoContextObject* context = live->ContextObj();
  facade.StartRecord(context);
  bridge.Reset(AILib::eSovoPeerType::SinglePlayer, std::move(live), false);
  SovoPlatform& platform = *bridge.Platform();
  facade.LoadLevel(context, AILib::eGameMode::Battle, levelId, false);

  std::mt19937 draw(seed);
  auto spawn = [&](const TeamMember& member, bool defense, size_t side) {
    AILib::SpawningInfo info;
    info.m_TypeAI = AILib::eSovoAIType::ATBMonster;
    info.m_IdAI = member.id;
    info.m_Level = member.level;
    info.m_Stars = member.stars;
    info.m_BrainId = -1;
    info.m_IsMine = true;
    info.m_IsDefense = defense;
    // Drawn even when the member brings its own readiness, so that fixing one member's value
    // doesn't shift the draws of those after it.
    info.m_InitialActionReadinessPoint = AILib::SovoFloat(std::uniform_real_distribution<float>(0, 30)(draw));
    if (member.readiness) info.m_InitialActionReadinessPoint = *member.readiness;
    info.m_RNum = static_cast<int32_t>(side);
    info.m_SkillOneLvl = member.skill1;
    info.m_SkillTwoLvl = member.skill2;
    info.m_PassiveSkillLvl = member.passive;
    info.m_TCInfo = member.cards ? member.cards : std::make_shared<AILib::TCSpawningInfo>();
    info.m_LabInfo = AILib::LabSpawningInfo(member.lab);
    info.m_PveMonsterCoef = AILib::PveMonsterCoef(member.coefficients);
    info.m_DropID = -1;
    facade.CreateAI(context, info);
  };
  for (const TeamMember& member : team)
    spawn(member, false, team.size());
  for (const TeamMember& member : defenders)
    spawn(member, true, defenders.size());
  // Comes after the spawning, because the ids are known only from the createAgent hook.
  for (int32_t brain : attackers)
    facade.SetAIDriven(context, brain, true);
  facade.MonsterDataReady(context);

  BattleOutcome outcome;
  outcome.levels.push_back(levelId);
  const auto& simulation = dynamic_cast<const SovoPlatform_GamePlay&>(platform);
  while (!simulation.Exception() && platform.TickCount() < kBattleTickLimit) {
    platform.Update(0.1f);
    if (askedRespawn) {
      // Cleared before the answer is given, so a new request raised by that answer is kept for the
      // next pass.
      askedRespawn = false;
      // With one revive, the first request gets yes and leaves 0; the second gets no, and so do
      // the rest as the count goes below zero.
      facade.GiveRespawnYesNoResult(context, revives-- > 0);
    }
    // A monster the player would steer (one that came in later) is handed to the AI too.
    AILib::Param actor;
    if (facade.GetATBInterludeType(context).interludeType ==
            static_cast<int32_t>(AILib::eATBInterludeType::PlayerMakeDecision) &&
        facade.GetATBInterludeActorParam(context, actor))
      facade.SetAIDriven(context, actor.m_Info.m_BrainId, true);
    // Read afresh after the update. The game's end is tested first, so no further level is loaded
    // once the battle is decided.
    const AILib::GameResult result = detail::Result(context);
    if (result.m_GameEnded) break;
    if (result.m_LevelEnded) {  // won, with a level to follow: the clock waits for it
      facade.LoadNextLevel(context);
      outcome.levels.push_back(facade.GetLevelId(context));
    }
  }
  const AILib::GameResult result = detail::Result(context);
  outcome.ended = result.m_GameEnded;
  outcome.win = result.m_Win;
  outcome.key = result.m_ResultKey;
  outcome.reason = result.m_ReasonDefeated;
  outcome.ticks = AILib::SovoTime::GetTickCount(context);
  for (int32_t brain : monsters) {
    AILib::Param param;
    // A monster whose values can't be read gets INT64_MIN instead of being left out, so the list
    // still lines up with the order of creation.
    outcome.hitPoints.push_back(facade.GetParam(context, brain, param) ? param.m_Info.m_HP.v : INT64_MIN);
  }
  outcome.replay = facade.EndRecord(context);
  return outcome;
}

BattleOutcome ReplayBattle(SovoOstraLibInterface& bridge, const std::string& replay) {
  bridge.Reset(AILib::eSovoPeerType::None, std::make_unique<SovoPlatform_Replay>(replay), false);
  SovoPlatform& platform = *bridge.Platform();
  // Steps of 10 rather than 0.1, with a cap of 800000 ticks that stops a replay which never
  // reaches its end.
  while (!platform.GameEnd() && platform.TickCount() < 4 * kBattleTickLimit)
    platform.Update(10.0f);
  const AILib::GameResult result = detail::Result(platform.ContextObj());
  BattleOutcome outcome;
  // A replay that failed doesn't count as ended, even if the simulation reports an end. Levels,
  // reason, hit points and recording stay at their defaults.
  outcome.ended = result.m_GameEnded && !dynamic_cast<const SovoPlatform_Replay&>(platform).Failed();
  outcome.win = result.m_Win;
  outcome.key = result.m_ResultKey;
  outcome.ticks = AILib::SovoTime::GetTickCount(platform.ContextObj());
  return outcome;
}

}  // namespace battletest
