#pragma once

#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

#include "app/modes/eGameMode.h"
#include "engine/scene/Log.h"
#include "engine/scene/Ref.h"
#include "foundation/Singletons.h"

namespace engine {
class SceneObject;
}

// The app root: one persistent component on the object "BootStrap", made by the launcher and kept for the
// whole run. It holds the game mode that the whole client reads, switches modes through the transition
// scene, builds each mode's scaffolding (the "Stage" and the mode's driver), restarts the client on a reboot,
// reboots when the player comes back after a long absence, and sends every new error of the log to the
// server once.
class Bootstrap : public MonoSingleton<Bootstrap> {
 public:
  static constexpr int64_t kUnfocusRebootSeconds = 31;
  static constexpr int64_t kDismissOverlaySeconds = 11;
  static constexpr int kTutorialStepBeforeReboot = 19;

  void OnCreate() override;
  void OnFrame() override;
  void OnDestroy() override;

  // Switches to a mode through the transition scene. A replay takes its text from replayData.
  void SelectMode(eGameMode mode, const std::string& replayData = {});
  // Restarts the client at the launcher.
  void ReBoot();
  // Sends "SYS_Reboot" with the reason, then reboots.
  void ReBootFor(const std::string& reason);
  bool Loaded() const { return m_Loaded; }

  void StartBuildingMode();
  void StartVisitMode();
  void StartBattleMode();
  void StartReplayMode();
  void ClearResource();
  void ClearComponents();
  void AddStage();
  void UnLoadUI();
  void LoadCity();

  // The engine's log lines: errors go to the server once per text.
  void LogCallback(const std::string& condition, const std::string& stackTrace, engine::LogLevel type);
  // Focus changes at a server time, in seconds.
  void OnFocus(bool focused, int64_t now);

  engine::SceneObject* StageObj() const;
  const std::unordered_set<std::string>& LogHash() const { return m_LogHash; }

  static inline eGameMode sCurrentMode = eGameMode::Building;
  static inline std::string sReplayData;
  static inline bool sSkipUnFocusReboot = false;

 private:
  void StartMode(eGameMode mode);
  bool UnfocusRebootAllowed() const;

  bool m_Loaded = false;
  engine::Ref<engine::SceneObject> m_StageObj;
  std::vector<engine::Ref<engine::Component>> m_Components;
  std::unordered_set<std::string> m_LogHash;
  int64_t m_TimeNotFocused = 0;
  int m_LogListener = -1;
};
