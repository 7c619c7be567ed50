#pragma once

#include <cstdint>
#include <memory>

#include "base/Enum.h"
#include "simulation/brain/SovoAIDatabase.h"
#include "simulation/core/SovoTime.h"
#include "simulation/grid/SovoLocationManager.h"
#include "simulation/grid/SovoMapManager.h"
#include "simulation/math/SovoAIRandom.h"
#include "simulation/path/SovoPathManager.h"
#include "simulation/replay/SovoReplayManager.h"

namespace AILib {

class LELoaderManager;
class SovoAIFlowManager;
class SovoATBManager;
class SovoWallManager;

TORV_ENUM(eSovoPeerType, int32_t, None = 0, SinglePlayer = 1, MultiPlayerHost = 2, MultiPlayerClient = 3,
          Count = 4);

// What the host holds of a context: an object it can keep and hand back to the facade, and nothing more.
class SovoContextObject {
 public:
  virtual ~SovoContextObject() = default;
};

// One running simulation, a battle or the city's object map. It owns every manager the simulation needs, so
// that several simulations can exist side by side; only the debug callbacks, the facade's callbacks and the
// battle constants are shared by the process.
class SovoContext final : public SovoContextObject {
 public:
  SovoContext();
  ~SovoContext() override;
  SovoContext(const SovoContext&) = delete;
  SovoContext& operator=(const SovoContext&) = delete;

  // The context behind an object handed back by the host; any other object fails an assertion.
  static SovoContext& Convert(SovoContextObject* contextObj);

  // The brain database, created first and destroyed last: it owns every brain the context made.
  SovoAIDatabase& SovoAIDatabaseInstance() { return m_SovoAIDatabase; }
  const SovoAIDatabase& SovoAIDatabaseInstance() const { return m_SovoAIDatabase; }
  // The referee, created second.
  SovoAIFlowManager& SovoAIFlowManagerInstance() { return *m_SovoAIFlowManager; }
  const SovoAIFlowManager& SovoAIFlowManagerInstance() const { return *m_SovoAIFlowManager; }
  SovoAIRandom& SovoAIRandomInstance() { return m_SovoAIRandom; }
  _SovoTime& SovoTimeInstance() { return m_SovoTime; }
  const _SovoTime& SovoTimeInstance() const { return m_SovoTime; }
  SovoReplayManager& SovoReplayManagerInstance() { return m_SovoReplayManager; }
  const SovoReplayManager& SovoReplayManagerInstance() const { return m_SovoReplayManager; }
  // The battle loop, created after the replay manager.
  SovoATBManager& SovoATBManagerInstance() { return *m_SovoATBManager; }
  const SovoATBManager& SovoATBManagerInstance() const { return *m_SovoATBManager; }
  SovoMapManager& SovoMapManagerInstance() { return m_SovoMapManager; }
  SovoRegionManager& SovoRegionManagerInstance() { return m_SovoMapManager.SovoRegionManagerInstance(); }
  SovoLocationManager& SovoLocationManagerInstance() { return m_SovoLocationManager; }
  SovoPathManager& SovoPathManagerInstance() { return m_SovoPathManager; }
  // The wall map of the current level.
  SovoWallManager& SovoWallManagerInstance() { return *m_SovoWallManager; }
  // Replaces the wall map with an empty one, as every level load does.
  void ResetSovoWallManager();
  // The level loader manager of the current level, created last.
  LELoaderManager& LEManager() { return *m_LEManager; }
  // A fresh, empty level loader manager, as each further level of a battle begins with.
  void ResetLEManager();

  eSovoPeerType PeerType() const { return m_PeerType; }
  void SetPeerType(eSovoPeerType peerType) { m_PeerType = peerType; }
  // The last brain number handed out.
  int32_t BrainId() const { return m_BrainId; }
  void SetBrainId(int32_t brainId) { m_BrainId = brainId; }
  // The last unique number handed to a buff.
  int32_t UniqueIdCounter() const { return m_UniqueIdCounter; }
  void SetUniqueIdCounter(int32_t counter) { m_UniqueIdCounter = counter; }

  // The side of the square battle map: 64 cells until a level sets it.
  void Set_ATB_Map_Size(int32_t size) { m_ATB_MAP_SIZE = size; }
  int32_t ATB_MAP_SIZE_X() const { return m_ATB_MAP_SIZE == 0 ? kDefaultBattleMapSize : m_ATB_MAP_SIZE; }
  int32_t ATB_MAP_SIZE_Z() const { return ATB_MAP_SIZE_X(); }

 private:
  static constexpr int32_t kDefaultBattleMapSize = 64;

  SovoAIDatabase m_SovoAIDatabase;
  std::unique_ptr<SovoAIFlowManager> m_SovoAIFlowManager;
  eSovoPeerType m_PeerType = eSovoPeerType::None;
  SovoAIRandom m_SovoAIRandom;
  _SovoTime m_SovoTime;
  SovoReplayManager m_SovoReplayManager;
  std::unique_ptr<SovoATBManager> m_SovoATBManager;
  SovoMapManager m_SovoMapManager;
  SovoLocationManager m_SovoLocationManager;
  SovoPathManager m_SovoPathManager;
  std::unique_ptr<SovoWallManager> m_SovoWallManager;
  std::unique_ptr<LELoaderManager> m_LEManager;
  int32_t m_BrainId = 0;
  int32_t m_UniqueIdCounter = 0;
  int32_t m_ATB_MAP_SIZE = 0;
};

}  // namespace AILib
