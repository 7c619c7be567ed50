#pragma once

#include <memory>
#include <string>

#include "engine/scene/Ref.h"
#include "foundation/Singletons.h"
#include "simulation/core/SovoStateMachine.h"

class ScreenHandler_TitleUI;
class ScreenHandler_MsgErrorUI;
namespace engine {
struct SceneLoad;
}

// The launcher of the launcher scene "appLauncher": it takes the client from a fresh start (or a reboot) to
// a running city, or on a first launch to the scripted tutorial battle. When it wakes it resets the client's
// services, makes the app root and builds the launch state machine; each frame it advances the machine and
// then pumps the network engine, so replies of a frame arrive after that frame's state step. Its last state
// destroys it.
class AppLauncher : public MonoSingleton<AppLauncher> {
 public:
  // The numbers are not the order of the run: Login (6) comes before DownloadBundle (5).
  enum class eLaunchState {
    None = 0,
    LoadBG = 1,
    RegisterForNotifications = 2,
    GetParam = 3,
    CheckGameVersion = 4,
    DownloadBundle = 5,
    Login = 6,
    Requests = 7,
    CheckInBattle = 8,
    LoadTableData = 9,
    StartGame = 10,
    FinishLaunch = 11,
    Count = 12
  };
  using FSM = AILib::SovoStateMachine<eLaunchState>;

  // Every launch state: a state of the machine that knows its launcher.
  class StateBase : public FSM::SovoState {
   public:
    explicit StateBase(AppLauncher& launcher) : m_Launcher(launcher) {}

   protected:
    AppLauncher& m_Launcher;
  };
  class StateLoadBG;
  class StateRegisterForNotifications;
  class StateGetParam;
  class StateCheckGameVersion;
  class StateLogin;
  class StateDownloadBundle;
  class StateRequests;
  class StateCheckInBattle;
  class StateLoadTableData;
  class StateStartGame;
  class StateFinishLaunch;

  void OnCreate() override;
  void OnFrame() override;

  // Resets the simulation host, the network engine and every data manager, makes the app root when there is
  // none, builds the state machine in LoadBG and sets 30 frames a second.
  void Reset();
  void InitFSM();
  // Makes the scene object "BootStrap" with the app root, unless one exists (after a reboot it does).
  static void CreateBootStrap();

  FSM& GetFSM() { return *m_FSM; }
  eLaunchState CurrentState() const;
  ScreenHandler_TitleUI* TitleUI() const;
  void SetTitleUI(ScreenHandler_TitleUI* title);
  // Sets the title screen's bar when the title screen is open.
  void SetTitleProgress(float progress);

  std::string m_TestLevel;

 private:
  std::unique_ptr<FSM> m_FSM;
  engine::Ref<ScreenHandler_TitleUI> m_TitleUIHandler;
};
