/*
 * Keeps the device's games-service account and the running game in step through a state machine
 * that is updated once a frame. Authenticate takes it out of Idle; after the sign-in, a check made
 * in the city asks which game the server has for the signed-in id. The result is a return to Idle,
 * a binding of the id to this game, or an offer to restart in another game. The id used for the
 * check is kept in the manager, and binding and rebooting compare it with the current one, going
 * back to Authenticate when the player has switched accounts. A reboot saves the credentials for
 * the next login and loads the launcher.
 */
#include "net/accounts/SocialManager.h"

#include <utility>

#include "app/dialogue/DialogueHandler.h"
#include "app/scenes/LevelManager.h"
#include "base/Format.h"
#include "city/screens/ScreenHandler_MainUI.h"
#include "datatables/texts/TextManager.h"
#include "engine/scene/Log.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/services/Services.h"
#include "foundation/ClientUtils.h"
#include "foundation/PrefsManager.h"
#include "net/accounts/AccountManager.h"
#include "net/accounts/AccountUI.h"
#include "shop/screens/ShopData.h"
#include "ui/MenuManager.h"
#include "ui/boxes/MsgBox.h"

TORV_COMPONENT(SocialManager);

namespace {

bool HasLocalUser() {
  engine::GamesService* games = engine::Services::Installed().games;
  // A missing service counts as no local user.
  return games && games->HasLocalUser();
}

void RefreshAccountPage() {
  // The account page may not exist at the moment, in which case there is nothing to refresh.
  if (AccountUIController* page = AccountUIController::Instance()) page->RefreshUIForSocial();
}

}  // namespace

// --- States ------------------------------------------------------------------------------------------------

void SocialManager::SocialStateBase::EnterState() {
  Fsm::SovoState::EnterState();
  // Refreshed on entry to a state, so the page follows the machine's changes.
  RefreshAccountPage();
}

void SocialManager::SocialStateBase::UpdateState() {
  Fsm::SovoState::UpdateState();
  // Losing the local user sends a running state back to Idle. The test also covers a missing
  // service, which is why the DoUpdateState methods use it without a null test. Idle is let
  // through, or it would be told to change to itself on each update.
  if (m_Owner.FsmState() == eFsmState::Idle || HasLocalUser()) {
    DoUpdateState();
  } else {
    m_Owner.ChangeState(eFsmState::Idle);
  }
}

void SocialManager::SocialState_Authenticate::EnterState() {
  SocialStateBase::EnterState();
  // The state object is made once and entered again and again, so the flags of the last round must
  // go. m_Success needs no reset: it is written together with m_AuthenticateComplete and read
  // after it.
  m_AuthenticateRequested = false;
  m_AuthenticateComplete = false;
}

void SocialManager::SocialState_Authenticate::DoUpdateState() {
  engine::GamesService* games = engine::Services::Installed().games;
  // The first update sends the request and later ones wait for its flag. If the player is already
  // signed in, the same update runs on to the end.
  if (!m_AuthenticateRequested) {
    m_AuthenticateRequested = true;
    if (games->IsAuthenticated()) {
      m_AuthenticateComplete = true;
      m_Success = true;
    } else {
      // The state lives as long as the machine, which its manager owns: a late answer finds it or nothing.
      engine::Ref<SocialManager> owner(&m_Owner);
      games->Authenticate([this, owner](bool success) {
        if (!owner) return;
        m_AuthenticateComplete = true;
        m_Success = success;
      });
    }
  }
  if (!m_AuthenticateComplete) return;
  if (!m_Success) {
    m_Owner.ChangeState(eFsmState::Idle);
    return;
  }
  PrefsManager* prefs = PrefsManager::getInst();
  // The id is part of the key, so the names of several accounts on one device do not overwrite
  // each other.
  prefs->SetString(std::string(PrefsManager::ACCOUNT_SOCIAL_NICKNAME) + games->UserId(), games->UserName());
  prefs->Save();
  m_Owner.ChangeState(eFsmState::ProcessInCity);
}

