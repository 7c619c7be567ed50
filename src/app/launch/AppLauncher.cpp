/*
 * Starts the game's launch and drives it frame by frame through a state machine that begins at
 * LoadBG. OnCreate makes the object persistent and calls Reset, which prepares the services, makes
 * sure the bootstrap object exists and builds the machine. The launch states are constructed with
 * this launcher, which also holds the title screen and passes progress on to it.
 */
#include "app/launch/AppLauncher.h"

#include "app/launch/AppLauncherStates.h"
#include "app/launch/ConfigManager.h"
#include "app/modes/Bootstrap.h"
#include "battle/host/data/SovoOstraLibInterface.h"
#include "battle/host/data/SovoPlatform.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/services/GamesService.h"
#include "engine/services/Services.h"
#include "engine/templates/Fields.h"
#include "foundation/GameResetManager.h"
#include "net/accounts/ScreenHandler_TitleUI.h"
#include "net/accounts/SocialManager.h"
#include "net/transport/NetworkEngine.h"

TORV_COMPONENT(AppLauncher);

namespace {

constexpr int kLaunchFrameRate = 30;
// Used both to look the object up and to name it, which is what keeps CreateBootStrap from adding
// a second one.
constexpr const char* kBootStrapName = "BootStrap";

}  // namespace

void AppLauncher::OnCreate() {
  MonoSingleton<AppLauncher>::OnCreate();
  Object().SetPersistent();
  Reset();
}

// The launch state is updated before the network in each frame. The test covers frames in which no
// machine has been built.
void AppLauncher::OnFrame() {
  if (m_FSM) m_FSM->Update();
  NetworkEngine::instance().Update();
}

// The bootstrap object and the state machine come after ClearData, so they are set up once the
// reset list has been dealt with.
void AppLauncher::Reset() {
  SovoOstraLibInterface::Instance().Reset(AILib::eSovoPeerType::None,
                                          std::make_unique<SovoPlatform_GamePlay>(), false);
  NetworkEngine::instance().Start();
  ConfigManager::Instance();  // joins the reset list before it is emptied
  GameResetManager::ClearData();
  CreateBootStrap();
  InitFSM();
  GetScene().GetTime().SetTargetFrameRate(kLaunchFrameRate);
  if (SocialManager::IsPlayServicesAvailable()) engine::Services::Games().Activate();
}

// Does nothing if the scene already has the object, so a repeated Reset keeps the existing
// Bootstrap.
void AppLauncher::CreateBootStrap() {
  engine::Scene& scene = engine::Scene::Current();
  if (scene.Find(kBootStrapName)) return;
  scene.Create(kBootStrapName).AddComponent<Bootstrap>();
}

// Replaces any earlier machine, so calling it again begins the launch anew. Every state is added
// before ChangeState selects the first one.
void AppLauncher::InitFSM() {
  m_FSM = std::make_unique<FSM>();
  m_FSM->AddState(eLaunchState::LoadBG, std::make_shared<StateLoadBG>(*this));
  m_FSM->AddState(eLaunchState::RegisterForNotifications,
                  std::make_shared<StateRegisterForNotifications>(*this));
  m_FSM->AddState(eLaunchState::GetParam, std::make_shared<StateGetParam>(*this));
  m_FSM->AddState(eLaunchState::CheckGameVersion, std::make_shared<StateCheckGameVersion>(*this));
  m_FSM->AddState(eLaunchState::Login, std::make_shared<StateLogin>(*this));
  m_FSM->AddState(eLaunchState::DownloadBundle, std::make_shared<StateDownloadBundle>(*this));
  m_FSM->AddState(eLaunchState::Requests, std::make_shared<StateRequests>(*this));
  m_FSM->AddState(eLaunchState::CheckInBattle, std::make_shared<StateCheckInBattle>(*this));
  m_FSM->AddState(eLaunchState::LoadTableData, std::make_shared<StateLoadTableData>(*this));
  m_FSM->AddState(eLaunchState::StartGame, std::make_shared<StateStartGame>(*this));
  m_FSM->AddState(eLaunchState::FinishLaunch, std::make_shared<StateFinishLaunch>(*this));
  m_FSM->ChangeState(eLaunchState::LoadBG);
}

// None stands for both cases: no machine yet, or a machine without a current state.
AppLauncher::eLaunchState AppLauncher::CurrentState() const {
  if (!m_FSM || !m_FSM->CurState()) return eLaunchState::None;
  return m_FSM->CurState()->mStateName;
}

ScreenHandler_TitleUI* AppLauncher::TitleUI() const {
  return m_TitleUIHandler.Get();
}

void AppLauncher::SetTitleUI(ScreenHandler_TitleUI* title) {
  m_TitleUIHandler = title;
}

// Progress reported while no title screen is set is dropped, not stored for later.
void AppLauncher::SetTitleProgress(float progress) {
  if (m_TitleUIHandler) m_TitleUIHandler->SetProgress(progress);
}
