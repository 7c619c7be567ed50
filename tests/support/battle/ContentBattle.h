#pragma once

// Whole battles on the shipped content, played by the AI for both sides through the real simulation host:
// the content is packed in memory, served as the host's archives, and each level is played, recorded and
// replayed the way the client does it. Used by the content battle tests and the battle benchmark.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "battle/host/data/HostAssets.h"
#include "battle/host/data/HostServices.h"
#include "battle/host/data/PVELevel.h"
#include "battle/host/data/SovoOstraLibInterface.h"
#include "battle/host/data/SovoPlatform.h"
#include "datatables/ConfigLibInterface.h"
#include "datatables/format/RawTable.h"
#include "pack/Pack.h"
#include "pack/Steps.h"
#include "simulation/battle/SovoAIFlowManager.h"
#include "simulation/battle/SovoBattleEnums.h"
#include "simulation/core/SovoTime.h"
#include "simulation/facade/SovoAILibInterface.h"

namespace battletest {

// content/ packed in memory, installed as the host's archives and the table library's files while it lives.
class PackedContent {
 public:
  explicit PackedContent(const std::filesystem::path& content) : m_Pack(pack::Collect(Options(content))) {
    HostAssets::SetSources(
        [this](eHostArchive, const std::string& name) -> std::optional<std::string> {
          const std::string* bytes = Find(name);
          if (!bytes) return std::nullopt;
          return *bytes;
        },
        [this](eHostArchive, const std::string& name) { return Bytes(name); });
    ConfigLib::RawTable::SetBytesHandler([this](const std::string& name) { return Bytes(name); });
  }
  ~PackedContent() {
    HostAssets::SetSources(nullptr, nullptr);
    ConfigLib::RawTable::SetBytesHandler(nullptr);
  }
  PackedContent(const PackedContent&) = delete;
  PackedContent& operator=(const PackedContent&) = delete;

  // The content folder of this source tree: TORV_SOURCE_DIR's, or the first one above the program.
  static std::filesystem::path Folder() {
    if (const char* root = std::getenv("TORV_SOURCE_DIR")) return std::filesystem::path(root) / "content";
    std::error_code error;
    for (std::filesystem::path dir = std::filesystem::read_symlink("/proc/self/exe", error).parent_path();
         !dir.empty() && dir != dir.parent_path(); dir = dir.parent_path())
      if (std::filesystem::is_directory(dir / "content" / "tables")) return dir / "content";
    return "content";
  }

  // A packed table file by name, as the table library reads it; absent when content/ has none.
  std::optional<std::vector<std::uint8_t>> Bytes(const std::string& name) const {
    const std::string* bytes = Find(name);
    if (!bytes) return std::nullopt;
    return std::vector<std::uint8_t>(bytes->begin(), bytes->end());
  }

 private:
  static pack::PackOptions Options(const std::filesystem::path& content) {
    pack::PackOptions options;
    options.content = content;
    return options;
  }
  // Tables, step scripts and level files all live in the data archive.
  const std::string* Find(const std::string& name) const {
    auto archive = m_Pack.Archives().find(std::string(pack::kDataArchive));
    if (archive == m_Pack.Archives().end()) return nullptr;
    auto entry = archive->second.find(std::string(pack::kBytesKind) + "/" + name);
    return entry == archive->second.end() ? nullptr : &entry->second.bytes;
  }

