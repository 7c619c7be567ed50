/*
 * Binds the battle simulation and the config tables to this host. Reset swaps the tick driver,
 * installs the callbacks and then initialises the simulation. The callbacks capture the bridge and
 * forward to its loaders, so the simulation pulls levels, parameters and constants through it on
 * demand. The driver in m_Platform supplies the context that the simulation calls take, and it
 * receives the log text while it is bound. UninstallCallbacks clears the handlers again, and the
 * destructor runs it if they are still installed.
 */
#include <random>
#include <stdexcept>

#include "battle/host/data/HostServices.h"
#include "battle/host/data/SovoOstraLibInterface.h"
#include "battle/host/data/SovoPlatform.h"
#include "datatables/ConfigLibInterface.h"
#include "simulation/battle/SovoAIFlowManager.h"
#include "simulation/facade/SovoAILibInterface.h"

using AILib::SovoAILibInterface;

namespace {

// Seeds are drawn from [0, 16777215).
constexpr uint32_t kSeedLimit = 16777215;

// A drawSeed service replaces the built-in generator entirely, and its value is returned as it
// comes. Otherwise the engine is seeded once, on first use, and later calls continue its sequence.
uint32_t DrawSeed() {
  if (const auto& draw = HostServices::Current().drawSeed) return draw();
  static std::mt19937 engine{std::random_device{}()};
  // The distribution includes both of its ends, so the minus one keeps 16777215 out and makes
  // 16777214 the highest seed.
  return std::uniform_int_distribution<uint32_t>(0, kSeedLimit - 1)(engine);
}

}  // namespace

SovoOstraLibInterface& SovoOstraLibInterface::Instance() {
  static SovoOstraLibInterface bridge(ConfigLib::ConfigLibInterface::Instance());
  return bridge;
}

SovoOstraLibInterface::~SovoOstraLibInterface() {
  // The installed lambdas hold this object's address, so they have to be withdrawn before it goes
  // away.
  if (m_Installed) UninstallCallbacks();
}

AILib::SovoContextObject* SovoOstraLibInterface::ContextObj() const {
  // The context belongs to the bound driver, so callers get an exception instead of a null pointer
  // until a Reset has bound one.
  if (!m_Platform) throw std::logic_error("The simulation host has no tick driver yet");
  return m_Platform->ContextObj();
}

void SovoOstraLibInterface::SetPause(bool pause) {
  // With no driver bound the request is dropped; it is not remembered for the next driver.
  if (m_Platform) m_Platform->SetPause(pause);
}

bool SovoOstraLibInterface::GetIsReplaying() const {
  return SovoAILibInterface::Instance().GetIsReplaying(ContextObj());
}

// Settings for a battle that has no table row behind it. A city battle gets 86400 seconds, which
// is one day, and the others 300, which is five minutes.
AILib::BattleInitInput SovoOstraLibInterface::GetDefaultBattleInitInput(bool city) {
  AILib::BattleInitInput input;
  input.m_Star1 = input.m_Star2 = input.m_Star3 = 600;
  input.m_WinCondition = AILib::eWinCondition::DefeatAllEnemies;
  input.m_ProgressionEnabled = true;
  input.m_DurationSeconds = city ? 86400 : 300;
  return input;
}

// Falls back to the host's own log so that errors raised while no driver is bound are still
// written.
void SovoOstraLibInterface::LogError(const std::string& text) const {
  if (m_Platform)
    m_Platform->LogError(text);
  else
    HostServices::Current().Log(HostServices::eLogLevel::Error, text);
}

// The order of steps matters. The driver is bound before InstallCallbacks, which registers the log
// handlers only if there is one. Init follows the callbacks, so anything it loads finds them in
// place. OnReset comes last because the replay driver starts its replay there, on a context that
// Init has already seen.
void SovoOstraLibInterface::Reset(AILib::eSovoPeerType peerType, std::unique_ptr<SovoPlatform> platform,
                                  bool tutorial) {
  const HostServices& services = HostServices::Current();
  if (services.clearSoundEffects) services.clearSoundEffects();
  if (services.releaseCinematics) services.releaseCinematics();
  // LoadMonsterParam fills the monster map only for ids it lacks, so entries from an earlier
  // battle would persist without this.
  m_ListMonsterInfoOutside.clear();
  m_ListActionInfoOutside.clear();
  // A null driver is accepted only with peer type None, which unbinds the old driver without
  // starting a simulation.
  if (peerType != AILib::eSovoPeerType::None && !platform)
    throw std::logic_error("Reset needs a tick driver to initialise");
  m_Platform = std::move(platform);
  InstallCallbacks();
  if (peerType != AILib::eSovoPeerType::None)
    SovoAILibInterface::Instance().Init(m_Platform->ContextObj(), peerType, DrawSeed(), tutorial);
  if (m_Platform) m_Platform->OnReset();
}

