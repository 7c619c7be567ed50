#pragma once

#include <memory>
#include <string>

#include "app/archives/SovoAssetBundleDownload.h"
#include "app/launch/AppLauncher.h"

class TorvRequest;

// The launch states, in the order of the run. Each does its work on enter or on its first update and moves
// the machine on from an update or from a reply handler; the machine enters a new state inside the change
// and runs its update from the next frame on.

// Loads the English texts, opens the title screen with its bar at 0.05 and a fresh set of lock flags.
class AppLauncher::StateLoadBG : public StateBase {
 public:
  using StateBase::StateBase;
  void EnterState() override;
  void UpdateState() override;
};

class AppLauncher::StateRegisterForNotifications : public StateBase {
 public:
  using StateBase::StateBase;
  void EnterState() override;
  void UpdateState() override;
};

// Sends the start-up parameters command once and applies its reply: archive address and list postfix,
// store and help pages, the server's game version, and either the version check or a new start against
// the check server.
class AppLauncher::StateGetParam : public StateBase {
 public:
  using StateBase::StateBase;
  void EnterState() override;
  void UpdateState() override;
  void RequestGetParam();
  static void ResponseGetParam(TorvRequest& request);

  bool m_Request = false;
};

// A client older than the server's game version stops here, with a box that opens the store page.
class AppLauncher::StateCheckGameVersion : public StateBase {
 public:
  using StateBase::StateBase;
  void EnterState() override;
  void UpdateState() override;
  static void GotoStore();

  bool m_Done = false;
};

// Waits while the title screen logs the player in; then starts the heartbeat.
class AppLauncher::StateLogin : public StateBase {
 public:
  using StateBase::StateBase;
  void UpdateState() override;
};

// Fetches the archive list and what changed, showing the download on the title screen's bar.
class AppLauncher::StateDownloadBundle : public StateBase {
 public:
  using StateBase::StateBase;
  void UpdateState() override;
  void ExitState() override;

  std::unique_ptr<SovoAssetBundleDownload> m_download;
};

// Sends the start-up commands once, in their fixed order, and goes on when the monster list has arrived.
class AppLauncher::StateRequests : public StateBase {
 public:
  using StateBase::StateBase;
  void EnterState() override;
  void UpdateState() override;
  void DoStartGame(bool success, const std::string& message);

  bool m_SkipUpdate = false;
};

// Registered and never entered: it would hold the launch while other players attack or view the city.
class AppLauncher::StateCheckInBattle : public StateBase {
 public:
  using StateBase::StateBase;
  void EnterState() override;
  void UpdateState() override;
  void ExitState() override;
  void ParseIsUnderAttack(bool success, const std::string& text);

  bool m_NetHasResult = false;
  float m_LeftTime = 0;
  float m_IntervalTimer = 0;
  bool m_MsgOpened = false;
  std::string m_ContentUnderAttack;
  std::string m_ContentUnderView;
  int m_Status = 0;

 private:
  void Ask();
  void RefreshText();
};

class AppLauncher::StateLoadTableData : public StateBase {
 public:
  using StateBase::StateBase;
  void UpdateState() override;
};

// Loads the city scene in the background, or on a first launch sets up the scripted tutorial battle.
class AppLauncher::StateStartGame : public StateBase {
 public:
  using StateBase::StateBase;
  void EnterState() override;
  void UpdateState() override;

  std::shared_ptr<const engine::SceneLoad> m_LoadLevelAsync;
};

class AppLauncher::StateFinishLaunch : public StateBase {
 public:
  using StateBase::StateBase;
  void UpdateState() override;
};
