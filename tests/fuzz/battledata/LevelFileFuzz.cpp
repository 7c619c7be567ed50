// A level file comes from the level archive: whatever its text, reading it gives records or fails with
// std::runtime_error (an unknown header, JSON that does not fit its record), and the records it gave load
// into a battle, or the load stops with the loaders' own errors. A crash, another exception or undefined
// behaviour is a finding.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "battle/host/data/PVELevel.h"
#include "fuzz/simulation/StandInSteps.h"
#include "simulation/core/SovoDebug.h"
#include "simulation/facade/SovoAILibInterface.h"

namespace {

using namespace AILib;

// The level the load-level callback hands to the simulation.
SovoLevelLoadResult g_Level;

void InstallHost() {
  SovoAILibInterface& facade = SovoAILibInterface::Instance();
  auto quiet = [](const std::string&) {};
  SovoAILibInterface::RegisterDebugHandler(quiet, quiet, quiet, quiet);
  fuzz::InstallStandInSteps(facade);
  facade.SetAILibCreateOstraAgentHandler(
      std::make_shared<SovoAICreateOstraAgentHandler>([](const SpawningInfo&) {}));
  facade.SetAILibCreateRoadHandler(std::make_shared<SovoAICreateRoadHandler>([](const RoadSpawningInfo&) {}));
  facade.SetAILibLoadLevelHandler(
      [](eGameMode, const std::string&, const BattleInitInput&) { return g_Level; });
}

void Load(const PVELevel& level, bool swap) {
  g_Level = {};
  g_Level.dataTable = level.LEDataTable();
  g_Level.mapSize = 64;
  std::unique_ptr<SovoContextObject> context = SovoAILibInterface::CreateContext();
  SovoAILibInterface& facade = SovoAILibInterface::Instance();
  try {
    facade.Init(context.get(), eSovoPeerType::SinglePlayer, 12345, false);
    facade.SetInitUnlockInfo(context.get(), {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
    facade.LoadLevel(context.get(), eGameMode::Battle, "1_1_0", swap);
  } catch (const SovoAssertException&) {
  } catch (const std::invalid_argument&) {
  } catch (const std::out_of_range&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool installed = (InstallHost(), true);
  (void)installed;
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  PVELevel level;
  try {
    level.LoadLevelDataFromText(text);
  } catch (const std::runtime_error&) {
    // The records before the bad one stay, and load like any others.
  }
  for (int i = -1; i < level.GetLEDataListCount<LEData_SpawnPoint>() + 1; ++i)
    if (level.GetSpawnPoint(i).has_value() != (i >= 0 && i < level.GetLEDataListCount<LEData_SpawnPoint>()))
      std::abort();
  Load(level, size % 2 == 1);

  PVELevel monsters;
  try {
    monsters.LoadLevelDataFromText_MonsterOnly(text);
  } catch (const std::runtime_error&) {
  }
  for (const auto& [kind, records] : monsters.LEDataTable())
    if (kind != static_cast<int32_t>(eLEDataType::Monster) && !records.empty()) std::abort();
  return 0;
}