void SovoOstraLibInterface::InstallCallbacks() {
  SovoAILibInterface& facade = SovoAILibInterface::Instance();
  const HostServices& services = HostServices::Current();
  // Set before the first registration, so the destructor still withdraws the handlers if one of
  // the calls below throws.
  m_Installed = true;
  // The log callbacks follow whichever driver is bound when they are called, so none outlives its driver.
  auto to = [this](void (SovoPlatform::*write)(const std::string&)) {
    // The bridge pointer and the member pointer are captured by value because this lambda outlives
    // the call that makes it. Text that arrives while no driver is bound is dropped.
    return [this, write](const std::string& text) {
      if (m_Platform) (m_Platform.get()->*write)(text);
    };
  };
  if (m_Platform)
    SovoAILibInterface::RegisterDebugHandler(to(&SovoPlatform::Log), to(&SovoPlatform::LogWarning),
                                             to(&SovoPlatform::LogError), to(&SovoPlatform::LogGameResult));

  facade.SetAILibLoadLevelHandler(
      [this](AILib::eGameMode mode, const std::string& id, const AILib::BattleInitInput& old) {
        return LoadLevel(mode, id, old);
      });
  facade.SetAILibStateStepLoadHandler([this](const std::string& name) { return LoadConfigFile(name); });
  facade.SetAILibBrainParamReadHandler([this](const AILib::SpawningInfo& info, const std::string& levelId) {
    return LoadParam(info, levelId);
  });
  facade.SetAILibBuffParamReadHandler(
      [this](AILib::eSovoBuff buff, int32_t level) { return LoadBuffParam(buff, level); });
  facade.SetAILibATBActionParamReadHandler(
      [this](int32_t actionId, int32_t level) { return LoadATBActionParam(actionId, level); });
  facade.SetAILibDecisionParamReadHandler([this](AILib::eATBActionType type, AILib::eDecisionTarget target) {
    return LoadDecisionParam(type, target);
  });
  facade.SetAILibConstantsHandler([this] { return LoadConstants(); });
  facade.SetConfigSovoConfigLibGetStarConfig(
      [this](int32_t a, int32_t b, int32_t c) { return LoadStarConfig(a, b, c); });
  facade.SetConfigSovoConfigLibGetDropConfig([this](int32_t dropId) { return LoadDropConfig(dropId); });
  // The scene's three, each wrapped in a fresh guard around the client's handler.
  facade.SetAILibCreateOstraAgentHandler(
      services.createAgent ? std::make_shared<AILib::SovoAICreateOstraAgentHandler>(services.createAgent)
                           : nullptr);
  facade.SetAILibCreateRoadHandler(
      services.createRoad ? std::make_shared<AILib::SovoAICreateRoadHandler>(services.createRoad) : nullptr);
  facade.SetAILibAskRespawnHandler(
      services.askRespawn ? std::make_shared<AILib::SovoAIAskRespawnHandler>(services.askRespawn) : nullptr);

  if (m_Platform)
    ConfigLib::ConfigLibInterface::RegisterDebugHandler(to(&SovoPlatform::Log), to(&SovoPlatform::LogWarning),
                                                        to(&SovoPlatform::LogError));
  ConfigLib::ConfigLibInterface::BytesHandler(
      [this](const std::string& name) { return ReadTableBytes(name); });
}

// Passes null for every handler that InstallCallbacks sets, the log and table-byte ones included.
// A handler added there needs its counterpart here, or it would keep pointing at a destroyed
// bridge.
void SovoOstraLibInterface::UninstallCallbacks() {
  SovoAILibInterface& facade = SovoAILibInterface::Instance();
  facade.SetAILibLoadLevelHandler(nullptr);
  facade.SetAILibStateStepLoadHandler(nullptr);
  facade.SetAILibBrainParamReadHandler(nullptr);
  facade.SetAILibBuffParamReadHandler(nullptr);
  facade.SetAILibATBActionParamReadHandler(nullptr);
  facade.SetAILibDecisionParamReadHandler(nullptr);
  facade.SetAILibConstantsHandler(nullptr);
  facade.SetConfigSovoConfigLibGetStarConfig(nullptr);
  facade.SetConfigSovoConfigLibGetDropConfig(nullptr);
  facade.SetAILibCreateOstraAgentHandler(nullptr);
  facade.SetAILibCreateRoadHandler(nullptr);
  facade.SetAILibAskRespawnHandler(nullptr);
  SovoAILibInterface::RegisterDebugHandler(nullptr, nullptr, nullptr, nullptr);
  ConfigLib::ConfigLibInterface::RegisterDebugHandler(nullptr, nullptr, nullptr);
  ConfigLib::ConfigLibInterface::BytesHandler(nullptr);
  m_Installed = false;
}
