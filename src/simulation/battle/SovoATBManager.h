#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "simulation/battle/SovoBattleEnums.h"
#include "simulation/core/SovoAction.h"
#include "simulation/math/SovoFloat.h"

namespace AILib {

class SovoAIBrain;
class SovoAIBrain_ATB;
class SovoAICinematicsManager;
class SovoContext;
struct CATBActionParam;

// A callback a brain posts to run at a well-defined moment of a tick; the lowest order runs first.
struct SovoATBCallback {
  Action m_Callback;
  int32_t m_Order = 0;
};

// The active-time battle of one context: an action-point pool per side (false is the attacking side, true
// the defending side), the living and dead monsters of each side, the pause that an interlude holds with the
// interlude stack behind it, and a queue of callbacks that brains post. One Update runs after every brain has
// updated and before the referee.
class SovoATBManager {
 public:
  static constexpr int32_t kMaxPendingCallbacks = 16;

  explicit SovoATBManager(SovoContext& context);
  ~SovoATBManager();
  SovoATBManager(const SovoATBManager&) = delete;
  SovoATBManager& operator=(const SovoATBManager&) = delete;

  // Each side's pool and speed from the battle constants.
  void Init();
  // One battle tick: the callback queue, then (unless a callback paused) the battle clock, buff clocks,
  // pools and readiness while the battle runs, and always the interludes.
  void Update();
  // Fails "cb list" with 16 callbacks pending.
  void PushATBCallback(SovoATBCallback callback);

  // Pauses the battle and starts an interlude on top of the stack; while paused the main actor must stay.
  void Pause(SovoAIBrain* mainActor, eATBInterludeType interludeType);
  // Ends one interlude; the battle runs again when none is left.
  void Unpause();
  bool Paused() const { return m_Paused; }
  SovoAICinematicsManager& CinematicsManager() { return *m_CinematicsManager; }
  void SetCinematicsManager(std::unique_ptr<SovoAICinematicsManager> manager);
  eATBInterludeType InterludeType() const;
  int32_t InterludeStackCount() const;
  SovoAIBrain* InterludeActor() const;

  SovoFloat GetActionPoint(bool defenseSide) const { return m_ActionPoint[Side(defenseSide)]; }
  SovoFloat GetActionPointSpeed(bool defenseSide) const { return m_ActionPointSpeed[Side(defenseSide)]; }
  bool CanUseActionPoint(SovoFloat amount, bool defenseSide) const;
  bool CanUseActionPoint(const SovoAIBrain& brain, const CATBActionParam& param) const;
  bool UseActionPoint(SovoFloat amount, bool defenseSide);
  // A cost below 1 is free.
  bool UseActionPoint(const SovoAIBrain& brain, const CATBActionParam& param);
  // A negative number of points is a gain; zero or more changes nothing.
  bool AddActionPoint(int32_t points, bool defenseSide);

  void AddMonsterCountAlive(bool defenseSide);
  void AddMonsterCountDead(bool defenseSide);
  int32_t GetMonsterCountAlive(bool defenseSide) const { return m_MonsterCountAlive[Side(defenseSide)]; }
  int32_t GetMonsterCountDead(bool defenseSide) const { return m_MonsterCountDead[Side(defenseSide)]; }
  void ResetAttackerMonsterCount();

  // The next level of a battle: the interludes end, a fresh interlude manager, no defender points.
  void ResetForNextLevel();
  // The buff clocks of side 0, then side 1.
  void UpdateWithBrains();
  bool ShouldUpdate() const;
  size_t PendingCallbackCount() const { return m_ATBCallbackList.size(); }

 private:
  static size_t Side(bool defenseSide) { return defenseSide ? 1 : 0; }
  // Runs callbacks, lowest order first, until one pauses the battle (true) or none is left (false).
  bool DoCallBack();
  void UpdateBuffClocks(bool defenseSide);
  void UpdateATB();

  SovoContext& m_Context;
  bool m_Paused = false;
  std::array<int32_t, 2> m_MonsterCountAlive{};
  std::array<int32_t, 2> m_MonsterCountDead{};
  std::array<SovoFloat, 2> m_ActionPoint{};
  std::array<SovoFloat, 2> m_ActionPointSpeed{};
  std::unique_ptr<SovoAICinematicsManager> m_CinematicsManager;
  std::vector<SovoATBCallback> m_ATBCallbackList;
};

}  // namespace AILib