void SocialManager::SocialState_ProcessInCity::EnterState() {
  SocialStateBase::EnterState();
  m_RequestAlready = false;
  engine::Ref<SocialManager> owner(&m_Owner);
  // Independent of the account check: the list goes to the manager and is stored even if the
  // machine has moved on by then.
  engine::Services::Installed().games->LoadAchievements(
      [owner](std::vector<engine::GamesAchievement> achievements) {
        if (owner) owner->SetPlatformAchs(std::move(achievements));
      });
}

void SocialManager::SocialState_ProcessInCity::DoUpdateState() {
  if (!IsOkToShowDialog() || m_RequestAlready || AccountManager::instance().StateFlag() != 0 ||
      LevelManager::Instance().GetCurLevel() != Level::City) {
    // The wait has to be unbroken: one update with a blocking screen, a running request or another
    // level starts it again from 0. Once the check is sent, m_RequestAlready keeps the method
    // here.
    m_OKTime = 0;
    return;
  }
  m_OKTime += m_Owner.GetScene().GetTime().DeltaTime();
  if (m_OKTime <= kInCityCheckSeconds) return;

  // An account without a social id gives an empty string, which the reply below reads as not
  // bound.
  const std::string accountId = AccountManager::instance().AccountInfo().mSocialId.value_or("");
  const std::string signedInId = engine::Services::Installed().games->UserId();
  // Binding and rebooting compare the service's current id with this one, so they act just for the
  // account that was checked.
  m_Owner.m_RealtimeSocialIdWhenInAuthenticateState = signedInId;
  if (signedInId.empty()) {
    m_Owner.ChangeState(eFsmState::Idle);
    return;
  }
  engine::Ref<SocialManager> owner(&m_Owner);
  AccountManager::instance().Request_SocialIdCheck(
      signedInId,
      [owner, accountId, signedInId](int32_t uid, const std::string& nickName, const std::string&) {
        if (!owner) return;
        // Say the service is signed in as B. If B has a game, an account bound to B goes to Idle,
        // and one bound to A or to nothing is offered the old game. If B has none, an unbound
        // account is bound to B, and one bound to A is offered a new game.
        if (uid >= 1) {
          if (accountId != signedInId) {
            // Stored before the change of state, because the old-game offer puts this name in its
            // text.
            owner->m_OldNickNameToReboot = nickName;
            owner->ChangeState(eFsmState::RebootOldGame);
          } else {
            owner->ChangeState(eFsmState::Idle);
          }
        } else {
          owner->ChangeState(accountId.empty() ? eFsmState::BindSocialId : eFsmState::RebootNewGame);
        }
      });
  m_RequestAlready = true;
}

void SocialManager::SocialState_BindSocialId::EnterState() {
  SocialStateBase::EnterState();
  m_RequestAlready = false;
}

void SocialManager::SocialState_BindSocialId::DoUpdateState() {
  // Waits for a running request to end, then makes one attempt per entry.
  if (m_RequestAlready || AccountManager::instance().StateFlag() != 0) return;
  engine::GamesService* games = engine::Services::Installed().games;
  // The check's result holds for the id it was made with; under another id the machine has to
  // start over from the sign-in.
  if (games->IsAuthenticated() && games->UserId() == m_Owner.m_RealtimeSocialIdWhenInAuthenticateState) {
    // The machine goes back to Idle whatever the reply says; the account manager keeps a bound id.
    engine::Ref<SocialManager> owner(&m_Owner);
    AccountManager::instance().Request_BindSocialAccount(games->UserId(), games->UserName(),
                                                         [owner](int32_t status) {
                                                           if (owner) owner->ChangeStateToIdle(status);
                                                         });
  } else {
    m_Owner.ChangeState(eFsmState::Authenticate);
  }
  m_RequestAlready = true;
}