  pack::Pack m_Pack;
};

struct TeamMember {
  int32_t id = 0;
  int32_t level = 1;
  int32_t stars = 1;
  int32_t skill1 = 1;
  int32_t skill2 = 1;
  int32_t passive = 1;
  std::shared_ptr<AILib::TCSpawningInfo> cards = nullptr;  // none: no trainer cards
  std::vector<AILib::SovoFloat> lab = {};                  // (bonus type, value) pairs
};

struct BattleOutcome {
  bool ended = false;
  bool win = false;
  int64_t key = 0;
  AILib::eReasonDefeated reason = AILib::eReasonDefeated::None;
  int64_t ticks = 0;                // simulation ticks
  std::vector<std::string> levels;  // the level and each sub-level reached
  std::string replay;
};

// The longest a battle may run: a day of simulated time is the clock's own limit.
inline constexpr int64_t kBattleTickLimit = 200000;

namespace detail {

inline AILib::GameResult Result(AILib::SovoContextObject* context) {
  AILib::GameResult result;
  AILib::SovoAILibInterface::Instance().GetGameResultInfo(context, result);
  return result;
}

}  // namespace detail

// Plays a level with the team as attackers, every monster of both sides driven by the AI, recording it as
// the client does; the first `revives` falls of the team are revived, later ones declined, and a won level
// goes on to its next level. `defenders` are spawned on the defending side after the team, as a raid's are.
inline BattleOutcome PlayLevel(SovoOstraLibInterface& bridge, const std::string& levelId,
                               const std::vector<TeamMember>& team, uint32_t seed, int revives = 0,
                               const std::vector<TeamMember>& defenders = {}) {
  AILib::SovoAILibInterface& facade = AILib::SovoAILibInterface::Instance();
  HostServices& services = HostServices::Current();
  // The battle's own hooks (they hold its locals) go again when it is over, also when it throws.
  struct Restore {
    HostServices& services;
    HostServices before;
    ~Restore() { services = std::move(before); }
  } restore{services, services};
  std::vector<int32_t> attackers;
  bool askedRespawn = false;
  services.drawSeed = [seed] { return seed % 16777215u; };
  services.createAgent = [&attackers](AILib::SpawningInfo info) {
    if (!info.m_IsDefense && info.m_TypeAI == AILib::eSovoAIType::ATBMonster)
      attackers.push_back(info.m_BrainId);
  };
  services.askRespawn = [&askedRespawn](int32_t, std::string) { askedRespawn = true; };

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
    info.m_InitialActionReadinessPoint = AILib::SovoFloat(std::uniform_real_distribution<float>(0, 30)(draw));
    info.m_RNum = static_cast<int32_t>(side);
    info.m_SkillOneLvl = member.skill1;
    info.m_SkillTwoLvl = member.skill2;
    info.m_PassiveSkillLvl = member.passive;
    info.m_TCInfo = member.cards ? member.cards : std::make_shared<AILib::TCSpawningInfo>();
    info.m_LabInfo = AILib::LabSpawningInfo(member.lab);
    info.m_PveMonsterCoef = AILib::PveMonsterCoef(std::vector<AILib::SovoFloat>{});
    info.m_DropID = -1;
    facade.CreateAI(context, info);
  };
  for (const TeamMember& member : team)
    spawn(member, false, team.size());
  for (const TeamMember& member : defenders)
    spawn(member, true, defenders.size());
  for (int32_t brain : attackers)
    facade.SetAIDriven(context, brain, true);
  facade.MonsterDataReady(context);

  BattleOutcome outcome;
  outcome.levels.push_back(levelId);
  const auto& simulation = dynamic_cast<const SovoPlatform_GamePlay&>(platform);
  while (!simulation.Exception() && platform.TickCount() < kBattleTickLimit) {
    platform.Update(0.1f);
    if (askedRespawn) {
      askedRespawn = false;
      facade.GiveRespawnYesNoResult(context, revives-- > 0);
    }
    // A monster the player would steer (one that came in later) is handed to the AI too.
    AILib::Param actor;
    if (facade.GetATBInterludeType(context).interludeType ==
            static_cast<int32_t>(AILib::eATBInterludeType::PlayerMakeDecision) &&
        facade.GetATBInterludeActorParam(context, actor))
      facade.SetAIDriven(context, actor.m_Info.m_BrainId, true);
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
  outcome.replay = facade.EndRecord(context);
  return outcome;
}

// Plays a recorded battle back through the replay driver to its end.
inline BattleOutcome ReplayBattle(SovoOstraLibInterface& bridge, const std::string& replay) {
  bridge.Reset(AILib::eSovoPeerType::None, std::make_unique<SovoPlatform_Replay>(replay), false);
  SovoPlatform& platform = *bridge.Platform();
  while (!platform.GameEnd() && platform.TickCount() < 4 * kBattleTickLimit)
    platform.Update(10.0f);
  const AILib::GameResult result = detail::Result(platform.ContextObj());
  BattleOutcome outcome;
  outcome.ended = result.m_GameEnded && !dynamic_cast<const SovoPlatform_Replay&>(platform).Failed();
  outcome.win = result.m_Win;
  outcome.key = result.m_ResultKey;
  outcome.ticks = AILib::SovoTime::GetTickCount(platform.ContextObj());
  return outcome;
}

}  // namespace battletest
