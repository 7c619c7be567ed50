#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/Enum.h"
#include "engine/services/GamesService.h"
#include "foundation/Singletons.h"
#include "simulation/core/SovoStateMachine.h"

// Ties the logged-in account to the player signed in at the platform games service. Once a player is
// logged in it signs them in there and loads the service's achievements; after the town has been on screen
// for a few seconds it asks the server whose account the signed-in id belongs to, and then leaves things
// be, binds the id to this account, or offers to restart into a new game or into the account that owns it.
// It lives on the app root for the whole run.
//
//   Idle --Authenticate()--> Authenticate --signed in--> ProcessInCity --check answered--> Idle
//                                                                       \-> BindSocialId --reply--> Idle
//                                                                       \-> RebootNewGame / RebootOldGame
class SocialManager : public MonoSingleton<SocialManager> {
 public:
  TORV_NESTED_ENUM(eFsmState, int, Idle = 0, Authenticate = 1, ProcessInCity = 2, BindSocialId = 3,
                   RebootNewGame = 4, RebootOldGame = 5);
  using Fsm = AILib::SovoStateMachine<eFsmState>;

  // The town must have been on screen, with nothing in the way, for longer than this before the check.
  static constexpr float kInCityCheckSeconds = 4.0f;
  // The text ids of the two offers.
  static constexpr int kNewGameOfferText = 1067;
  static constexpr int kOldGameOfferText = 1069;

  // What every state shares: the account page is refreshed on each change, and a state runs only while
  // the platform has a local user (Idle always).
  class SocialStateBase : public Fsm::SovoState {
   public:
    SocialStateBase(SocialManager& owner, eFsmState key)
        : Fsm::SovoState(owner.m_Fsm.get(), key), m_Owner(owner) {}
    void EnterState() override;
    void UpdateState() override;
    virtual void DoUpdateState() = 0;

   protected:
    SocialManager& m_Owner;
  };

  class SocialState_Idle : public SocialStateBase {
   public:
    using SocialStateBase::SocialStateBase;
    void DoUpdateState() override {}
  };

  class SocialState_Authenticate : public SocialStateBase {
   public:
    using SocialStateBase::SocialStateBase;
    void EnterState() override;
    void DoUpdateState() override;

    bool m_AuthenticateRequested = false;
    bool m_AuthenticateComplete = false;
    bool m_Success = false;
  };

  class SocialState_ProcessInCity : public SocialStateBase {
   public:
    using SocialStateBase::SocialStateBase;
    void EnterState() override;
    void DoUpdateState() override;

    bool m_RequestAlready = false;
    // Kept across visits: only a reason to wait sets it back to 0.
    float m_OKTime = 0;
  };

  class SocialState_BindSocialId : public SocialStateBase {
   public:
    using SocialStateBase::SocialStateBase;
    void EnterState() override;
    void DoUpdateState() override;

    bool m_RequestAlready = false;
  };

  // The offer to restart into another game, and the restart once the player said yes.
  class SocialState_Reboot : public SocialStateBase {
   public:
    TORV_NESTED_ENUM(eRebootState, int, Dialogue = 0, RebootAfterYes = 1);

    using SocialStateBase::SocialStateBase;
    void EnterState() override;
    void DoUpdateState() override;
    virtual std::string GetDialogueText() = 0;
    // Stores the credentials the restart logs in with.
    virtual void OnReboot() = 0;

    eRebootState m_RebootState = eRebootState::Dialogue;
  };

  class SocialState_RebootNewGame : public SocialState_Reboot {
   public:
    using SocialState_Reboot::SocialState_Reboot;
    std::string GetDialogueText() override;
    void OnReboot() override;
  };

  class SocialState_RebootOldGame : public SocialState_Reboot {
   public:
    using SocialState_Reboot::SocialState_Reboot;
    std::string GetDialogueText() override;
    void OnReboot() override;
  };

  void OnCreate() override;
  void OnFrame() override;
  void OnDestroy() override;

  // Idle while the machine does not exist yet.
  eFsmState FsmState() const;
  void SetPlatformAchs(std::vector<engine::GamesAchievement> achievements);
  const std::vector<engine::GamesAchievement>& PlatformAchs() const { return m_PlatformAchs; }
  // The first loaded achievement with exactly this id, or null.
  const engine::GamesAchievement* GetAchByID(const std::string& id) const;

  // Starts a sign-in from Idle, for a logged-in account on a platform with a local user.
  void Authenticate();
  // Whether the screens let the sign-in go on now.
  static bool IsOkToShowDialog();
  // Whether the platform's services are installed and usable.
  static bool IsPlayServicesAvailable();
  void ConstructFsm();

  void ChangeStateToIdle();
  void ChangeStateToIdle(int ignored);

  // The states, for tests to look into.
  Fsm* GetFsm() const { return m_Fsm.get(); }

 private:
  void OnFocus(bool focused);
  void ChangeState(eFsmState state) { m_Fsm->ChangeState(state); }

  std::unique_ptr<Fsm> m_Fsm;
  std::string m_RealtimeSocialIdWhenInAuthenticateState;
  std::string m_OldNickNameToReboot;
  std::vector<engine::GamesAchievement> m_PlatformAchs;
};