void SocialManager::SocialState_Reboot::EnterState() {
  SocialStateBase::EnterState();
  // A Yes from an earlier offer must not carry over: each entry begins with the question.
  m_RebootState = eRebootState::Dialogue;
}

void SocialManager::SocialState_Reboot::DoUpdateState() {
  // An account with an e-mail and password is never offered another game.
  if (AccountManager::instance().AccountInfo().LoggedInByOrvaneAccount()) {
    m_Owner.ChangeStateToIdle();
    return;
  }
  if (m_RebootState == eRebootState::RebootAfterYes) {
    // The answer is kept in m_RebootState, so a running request delays the restart without losing
    // the Yes.
    if (AccountManager::instance().StateFlag() != 0) return;
    engine::GamesService* games = engine::Services::Installed().games;
    if (games->IsAuthenticated() && games->UserId() == m_Owner.m_RealtimeSocialIdWhenInAuthenticateState) {
      AccountManager::instance().Init();
      // The credentials have to be saved before the launcher loads, since the title that follows
      // logs in with what is stored.
      OnReboot();
      LevelManager::Instance().LoadLevel(Level::Launcher, true, true);
      m_Owner.ChangeState(eFsmState::Idle);
    } else {
      m_Owner.ChangeState(eFsmState::Authenticate);
    }
    return;
  }
  // The box is one screen: set again each frame, one box stays up until the player answers.
  engine::Ref<SocialManager> owner(&m_Owner);
  MsgBox::Instance().OpenMsgBox(
      eMsgStyle::YesNo, TextManager::GetInstance().GetText("General_ConfirmationMSG_Reboot"),
      GetDialogueText(),
      [this, owner] {
        // Yes just marks the answer; the next update does the restart, after testing the request
        // state and the id again.
        if (owner) m_RebootState = eRebootState::RebootAfterYes;
      },
      [owner] {
        if (owner) owner->ChangeStateToIdle();
      });
}

std::string SocialManager::SocialState_RebootNewGame::GetDialogueText() {
  return TextManager::GetInstance().GetText(kNewGameOfferText);
}

void SocialManager::SocialState_RebootNewGame::OnReboot() {
  // The device id alone is kept, as the last argument. The old-game version fills the third one,
  // the social id, and leaves this one empty.
  AccountManager::SaveAccountInfo("", "", "", Utils::GetUniqueIdentifier());
  // The device's own account is the one just left: the restart's device login asks for a new one.
  AccountManager::AskForNewGameAtNextDeviceLogin();
}

std::string SocialManager::SocialState_RebootOldGame::GetDialogueText() {
  return base::Format(TextManager::GetInstance().GetText(kOldGameOfferText), m_Owner.m_OldNickNameToReboot);
}

void SocialManager::SocialState_RebootOldGame::OnReboot() {
  // The id from the check; the caller has just compared it with the one signed in now.
  AccountManager::SaveAccountInfo("", "", m_Owner.m_RealtimeSocialIdWhenInAuthenticateState, "");
}

// --- SocialManager -----------------------------------------------------------------------------------------

void SocialManager::OnCreate() {
  MonoSingleton<SocialManager>::OnCreate();
  ConstructFsm();
  // The machine has to outlive level loads, among them the launcher load that a reboot starts.
  Object().SetPersistent();
  GetScene().OnFocusChanged.Add(this, &SocialManager::OnFocus);
}

void SocialManager::OnDestroy() {
  // Unhooked before the base tears the object down, so that the scene does not call a destroyed
  // manager.
  GetScene().OnFocusChanged.Remove(this, &SocialManager::OnFocus);
  MonoSingleton<SocialManager>::OnDestroy();
}

void SocialManager::OnFrame() {
  if (m_Fsm) m_Fsm->Update();
}

