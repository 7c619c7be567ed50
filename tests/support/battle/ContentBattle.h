#pragma once

// Whole battles on the shipped content, played by the AI for both sides through the real simulation host:
// the content is packed in memory, served as the host's archives, and each level is played, recorded and
// replayed the way the client does it. Used by the content battle tests and the battle benchmark.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "simulation/battle/SovoBattleEnums.h"
#include "simulation/facade/SovoFacadeRecords.h"

namespace AILib {
class SovoContextObject;
}
namespace pack {
class Pack;
}
class SovoOstraLibInterface;

namespace battletest {

// content/ packed in memory, installed as the host's archives and the table library's files while it lives.
class PackedContent {
 public:
  explicit PackedContent(const std::filesystem::path& content);
  ~PackedContent();
  PackedContent(const PackedContent&) = delete;
  PackedContent& operator=(const PackedContent&) = delete;

  // Installs the packed files again, over readers that someone else installed since.
  void Install();

  // The content folder of the source tree (testsupport::SourceDir).
  static std::filesystem::path Folder();

  // A packed table file by name, as the table library reads it; absent when content/ has none.
  std::optional<std::vector<std::uint8_t>> Bytes(const std::string& name) const;

 private:
  const std::string* Find(const std::string& name) const;

  std::unique_ptr<pack::Pack> m_Pack;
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
  // Attack, defence and HP coefficients (missing ones 1), and a starting readiness in place of the drawn
  // one: none in a battle the client fields.
  std::vector<AILib::SovoFloat> coefficients = {};
  std::optional<AILib::SovoFloat> readiness = std::nullopt;
};

struct BattleOutcome {
  bool ended = false;
  bool win = false;
  int64_t key = 0;
  AILib::eReasonDefeated reason = AILib::eReasonDefeated::None;
  int64_t ticks = 0;                // simulation ticks
  std::vector<std::string> levels;  // the level and each sub-level reached
  std::vector<int64_t> hitPoints;   // each battle monster's HP (raw) at the end, in the order of creation
  std::string replay;
};

// The longest a battle may run: a day of simulated time is the clock's own limit.
inline constexpr int64_t kBattleTickLimit = 200000;

namespace detail {

// The simulation's result of the battle in that context so far.
AILib::GameResult Result(AILib::SovoContextObject* context);

}  // namespace detail

// Plays a level with the team as attackers, every monster of both sides driven by the AI, recording it as
// the client does; the first `revives` falls of the team are revived, later ones declined, and a won level
// goes on to its next level. `defenders` are spawned on the defending side after the team, as a raid's are.
BattleOutcome PlayLevel(SovoOstraLibInterface& bridge, const std::string& levelId,
                        const std::vector<TeamMember>& team, uint32_t seed, int revives = 0,
                        const std::vector<TeamMember>& defenders = {});

// Plays a recorded battle back through the replay driver to its end.
BattleOutcome ReplayBattle(SovoOstraLibInterface& bridge, const std::string& replay);

}  // namespace battletest
