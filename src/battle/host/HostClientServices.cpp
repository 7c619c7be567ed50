// The client's side of the simulation host: the host logs through the game's log, gives every new unit its
// scene agent, reports a failed battle to the server as a bug report, clears and plays through the game's
// sound, tells the battle manager when a level or a wave has loaded, and reads step scripts, tables and level
// files from the downloaded archives. Installed once, when the program starts.

#include "battle/host/HostClientServices.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/archives/SovoAssetBundle.h"
#include "app/archives/SovoAssetBundleManager.h"
#include "app/archives/SovoAssetBundleType.h"
#include "app/sound/SovoSound.h"
#include "battle/agents/SovoAILibOstraAgent.h"
#include "battle/camera/ATBattleCamera.h"
#include "battle/control/ATBattleManager.h"
#include "battle/host/data/HostAssets.h"
#include "battle/host/data/HostServices.h"
#include "battle/interludes/SovoATBInterludeCinematicsManager.h"
#include "campaign/PveRespawnManager.h"
#include "city/roads/SovoRoadManager.h"
#include "city/scene/CityObjManager.h"
#include "city/scene/RegionManager.h"
#include "datatables/CampaignTables.h"
#include "engine/scene/SceneObject.h"
#include "foundation/DebugUtils.h"
#include "foundation/RandomMath.h"
#include "net/transport/NetworkEngine.h"

namespace {

// Seeds are drawn from [0, kSeedLimit), the range the simulation records.
constexpr int kSeedLimit = 16777215;

SovoAssetBundle& Archive(eHostArchive archive) {
  // The host's archive numbers are the client's archive types.
  return SovoAssetBundleManager::Instance().GetBundle(static_cast<SovoAssetBundleType>(archive));
}

// A new level starts with its HP panels free.
void LevelLoaded(const ConfigLib::LevelData&) {
  if (ATBattleManager* manager = ATBattleManager::instance()) manager->SetHpLockForRecover(false);
}

// A new wave: the allies' panels hold the HP they had before the wave's recovery until the opening is over,
// the camera turns to the wave's bearing, and the last wave's dropped items go.
void SubLevelLoaded(const ConfigLib::SubLevelData& row) {
  ATBattleManager* manager = ATBattleManager::instance();
  if (!manager) return;
  manager->RecordHpBeforeRecover();
  manager->SetHpLockForRecover(true);
  ATBattleCamera* camera = manager->BattleCam().Get();
  if (!camera) return;
  camera->Object().SetActive(true);
  camera->SetCurrHorizontalAngle(static_cast<float>(row.m_Angle));
  manager->ClearAllDropEffect();
}

}  // namespace

void InstallHostClientServices() {
  HostServices& services = HostServices::Current();
  services.log = [](HostServices::eLogLevel level, const std::string& text) {
    switch (level) {
      case HostServices::eLogLevel::Info:
        DebugUtils::Log(text);
        break;
      case HostServices::eLogLevel::Warning:
        DebugUtils::Warning(text);
        break;
      case HostServices::eLogLevel::Error:
        DebugUtils::Error(text);
        break;
    }
  };
  services.sendBugReport = [](const std::string& text) { NetworkEngine::instance().SendBugReport(text); };
  // A battle's seed comes from the game's random source; a run that seeds it draws the same battles.
  services.drawSeed = [] { return static_cast<uint32_t>(SovoRandom::instance().Int(0, kSeedLimit)); };
  services.clearSoundEffects = [] { SovoSound::Instance().ClearSFX(); };
  services.playBattleMusic = [] { SovoSound::Instance().PlayBGM(SovoSound::BGMType::Battle, nullptr, true); };
  services.createAgent = &SovoAILibOstraAgent::CreateOstraAgent;
  services.releaseCinematics = [] { SovoATBInterludeCinematicsManager::ReleaseInstance(); };
  services.updateCinematics = [] { SovoATBInterludeCinematicsManager::Instance().Update(); };
  services.levelLoaded = &LevelLoaded;
  services.subLevelLoaded = &SubLevelLoaded;
  services.createRoad = [](AILib::RoadSpawningInfo road) {
    CityObjManager::Instance().CreateRoadHandler(road.m_Uid, road.m_Level, road.m_PosX, road.m_PosZ,
                                                 road.m_SizeX, road.m_SizeZ, road.m_Flag);
  };
  services.rebuildRoads = [] { SovoRoadManager::instance().ReConstructAll(false); };
  services.setRegionUnlocks = [](const std::vector<int32_t>& regions) {
    RegionManager::Instance()->SetUnlockInfo(regions);
  };
  services.askRespawn = [](int32_t respawnCount, std::string firstLevelId) {
    PveRespawnManager::Instance().AskRespawn(respawnCount, firstLevelId);
  };
  HostAssets::SetSources(
      [](eHostArchive archive, const std::string& name) { return Archive(archive).LoadTxt(name); },
      [](eHostArchive archive, const std::string& name) -> std::optional<std::vector<std::uint8_t>> {
        std::optional<std::string> bytes = Archive(archive).LoadBytes(name);
        if (!bytes) return std::nullopt;
        return std::vector<std::uint8_t>(bytes->begin(), bytes->end());
      });
}

namespace {
const bool kInstalled = (InstallHostClientServices(), true);
}  // namespace