void SocialManager::ConstructFsm() {
  m_Fsm = std::make_unique<Fsm>();
  m_Fsm->AddState(eFsmState::Idle, std::make_shared<SocialState_Idle>(*this, eFsmState::Idle));
  m_Fsm->AddState(eFsmState::Authenticate,
                  std::make_shared<SocialState_Authenticate>(*this, eFsmState::Authenticate));
  m_Fsm->AddState(eFsmState::ProcessInCity,
                  std::make_shared<SocialState_ProcessInCity>(*this, eFsmState::ProcessInCity));
  m_Fsm->AddState(eFsmState::BindSocialId,
                  std::make_shared<SocialState_BindSocialId>(*this, eFsmState::BindSocialId));
  m_Fsm->AddState(eFsmState::RebootNewGame,
                  std::make_shared<SocialState_RebootNewGame>(*this, eFsmState::RebootNewGame));
  m_Fsm->AddState(eFsmState::RebootOldGame,
                  std::make_shared<SocialState_RebootOldGame>(*this, eFsmState::RebootOldGame));
  m_Fsm->ChangeState(eFsmState::Idle);
  // Gives Idle its first update at once, so that a later change out of it is not refused.
  m_Fsm->Update();
}

SocialManager::eFsmState SocialManager::FsmState() const {
  // Without a machine or a current state the manager reads as Idle, so callers need no test of
  // their own.
  if (!m_Fsm || !m_Fsm->CurState()) return eFsmState::Idle;
  return m_Fsm->CurState()->mStateName;
}

void SocialManager::SetPlatformAchs(std::vector<engine::GamesAchievement> achievements) {
  // Replaces the whole list, so pointers handed out earlier by GetAchByID no longer hold.
  m_PlatformAchs = std::move(achievements);
}

// The pointer leads into the stored list and is good until the next SetPlatformAchs. It is null
// for an unknown id and before the list has loaded.
const engine::GamesAchievement* SocialManager::GetAchByID(const std::string& id) const {
  for (const engine::GamesAchievement& achievement : m_PlatformAchs)
    if (achievement.id == id) return &achievement;
  return nullptr;
}

void SocialManager::Authenticate() {
  // A call while the machine is busy, without a local user or before a game is logged in does
  // nothing, so callers may repeat it freely.
  if (!m_Fsm || FsmState() != eFsmState::Idle || !HasLocalUser() ||
      AccountManager::instance().AccountInfo().mUId() < 1)
    return;
  // The machine refuses to leave a state that has not been updated since it was entered.
  m_Fsm->Update();
  if (IsPlayServicesAvailable()) ChangeState(eFsmState::Authenticate);
}

bool SocialManager::IsOkToShowDialog() {
  MenuManagerTorv* menus = MenuManagerTorv::Instance();
  // The order matters: an open dialogue gives true even with the shop enabled. Without a dialogue
  // an enabled shop gives false, and otherwise the main screen has to exist.
  if (menus->FindMenu<DialogueHandler>()) return true;
  if (ShopData* shop = menus->FindMenu<ShopData>(); shop && shop->UIEnabled()) return false;
  return menus->FindMenu<ScreenHandler_MainUI>() != nullptr;
}

bool SocialManager::IsPlayServicesAvailable() {
  engine::GamesService* games = engine::Services::Installed().games;
  // An availability code of 0 means that the services can be used.
  return games && games->ServicesAvailability() == 0;
}

void SocialManager::ChangeStateToIdle() {
  // Skipped when already in Idle, so the state is not entered a second time.
  if (FsmState() != eFsmState::Idle) ChangeState(eFsmState::Idle);
}

// Takes the status of a bind reply and ignores it, as the machine returns to Idle for success and
// failure alike.
void SocialManager::ChangeStateToIdle(int) {
  ChangeStateToIdle();
}

void SocialManager::OnFocus(bool focused) {
  if (!focused || !IsOkToShowDialog()) return;
  // Coming back to the app starts a new round, since the player may have changed accounts outside
  // it. The page is refreshed even when Authenticate declines to start.
  Authenticate();
  RefreshAccountPage();
}
